#include "display/HtmlCtrl.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/sizer.h>

#include "controls/ControlEvents.h"
#include "controls/InfoMessageDlg.h"
#include "controls/WxText.h"
#include "display/DocViewHost.h"
#include "display/DocSchemeHandler.h"
#include "display/LinkAsWritten.h"
#include "display/PageFindScript.h"
#include "display/PageRun.h"
#include "display/WebEngine.h"
#include "display/WebEngineModule.h"
#include "display/ViewerDlg.h"
#include "display/ViewerServices.h"
#include "display/WebPagePrinter.h"
#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/PercentDecode.h"
#include "framework/ReplaceText.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueFile.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "storage/TempFolder.h"
#include "storage/TextStore.h"
#include "storage/UnicodeCase.h"

wxDEFINE_EVENT(EVT_HTML_LINK_NOTICE, wxCommandEvent);
wxDEFINE_EVENT(EVT_HTML_HISTORY_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_HTML_FIND_REQUEST, wxCommandEvent);
wxDEFINE_EVENT(EVT_HTML_PAGE_LOADED, wxCommandEvent);

namespace {

// Script links never reach the navigation event: a capture-phase listener cancels the click. The
// second click of a double click is no second activation of a link: it is cancelled the same way.
// The written text of any other link clicked goes to the program (kLinkTextHandler) before its
// navigation starts: the engine lower-cases the scheme of the address it asks about, and the program
// decides on the link as written. The handler is taken while no script of the page has run.
// A link of another scheme than the program's goes to the top window, whatever frame it names: the
// content policy would stop it in a frame without a navigation event, and its click would go unanswered.
// Script windows open nothing.
const char kPageGuards[] =
    "(function () {"
    "var handlers = window.webkit && window.webkit.messageHandlers;"
    "var handler = handlers && handlers.tessidLinkText;"
    "var tellLinkText = handler ? handler.postMessage.bind(handler) : function () {};"
    "document.addEventListener('click', function (e) {"
    "  var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;"
    "  if (!a) return;"
    "  var href = a.getAttribute('href') || '';"
    "  if (e.detail > 1 || /^\\s*javascript:/i.test(href)) {"
    "    e.preventDefault(); e.stopImmediatePropagation(); return;"
    "  }"
    "  tellLinkText(href);"
    "  var scheme = /^\\s*([a-z][a-z0-9+.-]+):/i.exec(href);"
    "  if (scheme && ['tessid', 'file', 'about', 'app', 'image', 'deriro', 'deriromax']"
    "                  .indexOf(scheme[1].toLowerCase()) < 0) {"
    "    e.preventDefault(); e.stopImmediatePropagation();"
    "    window.top.location.href = a.href;"
    "  }"
    "}, true);"
    // A page's own window.open takes WebKit down in its new-page request (an absent set of window
    // features); the address is shown here instead, after the same tests as any navigation.
    "Object.defineProperty(window, 'open', {value: function (url) {"
    "  if (url !== undefined && String(url) !== '') location.href = url;"
    "  return null;"
    "}, writable: false, configurable: false});"
    "})();";

// What a document's page takes of the web process the first time: its parser and style sheets, text in
// regular and bold faces at several sizes (fonts looked up and rasterised), a table's layout, a script
// with a handler, and the paint of a viewer's area.
const char kWarmPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tessid</title>"
    "<style type=\"text/css\">"
    "body { margin: 0; padding: 10px 16px; font-family: sans-serif; font-size: 15px; line-height: 1.45; }"
    "h1 { font-size: 22px; border-bottom: 2px solid #1f5f8b; } h2 { font-size: 18px; }"
    "table { border-collapse: collapse; } td, th { border: 1px solid #c9d1d8; padding: 2px 6px; }"
    "th { background: #e9eef2; } .note { border-left: 4px solid #c0392b; padding: 4px 8px; }"
    "</style>"
    "<style type=\"text/css\" media=\"print\">.screen { display: none; }</style>"
    "<script type=\"text/javascript\">function toggle(e) { e.classList.toggle('open'); return false; }</script>"
    "</head><body><h1>Tessid</h1><h2>1 2 3 &auml;&ouml;&uuml;&szlig; &euro;</h2>"
    "<p class=\"screen\">Aa Bb Cc <b>Dd Ee</b> <i>Ff Gg</i> 0123456789 &nbsp;-&nbsp; 10&nbsp;Nm</p>"
    "<div class=\"note\" onclick=\"return toggle(this);\"><b>!</b> Hh Ii Jj</div>"
    "<table><tr><th>1</th><th>2</th></tr><tr><td>Kk</td><td>Ll</td></tr></table>"
    "</body></html>";

std::string WithoutAnchor(const std::string& url)
{
  const size_t hash = url.find('#');
  return hash == std::string::npos ? url : url.substr(0, hash);
}

std::string Decoded(const wxString& url) { return PercentDecode(std::string(url.utf8_str())); }

// The program's own link forms, in the engine's spelling of the scheme: the engine has no page for
// them, whichever way the link wrote its scheme.
bool IsOwnLinkForm(const std::string& engineUrl)
{
  for (const char* scheme : {"image:", "deriro:", "deriromax:"})
    if (StartsWithNoCase(engineUrl, scheme)) return true;
  return false;
}

// The file of an address "file:///path" or "file://localhost/path" with its anchor, decoded; "" for
// any other address. The query is no part of a file.
std::string LocalFilePath(const std::string& url)
{
  const std::string_view kFile = "file://";
  if (!StartsWithNoCase(url, kFile)) return std::string();
  std::string rest = url.substr(kFile.size());
  if (StartsWithNoCase(rest, "localhost/")) rest.erase(0, 9);
  if (rest.empty() || rest[0] != '/') return std::string();
  const size_t hash = rest.find('#');
  const std::string anchor = hash == std::string::npos ? std::string() : rest.substr(hash);
  return PercentDecode(rest.substr(0, std::min(rest.find('?'), hash))) + anchor;
}

// An address as the user reads it: in the language's code page, cut to what one line of the message holds.
std::string AddressForMessage(const std::string& url)
{
  constexpr size_t kMaxBytes = 48;
  std::string shown = url;
  if (shown.size() > kMaxBytes) {
    size_t cut = kMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    shown = shown.substr(0, cut) + "...";
  }
  return Utf8ToLanguageText(shown, GetCurrentLanguage());
}

// Where the page-setup and script-font values live, and their names.
const char kPageSetupSection[] = "PageSetup";
const char kScriptSection[] = "International\\Scripts\\3";
const char kScriptFontKey[] = "IEPropFontName";
const char* const kMarginKeys[4] = {"margin_left", "margin_right", "margin_top", "margin_bottom"};
// The lengths the values were read into (20- and 50-byte buffers with their terminating zero).
constexpr size_t kMaxMarginLength = 19;
constexpr size_t kMaxFontLength = 49;

std::string& PageSetupFileOverride()
{
  static std::string path;
  return path;
}

// A value read only when it fits the length it was kept in.
std::optional<std::string> ReadBounded(const CKeyValueFile& file, const char* section, const char* key,
                                       size_t maxLength)
{
  std::string value;
  if (!file.Read(section, key, value) || value.size() > maxLength) return std::nullopt;
  return value;
}

double InchesOr(const std::string& text, double fallback)
{
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0 && value < 5)) return fallback;
  return value;
}

}  // namespace

