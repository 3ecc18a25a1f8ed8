#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/DocSchemeHandler.h"
#include "display/HtmlCtrl.h"
#include "display/WebEngine.h"
#include "display/WebEngineModule.h"
#include "display/XmlDocBuilder.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "storage/Language.h"
#include "support/DocumentShown.h"
#include "support/WindowTest.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// A frame with the placeholder 5004 and a control made in its place; the frame records the notices.
class CHtmlFixture {
public:
  explicit CHtmlFixture(CHtmlCtrl* control = new CHtmlCtrl()) : ctrl(control)
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(1000, 760));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Bind(EVT_HTML_LINK_NOTICE,
                [this](wxCommandEvent& e) { links.push_back(std::string(e.GetString().utf8_str())); });
    frame->Bind(EVT_HTML_FIND_REQUEST, [this](wxCommandEvent&) { ++findRequests; });
    created = ctrl->CreateFromStatic(5004, nullptr, frame);
  }
  ~CHtmlFixture()
  {
    frame->Destroy();
    windowtest::Settle(50);
  }

  bool Show(const std::string& path)
  {
    // The blank page the web view starts with comes first.
    windowtest::RunUntil([&] { return ctrl->GetCompletedLoads() > 0; }, 5000);
    const int before = ctrl->GetCompletedLoads();
    ctrl->Navigate2(path);
    return ShowsFile(path.substr(0, path.find('#')), before);
  }
  // Waits until a load after the given count has shown the file.
  bool ShowsFile(const std::string& file, int loadsBefore)
  {
    return windowtest::RunUntil(
        [&] {
          if (ctrl->GetCompletedLoads() <= loadsBefore) return false;
          const std::string url =
              CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str()));
          return url == file && PageReady();
        },
        15000);
  }
  bool PageReady() { return windowtest::DocumentShown(*ctrl->GetWebView()); }
  std::string Script(const std::string& js)
  {
    wxString out;
    if (!ctrl->GetWebView()->RunScript(wxString::FromUTF8(js), &out)) return "<script failed>";
    return std::string(out.utf8_str());
  }

  wxFrame* frame = nullptr;
  CHtmlCtrl* ctrl = nullptr;
  bool created = false;
  std::vector<std::string> links;
  int findRequests = 0;
};

std::string BuildDemoDocument(CDocFixture& fx, const std::string& outFolder)
{
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage picture(160, 120);
  picture.SetRGB(wxRect(0, 0, 160, 120), 40, 110, 170);
  picture.SetRGB(wxRect(20, 20, 120, 80), 230, 200, 60);
  std::filesystem::create_directories(fx.Root() + "Datas/Tessid/Qor-Pelvanor/BILD");
  picture.SaveFile(wxString::FromUTF8(fx.Root() + "Datas/Tessid/Qor-Pelvanor/BILD/0042.png"), wxBITMAP_TYPE_PNG);
  medium::CDocXml doc("POS");
  doc.AddSection("text", "S1", "Kupplung wechseln",
                 medium::CDocXml::Para("Schrauben &#60; 5 Nm anziehen, dann " +
                                       medium::CDocXml::XRef("POS/1120/K101/01/0002/POS.XML", "Kupplungsseite") + ".") +
                     medium::CDocXml::Para(medium::CDocXml::Picture("0042.png", "Bild 0042")));
  doc.AddSection("text", "S2",
                 "Pr\xC3\xBC"
                 "fen",
                 medium::CDocXml::Para("Spiel pr\xC3\xBC"
                                       "fen."));
  fx.Db().AddDocument({"POS", "1120", "K101", "01", "0001"}, "POS.XML",
                      medium::StoreDocumentXml(doc.Text(), medium::EContentForm::PlusPak));
  fx.Open();
  std::filesystem::create_directories(outFolder);
  ResetTempXmlNumbering();
  CShowerRecorder shower;
  CXmlDocBuilder b(shower, fx.DocPath("POS/1120/K101/01/0001/POS.XML"), outFolder, std::string("<?guelt totdok?>"),
                   nullptr, 0);
  b.WriteAndShow(0, "", 0);
  ResetTempXmlNumbering();
  return b.GetWrittenFile();
}

