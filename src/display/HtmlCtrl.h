#pragma once
// The program's renderer of documents: a panel with a web view (WebKit) that shows pages through our
// own URI scheme, tells its parent about every navigation and cancels the ones the program handles
// itself (document links of the brand folder, its link schemes, script links).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include "display/PageFinder.h"

class CDocViewHost;
class CDocSchemeHandler;
typedef struct _GtkWidget GtkWidget;
typedef struct _GdkWindow GdkWindow;

// Sent to the parent for every navigation request but script ones; the string is the current URL
// (WM_USER + 10).
wxDECLARE_EVENT(EVT_HTML_LINK_NOTICE, wxCommandEvent);
// Sent to the parent for an "app:" link: open the find window (WM_USER + 15).
wxDECLARE_EVENT(EVT_HTML_FIND_REQUEST, wxCommandEvent);
// Sent to the parent for every finished load, the blank page a new control starts with included; the
// string is the loaded URL.
wxDECLARE_EVENT(EVT_HTML_PAGE_LOADED, wxCommandEvent);
// Sent to the parent when the browser's back and forward history changed, also by a jump to an anchor
// of the same page, which loads nothing (the browser's command-state change).
wxDECLARE_EVENT(EVT_HTML_HISTORY_CHANGED, wxCommandEvent);

class IWebWatch;

class CHtmlCtrl : public wxPanel, public IPageFinder {
public:
  CHtmlCtrl();
  ~CHtmlCtrl() override;

  // Creates the control in place of the parent's control of that id (taking over its place in a
  // sizer); false, and nothing created, when the parent has no such control.
  bool CreateFromStatic(int placeholderId, CDocViewHost* owner, wxWindow* parent);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  // Loads the web engine and starts the web process the medium's pages will share, and has it show
  // the program's own warm page (written into the private temporary folder, served through the
  // scheme) off the screen, so that the first document opened finds the process started and its
  // page, style, font and paint paths warm. For a time the program has nothing else to do.
  static void PrewarmWebEngine();
  // The warm page's file; "" (why says why) when there is no private temporary folder.
  static std::string WarmPagePath(std::string& why);
  // Writes the warm page into its file and gives the file; "" (why says why) when it cannot.
  static std::string WriteWarmPage(std::string& why);

  // Shows a file (absolute path, optionally with "#anchor") or a URL.
  void Navigate2(const std::string& pathOrUrl);
  void GoBack();
  void GoForward();
  // Whether going back reaches a page of the program's, not the blank page the control starts with.
  bool CanGoBackToPage() const;
  void Stop();
  void ReloadPage();

  // The navigation decision: url is the fully decoded URL of a request that the program did not make.
  void OnBeforeNavigate2(const std::string& url, bool& cancel);
  // True for an address the viewer never loads: any scheme but the document scheme, file (of this
  // machine), about: and the link forms the program handles itself. The medium is read offline, and
  // a page's script could otherwise carry what it read out in the address of a navigation. A file
  // address that a page goes to is shown through the document scheme, never by the browser itself.
  static bool IsOutsideAddress(const std::string& url);
  virtual void OnAppLink(const std::string& text);
  void NotifyParentOfLink();
  void OnDocumentComplete(const std::string& url);

  void SetSearchState(int pending, const std::string& searchText, const std::string& listType);
  int IsSearchPending() const override { return m_pendingSearch; }
  void SetSkipCompletion(int skip) { m_skipCompletion = skip; }
  // Runs the search that came with the document once its page has loaded: in the owner's viewer.
  virtual void RunPendingSearch(const std::string& searchText, const std::string& listType);

  // In-page find over the shown page, all of it one script through the web view. Options: 2 whole
  // words, 4 match case (6 both). A PDF page is never searched.
  // Counts the hits of the text; the find position starts again at 0.
  void CountHits(const std::string& text, int options) override;
  // Selects the next hit (scrolled to the top of the view) after asking whether to go on from the top
  // when the last was passed; nonzero when a hit was selected or the user declined, 0 when none was
  // found. direction: 0 as the find window passes it (1 and 2 are the browser's forward and backward).
  // The page's closed blocks are opened first (ExpandBlocks), and the hit count is taken anew from the
  // hits walked, so that a page changed since the count is walked whole.
  int FindNextHit(const std::string& text, int options, int direction) override;
  // Marks every hit (options 0) with the highlight span; hit count and find position as CountHits.
  void HighlightHits(const std::string& text);
  // Takes every highlight span out of the page again; hit count and find position 0.
  void RemoveHighlights() override;
  // Clicks the page's "klappenauf" element while its "expand" element reads "close".
  void ExpandBlocks();
  // The wrap-around question (only when the remainder is 0 and 0 < hit count < find position):
  // 0 when the user answered No, else 1.
  int AskWrapAround(int remainder, int findPosition, int hitCount);
  int GetHitCount() const { return m_hitCount; }
  int GetFindPosition() const { return m_findPosition; }

  // Ctrl+F, F3 and F1 while the page has the focus; true when the key is consumed.
  bool HandleKey(const wxKeyEvent& event);
  // A key pressed in the page, before the page has it: the viewer's keys are the viewer's wherever the
  // focus is. True when the viewer took it.
  bool OnPageKey(const wxKeyEvent& event);
  // Whether the keyboard focus is in the page.
  bool HasPageFocus() const;
  // Gives the page the keyboard focus of its window (without activating the window), so that the
  // scrolling keys reach it.
  void FocusPage();

