// The in-page find on the 2 MB document of the document benchmarks, shown in the web view: counting
// the hits of a frequent word, marking them all and taking the marks out again, each up to the page
// laid out anew. Needs a display (run it under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/XmlDocBuilder.h"
#include "medium/DemoMedium.h"
#include "model/ValidityKind.h"
#include "storage/AppDatabase.h"
#include "storage/FileSystem.h"
#include "storage/WorkingFolder.h"
#include "support/ViewerServicesRecorder.h"

#include "LargeDocument.h"
#include "WxBenchRun.h"

namespace {

// "Schrauben" stands three times in each of the document's many paragraphs of steps and tables.
const char kWord[] = "Schrauben";

template <typename Condition>
bool Wait(Condition condition)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
  }
  return true;
}

// The demo medium with the large document, built, written and shown once for all runs.
class CShownDocument {
public:
  CShownDocument() : m_host(nullptr, m_services)
  {
    const std::string root = m_folder.Root();
    medium::BuildDemoMedium(root, medium::SMediumOptions{});
    ClearPathCache();
    const std::string db = root + "Datas/Tessid/Tessid01.db3";
    benchdoc::AddLargeDocument(db);
    std::string error;
    if (!CAppDatabase::Instance().OpenDatabase(db, error)) {
      std::fprintf(stderr, "cannot open the demo database: %s\n", error.c_str());
      std::exit(1);
    }
    const std::string out = root + "Datas/out";
    std::filesystem::create_directories(out);
    const CTotalDok kind;
    CShowerRecorder shower;
    CXmlDocBuilder builder(shower, root + "Datas/Tessid/Qor-Pelvanor/" + benchdoc::kLargeDocument, out, &kind, nullptr,
                           0);
    builder.WriteAndShow(0, "Bench.xml", 0);
    m_file = builder.GetWrittenFile();

    m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 760));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(m_frame, 5004, ""), 1, wxEXPAND);
    m_frame->SetSizer(sizer);
    m_frame->Show();
    m_host.SetParentWindow(m_frame);
    m_host.ShowHtmlIn("about:blank");
    CHtmlCtrl* ctrl = Ctrl();
    m_shown = ctrl && Wait([&] { return ctrl->GetCompletedLoads() > 0; });
    if (!m_shown || m_file.empty()) return;
    const int before = ctrl->GetCompletedLoads();
    ctrl->Navigate2(m_file);
    m_shown = Wait([&] {
      wxString state;
      return ctrl->GetCompletedLoads() > before &&
             CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str())) == m_file &&
             ctrl->GetWebView()->RunScript("document.readyState", &state) && state == "complete";
    });
  }
  ~CShownDocument()
  {
    m_frame->Destroy();
    CAppDatabase::Instance().Close();
  }
  bool Shown() const { return m_shown; }
  CHtmlCtrl* Ctrl() const { return m_host.GetHtmlCtrl(); }
  // Waits for the page to be laid out again after a change of its document.
  void Layout() const
  {
    wxString height;
    Ctrl()->GetWebView()->RunScript("document.body.offsetHeight", &height);
  }

private:
  CWorkingFolder m_folder;
  CViewerServicesRecorder m_services;
  CDocViewHost m_host;
  wxFrame* m_frame = nullptr;
  std::string m_file;
  bool m_shown = false;
};

// Made in main, so that its window goes before wx ends.
CShownDocument* g_document = nullptr;

CShownDocument& Document() { return *g_document; }

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Ready(benchmark::State& state)
{
  if (Document().Shown()) return true;
  state.SkipWithError("the 2 MB document was not shown");
  return false;
}

void BM_PageCountHits(benchmark::State& state)
{
  if (!Ready(state)) return;
  CHtmlCtrl* ctrl = Document().Ctrl();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ctrl->CountHits(kWord, 0);
    state.SetIterationTime(Seconds(start));
  }
  state.counters["hits"] = ctrl->GetHitCount();
}
BENCHMARK(BM_PageCountHits)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PageHighlightHits(benchmark::State& state)
{
  if (!Ready(state)) return;
  CHtmlCtrl* ctrl = Document().Ctrl();
  int hits = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ctrl->HighlightHits(kWord);
    Document().Layout();
    state.SetIterationTime(Seconds(start));
    hits = ctrl->GetHitCount();
    ctrl->RemoveHighlights();
    Document().Layout();
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_PageHighlightHits)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PageRemoveHighlights(benchmark::State& state)
{
  if (!Ready(state)) return;
  CHtmlCtrl* ctrl = Document().Ctrl();
  for (auto _ : state) {
    ctrl->HighlightHits(kWord);
    Document().Layout();
    const auto start = std::chrono::steady_clock::now();
    ctrl->RemoveHighlights();
    Document().Layout();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_PageRemoveHighlights)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  if (!wxbench::Start(argc, argv, "bench_page_find")) return 0;
  {
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    CShownDocument document;
    g_document = &document;
    benchmark::RunSpecifiedBenchmarks();
    g_document = nullptr;
  }
  benchmark::Shutdown();
  wxbench::End();
  return 0;
}
