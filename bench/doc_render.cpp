// From a document address to the HTML the web view gets: content query, decode, unpack, link rewrite,
// style-sheet copy, the temporary file in the program's private folder, then the scheme handler's
// answer for it (the file found below the served folders, read, checked and transformed), as the web
// view gets it; for a typical demo document and for a document of 2 MB added to the demo medium.
// Beside it the bare library: libxslt and libxml2 alone on the same bytes with the sheet compiled
// once. With a display, also the web view's own time from the written file to the rendered page. A
// demo medium is built once in a temporary working folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <sqlite3.h>
#include <webkit2/webkit2.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/XmlDocBuilder.h"
#include "display/XslTransform.h"
#include "medium/ContentForm.h"
#include "medium/DemoMedium.h"
#include "medium/DocXml.h"
#include "model/ValidityKind.h"
#include "storage/AppDatabase.h"
#include "storage/FileSystem.h"
#include "storage/RegularFile.h"
#include "storage/TempFolder.h"
#include "storage/WorkingFolder.h"
#include "support/ViewerServicesRecorder.h"

#include "LargeDocument.h"
#include "WxBenchRun.h"

namespace {

// The demo medium in its own working folder, made once for all runs.
class CDemoSetup {
public:
  CDemoSetup()
  {
    m_root = m_folder.Root();
    medium::BuildDemoMedium(m_root, medium::SMediumOptions{});
    ClearPathCache();
    // Where the program writes its documents: its own private temporary folder (on tmpfs in a desktop
    // session, $XDG_RUNTIME_DIR; else below /tmp), which the web view's scheme serves.
    m_out = GetPrivateTempFolder();
    if (m_out.empty()) {
      std::cerr << "there is no private temporary folder\n";
      std::exit(1);
    }
    m_largeBytes = benchdoc::AddLargeDocument(m_root + "Datas/Tessid/Tessid01.db3");
    m_hasMediumDocument = CopyMediumDocument(m_root + "Datas/Tessid/Tessid01.db3");
    std::string error;
    if (!CAppDatabase::Instance().OpenDatabase(m_root + "Datas/Tessid/Tessid01.db3", error)) {
      std::cerr << "cannot open the demo database: " << error << "\n";
      std::exit(1);
    }
    // The style sheet's copy made, then the files left to settle as they are when a mechanic opens
    // documents: a file changed within the last seconds is read and compared on every use.
    const CTotalDok kind;
    CShowerRecorder shower;
    CXmlDocBuilder(shower, Reference(), m_out, &kind, nullptr, 0).WriteAndShow(0, "Bench.xml", 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  }
  ~CDemoSetup() { CAppDatabase::Instance().Close(); }

  // A typical position document: sections, pictures and a block of links.
  std::string Reference() const { return m_root + "Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML#S1"; }
  std::string LargeReference() const { return m_root + "Datas/Tessid/Qor-Pelvanor/" + benchdoc::kLargeDocument; }
  // The large medium's 2 MB document, copied in when TESSID_BENCH_MEDIUM names that medium.
  std::string MediumReference() const { return m_root + "Datas/Tessid/Qor-Pelvanor/POS/9991/K101/01/0001/POS.XML"; }
  bool HasMediumDocument() const { return m_hasMediumDocument; }
  size_t LargeBytes() const { return m_largeBytes; }
  const std::string& Out() const { return m_out; }
  std::vector<std::string> Roots() const { return {m_root, m_out}; }

private:
  // Copies the stored form of the large medium's 2 MB position document of its largest model into the
  // demo database, so that both run through the same folders and database service.
  static bool CopyMediumDocument(const std::string& dbPath)
  {
    const char* medium = std::getenv("TESSID_BENCH_MEDIUM");
    if (!medium || !*medium) return false;
    const std::string source = std::string(medium) + "/Datas/Tessid/Tessid01.db3";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return false;
    }
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "attach database ? as large", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, source.c_str(), -1, SQLITE_TRANSIENT);
    bool ok = sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    ok = ok &&
         sqlite3_exec(db,
                      "insert into ADR values (1, 'BENCH2', 'POS', '9991', 'K101', '01', '0001');"
                      "insert into NAV_DAT values (1, 'BENCH2', 'POS.XML');"
                      "insert into ADR_CONTENT select 1, 'BENCH2', 'POS.XML', c.xml from large.ADR a "
                      "join large.ADR_CONTENT c on c.adr_id = a.adr_id where a.adr_infotype = 'POS' and "
                      "a.adr_variante = 'L001' and a.adr_language = '01' and a.adr_anchor = '9001';",
                      nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_changes(db) == 1;
    sqlite3_close(db);
    if (!ok) std::cerr << "the large medium's 2 MB document was not found in " << source << "\n";
    return ok;
  }

