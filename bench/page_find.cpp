// The in-page find on the 2 MB document of the document benchmarks, shown in the web view: counting
// the hits of a frequent word, marking them all and taking the marks out again, each up to the page
// laid out anew. Every wait is on events, as the program waits: a load on the web view's load event,
// a script's answer on its callback (the engine's RunScript), never a loop that yields and asks
// again. Each beside the same work by a plain script of the DOM API (BM_BarePage*). Needs a display
// (run it under xvfb-run -a).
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
#include <wx/timer.h>

#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/WebEngine.h"
#include "display/WebEngineModule.h"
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

// A page's script answer is waited for as the program waits for it (IWebEngine::RunScript: the event
// loop sleeps until the answer's callback); "" when it failed.
std::string RunScript(wxWebView* view, const std::string& script)
{
  IWebEngine* engine = CWebEngineModule::Get();
  if (!engine) return std::string();
  const IWebEngine::SScriptAnswer answer = engine->RunScript(view, script, 120000);
  return answer.kind == IWebEngine::SScriptAnswer::EKind::Answered ? answer.value : std::string();
}

// Runs the window's events for a while; the loop sleeps until an event comes.
void RunEventsFor(int milliseconds)
{
  wxEventLoop loop;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (loop.IsRunning()) loop.Exit();
  });
  timer.StartOnce(milliseconds);
  loop.Run();
}

// Runs the window's events until the control has finished more than `before` loads (the web view's
// load event, which the control passes on to its window), at most two minutes.
bool WaitForLoad(wxWindow* window, CHtmlCtrl* ctrl, int before)
{
  if (ctrl->GetCompletedLoads() > before) return true;
  wxEventLoop loop;
  auto onLoaded = [&](wxCommandEvent& event) {
    event.Skip();
    if (ctrl->GetCompletedLoads() > before && loop.IsRunning()) loop.Exit();
  };
  window->Bind(EVT_HTML_PAGE_LOADED, onLoaded);
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (loop.IsRunning()) loop.Exit();
  });
  deadline.StartOnce(120000);
  loop.Run();
  window->Unbind(EVT_HTML_PAGE_LOADED, onLoaded);
  return ctrl->GetCompletedLoads() > before;
}

// The loaded page's document is complete; asked again after a short sleep of the loop while it is
// not, at most two minutes.
bool WaitForDocument(wxWebView* view)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (RunScript(view, "document.readyState === 'complete' && !!document.body ? 1 : 0") != "1") {
    if (std::chrono::steady_clock::now() > end) return false;
    RunEventsFor(20);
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
    m_shown = ctrl && WaitForLoad(m_frame, ctrl, 0);
    if (!m_shown || m_file.empty()) return;
    int seen = ctrl->GetCompletedLoads();
    ctrl->Navigate2(m_file);
    // A load still under way before (the blank page's) may end first: each load is looked at.
    for (;;) {
      if (!WaitForLoad(m_frame, ctrl, seen)) {
        m_shown = false;
        std::fprintf(stderr, "the 2 MB document did not load within two minutes\n");
        return;
      }
      seen = ctrl->GetCompletedLoads();
      if (CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str())) == m_file) break;
    }
    m_shown = WaitForDocument(ctrl->GetWebView());
    if (!m_shown) std::fprintf(stderr, "the 2 MB document's page did not complete within two minutes\n");
  }
  ~CShownDocument()
  {
    m_frame->Destroy();
    CAppDatabase::Instance().Close();
  }
  bool Shown() const { return m_shown; }
  CHtmlCtrl* Ctrl() const { return m_host.GetHtmlCtrl(); }
  // Waits for the page to be laid out again after a change of its document.
  void Layout() const { RunScript(Ctrl()->GetWebView(), "document.body.offsetHeight"); }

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