// A listening socket on the loopback address that counts the connections made to it.
class CBeaconServer {
public:
  CBeaconServer()
  {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_fd, 16) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    m_port = ntohs(address.sin_port);
  }
  ~CBeaconServer()
  {
    if (m_fd >= 0) close(m_fd);
  }
  int Port() const { return m_port; }
  // Connections that arrived so far (taken and closed).
  int Connections()
  {
    for (int client; (client = accept(m_fd, nullptr, nullptr)) >= 0; ++m_connections) close(client);
    return m_connections;
  }

private:
  int m_fd = -1;
  int m_port = 0;
  int m_connections = 0;
};

// A brand folder of a medium for pages of the test, and the address of a listener beside it.
struct SBeaconMedium {
  SBeaconMedium() { std::filesystem::create_directories(folder); }
  CBeaconServer server;
  CDocFixture fx;
  const std::string folder = fx.Root() + "Datas/Tessid/Qor-Pelvanor/";
  const std::string at = "http://127.0.0.1:" + std::to_string(server.Port());
};

}  // namespace

TEST(HtmlCtrlTest, PageScriptReachesNoOtherAddress)
{
  SBeaconMedium m;
  ASSERT_GT(m.server.Port(), 0);
  const std::string& folder = m.folder;
  const std::string& at = m.at;
  CBeaconServer& server = m.server;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage(8, 8).SaveFile(wxString::FromUTF8(folder + "own.png"), wxBITMAP_TYPE_PNG);
  std::ofstream(folder + "beacon.htm")
      << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"" << at
      << "/css\"></head><body><img id=\"own\" src=\"own.png\"><img src=\"" << at << "/img\"><script>"
      << "window.fetchDone = false; window.xhrDone = false;"
      << "try { fetch('" << at << "/fetch').then(function () { fetchDone = true; }, function () { fetchDone = true; });"
      << "} catch (e) { fetchDone = true; }"
      << "try { var x = new XMLHttpRequest(); x.onloadend = function () { xhrDone = true; };"
      << "x.open('GET', '" << at << "/xhr'); x.send(); } catch (e) { xhrDone = true; }"
      << "try { navigator.sendBeacon('" << at << "/beacon', 'secret'); } catch (e) {}"
      << "new Image().src = '" << at << "/img2';"
      << "</script></body></html>";

  CHtmlFixture f;
  ASSERT_TRUE(f.created);
  // Not Show: a request that got through would keep the page from ever completing.
  ASSERT_TRUE(windowtest::RunUntil([&] { return f.ctrl->GetCompletedLoads() > 0; }, 15000));
  f.ctrl->Navigate2(folder + "beacon.htm");
  // Our own picture comes through the scheme.
  EXPECT_TRUE(
      windowtest::RunUntil([&] { return f.Script("document.getElementById('own').naturalWidth") == "8"; }, 15000));
  // Every request elsewhere is given up at once; a moment more for anything still on its way.
  windowtest::RunUntil([&] { return server.Connections() > 0 || f.Script("String(fetchDone && xhrDone)") == "true"; },
                       15000);
  windowtest::RunFor(1000);
  EXPECT_EQ(server.Connections(), 0);
}