CHtmlCtrl::CHtmlCtrl() = default;

CHtmlCtrl::~CHtmlCtrl()
{
  ReleaseWindowDrawing();
  if (m_firstDraw && m_webView)
    g_signal_handler_disconnect(static_cast<GtkWidget*>(m_webView->GetNativeBackend()), m_firstDraw);
  // Before the web view goes with the children: its history must not call into a half-gone control.
  m_historyWatch.reset();
}

bool CHtmlCtrl::CreateFromStatic(int placeholderId, CDocViewHost* owner, wxWindow* parent)
{
  if (!parent) return false;
  wxWindow* placeholder = parent->FindWindow(placeholderId);
  if (!placeholder || placeholder == this) return false;
  const wxRect rect = placeholder->GetRect();
  wxSizer* sizer = placeholder->GetContainingSizer();
  m_owner = owner;
  m_pendingSearch = 0;
  m_skipCompletion = 0;
  m_marginsChanged = 0;
  m_searchText.clear();
  m_listType.clear();
  if (!Create(parent, placeholderId, rect.GetPosition(), rect.GetSize())) return false;
  if (sizer) sizer->Replace(placeholder, this, true);
  placeholder->Destroy();
  if (sizer) parent->Layout();
  return true;
}

std::string CHtmlCtrl::WarmPagePath(std::string& why)
{
  const std::string folder = GetPrivateTempFolder(why);
  return folder.empty() ? std::string() : folder + "/Prewarm.htm";
}

std::string CHtmlCtrl::WriteWarmPage(std::string& why)
{
  const std::string page = WarmPagePath(why);
  if (page.empty()) {
    why = "there is no private temporary folder (" + why + ")";
    return std::string();
  }
  std::string failure;
  if (!WriteFileReplacing(page, kWarmPage, sizeof kWarmPage - 1, failure)) {
    why = failure;
    return std::string();
  }
  return page;
}