// The same work by a plain script of the page's DOM API alone (the floor of the program's find
// script), sent and answered the same way. The count searches the text the page shows (the engine's
// own, innerText: what is displayed and visible, across elements, a break between blocks) for the
// word's three forms the program searches (as typed, upper- and lower-cased), case-folded, the
// earliest hit of any form counted at each step. The marks wrap each hit in the shown text nodes (those
// of elements displayed and visible) in a span of its own; the unmark takes the spans out again.
const char kBareCount[] =
    "(function(){var t='Schrauben',n=[];[t,t.toUpperCase(),t.toLowerCase()].forEach(function(f){"
    "f=f.toLowerCase();if(n.indexOf(f)<0)n.push(f);});"
    "var s=document.body.innerText.toLowerCase(),c=0,p=0;"
    "for(;;){var b=-1,l=0;for(var k=0;k<n.length;k++){var i=s.indexOf(n[k],p);"
    "if(i>=0&&(b<0||i<b)){b=i;l=n[k].length;}}if(b<0)break;c++;p=b+l;}return String(c);})()";
const char kBareMark[] =
    "(function(){var t='schrauben',w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT,"
    "{acceptNode:function(n){var e=n.parentElement;return e&&e.checkVisibility({visibilityProperty:true})?"
    "NodeFilter.FILTER_ACCEPT:NodeFilter.FILTER_REJECT;}}),a=[],n,c=0;"
    "while((n=w.nextNode()))a.push(n);for(var k=0;k<a.length;k++){var x=a[k],i;"
    "while(x&&(i=x.data.toLowerCase().indexOf(t))>=0){var h=x.splitText(i);x=h.splitText(t.length);"
    "var e=document.createElement('span');e.setAttribute('preselected','Bare');"
    "e.style.cssText='color:red; background-color:white';h.parentNode.replaceChild(e,h);e.appendChild(h);c++;}}"
    "return String(c);})()";
const char kBareUnmark[] =
    "(function(){var s=document.querySelectorAll('span[preselected=\"Bare\"]'),p=new Set();"
    "for(var i=0;i<s.length;i++){var e=s[i],q=e.parentNode;while(e.firstChild)q.insertBefore(e.firstChild,e);"
    "q.removeChild(e);p.add(q);}p.forEach(function(q){q.normalize();});return String(s.length);})()";

// The bare side finds the hits the program finds, or the pair is none: a failure names both counts.
void CheckSameHits(benchmark::State& state, int bare, int program)
{
  if (bare == program) return;
  const std::string error =
      "the bare script found " + std::to_string(bare) + " hits, the program " + std::to_string(program);
  state.SkipWithError(error.c_str());
}

void BM_BarePageCountHits(benchmark::State& state)
{
  if (!Ready(state)) return;
  wxWebView* view = Document().Ctrl()->GetWebView();
  std::string hits;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    hits = RunScript(view, kBareCount);
    state.SetIterationTime(Seconds(start));
  }
  CHtmlCtrl* ctrl = Document().Ctrl();
  ctrl->CountHits(kWord, 0);
  CheckSameHits(state, std::atoi(hits.c_str()), ctrl->GetHitCount());
  state.counters["hits"] = std::atoi(hits.c_str());
}
BENCHMARK(BM_BarePageCountHits)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BarePageHighlightHits(benchmark::State& state)
{
  if (!Ready(state)) return;
  wxWebView* view = Document().Ctrl()->GetWebView();
  std::string hits;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    hits = RunScript(view, kBareMark);
    Document().Layout();
    state.SetIterationTime(Seconds(start));
    RunScript(view, kBareUnmark);
    Document().Layout();
  }
  CHtmlCtrl* ctrl = Document().Ctrl();
  ctrl->HighlightHits(kWord);
  const int marked = ctrl->GetHitCount();
  ctrl->RemoveHighlights();
  Document().Layout();
  CheckSameHits(state, std::atoi(hits.c_str()), marked);
  state.counters["hits"] = std::atoi(hits.c_str());
}
BENCHMARK(BM_BarePageHighlightHits)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BarePageRemoveHighlights(benchmark::State& state)
{
  if (!Ready(state)) return;
  wxWebView* view = Document().Ctrl()->GetWebView();
  for (auto _ : state) {
    RunScript(view, kBareMark);
    Document().Layout();
    const auto start = std::chrono::steady_clock::now();
    RunScript(view, kBareUnmark);
    Document().Layout();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_BarePageRemoveHighlights)->UseManualTime()->Unit(benchmark::kMillisecond);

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
