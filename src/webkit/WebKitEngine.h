#pragma once
// The web engine on WebKit and wx's web view: the one part of the program that links them. Built as
// the module tessid_webkit, which the program loads when it makes its first web view.
#include "display/WebEngine.h"

typedef struct _WebKitWebView WebKitWebView;

class CWebKitEngine : public IWebEngine {
public:
  CWebKitEngine();
  ~CWebKitEngine() override;

  void SetOwnDataFolder(const std::string& folder) override;

  wxWebView* CreateView(wxWindow* parent, const wxSize& size, SViewHooks hooks, const std::string& scheme,
                        const SchemeAnswerer& answerer, const std::string& medium) override;
  bool Prewarm(const std::string& scheme, const SchemeAnswerer& answerer, const std::string& medium,
               const std::string& warmPage) override;
  std::string KeptViewPage() const override;
  std::unique_ptr<IWebWatch> WatchHistory(wxWebView* view, std::function<void()> changed) override;
  bool CanGoBackToPage(wxWebView* view) override;
  std::string HistoryUrl(wxWebView* view, int steps) override;
  SScriptAnswer RunScript(wxWebView* view, const std::string& script, int timeoutMs) override;
  bool PrintToPdf(wxWebView* view, const SWebPrintSetup& setup, const std::string& file, std::string& error) override;

private:
  struct SKeptView;

  // The view of the medium that the medium's views are made related to; made anew for another medium.
  SKeptView& KeptViewFor(const std::string& medium);
  // A view of the kept one has gone: once none is left and the kept view's process has shown enough
  // pages, a new kept view (and process) takes its place while the program is idle, so that the
  // memory a process gathers over its pages is given back.
  void ViewGone(unsigned generation);
  void Renew(unsigned generation);
  // Once no view of the kept process is left, a process that does not answer in time is renewed: a
  // page's script that never ends would hold it, with the memory it takes, until the program ends.
  void ProbeKeptProcess(unsigned generation);
  // The kept view shows the warm page in a window off the screen; once per kept view.
  void ShowWarmPage(SKeptView& kept);
  // Our scheme is answered for every web view of the web context; registered with the first one.
  void ServeSchemeOnce(WebKitWebView* native, const std::string& scheme, const SchemeAnswerer& answerer);

  // Lives as long as the program: WebKit calls it for every request of the scheme.
  std::unique_ptr<SchemeAnswerer> m_answerer;
  std::unique_ptr<SKeptView> m_kept;
  unsigned m_generation = 0;  // of the kept view, counted up with each new one
  std::string m_warmPage;     // "" until the program is first idle
};