TEST(HtmlCtrlTest, OutsideAddressesAreNeverLoaded)
{
  struct SCase {
    const char* url;
    bool outside;
  } cases[] = {
      {"http://www.example.com/", true},
      {"HTTPS://example.com/a?b", true},
      {"ftp://host/file", true},
      {"data:text/html,<p>x</p>", true},
      {"blob:tessid:///x", true},
      {"mailto:someone@example.com", true},
      {"ws://127.0.0.1:1/", true},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/POS/POS.XML", false},
      {"file:///m/page.htm", false},
      {"FILE://localhost/m/page.htm", false},
      {"file://server/share/page.htm", true},
      {"file:page.htm", true},
      {"about:blank", false},
      {"app:find", false},
      {"javascript:void(0)", false},
      {"image::/m/BILD/0042.tif::160::120::694::520", false},
      {"deriromax::Qor-Pelvanor/Tools/Unit.htm", false},
      {"C:\\m\\Datas\\Tessid\\POS.XML", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/POS.XML", false},
      {"../page.htm#a:b", false},
  };
  for (const SCase& c : cases) EXPECT_EQ(CHtmlCtrl::IsOutsideAddress(c.url), c.outside) << c.url;
}

// The policy of the scheme's answers does not cover navigations: a page that sends itself, a link,
// a form, a new window or a frame to another address carries what it read in that address.
TEST(HtmlCtrlTest, PageScriptCannotNavigateToAnotherAddress)
{
  SBeaconMedium m;
  ASSERT_GT(m.server.Port(), 0);
  const std::string& folder = m.folder;
  const std::string& at = m.at;
  CBeaconServer& server = m.server;
  std::ofstream(folder + "leave.htm")
      << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p id=\"p\">secret</p>"
      << "<a id=\"a\" href=\"" << at << "/link?secret\">x</a>"
      << "<form id=\"f\" action=\"" << at
      << "/form\"><input name=\"q\" value=\"secret\"></form><script>"
      // Each way runs from a timer of the page, as the page's own script would run it.
      << "var ways = [function () { location.href = '" << at << "/location?secret'; },"
      << " function () { document.getElementById('a').click(); },"
      << " function () { document.getElementById('f').submit(); },"
      << " function () { window.open('" << at << "/open?secret'); },"
      << " function () { var i = document.createElement('iframe'); i.src = '" << at << "/frame?secret';"
      << " document.body.appendChild(i); }];"
      << "function step(n) { setTimeout(ways[n], 0); }</script></body></html>";

  CLogCapture log;
  CHtmlFixture f;
  ASSERT_TRUE(f.created);
  ASSERT_TRUE(windowtest::RunUntil([&] { return f.ctrl->GetCompletedLoads() > 0; }, 5000));
  const int loads = f.ctrl->GetCompletedLoads();
  f.ctrl->Navigate2(folder + "leave.htm");
  ASSERT_TRUE(windowtest::RunUntil([&] { return f.ctrl->GetCompletedLoads() > loads && f.PageReady(); }, 15000));
  const auto refusals = [&](const std::string& way) {
    const std::string line = "does not open the address " + at + way;
    const auto lines = log.Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&line](const std::string& l) { return l.find(line) != std::string::npos; });
  };
  // One way after the other: a navigation the page starts while another waits for its decision
  // replaces that one.
  // The address each refusal names; "" where WebKit stops the way before a navigation.
  const char* const ways[] = {"/location?secret", "/link?secret", "", "/open?secret", ""};
  for (int n = 0; n < 5; ++n) {
    f.Script("step(" + std::to_string(n) + "); 0");
    if (*ways[n] == 0)
      windowtest::RunFor(300);  // nothing is asked of the server within this time
    else
      EXPECT_TRUE(windowtest::RunUntil([&] { return refusals(ways[n]) > 0; }, 10000)) << ways[n];
  }
  windowtest::RunFor(1000);  // nothing still on its way reaches the server within this time
  EXPECT_EQ(server.Connections(), 0);
  // The page stays, and each refusal is logged once.
  EXPECT_EQ(f.Script("document.getElementById('p').textContent"), "secret");
  for (const char* way : ways) {
    if (*way != 0) {
      EXPECT_EQ(refusals(way), 1) << way;
    }
  }
}