  CWorkingFolder m_folder;
  std::string m_root;
  std::string m_out;
  size_t m_largeBytes = 0;
  bool m_hasMediumDocument = false;
};

CDemoSetup& Setup()
{
  static CDemoSetup setup;
  return setup;
}

// Builds the document and writes the temporary file; answers the written file.
std::string BuildAndWrite(const CValidityKind& kind, const std::string& reference)
{
  CShowerRecorder shower;
  CXmlDocBuilder builder(shower, reference, Setup().Out(), &kind, nullptr, 0);
  builder.WriteAndShow(0, "Bench.xml", 0);
  return builder.GetWrittenFile();
}

std::string ReferenceOf(const benchmark::State& state)
{
  switch (state.range(0)) {
    case 0: return Setup().Reference();
    case 1: return Setup().LargeReference();
    default: return Setup().MediumReference();
  }
}

// Argument 2 runs only with the large medium; without it the case says so and measures nothing.
bool SkipWithoutMedium(benchmark::State& state)
{
  if (state.range(0) != 2 || Setup().HasMediumDocument()) return false;
  state.SkipWithError("TESSID_BENCH_MEDIUM does not name the large medium");
  return true;
}

void BM_DocAddressToHtml(benchmark::State& state)
{
  const CTotalDok kind;
  // The web view asks the scheme for the written file's URL: the handler finds the file below the
  // served folders, reads it, checks it and transforms it.
  const CDocSchemeHandler handler(Setup().Roots());
  const std::string reference = ReferenceOf(state);
  size_t bytes = 0;
  if (SkipWithoutMedium(state)) return;
  for (auto _ : state) {
    const std::string file = BuildAndWrite(kind, reference);
    const CDocSchemeHandler::SAnswer answer = handler.Answer(CDocSchemeHandler::PathToUrl(file));
    if (file.empty() || !answer.found || answer.mimeType != "text/html") {
      state.SkipWithError("no HTML");
      break;
    }
    bytes = answer.bytes.size();
    benchmark::DoNotOptimize(answer.bytes.data());
  }
  state.counters["html_bytes"] = static_cast<double>(bytes);
  if (state.range(0) == 1) state.counters["xml_bytes"] = static_cast<double>(Setup().LargeBytes());
}
// Argument 0: the typical demo document; 1: the 2 MB document made here; 2: the large medium's 2 MB one.
BENCHMARK(BM_DocAddressToHtml)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BuildAndWriteOnly(benchmark::State& state)
{
  const CTotalDok kind;
  const std::string reference = ReferenceOf(state);
  if (SkipWithoutMedium(state)) return;
  for (auto _ : state) {
    const std::string file = BuildAndWrite(kind, reference);
    if (file.empty()) {
      state.SkipWithError("no file written");
      break;
    }
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_BuildAndWriteOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The transform of the written file alone, by its path.
void BM_TransformOnly(benchmark::State& state)
{
  const CTotalDok kind;
  if (SkipWithoutMedium(state)) return;
  const std::string file = BuildAndWrite(kind, ReferenceOf(state));
  const CXslTransform transform(Setup().Roots());
  for (auto _ : state) {
    std::string html;
    std::string error;
    if (file.empty() || transform.TransformFile(file, html, error) != CXslTransform::EResult::Html) {
      state.SkipWithError(("no HTML: " + error).c_str());
      break;
    }
    benchmark::DoNotOptimize(html.data());
  }
}
BENCHMARK(BM_TransformOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same work with the libraries alone: the bytes the builder wrote, parsed from memory under the
// transform's parse options, the sheet beside them compiled once, no parameters, the page saved to a string.
void BM_BareXslt(benchmark::State& state)
{
  const CTotalDok kind;
  if (SkipWithoutMedium(state)) return;
  const std::string file = BuildAndWrite(kind, ReferenceOf(state));
  std::string bytes;
  std::string why;
  if (file.empty() || !ReadRegularFile(file, 64u << 20, bytes, why)) {
    state.SkipWithError(("no document: " + why).c_str());
    return;
  }
  // The library's own allocator, not the transform's counting one (blocks of both are malloc's).
  xmlFreeFunc heldFree = nullptr;
  xmlMallocFunc heldMalloc = nullptr;
  xmlReallocFunc heldRealloc = nullptr;
  xmlStrdupFunc heldStrdup = nullptr;
  xmlMemGet(&heldFree, &heldMalloc, &heldRealloc, &heldStrdup);
  xmlMemSetup(free, malloc, realloc, strdup);
  const std::string sheetPath = Setup().Out() + "/Qor-Pelvanor-CD.xsl";
  // Parsed by libxml2 itself: the program's document loader of libxslt answers only inside a transform.
  xmlDoc* sheetDoc = xmlReadFile(sheetPath.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOCDATA);
  xsltStylesheet* sheet = sheetDoc ? xsltParseStylesheetDoc(sheetDoc) : nullptr;
  if (!sheet) {
    xmlFreeDoc(sheetDoc);
    xmlMemSetup(heldFree, heldMalloc, heldRealloc, heldStrdup);
    state.SkipWithError("the style sheet does not compile");
    return;
  }
  size_t htmlBytes = 0;
  for (auto _ : state) {
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), file.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xmlDoc* result = doc ? xsltApplyStylesheet(sheet, doc, nullptr) : nullptr;
    xmlChar* buffer = nullptr;
    int length = 0;
    if (!result || xsltSaveResultToString(&buffer, &length, result, sheet) != 0) {
      state.SkipWithError("no HTML");
      xmlFreeDoc(result);
      xmlFreeDoc(doc);
      break;
    }
    std::string html(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    htmlBytes = html.size();
    benchmark::DoNotOptimize(html.data());
    xmlFree(buffer);
    xmlFreeDoc(result);
    xmlFreeDoc(doc);
  }
  xsltFreeStylesheet(sheet);
  xmlMemSetup(heldFree, heldMalloc, heldRealloc, heldStrdup);
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}
BENCHMARK(BM_BareXslt)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The web view's own part: from handing it the written file to the rendered page (document complete).
// Waits on events only: the control's load event, then a script's answer that comes once the
// document's own load event has fired (at once when it has).
class CViewWindow {
public:
  CViewWindow() : m_host(nullptr, m_services)
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 760));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(m_frame, 5004, ""), 1, wxEXPAND);
    m_frame->SetSizer(sizer);
    m_frame->Bind(EVT_HTML_PAGE_LOADED, [this](wxCommandEvent& event) {
      ++m_loads;
      m_loadedUrl = event.GetString().utf8_str();
      if (m_loop) m_loop->Exit();
      event.Skip();
    });
    m_frame->Show();
    m_host.SetParentWindow(m_frame);
    m_host.ShowHtmlIn("about:blank");
    WaitForLoad(0, "about:blank");
  }
  ~CViewWindow() { m_frame->Destroy(); }
  CHtmlCtrl* Ctrl() const { return m_host.GetHtmlCtrl(); }