void CHtmlCtrl::PrewarmWebEngine()
{
  IWebEngine* engine = CWebEngineModule::Get();
  if (!engine) return;
  // The program's own page, not the medium's: nothing of a medium is shown before its first document.
  std::string warmUrl;
  std::string why;
  const std::string page = WriteWarmPage(why);
  if (page.empty())
    LogWarning("The web engine is warmed without a page: " + why);
  else
    warmUrl = CDocSchemeHandler::PathToUrl(page);
  if (!engine->Prewarm(CDocSchemeHandler::kScheme, &CDocSchemeHandler::AnswerFromDefaultRoots, GetDataPath(), warmUrl))
    LogWarning("No web view could be kept for the run: every viewer starts a web process of its own");
}

bool CHtmlCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "CHtmlCtrl")) return false;
  m_parentWindow = parent;
  IWebEngine* engine = CWebEngineModule::Get();
  if (!engine) return false;
  IWebEngine::SViewHooks hooks;
  hooks.navigating = [this](wxWebViewEvent& event) { OnNavigating(event); };
  hooks.loaded = [this](wxWebViewEvent& event) { OnLoaded(event); };
  hooks.error = [this](wxWebViewEvent& event) { OnError(event); };
  hooks.newWindow = [this](wxWebViewEvent& event) { OnNewWindow(event); };
  hooks.keyDown = [this](const wxKeyEvent& event) { return OnPageKey(event); };
  hooks.linkText = [this](const std::string& text) { m_linkText = text; };
  // Set before the view exists: its first load (about:blank) may be reported at once.
  ExpectOwnLoad("about:blank");
  m_webView = engine->CreateView(this, GetClientSize(), std::move(hooks), CDocSchemeHandler::kScheme,
                                 &CDocSchemeHandler::AnswerFromDefaultRoots, GetDataPath());
  if (!m_webView) {
    LogError("The web view of the document window could not be made");
    return false;
  }
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(m_webView, 1, wxEXPAND);
  SetSizer(box);
  m_webView->EnableContextMenu(false);
  m_webView->AddUserScript(kPageGuards, wxWEBVIEW_INJECT_AT_DOCUMENT_START);
  // wx reports loads only; a jump inside the page changes the history without one. The parent hears
  // of it after WebKit's callback has returned.
  m_historyWatch =
      engine->WatchHistory(m_webView, [this] { CallAfter([this] { SendToParent(this, EVT_HTML_HISTORY_CHANGED); }); });
  m_readyTimer.SetOwner(this);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { CheckLoadedDocument(); }, m_readyTimer.GetId());
  // Without GL the web view's draw waits up to half a second for the web process's next paint, and
  // that process cannot paint a page whose load waits on this thread (its navigation decision, the
  // scheme's answer): a view drawn while its first page loads stalls the window for that long. Hidden
  // until that page has loaded, the view is first drawn with the page there. (Made transparent it is
  // drawn all the same; left out of the drawing alone, GTK no longer gives it its size.)
  m_webView->Hide();
  m_pageOnScreen = false;
  // Its own handler: the control's timer handler takes every timer the control owns.
  m_revealTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RevealPage(); });
  m_revealTimer.StartOnce(kRevealBoundMs);
  HoldWindowDrawing();
  return true;
}

void CHtmlCtrl::RevealPage()
{
  if (m_pageOnScreen || !m_webView) return;
  m_pageOnScreen = true;
  m_revealTimer.Stop();
  m_webView->Show();
  Layout();
  ReleaseWindowDrawing();
}

void CHtmlCtrl::HoldWindowDrawing()
{
  // The first page's load waits on this thread several times (its navigation decision, the scheme's
  // request and answer), and a new window's draws, the whole window at its full size two or three
  // times, hold this thread for tens of milliseconds each while the page loads: the page came that
  // much later than a bare web view's. The window is mapped as before and first drawn, once, with its page.
  wxWindow* top = wxGetTopLevelParent(this);
  GtkWidget* widget = top && !top->IsShown() ? top->GetHandle() : nullptr;
  if (!widget) return;
  m_heldWindow = widget;
  if (gtk_widget_get_realized(widget)) {
    HoldRealizedDrawing();
  } else {
    m_heldRealize = g_signal_connect(widget, "realize", G_CALLBACK(+[](GtkWidget* realized, gpointer data) {
                                       auto* self = static_cast<CHtmlCtrl*>(data);
                                       g_signal_handler_disconnect(realized, self->m_heldRealize);
                                       self->m_heldRealize = 0;
                                       self->HoldRealizedDrawing();
                                     }),
                                     this);
  }
  m_holdTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ReleaseWindowDrawing(); });
  m_holdTimer.StartOnce(kHoldDrawingBoundMs);
}

