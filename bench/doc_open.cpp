// Opening a document to its painted page, one after another, through the program's viewer: the viewer
// made and shown, the built document (a typical demo position, its Temp.xml) transformed and loaded
// through the program's scheme, the page painted, the viewer closed. Beside it the floor, WebKitGTK
// alone (bench_bare_webkit) with the same HTML, pictures and style sheet: views related to a kept
// view, and a new view each time. "Painted" is the same mark in both: after the load has finished, a
// script's promise answered after two animation frames. The first open after a start is measured in
// a process of its own. Memory (proportional set size) of this process and its web processes after the
// first and after the last open, each read after its viewer has gone. `--page XML HTML` writes the page
// the program shows for a document file it wrote, for the floor of scripts/bench-click.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/ViewerDlg.h"
#include "display/XmlDocBuilder.h"
#include "medium/DemoMedium.h"
#include "model/ValidityKind.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/TextStore.h"
#include "storage/WorkingFolder.h"
#include "support/ViewerServicesRecorder.h"

#include "WxBenchRun.h"

namespace {

constexpr int kOpens = 20;

// The process's proportional share of its memory: libraries the processes share are counted once.
long RssOf(const std::string& pid)
{
  std::ifstream status("/proc/" + pid + "/smaps_rollup");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4);
  return 0;
}

// This process and every web process it started, in kB.
long SessionRss()
{
  long total = RssOf("self");
  DIR* folder = opendir("/proc");
  if (!folder) return total;
  while (const dirent* entry = readdir(folder)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t close = line.rfind(')');
    if (close == std::string::npos || std::atoi(line.c_str() + close + 4) != getpid()) continue;
    if (line.find("(WebKit") != std::string::npos) total += RssOf(entry->d_name);
  }
  closedir(folder);
  return total;
}

// Runs the event loop for the time given (nothing measured meanwhile).
void RunFor(int ms)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
    wxMilliSleep(5);
  }
}

// The demo medium in its own working folder with the typical document built once into its Temp.xml.
class CDemoSetup {
public:
  CDemoSetup()
  {
    m_root = m_folder.Root();
    m_reference = m_root + "Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML";
    medium::BuildDemoMedium(m_root, medium::SMediumOptions{});
    ClearPathCache();
    std::string error;
    if (!CAppDatabase::Instance().OpenDatabase(m_root + "Datas/Tessid/Tessid01.db3", error)) {
      std::cerr << "cannot open the demo database: " << error << "\n";
      std::exit(1);
    }
    SetProgramTextFolder(GetDataPath() + "Fennox/Prgtxt");
    CTextStore::Instance().LoadFile("01");
    CTextStore::Instance().SetCurrentLanguage("01");
    const std::string out = m_root + "Datas/out";
    std::filesystem::create_directories(out);
    const CTotalDok kind;
    CShowerRecorder shower;
    CXmlDocBuilder builder(shower, m_reference, out, &kind, nullptr, 0);
    builder.WriteAndShow(0, "Temp.xml", 0);
    m_file = builder.GetWrittenFile();
    // The floor gets the HTML the scheme answers for it.
    const CDocSchemeHandler::SAnswer answer = CDocSchemeHandler().Answer(CDocSchemeHandler::PathToUrl(m_file));
    m_html = m_root + "page.html";
    std::ofstream(m_html, std::ios::binary) << answer.bytes;
    if (m_file.empty() || !answer.found) {
      std::cerr << "the typical document was not built\n";
      std::exit(1);
    }
  }
  ~CDemoSetup() { CAppDatabase::Instance().Close(); }

  const std::string& File() const { return m_file; }
  const std::string& Reference() const { return m_reference; }
  const std::string& Html() const { return m_html; }

private:
  CWorkingFolder m_folder;
  std::string m_root;
  std::string m_reference;
  std::string m_file;
  std::string m_html;
};

CDemoSetup& Setup()
{
  static CDemoSetup setup;
  return setup;
}