TEST(HtmlCtrlTest, ShowsABuiltDocumentAndCancelsWhatTheProgramHandles)
{
  // The fixture changes the working folder; the screenshot still goes to the build's artefacts.
  CEnvVar artefacts("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string());
  CDocFixture fx(
      "Pr\xC3\xBC"
      "fstand");
  const std::string file = BuildDemoDocument(fx, fx.Root() + "Datas/out");
  ASSERT_FALSE(file.empty());
  CHtmlFixture h;
  ASSERT_TRUE(h.created);
  ASSERT_TRUE(windowtest::ShowAndWait(h.frame));
  ASSERT_TRUE(h.Show(file + "#S2"));
  const std::string text = h.Script("document.body.innerText");
  EXPECT_NE(text.find("Kupplung wechseln"), std::string::npos)
      << "[" << text << "] " << h.ctrl->GetWebView()->GetCurrentURL().utf8_str().data();
  EXPECT_NE(text.find("Schrauben < 5 Nm"), std::string::npos) << text;
  EXPECT_NE(text.find("Spiel pr\xC3\xBC"
                      "fen."),
            std::string::npos)
      << text;
  EXPECT_EQ(h.Script("document.images.length > 0 && document.images[0].naturalWidth"), "160");
  EXPECT_TRUE(h.links.empty()) << "the program's own load is no link: " << (h.links.empty() ? "" : h.links[0]);
  windowtest::TakeScreenshot("html_ctrl_document");

  const std::string shown = std::string(h.ctrl->GetWebView()->GetCurrentURL().utf8_str());
  // A document link: reported, then cancelled.
  h.Script("document.querySelector('a[href*=\"POS.XML\"]').click(); 1");
  ASSERT_TRUE(windowtest::RunUntil([&] { return !h.links.empty(); }));
  EXPECT_NE(h.links.back().find("/Pr\xC3\xBC"
                                "fstand/Datas/Tessid/Qor-Pelvanor/POS/1120/K101/01/0002/POS.XML"),
            std::string::npos)
      << h.links.back();
  windowtest::RunFor(300);  // the page stays: no navigation follows within this time
  EXPECT_EQ(std::string(h.ctrl->GetWebView()->GetCurrentURL().utf8_str()), shown);

  // The find link: both notices.
  h.links.clear();
  h.Script("document.querySelector('a[href^=\"app:\"]').click(); 1");
  ASSERT_TRUE(windowtest::RunUntil([&] { return h.findRequests == 1; }));
  EXPECT_EQ(h.links, std::vector<std::string>{"app:find"});

  // A script link never runs and is never reported.
  h.links.clear();
  h.Script(
      "var a = document.createElement('a'); a.id = 'js'; a.href = \"javascript:document.title='ran'\";"
      "a.textContent = 'js'; document.body.appendChild(a); a.click(); 1");
  windowtest::RunFor(300);  // the script never runs within this time
  EXPECT_NE(h.Script("document.title"), "ran");
  EXPECT_TRUE(h.links.empty());
}

// The engine lower-cases a link's scheme; the control reports every link clicked as its page wrote it,
// so that the viewer decides on that, and the program's link forms never reach the browser, however
// their scheme is written.
TEST(HtmlCtrlTest, LinksAreReportedAsThePageWroteThem)
{
  CDocFixture fx;
  const std::string brand = fx.Root() + "Datas/Tessid/Qor-Pelvanor/";
  const std::string page = brand + "Links.htm";
  const struct {
    const char* id;
    std::string href;
    int finds;
  } links[] = {
      {"picture", "IMAGE::" + brand + "BILD/0042.jpg::160::120::694::520", 0},
      {"small", "image::" + brand + "BILD/0042.jpg::160::120::694::520", 0},
      {"viewer", "DERIROMAX::" + brand + "Tools/Unit.htm", 0},
      {"mixed", "Deriro::" + brand + "Tools/Unit.htm", 0},
      {"find", "APP:find", 1},
  };
  std::ofstream out(page, std::ios::binary);
  out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>";
  for (const auto& link : links)
    out << "<p><a id=\"" << link.id << "\" href=\"" << link.href << "\">" << link.id << "</a></p>";
  out << "</body></html>";
  out.close();
  CHtmlFixture h;
  ASSERT_TRUE(windowtest::ShowAndWait(h.frame));
  ASSERT_TRUE(h.Show(page));
  const std::string shown = std::string(h.ctrl->GetWebView()->GetCurrentURL().utf8_str());
  for (const auto& link : links) {
    SCOPED_TRACE(link.id);
    h.links.clear();
    h.findRequests = 0;
    h.Script(std::string("document.getElementById('") + link.id + "').click(); 1");
    ASSERT_TRUE(windowtest::RunUntil([&] { return !h.links.empty(); }));
    EXPECT_EQ(h.links, std::vector<std::string>{link.href});
    EXPECT_EQ(h.ctrl->GetCurrentUrl(), link.href);
    EXPECT_EQ(h.findRequests, link.finds);
  }
  windowtest::RunFor(300);  // no form reaches the browser within this time
  EXPECT_EQ(std::string(h.ctrl->GetWebView()->GetCurrentURL().utf8_str()), shown) << "a link form reached the browser";
  EXPECT_TRUE(h.PageReady());
}

TEST(HtmlCtrlTest, BackForwardAndReloadAreNeverCancelled)
{
  CDocFixture fx;
  const std::string file = BuildDemoDocument(fx, fx.Root() + "Datas/out");
  const std::string page = fx.Root() + "Datas/Tessid/Qor-Pelvanor/Hinweis.htm";
  std::ofstream(page) << "<html><head><meta charset=\"utf-8\"></head><body><p id=\"p\">Hinweis</p></body></html>";
  CHtmlFixture h;
  ASSERT_TRUE(windowtest::ShowAndWait(h.frame));
  ASSERT_TRUE(h.Show(file));
  ASSERT_TRUE(h.Show(page));
  EXPECT_EQ(h.Script("document.getElementById('p').textContent"), "Hinweis")
      << h.Script("document.documentElement.outerHTML") << " "
      << h.ctrl->GetWebView()->GetCurrentURL().utf8_str().data();
  int loads = h.ctrl->GetCompletedLoads();
  h.ctrl->GoBack();
  ASSERT_TRUE(h.ShowsFile(file, loads));
  EXPECT_NE(h.Script("document.body.innerText").find("Kupplung wechseln"), std::string::npos);
  loads = h.ctrl->GetCompletedLoads();
  h.ctrl->ReloadPage();
  ASSERT_TRUE(windowtest::RunUntil([&] { return h.ctrl->GetCompletedLoads() > loads && h.PageReady(); }, 15000));
  loads = h.ctrl->GetCompletedLoads();
  h.ctrl->GoForward();
  ASSERT_TRUE(h.ShowsFile(page, loads));
  EXPECT_EQ(h.Script("document.getElementById('p').textContent"), "Hinweis");
  EXPECT_TRUE(h.links.empty());
  // Outside the served folders nothing is answered.
  std::ofstream(fx.Root() + "outside.htm") << "<p id=\"p\">outside</p>";
  h.ctrl->Navigate2(fx.Root() + "outside.htm");
  windowtest::RunFor(800);  // the page outside never comes within this time
  EXPECT_NE(h.Script("document.getElementById('p') ? document.getElementById('p').textContent : ''"), "outside");
}

namespace {

// Draws of the web view, counted apart before and after the first page other than the blank one
// has loaded.
struct SPageDraws {
  bool loaded = false;
  int beforeLoad = 0;
  int afterLoad = 0;
};

gboolean CountDraw(GtkWidget*, cairo_t*, gpointer data)
{
  auto* draws = static_cast<SPageDraws*>(data);
  ++(draws->loaded ? draws->afterLoad : draws->beforeLoad);
  return FALSE;
}

}  // namespace

// Without GL a web view drawn while its page loads holds the window up to half a second: the page
// area is first drawn once the first page is there, a found one and one that is not there alike.
TEST(HtmlCtrlTest, ThePageAreaIsFirstDrawnWithItsFirstPage)
{
  CDocFixture fx;
  const std::string file = BuildDemoDocument(fx, fx.Root() + "Datas/out");
  const std::string missing = fx.Root() + "Datas/Tessid/Qor-Pelvanor/Fehlt.htm";
  for (const std::string& page : {file, missing}) {
    SCOPED_TRACE(page);
    CHtmlFixture h;
    ASSERT_TRUE(h.created);
    SPageDraws draws;
    h.frame->Bind(EVT_HTML_PAGE_LOADED, [&](wxCommandEvent& e) {
      if (e.GetString() != "about:blank") draws.loaded = true;
    });
    GtkWidget* native = GTK_WIDGET(h.ctrl->GetWebView()->GetNativeBackend());
    const gulong handler = g_signal_connect(native, "draw", G_CALLBACK(CountDraw), &draws);
    ASSERT_TRUE(windowtest::ShowAndWait(h.frame));
    EXPECT_FALSE(h.ctrl->IsPageOnScreen());
    h.ctrl->Navigate2(page);
    EXPECT_TRUE(windowtest::RunUntil([&] { return draws.loaded && h.ctrl->IsPageOnScreen(); }, 15000));
    EXPECT_TRUE(windowtest::RunUntil([&] { return draws.afterLoad > 0; }, 5000)) << "the page was never drawn";
    EXPECT_EQ(draws.beforeLoad, 0);
    EXPECT_TRUE(gtk_widget_get_mapped(native));
    g_signal_handler_disconnect(native, handler);
  }
}

namespace {

// When a window was first drawn and when its control's first page had loaded.
struct SFirstWindowDraw {
  std::chrono::steady_clock::time_point drawn{};
  std::chrono::steady_clock::time_point loaded{};
};

gboolean NoteFirstDraw(GtkWidget*, cairo_t*, gpointer data)
{
  auto* first = static_cast<SFirstWindowDraw*>(data);
  if (first->drawn == std::chrono::steady_clock::time_point{}) first->drawn = std::chrono::steady_clock::now();
  return FALSE;
}

}  // namespace

// A window's draws hold the thread that the first page's load waits on: a window shown with a new
// control (a viewer opened) is first drawn once that page has loaded, the page with it, or, when the
// page takes long, after a moment; a window on the screen before the control was made goes on drawing.
TEST(HtmlCtrlTest, AWindowShownWithANewControlIsFirstDrawnWithItsPage)
{
  CDocFixture fx;
  const std::string file = BuildDemoDocument(fx, fx.Root() + "Datas/out");
  {
    CHtmlFixture h;
    ASSERT_TRUE(h.created);
    EXPECT_TRUE(h.ctrl->HoldsWindowDrawing());
    SFirstWindowDraw first;
    h.frame->Bind(EVT_HTML_PAGE_LOADED, [&](wxCommandEvent& e) {
      if (e.GetString() != "about:blank" && first.loaded == std::chrono::steady_clock::time_point{})
        first.loaded = std::chrono::steady_clock::now();
      e.Skip();
    });
    GtkWidget* window = h.frame->GetHandle();
    const gulong handler = g_signal_connect(window, "draw", G_CALLBACK(NoteFirstDraw), &first);
    // As a viewer does: its page asked for before its window is shown.
    h.ctrl->Navigate2(file);
    const auto shown = std::chrono::steady_clock::now();
    h.frame->Show();
    EXPECT_TRUE(windowtest::RunUntil([&] { return h.ctrl->IsPageOnScreen(); }, 15000));
    EXPECT_FALSE(h.ctrl->HoldsWindowDrawing());
    EXPECT_TRUE(windowtest::RunUntil([&] { return first.drawn != std::chrono::steady_clock::time_point{}; }, 5000))
        << "the window was never drawn";
    EXPECT_TRUE((first.loaded != std::chrono::steady_clock::time_point{} && first.drawn >= first.loaded) ||
                first.drawn - shown >= std::chrono::milliseconds(250))
        << "drawn " << std::chrono::duration_cast<std::chrono::milliseconds>(first.drawn - shown).count()
        << " ms after it was shown, before its page had loaded";
    EXPECT_TRUE(h.frame->IsShownOnScreen());
    g_signal_handler_disconnect(window, handler);
  }
  {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(600, 400));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
    frame->SetSizer(sizer);
    ASSERT_TRUE(windowtest::ShowAndWait(frame));
    auto* ctrl = new CHtmlCtrl();
    ASSERT_TRUE(ctrl->CreateFromStatic(5004, nullptr, frame));
    EXPECT_FALSE(ctrl->HoldsWindowDrawing());
    frame->Destroy();
    windowtest::RunFor(50);
  }
}