  bool Render(const std::string& file)
  {
    const int before = m_loads;
    Ctrl()->Navigate2(file);
    return WaitForLoad(before, file);
  }

private:
  // Runs the event loop until a load after the first `before` ones is of the file (or the URL) and its
  // document is complete; false after a minute.
  bool WaitForLoad(int before, const std::string& fileOrUrl)
  {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto isIt = [&] {
      return m_loads > before && (m_loadedUrl == fileOrUrl || CDocSchemeHandler::UrlToPath(m_loadedUrl) == fileOrUrl);
    };
    while (!isIt()) {
      if (!RunLoopFor(end - std::chrono::steady_clock::now())) return false;
    }
    // The load event may come before the document is complete: the document's own load event answers.
    static const char kComplete[] =
        "if (document.readyState !== 'complete')"
        "  await new Promise(function (r) { window.addEventListener('load', r, {once: true}); });"
        "return document.body ? 1 : 0;";
    m_answered = false;
    m_complete = false;
    auto* native = static_cast<WebKitWebView*>(Ctrl()->GetWebView()->GetNativeBackend());
    webkit_web_view_call_async_javascript_function(native, kComplete, -1, nullptr, nullptr, nullptr, nullptr,
                                                   &CViewWindow::Answered, this);
    while (!m_answered) {
      if (!RunLoopFor(end - std::chrono::steady_clock::now())) return false;
    }
    return m_complete;
  }
  static void Answered(GObject* source, GAsyncResult* result, gpointer data)
  {
    auto* self = static_cast<CViewWindow*>(data);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    self->m_complete = value && jsc_value_to_int32(value) == 1;
    if (value) g_object_unref(value);
    if (error) g_error_free(error);
    self->m_answered = true;
    if (self->m_loop) self->m_loop->Exit();
  }
  // One turn of the event loop, ended by a load event, a script's answer or after the time; false when
  // no time is left.
  template <typename Duration>
  bool RunLoopFor(Duration left)
  {
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
    if (ms <= 0) return false;
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(static_cast<int>(ms));
    m_loop = &loop;
    loop.Run();
    m_loop = nullptr;
    return true;
  }

  wxFrame* m_frame = nullptr;
  CViewerServicesRecorder m_services;
  CDocViewHost m_host;
  wxGUIEventLoop* m_loop = nullptr;
  int m_loads = 0;
  std::string m_loadedUrl;
  bool m_answered = false;
  bool m_complete = false;
};

void BM_WebViewRender(benchmark::State& state)
{
  const CTotalDok kind;
  if (SkipWithoutMedium(state)) return;
  // Two files taken in turn, so that every load is a real one.
  const std::string first = BuildAndWrite(kind, ReferenceOf(state));
  const std::string second = Setup().Out() + "/Bench2.xml";
  std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
  CViewWindow window;
  bool flip = false;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!window.Render(flip ? second : first)) {
      state.SkipWithError("the page did not load");
      break;
    }
    flip = !flip;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

}  // namespace

// A main of its own: the web view needs wx and a display; without one the window benchmark is left out.
int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  const bool gui = wxbench::StartToolkit(wxArgc, wxArgv);
  if (gui) {
    benchmark::RegisterBenchmark("BM_WebViewRender/0", BM_WebViewRender)
        ->Arg(0)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WebViewRender/1", BM_WebViewRender)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WebViewRender/2", BM_WebViewRender)
        ->Arg(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  {
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  if (gui) wxbench::End();
  return 0;
}