// Ends the viewer once its document has loaded and been painted: asked when the control reports the
// load, answered by the script's callback.
class CPaintWatch : public wxEventFilter {
public:
  explicit CPaintWatch(CViewerDlg& viewer) : m_viewer(viewer) { wxEvtHandler::AddFilter(this); }
  ~CPaintWatch() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override
  {
    if (event.GetEventType() != EVT_HTML_PAGE_LOADED || m_asked) return Event_Skip;
    auto* ctrl = dynamic_cast<CHtmlCtrl*>(event.GetEventObject());
    const auto* loaded = dynamic_cast<wxCommandEvent*>(&event);
    if (!ctrl || !loaded || loaded->GetString() == "about:blank") return Event_Skip;
    m_asked = true;
    static const char kTwoFrames[] =
        "await new Promise(function (r) { requestAnimationFrame(function () { requestAnimationFrame(r); }); });"
        "return 1;";
    auto* native = static_cast<WebKitWebView*>(ctrl->GetWebView()->GetNativeBackend());
    webkit_web_view_call_async_javascript_function(native, kTwoFrames, -1, nullptr, nullptr, nullptr, nullptr,
                                                   &CPaintWatch::Painted, this);
    return Event_Skip;
  }
  bool failed = false;

private:
  static void Painted(GObject* source, GAsyncResult* result, gpointer data)
  {
    auto* self = static_cast<CPaintWatch*>(data);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (value) g_object_unref(value);
    self->failed = !value;
    if (error) g_error_free(error);
    if (self->m_viewer.IsModal()) self->m_viewer.EndModal(wxID_OK);
  }

  CViewerDlg& m_viewer;
  bool m_asked = false;
};

// One open through the program's path; false when the page never came.
bool OpenOnce(CDocViewHost& host, CViewerServicesRecorder& services)
{
  CViewerDlg viewer(&host, services, Setup().File(), Setup().Reference(), nullptr, nullptr);
  CPaintWatch watch(viewer);
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    watch.failed = true;
    if (viewer.IsModal()) viewer.EndModal(wxID_ABORT);
  });
  guard.StartOnce(60000);
  return viewer.ShowModal() == wxID_OK && !watch.failed;
}

struct SOpenRun {
  CAppSettings settings;
  CViewerServicesRecorder services;
  CDocViewHost host{&settings, services};
};

void BM_DocOpen(benchmark::State& state)
{
  Setup();
  SOpenRun run;
  static long rssFirst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!OpenOnce(run.host, run.services)) {
      state.SkipWithError("the page was not painted");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (rssFirst == 0) {
      RunFor(300);
      rssFirst = SessionRss();
    }
  }
  RunFor(300);
  state.counters["rss_first_kB"] = static_cast<double>(rssFirst);
  state.counters["rss_last_kB"] = static_cast<double>(SessionRss());
}