// The history beside the shown page, as the engine tells it: the blank start page is no page to go
// back to, and a step either way names the page it shows.
TEST(HtmlCtrlTest, TheHistoryIsAskedOfTheEngine)
{
  CDocFixture fx;
  const std::string folder = fx.Root() + "Datas/Tessid/Qor-Pelvanor/";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> pages = {folder + "One.htm", folder + "Two.htm", folder + "Three.htm"};
  for (const std::string& page : pages) std::ofstream(page) << "<p>" << page << "</p>";
  CHtmlFixture h;
  ASSERT_TRUE(windowtest::ShowAndWait(h.frame));
  IWebEngine* engine = CWebEngineModule::Get();
  ASSERT_NE(engine, nullptr);
  wxWebView* view = h.ctrl->GetWebView();
  const auto urlPath = [](const std::string& url) { return url.empty() ? url : CDocSchemeHandler::UrlToPath(url); };

  ASSERT_TRUE(windowtest::RunUntil([&] { return h.ctrl->GetCompletedLoads() > 0; }, 5000));
  EXPECT_FALSE(h.ctrl->CanGoBackToPage()) << "nothing behind the start page";
  EXPECT_EQ(engine->HistoryUrl(view, -1), "");
  ASSERT_TRUE(h.Show(pages[0]));
  EXPECT_TRUE(view->CanGoBack()) << "the start page lies behind";
  EXPECT_FALSE(h.ctrl->CanGoBackToPage()) << "only the start page lies behind";
  EXPECT_EQ(engine->HistoryUrl(view, -1), "about:blank");
  for (size_t i = 1; i < pages.size(); ++i) ASSERT_TRUE(h.Show(pages[i]));
  EXPECT_TRUE(h.ctrl->CanGoBackToPage());
  EXPECT_EQ(urlPath(engine->HistoryUrl(view, -1)), pages[1]);
  EXPECT_EQ(urlPath(engine->HistoryUrl(view, -2)), pages[0]);
  EXPECT_EQ(engine->HistoryUrl(view, 1), "") << "nothing ahead";

  // Back to the first page: the pages after it lie ahead, only the start page behind.
  for (size_t i = pages.size() - 1; i > 0; --i) {
    const int loads = h.ctrl->GetCompletedLoads();
    h.ctrl->GoBack();
    ASSERT_TRUE(h.ShowsFile(pages[i - 1], loads));
  }
  EXPECT_FALSE(h.ctrl->CanGoBackToPage());
  EXPECT_EQ(urlPath(engine->HistoryUrl(view, 1)), pages[1]);
  EXPECT_EQ(urlPath(engine->HistoryUrl(view, 2)), pages[2]);
  const int loads = h.ctrl->GetCompletedLoads();
  h.ctrl->GoForward();
  ASSERT_TRUE(h.ShowsFile(pages[1], loads));
  EXPECT_TRUE(h.ctrl->CanGoBackToPage());
  EXPECT_TRUE(h.links.empty()) << "the program's own steps are no link notices";
}

