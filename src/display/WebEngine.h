#pragma once
// The web engine behind the program's web views: wx's web view on WebKit. It lives in a module of its
// own (tessid_webkit), loaded when the first web view is made (CWebEngineModule), so that a start that
// shows no page never loads WebKit and the hundred libraries it pulls in. The program reaches it only
// through this interface and the virtual functions of wxWebView. The engine logs nothing: a failure
// comes back to the caller, which logs it.
#include <functional>
#include <memory>
#include <string>

#include "display/DocSchemeHandler.h"
#include "display/WebPrintSetup.h"

class wxKeyEvent;
class wxWebView;
class wxWebViewEvent;
class wxWindow;
class wxSize;

// Ends a watch of the engine when it goes.
class IWebWatch {
public:
  virtual ~IWebWatch() = default;
};

class IWebEngine {
public:
  // What the view's events are handed to: navigation request, load finished, load failed, a page's
  // request for a new window, and a key pressed in the page before the page has it (true when the
  // program took the key: the page never sees it). The engine's page takes some keys for itself and
  // passes on the rest only afterwards, so a key the window acts on must be asked for first. linkText:
  // what a page's script posts to the handler kLinkTextHandler (the program's guard: the written text of
  // a link the user activated, before the link's navigation request).
  struct SViewHooks {
    std::function<void(wxWebViewEvent&)> navigating;
    std::function<void(wxWebViewEvent&)> loaded;
    std::function<void(wxWebViewEvent&)> error;
    std::function<void(wxWebViewEvent&)> newWindow;
    std::function<bool(const wxKeyEvent&)> keyDown;
    std::function<void(const std::string&)> linkText;
  };

  struct SScriptAnswer {
    enum class EKind { Answered, Failed, TimedOut };
    EKind kind = EKind::Failed;
    // The script's value as a string when answered; the engine's message when failed.
    std::string value;
  };

  // Answers one request of the program's scheme. Called on a worker thread, one call per request and
  // several at once: an answer may take long (a transform), and the windows go on meanwhile; the
  // engine hands the answer to the view on the UI thread. It may use nothing that lives only on the UI
  // thread.
  using SchemeAnswerer = std::function<CDocSchemeHandler::SAnswer(const std::string& url)>;

  virtual ~IWebEngine() = default;

  // The folder where the engine keeps what it stores of its own (salts, the HSTS list, the network
  // cache), never the user's data or cache folders; "" keeps all of it in memory. Given once, before
  // the first view.
  virtual void SetOwnDataFolder(const std::string& folder) = 0;

  // A web view on about:blank, child of parent, its events given to hooks, locked down: no file access
  // from file pages, no cross-origin access, no top-level data: navigation, no script-opened windows,
  // media or WebRTC. The program's scheme (its name without ":") is answered by answerer for every web view, from the first
  // one made on. The views of one medium (its data folder) share one web process and one store of what
  // their pages keep, in memory only; a view of another medium gets a new one, so that no medium's page
  // reads what another's stored. nullptr when no view could be made.
  virtual wxWebView* CreateView(wxWindow* parent, const wxSize& size, SViewHooks hooks, const std::string& scheme,
                                const SchemeAnswerer& answerer, const std::string& medium) = 0;
  // Starts the web process the views of the medium will share, so that the first page shown needs no
  // start of its own. Returns at once; the process comes up meanwhile. warmPage: an address of the
  // scheme the kept view shows once in a window off the screen (and again for each process that takes
  // its place), so that the first page of a viewer finds the process's loading, style, font and paint
  // paths warm; "" for none. False when no view could be kept: every view then starts a process of its
  // own, slower and as safe.
  virtual bool Prewarm(const std::string& scheme, const SchemeAnswerer& answerer, const std::string& medium,
                       const std::string& warmPage) = 0;
  // The address the kept view has finished loading ("" while none has), for the log and tests.
  virtual std::string KeptViewPage() const = 0;
  // Calls changed whenever the view's back and forward history changes, also for a jump inside the
  // page (wx reports loads only), until the watch goes.
  virtual std::unique_ptr<IWebWatch> WatchHistory(wxWebView* view, std::function<void()> changed) = 0;
  // The history asked of the engine itself: wx's history lists copy it out of a GLib list that they never free.
  // Whether a step back reaches a page other than the blank page every view starts with.
  virtual bool CanGoBackToPage(wxWebView* view) = 0;
  // The address a step back (steps -1) or forward (steps 1) shows; "" when the history has no such page.
  virtual std::string HistoryUrl(wxWebView* view, int steps) = 0;
  // Runs a script in the shown page and waits (running the event loop) for its value, at most
  // timeoutMs. Unlike wx's RunScript, a call that runs while another one waits never gets the other
  // one's value.
  virtual SScriptAnswer RunScript(wxWebView* view, const std::string& script, int timeoutMs) = 0;
  // Prints the shown page into a PDF file on A4 with the setup's margins and default font (the view's
  // own font comes back afterwards); waits for the print to finish. False, with the reason in error,
  // when it failed.
  virtual bool PrintToPdf(wxWebView* view, const SWebPrintSetup& setup, const std::string& file,
                          std::string& error) = 0;
};

// The script message handler of a view's pages (window.webkit.messageHandlers.<name>) for the hook linkText.
constexpr const char kLinkTextHandler[] = "tessidLinkText";

// The module's file and its entry: an extern "C" function of this name returning the engine, which lives
// as long as the program.
constexpr const char kWebEngineModule[] = "tessid_webkit.so";
constexpr const char kWebEngineEntry[] = "TessidWebEngine";