void CHtmlCtrl::HoldRealizedDrawing()
{
  GdkWindow* window = m_heldWindow ? gtk_widget_get_window(m_heldWindow) : nullptr;
  if (!window) return;
  m_heldDrawing = GDK_WINDOW(g_object_ref(window));
  gdk_window_freeze_updates(window);
}

void CHtmlCtrl::ReleaseWindowDrawing()
{
  if (!m_heldWindow) return;
  m_holdTimer.Stop();
  if (m_heldRealize) g_signal_handler_disconnect(m_heldWindow, m_heldRealize);
  m_heldRealize = 0;
  if (m_heldDrawing) {
    if (!gdk_window_is_destroyed(m_heldDrawing)) gdk_window_thaw_updates(m_heldDrawing);
    g_object_unref(m_heldDrawing);
    m_heldDrawing = nullptr;
  }
  m_heldWindow = nullptr;
}

void CHtmlCtrl::ExpectOwnLoad(const std::string& url)
{
  // A load whose event never came must not open the door for long.
  if (m_ownLoads.size() >= 8) m_ownLoads.erase(m_ownLoads.begin());
  m_ownLoads.push_back(WithoutAnchor(PercentDecode(url)));
}

void CHtmlCtrl::Navigate2(const std::string& pathOrUrl)
{
  if (!m_webView) return;
  const std::string url = !pathOrUrl.empty() && (pathOrUrl[0] == '/' || pathOrUrl[0] == '\\')
                              ? CDocSchemeHandler::PathToUrl(pathOrUrl)
                              : pathOrUrl;
  ExpectOwnLoad(url);
  m_webView->LoadURL(wxString::FromUTF8(url));
}

void CHtmlCtrl::GoBack()
{
  if (!m_webView || !m_webView->CanGoBack()) return;
  IWebEngine* engine = CWebEngineModule::Get();
  const std::string back = engine ? engine->HistoryUrl(m_webView, -1) : std::string();
  if (!back.empty()) ExpectOwnLoad(back);
  m_webView->GoBack();
}

void CHtmlCtrl::GoForward()
{
  if (!m_webView || !m_webView->CanGoForward()) return;
  IWebEngine* engine = CWebEngineModule::Get();
  const std::string forward = engine ? engine->HistoryUrl(m_webView, 1) : std::string();
  if (!forward.empty()) ExpectOwnLoad(forward);
  m_webView->GoForward();
}

bool CHtmlCtrl::CanGoBackToPage() const
{
  if (!m_webView || !m_webView->CanGoBack()) return false;
  IWebEngine* engine = CWebEngineModule::Get();
  return engine && engine->CanGoBackToPage(m_webView);
}

std::string CHtmlCtrl::GetLocationUrl() const
{
  return m_webView ? Decoded(m_webView->GetCurrentURL()) : std::string();
}

void CHtmlCtrl::Stop()
{
  if (m_webView) m_webView->Stop();
}

void CHtmlCtrl::ReloadPage()
{
  if (!m_webView) return;
  ExpectOwnLoad(std::string(m_webView->GetCurrentURL().utf8_str()));
  m_webView->Reload();
}

bool CHtmlCtrl::IsOutsideAddress(const std::string& url)
{
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return false;  // a path
  const std::string scheme = LowerAscii(url.substr(0, colon));
  // One letter is a drive, as in the medium's own paths.
  if (scheme.size() == 1 || scheme.find_first_of("/\\") != std::string::npos) return false;
  // A file of another machine is no file of the medium.
  if (scheme == "file") return LocalFilePath(url).empty();
  for (const char* own :
       {CDocSchemeHandler::kScheme, "file", "about", "app", "javascript", "image", "deriro", "deriromax"})
    if (scheme == own) return false;
  return true;
}

std::string CHtmlCtrl::AsWritten(const std::string& engineUrl)
{
  // The text of the link clicked belongs to the navigation that follows it, and to no later one.
  std::string written;
  written.swap(m_linkText);
  return LinkAsWritten(engineUrl, written);
}