  // Prints the shown page through the web view with the program's margins and script font, which are
  // saved, set and written back in the page-setup file around the print. "&b" in a text right-aligns
  // what follows, "&p" is the page number, "&P" the page count. True; a failure is kept for the caller
  // to tell (GetPrintFailure).
  bool PrintPage(const std::string& header, const std::string& footer);
  // Writes the values saved before the last print back; a value that could not be read then is
  // removed again instead of being written empty.
  void RestorePageMargins();
  int MarginsChanged() const { return m_marginsChanged; }
  // The page-setup file; "" for the one in the settings folder.
  static void SetPageSetupFile(const std::string& path);
  static std::string GetPageSetupFile();
  // Why the last print failed, for the user; "" when it went through.
  const std::string& GetPrintFailure() const { return m_printFailure; }

  const std::string& GetCurrentUrl() const { return m_currentUrl; }
  // What the browser shows now, fully decoded; "" without a browser.
  std::string GetLocationUrl() const;
  CDocViewHost* GetOwner() const { return m_owner; }
  wxWebView* GetWebView() const { return m_webView; }
  // Loads of the page finished so far (for waiting in tests and callers).
  int GetCompletedLoads() const { return m_completedLoads; }
  // Whether the page is on the screen: a new control keeps it off until its first page has loaded.
  bool IsPageOnScreen() const { return m_pageOnScreen; }
  // Whether the control holds its window's drawing: a window shown with a new control is first drawn
  // once the control's first page has loaded (or a moment later).
  bool HoldsWindowDrawing() const { return m_heldWindow != nullptr; }

private:
  void OnNavigating(wxWebViewEvent& event);
  void OnLoaded(wxWebViewEvent& event);
  void OnError(wxWebViewEvent& event);
  void OnNewWindow(wxWebViewEvent& event);
  // Shows the file of a "file:" address (URL as the browser gave it) through the document scheme.
  void ShowFileThroughScheme(const std::string& fileUrl);
  // Runs OnDocumentComplete once the loaded page's document is there; polls a short while.
  void CheckLoadedDocument();
  bool IsPdfPage() const;
  // A pending search text that the page does not hold as a whole: its first run that it holds, marked
  // in its place (CPageRun); the text itself when none.
  std::string StandingRun(const std::string& text);
  void ExpectOwnLoad(const std::string& url);
  // The address of a navigation request (decoded, as the engine gives it) as the link the user just
  // clicked wrote it (LinkAsWritten); the link's text is used up by it.
  std::string AsWritten(const std::string& engineUrl);
  // Puts the page on the screen (once; later calls do nothing).
  void RevealPage();
  // Holds the drawing of the control's top-level window, when it is not on the screen yet, from its
  // first draw on; ReleaseWindowDrawing lets it draw again.
  void HoldWindowDrawing();
  void HoldRealizedDrawing();
  void ReleaseWindowDrawing();
  // True for an address outside the medium: logged, and the viewer's user is told once it has been
  // refused.
  bool RefuseOutsideAddress(const std::string& url);

  wxWebView* m_webView = nullptr;
  std::unique_ptr<IWebWatch> m_historyWatch;
  wxWindow* m_parentWindow = nullptr;
  CDocViewHost* m_owner = nullptr;
  std::string m_currentUrl;
  int m_pendingSearch = 0;
  int m_skipCompletion = 0;
  int m_hitCount = 0;
  int m_findPosition = 0;
  std::string m_searchText;
  std::string m_listType;
  // The program's own loads whose navigation event has not come yet (decoded, without anchor).
  std::vector<std::string> m_ownLoads;
  // The written text of the link last clicked in the page, until the navigation it starts asks.
  std::string m_linkText;
  int m_completedLoads = 0;
  // The load whose document is awaited ("" when none) and how often it was looked at.
  static constexpr int kReadyCheckMs = 20;
  static constexpr int kMaxReadyChecks = 250;
  std::string m_loadedUrl;
  int m_readyChecks = 0;
  bool m_checkingDocument = false;
  wxTimer m_readyTimer;
  // A first page that never finishes loading is shown all the same after this bound.
  static constexpr int kRevealBoundMs = 2000;
  bool m_pageOnScreen = true;
  // The first draw of a page just put on the screen, awaited before its completion runs.
  static constexpr int kRevealDrawBoundMs = 500;
  unsigned long m_firstDraw = 0;
  wxTimer m_revealTimer;
  // The window held from drawing while the first page loads, at most this long.
  static constexpr int kHoldDrawingBoundMs = 300;
  GtkWidget* m_heldWindow = nullptr;
  unsigned long m_heldRealize = 0;
  GdkWindow* m_heldDrawing = nullptr;
  wxTimer m_holdTimer;
  // Page-setup values read before the last print; none where nothing could be read.
  std::optional<std::string> m_savedMargins[4];
  std::optional<std::string> m_savedScriptFont;
  int m_marginsChanged = 0;
  std::string m_printFailure;
  // A refused address is being told: a page that asks again meanwhile gets no second message.
  bool m_tellingRefusal = false;
};