std::string Self()
{
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Runs a program and gives its standard output; empty when it failed.
std::string Output(const std::string& command)
{
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (pclose(pipe) != 0) out.clear();
  }
  return out;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The lines "open <ms>" and "rss <first> <last>" of a run.
void ReadRun(const std::string& out, std::vector<double>& opens, long& rssFirst, long& rssLast)
{
  std::istringstream lines(out);
  std::string word;
  while (lines >> word) {
    if (word == "open") {
      double ms = 0;
      lines >> ms;
      opens.push_back(ms);
    } else if (word == "rss") {
      lines >> rssFirst >> rssLast;
    }
  }
}

// The floor: the bare WebKit program beside this one, one run of it for the repetition.
void BM_BareDocOpen(benchmark::State& state, const char* mode)
{
  const std::string bare = (std::filesystem::path(Self()).parent_path() / "bench_bare_webkit").string();
  const std::string out =
      Output(Quoted(bare) + " " + mode + " " + Quoted(CDocSchemeHandler::PathToUrl(Setup().File())) + " " +
             Quoted(Setup().Html()) + " " + std::to_string(state.max_iterations));
  std::vector<double> opens;
  long rssFirst = 0, rssLast = 0;
  ReadRun(out, opens, rssFirst, rssLast);
  if (opens.size() < static_cast<size_t>(state.max_iterations)) {
    state.SkipWithError("bench_bare_webkit gave no times");
    return;
  }
  size_t i = 0;
  for (auto _ : state) state.SetIterationTime(opens[i++] / 1000.0);
  state.counters["rss_first_kB"] = static_cast<double>(rssFirst);
  state.counters["rss_last_kB"] = static_cast<double>(rssLast);
}

// The first open after a start, each in a process of its own: this program with --first-open, and the
// floor with its kept view made at start and warmed with the program's own warm page, as the program
// warms its kept view. Both wait as a user would before the first document.
constexpr int kFirstWaitMs = 1500;

// The program's warm page, written where the program writes it, as an address of the scheme.
std::string WarmPageUrl()
{
  static const std::string url = [] {
    std::string why;
    const std::string page = CHtmlCtrl::WriteWarmPage(why);
    if (page.empty()) {
      std::cerr << "the warm page cannot be written: " << why << "\n";
      std::exit(1);
    }
    return CDocSchemeHandler::PathToUrl(page);
  }();
  return url;
}

void BM_FirstDocOpen(benchmark::State& state, bool bare)
{
  const std::string program =
      bare ? (std::filesystem::path(Self()).parent_path() / "bench_bare_webkit").string() : Self();
  for (auto _ : state) {
    const std::string command =
        bare ? Quoted(program) + " first " + Quoted(CDocSchemeHandler::PathToUrl(Setup().File())) + " " +
                   Quoted(Setup().Html()) + " 1 " + std::to_string(kFirstWaitMs) + " " + Quoted(WarmPageUrl())
             : Quoted(program) + " --first-open " + std::to_string(kFirstWaitMs);
    std::vector<double> opens;
    long rssFirst = 0, rssLast = 0;
    ReadRun(Output(command), opens, rssFirst, rssLast);
    if (opens.empty()) {
      state.SkipWithError("no time of the first open");
      break;
    }
    state.SetIterationTime(opens[0] / 1000.0);
  }
}

// The process of one first open: wx started, the time the main window would be up, then one document.
int FirstOpen(int waitMs)
{
  Setup();
  SOpenRun run;
  // What the main window does at its first idle time.
  CViewerDlg::PrewarmFirstOpen();
  RunFor(waitMs);
  const auto start = std::chrono::steady_clock::now();
  if (!OpenOnce(run.host, run.services)) return 1;
  std::printf("open %.3f\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  return 0;
}

// The page the program shows for a document file it wrote (the scheme's answer, transformed), written
// for the floor of an open through the running program (scripts/bench-click).
int WritePage(const std::string& xml, const std::string& html)
{
  const CDocSchemeHandler handler({std::filesystem::path(xml).parent_path().string()});
  const CDocSchemeHandler::SAnswer answer = handler.Answer(CDocSchemeHandler::PathToUrl(xml));
  if (!answer.found) {
    std::cerr << xml << " gives no page\n";
    return 1;
  }
  std::ofstream(html, std::ios::binary) << answer.bytes;
  std::printf("%s\n", CDocSchemeHandler::PathToUrl(xml).c_str());
  return 0;
}

}  // namespace

// A main of its own: the viewer needs wx and a display; without one the benchmarks are left out.
int main(int argc, char** argv)
{
  if (argc > 3 && std::string(argv[1]) == "--page") return WritePage(argv[2], argv[3]);
  const bool firstOpen = argc > 2 && std::string(argv[1]) == "--first-open";
  if (!firstOpen) benchmark::Initialize(&argc, argv);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxbench::StartToolkit(wxArgc, wxArgv)) {
    std::fprintf(stderr, "%s: skipped, no display (run it under xvfb-run -a)\n", argv[0]);
    return 0;
  }
  int result = 0;
  {
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    if (firstOpen) {
      result = FirstOpen(std::atoi(argv[2]));
    } else {
      benchmark::RegisterBenchmark("BM_DocOpen", BM_DocOpen)
          ->Iterations(kOpens)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_BareDocOpen/related", BM_BareDocOpen, "related")
          ->Iterations(kOpens)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_BareDocOpen/new", BM_BareDocOpen, "new")
          ->Iterations(kOpens)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_FirstDocOpen", BM_FirstDocOpen, false)
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_BareFirstDocOpen", BM_FirstDocOpen, true)
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
  }
  wxbench::End();
  return result;
}