void CHtmlCtrl::OnNavigating(wxWebViewEvent& event)
{
  const std::string engineUrl = Decoded(event.GetURL());
  const std::string url = AsWritten(engineUrl);
  const auto own = std::find(m_ownLoads.begin(), m_ownLoads.end(), WithoutAnchor(engineUrl));
  if (own != m_ownLoads.end()) {
    m_ownLoads.erase(m_ownLoads.begin(), own + 1);
    return;
  }
  if (RefuseOutsideAddress(url)) {
    event.Veto();
    return;
  }
  bool cancel = false;
  OnBeforeNavigate2(url, cancel);
  if (IsOwnLinkForm(engineUrl)) cancel = true;
  if (!cancel && !LocalFilePath(url).empty()) {
    // The browser reads no file by itself, where its own rules would decide what a page may reach:
    // the file is shown through the scheme, which serves the medium's and the program's folders only.
    cancel = true;
    ShowFileThroughScheme(std::string(event.GetURL().utf8_str()));
  }
  if (cancel) event.Veto();
}

bool CHtmlCtrl::RefuseOutsideAddress(const std::string& url)
{
  if (!IsOutsideAddress(url)) return false;
  LogWarning("The viewer does not open the address " + QuoteForLog(url) +
             ": the documentation is read from the medium only");
  if (!m_owner || m_tellingRefusal) return true;
  m_tellingRefusal = true;
  // After the engine has had its veto: a modal message inside its question would stall it.
  CallAfter([this, url] {
    m_owner->GetServices().ShowMessage(COwnTexts::Get(EOwnText::OutsideAddress) + "\r\n" + AddressForMessage(url),
                                       m_owner->IsDesignOn() ? 1 : 0);
    m_tellingRefusal = false;
  });
  return true;
}

void CHtmlCtrl::ShowFileThroughScheme(const std::string& fileUrl)
{
  // After the browser has had the veto of the navigation it asked about.
  CallAfter([this, path = LocalFilePath(fileUrl)] { Navigate2(path); });
}

void CHtmlCtrl::OnNewWindow(wxWebViewEvent& event)
{
  // A link with a target of its own is shown here, after the same tests.
  const std::string engineUrl = Decoded(event.GetURL());
  const std::string url = AsWritten(engineUrl);
  if (RefuseOutsideAddress(url)) return;
  bool cancel = false;
  OnBeforeNavigate2(url, cancel);
  if (cancel || IsOwnLinkForm(engineUrl) || !m_webView) return;
  if (!LocalFilePath(url).empty()) {
    ShowFileThroughScheme(std::string(event.GetURL().utf8_str()));
    return;
  }
  ExpectOwnLoad(url);
  m_webView->LoadURL(event.GetURL());
}

void CHtmlCtrl::OnBeforeNavigate2(const std::string& url, bool& cancel)
{
  if (StartsWithNoCase(url, "app:")) {
    OnAppLink(url.substr(4));
    cancel = true;
  }
  m_currentUrl = url;
  if (StartsWithNoCase(m_currentUrl, "javascript")) {
    cancel = true;
    return;
  }
  NotifyParentOfLink();
  // Our paths use "/" where the medium's use "\": both count as the brand folder's separators.
  const std::string& brand = CAppDatabase::GetBrandFolder();
  const bool inBrand = m_currentUrl.find("\\" + brand + "\\") != std::string::npos ||
                       m_currentUrl.find("/" + brand + "/") != std::string::npos;
  if (inBrand && m_currentUrl.find('#') == std::string::npos && m_currentUrl.find(".htm") == std::string::npos &&
      m_currentUrl.find(".HTM") == std::string::npos)
    cancel = true;
  if (m_currentUrl.find("image::") != std::string::npos || m_currentUrl.find("deriromax::") != std::string::npos ||
      m_currentUrl.find("deriro::") != std::string::npos)
    cancel = true;
}

void CHtmlCtrl::OnAppLink(const std::string&) { SendToParent(this, EVT_HTML_FIND_REQUEST); }

void CHtmlCtrl::NotifyParentOfLink()
{
  ReplaceAll(m_currentUrl, "%20", " ");
  SendToParent(this, EVT_HTML_LINK_NOTICE, wxString::FromUTF8(m_currentUrl));
}