// A page that is not there says so in the user's language and names the file, never in the
// engine's English.
TEST(HtmlCtrlTest, APageThatIsNotThereSaysSoInTheUsersLanguage)
{
  CDocFixture fx;
  CHtmlFixture h;
  ASSERT_TRUE(windowtest::ShowAndWait(h.frame));
  windowtest::RunUntil([&] { return h.ctrl->GetCompletedLoads() > 0; }, 5000);
  const std::pair<const char*, const char*> cases[] = {
      {"01", "Die Seite wurde nicht gefunden:"},
      {"08", "ページが見つかりません："},
      {"16", "Страница не найдена:"},
  };
  int round = 0;
  for (const auto& [language, told] : cases) {
    SetCurrentLanguage(language);
    const std::string missing = fx.Root() + "Datas/Tessid/Qor-Pelvanor/Fehlt" + std::to_string(++round) + ".htm";
    h.ctrl->Navigate2(missing);
    std::string text;
    windowtest::RunUntil(
        [&] {
          text = h.Script("document.body ? document.body.innerText : ''");
          return text.find(told) != std::string::npos;
        },
        10000);
    EXPECT_NE(text.find(told), std::string::npos) << language << ": " << text;
    EXPECT_NE(text.find("Fehlt" + std::to_string(round) + ".htm"), std::string::npos) << text;
    EXPECT_EQ(text.find("found below"), std::string::npos) << text;
    EXPECT_EQ(text.find("File not found"), std::string::npos) << text;
  }
  SetCurrentLanguage("01");
}