void CHtmlCtrl::OnLoaded(wxWebViewEvent& event)
{
  ++m_completedLoads;
  // The blank page a new web view starts with is not the document: a pending search waits for that.
  const std::string url(event.GetURL().utf8_str());
  // On the screen before the parent hears of the load: what it does next may need the page drawn.
  const bool revealed = url != "about:blank" && !m_pageOnScreen;
  if (url != "about:blank") RevealPage();
  SendToParent(this, EVT_HTML_PAGE_LOADED, event.GetURL());
  if (url == "about:blank") return;
  // The event may come before the document exists: the page is complete once it is really there.
  m_loadedUrl = url;
  m_readyChecks = 0;
  // A page just put on the screen is laid out at the view's size once the window has drawn the view:
  // what runs on the complete page (a pending search) waits for that.
  if (!revealed) {
    CheckLoadedDocument();
    return;
  }
  if (auto* native = static_cast<GtkWidget*>(m_webView->GetNativeBackend())) {
    m_firstDraw = g_signal_connect(native, "draw", G_CALLBACK(+[](GtkWidget* widget, cairo_t*, gpointer data) {
                                     auto* self = static_cast<CHtmlCtrl*>(data);
                                     g_signal_handler_disconnect(widget, self->m_firstDraw);
                                     self->m_firstDraw = 0;
                                     self->CallAfter([self] { self->CheckLoadedDocument(); });
                                     return FALSE;
                                   }),
                                   this);
  }
  // Drawn or not, the page is complete a moment later.
  m_readyTimer.StartOnce(kRevealDrawBoundMs);
}

void CHtmlCtrl::CheckLoadedDocument()
{
  if (m_loadedUrl.empty() || !m_webView) return;
  if (m_checkingDocument) {
    m_readyTimer.StartOnce(kReadyCheckMs);
    return;
  }
  const std::string url = m_loadedUrl;
  if (WithoutAnchor(Decoded(m_webView->GetCurrentURL())) != WithoutAnchor(PercentDecode(url))) {
    // Another load has begun; its own event comes.
    m_loadedUrl.clear();
    return;
  }
  m_checkingDocument = true;
  const bool ready = CPageFindScript(m_webView).IsDocumentReady();
  m_checkingDocument = false;
  // A newer load arrived while the script ran: the timer looks at that one.
  if (m_loadedUrl != url) return;
  if (!ready) {
    if (++m_readyChecks < kMaxReadyChecks) {
      m_readyTimer.StartOnce(kReadyCheckMs);
      return;
    }
    LogWarning("The page " + QuoteForLog(url) + " did not finish its document in time; its completion runs now");
  }
  m_loadedUrl.clear();
  OnDocumentComplete(url);
}

void CHtmlCtrl::OnError(wxWebViewEvent& event)
{
  // The engine's error page says what went wrong; a load given up for a newer one is not the page.
  const std::string failed = WithoutAnchor(Decoded(event.GetURL()));
  if (failed != "about:blank" && m_webView && failed == WithoutAnchor(Decoded(m_webView->GetCurrentURL())))
    RevealPage();
  const auto own = std::find(m_ownLoads.begin(), m_ownLoads.end(), WithoutAnchor(Decoded(event.GetURL())));
  if (own != m_ownLoads.end()) m_ownLoads.erase(m_ownLoads.begin(), own + 1);
}

void CHtmlCtrl::OnDocumentComplete(const std::string&)
{
  if (m_pendingSearch != 0) {
    if (m_skipCompletion != 0) {
      m_skipCompletion = 0;
    } else {
      // The plain search marks its hits here; the viewer then shows the first one in its find window.
      std::string shown = m_searchText;
      if (m_listType.empty()) {
        HighlightHits(shown);
        if (m_hitCount == 0 && !IsPdfPage()) shown = StandingRun(shown);
      }
      RunPendingSearch(shown, m_listType);
    }
  }
  SetSearchState(0, std::string(), std::string());
}

void CHtmlCtrl::SetSearchState(int pending, const std::string& searchText, const std::string& listType)
{
  m_pendingSearch = pending;
  m_searchText = searchText;
  m_listType = listType;
}

void CHtmlCtrl::SetPageSetupFile(const std::string& path) { PageSetupFileOverride() = path; }

std::string CHtmlCtrl::GetPageSetupFile()
{
  return PageSetupFileOverride().empty() ? CKeyValueFile::DefaultPath() : PageSetupFileOverride();
}

void CHtmlCtrl::RunPendingSearch(const std::string& searchText, const std::string& listType)
{
  if (CViewerDlg* viewer = m_owner ? m_owner->GetViewer() : nullptr) viewer->RunPendingSearch(searchText, listType);
}