TEST(HtmlCtrlTest, NavigationDecisions)
{
  CHtmlFixture h;
  ASSERT_TRUE(h.created);
  struct Case {
    std::string url;
    bool cancel;
    int links;
    int finds;
    std::string current;
  } cases[] = {
      {"APP:find", true, 1, 1, "APP:find"},
      {"JavaScript:alert(1)", true, 0, 0, "JavaScript:alert(1)"},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/POS/1/POS.XML", true, 1, 0, ""},
      {"C:\\m\\Datas\\Tessid\\Qor-Pelvanor\\POS\\1\\POS.XML", true, 1, 0, ""},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/POS/1/POS.XML#S2", false, 1, 0, ""},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/X/a.htm", false, 1, 0, ""},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/X/a.HTM", false, 1, 0, ""},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/X/a.html", false, 1, 0, ""},
      {"tessid:///m/Datas/Tessid/Qor-Pelvanor/X/a.Htm", true, 1, 0, ""},
      {"tessid:///m/Other/a.xml", false, 1, 0, ""},
      {"tessid:///x/image::/a.png::1::2", true, 1, 0, ""},
      {"deriromax::1", true, 1, 0, ""},
      {"x deriro::1", true, 1, 0, ""},
      {"tessid:///a%20b", false, 1, 0, "tessid:///a b"},
  };
  for (const Case& c : cases) {
    h.links.clear();
    h.findRequests = 0;
    bool cancel = false;
    h.ctrl->OnBeforeNavigate2(c.url, cancel);
    EXPECT_EQ(cancel, c.cancel) << c.url;
    EXPECT_EQ(static_cast<int>(h.links.size()), c.links) << c.url;
    EXPECT_EQ(h.findRequests, c.finds) << c.url;
    EXPECT_EQ(h.ctrl->GetCurrentUrl(), c.current.empty() ? c.url : c.current) << c.url;
  }
}