bool CHtmlCtrl::PrintPage(const std::string& header, const std::string& footer)
{
  CKeyValueFile file(GetPageSetupFile());
  // A value that cannot be read keeps what the last print saved.
  if (auto font = ReadBounded(file, kScriptSection, kScriptFontKey, kMaxFontLength)) m_savedScriptFont = font;
  file.Write(kScriptSection, kScriptFontKey, "Helvetica");
  for (int i = 0; i < 4; ++i)
    if (auto margin = ReadBounded(file, kPageSetupSection, kMarginKeys[i], kMaxMarginLength))
      m_savedMargins[i] = margin;

  // A picture page is printed with narrow margins all round; the page shown is what counts.
  const std::string shown = m_webView ? WithoutAnchor(Decoded(m_webView->GetCurrentURL())) : std::string();
  const bool picturePage = EndsWithNoCase(shown, "Image.htm");
  const std::string chosen[4] = {"0.25", "0.25", picturePage ? "0.25" : "0.75", picturePage ? "0.25" : "0.75"};
  for (int i = 0; i < 4; ++i) file.Write(kPageSetupSection, kMarginKeys[i], chosen[i]);

  // The print takes what the page-setup file holds now, as the browser took it from its settings.
  SWebPrintSetup setup;
  double* margins[4] = {&setup.marginLeft, &setup.marginRight, &setup.marginTop, &setup.marginBottom};
  for (int i = 0; i < 4; ++i) {
    std::string value = chosen[i];
    file.Read(kPageSetupSection, kMarginKeys[i], value);
    *margins[i] = InchesOr(value, InchesOr(chosen[i], 0.25));
  }
  setup.fontFamily = "Helvetica";
  file.Read(kScriptSection, kScriptFontKey, setup.fontFamily);
  const std::string& lang = GetCurrentLanguage();
  setup.header = LanguageTextToUtf8(header, lang);
  setup.footer = LanguageTextToUtf8(footer, lang);

  std::string error;
  const int design = m_owner && m_owner->IsDesignOn() ? 1 : 0;
  const auto result = CWebPagePrinter(m_webView, design).Print(setup, error);
  RestorePageMargins();
  m_marginsChanged = 1;
  m_printFailure.clear();
  if (result == CWebPagePrinter::EResult::Failed) {
    LogError("Printing the page " + QuoteForLog(shown) + " failed: " + error);
    m_printFailure = COwnTexts::Get(EOwnText::PrintFailed);
  }
  return true;
}

void CHtmlCtrl::RestorePageMargins()
{
  CKeyValueFile file(GetPageSetupFile());
  for (int i = 0; i < 4; ++i) {
    if (m_savedMargins[i])
      file.Write(kPageSetupSection, kMarginKeys[i], *m_savedMargins[i]);
    else
      file.Remove(kPageSetupSection, kMarginKeys[i]);
  }
  if (m_savedScriptFont)
    file.Write(kScriptSection, kScriptFontKey, *m_savedScriptFont);
  else
    file.Remove(kScriptSection, kScriptFontKey);
  m_marginsChanged = 0;
}

bool CHtmlCtrl::HandleKey(const wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  const bool ctrlF = (key == 'F' || key == 'f') && event.GetModifiers() == wxMOD_CONTROL;
  const bool f3 = key == WXK_F3 && (event.GetModifiers() & ~wxMOD_CONTROL) == 0;
  CViewerDlg* viewer = m_owner ? m_owner->GetViewer() : nullptr;
  if (ctrlF || f3) {
    // Consumed also where there is nothing to find (a picture page). F3 searches nothing by itself: it
    // brings the window up as Ctrl+F does, the one way that makes the viewer the window's owner.
    if (!viewer || !viewer->GetToolbar().IsShown(CViewerToolbar::kFind)) return true;
    viewer->OnFindButton();
    return true;
  }
  if (key == WXK_F1 && viewer) {
    viewer->OnHelpButton();
    return true;
  }
  return false;
}

bool CHtmlCtrl::OnPageKey(const wxKeyEvent& event)
{
  CViewerDlg* viewer = m_owner ? m_owner->GetViewer() : nullptr;
  return viewer && viewer->TakeKey(event);
}