// Records the pending searches the control runs instead of handing them to a viewer.
class CSearchRecordingCtrl : public CHtmlCtrl {
public:
  void RunPendingSearch(const std::string& text, const std::string& type) override
  {
    runs.push_back(text + "|" + type);
  }
  std::vector<std::string> runs;
};

TEST(HtmlCtrlTest, PendingSearchRunsOnceUnlessSkipped)
{
  CHtmlFixture h(new CSearchRecordingCtrl());
  std::vector<std::string>& runs = static_cast<CSearchRecordingCtrl*>(h.ctrl)->runs;
  h.ctrl->SetSearchState(1, "Kupplung", "TD");
  h.ctrl->OnDocumentComplete("x");
  h.ctrl->OnDocumentComplete("x");
  EXPECT_EQ(runs, std::vector<std::string>{"Kupplung|TD"});
  EXPECT_EQ(h.ctrl->IsSearchPending(), 0);
  h.ctrl->SetSearchState(1, "Spiel", "");
  h.ctrl->SetSkipCompletion(1);
  h.ctrl->OnDocumentComplete("x");
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(h.ctrl->IsSearchPending(), 0);
}

TEST(HtmlCtrlTest, MissingPlaceholderCreatesNothing)
{
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "x");
  CHtmlCtrl* ctrl = new CHtmlCtrl();
  EXPECT_FALSE(ctrl->CreateFromStatic(5004, nullptr, frame));
  delete ctrl;
  frame->Destroy();
}