bool CHtmlCtrl::HasPageFocus() const
{
  // wx does not learn of the focus inside the web engine's widget, which sits in a scrolled window of
  // its own: GTK knows which widget of the viewer has it.
  GtkWidget* widget = m_webView ? m_webView->GetHandle() : nullptr;
  GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
  return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

void CHtmlCtrl::FocusPage()
{
  if (!m_webView || HasPageFocus()) return;
  // The engine's own widget, not the scrolled window wx keeps around it: only the engine's widget
  // passes keys on to the page.
  if (GtkWidget* native = static_cast<GtkWidget*>(m_webView->GetNativeBackend())) gtk_widget_grab_focus(native);
}

namespace {

// The search texts in the order of the match strategies: as typed, then (without match case) upper-
// and lower-cased in the language's code page; each UTF-8, cut at its first NUL.
std::vector<std::string> SearchTexts(const std::string& text, int options, bool caseVariants)
{
  const std::string typed = text.substr(0, text.find('\0'));
  const std::string& lang = GetCurrentLanguage();
  std::vector<std::string> texts{LanguageTextToUtf8(typed, lang)};
  if (caseVariants && (options & 4) == 0) {
    const int codePage = GetLanguageCodePage(lang);
    std::string upper = typed;
    std::string lower = typed;
    texts.push_back(LanguageTextToUtf8(ToUpperInCodePage(upper, codePage), lang));
    texts.push_back(LanguageTextToUtf8(ToLowerInCodePage(lower, codePage), lang));
  }
  return texts;
}

constexpr bool MatchCase(int options) { return (options & 4) != 0; }
constexpr bool WholeWords(int options) { return (options & 2) != 0; }

}  // namespace

bool CHtmlCtrl::IsPdfPage() const
{
  if (!m_webView) return false;
  return LowerAscii(Decoded(m_webView->GetCurrentURL())).find(".pdf") != std::string::npos;
}

void CHtmlCtrl::CountHits(const std::string& text, int options)
{
  if (IsPdfPage()) return;
  m_findPosition = 0;
  m_hitCount =
      CPageFindScript(m_webView).CountHits(SearchTexts(text, options, true), MatchCase(options), WholeWords(options));
}

int CHtmlCtrl::FindNextHit(const std::string& text, int options, int)
{
  // The direction is the browser's search extent; hits are always walked from the top.
  if (IsPdfPage()) return 0;
  ExpandBlocks();
  CPageFindScript script(m_webView);
  if (!script.HasBody()) return 0;
  const std::vector<std::string> texts = SearchTexts(text, options, true);
  const std::string passedOver = script.PassedOverHits(texts, MatchCase(options), WholeWords(options));
  // The positions cycle over the hits walked here: the page may show more or fewer than were counted
  // (a block opened or closed since).
  m_hitCount = static_cast<int>(passedOver.size());
  const int remainder = m_findPosition % (m_hitCount + 1);
  if (AskWrapAround(remainder, m_findPosition, m_hitCount) == 0) return 1;
  if (remainder == 0) ++m_findPosition;
  for (int i = 1; i <= static_cast<int>(passedOver.size()); ++i) {
    if (m_findPosition % (m_hitCount + 1) != i) continue;
    if (passedOver[i - 1] == '1') {
      ++m_findPosition;
      continue;
    }
    if (!script.SelectHit(texts, MatchCase(options), WholeWords(options), i - 1)) return 0;
    ++m_findPosition;
    return 1;
  }
  ++m_findPosition;
  return 0;
}

void CHtmlCtrl::HighlightHits(const std::string& text)
{
  if (IsPdfPage()) return;
  m_hitCount = 0;
  m_findPosition = 0;
  // Options 0 and the first two strategies only: the case variants are not marked.
  m_hitCount = CPageFindScript(m_webView).HighlightHits(SearchTexts(text, 0, false));
}

std::string CHtmlCtrl::StandingRun(const std::string& text)
{
  CPageFindScript script(m_webView);
  const std::string run = CPageRun::FirstStandingRun(
      text, [&](const std::string& part) { return script.CountHits(SearchTexts(part, 0, false), false, false) > 0; });
  if (run != text) {
    LogDebug("The search text " + QuoteForLog(text) + " does not stand in the page as a whole; its run " +
             QuoteForLog(run) + " is shown");
    HighlightHits(run);
  }
  return run;
}

void CHtmlCtrl::RemoveHighlights()
{
  if (IsPdfPage()) return;
  m_hitCount = 0;
  m_findPosition = 0;
  CPageFindScript(m_webView).RemoveHighlights();
}

void CHtmlCtrl::ExpandBlocks()
{
  if (CPageFindScript(m_webView).ExpandBlocks()) m_skipCompletion = 1;
}

int CHtmlCtrl::AskWrapAround(int remainder, int findPosition, int hitCount)
{
  if (remainder != 0 || hitCount <= 0 || hitCount >= findPosition) return 1;
  // Hidden while the question is up, as while the not-found message is: the window's own window group
  // lets it escape the question's grab.
  if (m_owner) {
    m_owner->SetQuestionFlag(1);
    m_owner->SetFindWindowMode(3);
  }
  const bool yes = AskYesNo(GetProgramText(4030), m_owner && m_owner->IsDesignOn() ? 1 : 0, wxGetTopLevelParent(this));
  if (m_owner) {
    m_owner->SetQuestionFlag(0);
    m_owner->ShowFindWindowAfterPrompt();
  }
  return yes ? 1 : 0;
}
