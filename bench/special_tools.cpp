// The special-tools catalogue on its largest document: 300 tool sets of 8 members and 600 single tools
// (about 3,000 rows). Measured: loading the document and showing its list (rows measured by the list
// box), and one find over it (open the sets that hold a hidden match, count, select the first). The
// database is made here in a temporary folder; run under xvfb-run -a.
#include "WxBenchRun.h"
#include "controls/KeyedListBox.h"
#include "medium/MediumDb.h"
#include "model/InfoTypeSw.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/Language.h"
#include "support/TempDir.h"
#include "support/ViewerServicesRecorder.h"
#include "tools/SpecialToolsModel.h"
#include "tools/SpecialToolsServices.h"
#include "tools/SpecialToolsView.h"

#include <wx/frame.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kSets = 300;
constexpr int kMembers = 8;
constexpr int kSingles = 600;
const char* const kWords[] = {"Abzieher", "Einpressdorn", "Steckschlüssel", "Adapter",     "Halter",
                              "Dorn",     "Montagehülse", "Messuhr",        "Gegenhalter", "Ausdrücker"};

class CBenchView : public ISpecialToolsView {
public:
  explicit CBenchView(wxWindow* parent)
      : m_header(new CKeyedListBox(parent, 1081, wxPoint(5, 5), wxSize(760, 24), true)),
        m_tools(new CKeyedListBox(parent, 1159, wxPoint(5, 32), wxSize(760, 500), true)),
        m_owner(parent)
  {}
  CKeyedListBox& GetHeaderList() override { return *m_header; }
  CKeyedListBox& GetToolList() override { return *m_tools; }
  void OnToolSelChange() override {}
  void EnablePrintButton(bool) override {}
  void EnableOpenAllButton(bool) override {}
  void OnFind() override {}
  void OpenFindWithText(const std::string&) override {}
  int ShowFindWindow(int mode) override { return mode; }
  int SetFindActive(int value) override { return value; }
  wxWindow* GetMessageOwner() override { return m_owner; }

private:
  CKeyedListBox* m_header;
  CKeyedListBox* m_tools;
  wxWindow* m_owner;
};

class CBenchServices : public ISpecialToolsServices {
public:
  void ShowModelUsage(const CSpecialToolItem&) override {}
  void ShowUnitsPage(const std::string&) override {}
  void ShowToolDocument(const std::string&) override {}
  bool HasDefaultPrinter() override { return false; }
  void PrintToolList(const std::string&, const std::string&, CKeyedListBox&, wxWindow*) override {}
  IViewerServices& GetViewerServices() override { return m_viewer; }

private:
  CViewerServicesRecorder m_viewer;
};

// The medium: one special-tools document of K101, main group 11, in language 01.
struct SToolMedium {
  CTempDir folder;
  std::string error;
  bool open = false;

  SToolMedium()
  {
    const std::string path = (folder.Path() / "Tessid01.db3").string();
    {
      medium::CMediumDb db(path);
      db.AddApp("Titel", "2026-12", "1.0");
      const std::string document = db.AddAddress({"SW", "11", "K101", "01", ""});
      db.AddNavDat(document, "SW.XML");
      int number = 0;
      auto tool = [&](const std::string& type, const std::string& anchor) {
        const medium::SAddress address{type, "11", "ALLE", "01", anchor};
        const std::string id = db.AddAddress(address);
        ++number;
        char nr[32];
        std::snprintf(nr, sizeof nr, "83 30 0 %03d %03d", number / 1000, number % 1000);
        db.AddTool(id, nr, std::string(kWords[number % 10]) + " " + std::to_string(number),
                   number % 7 ? std::to_string(83300000000LL + number) : "!>",
                   number % 2 ? "Tafel " + std::to_string(number % 40) : "", "");
        return std::make_pair(id, address);
      };
      for (int s = 1; s <= kSets; ++s) {
        const auto set = tool("WSATZ", "W" + std::to_string(1000 + s));
        db.AddLink(document, set.second);
        for (int m = 1; m <= kMembers; ++m)
          db.AddLink(set.first, tool("SPEZW", "M" + std::to_string(s * 100 + m)).second);
      }
      for (int t = 1; t <= kSingles; ++t) db.AddLink(document, tool("SPEZW", "T" + std::to_string(1000 + t)).second);
      db.CreateIndexes();
      db.Close();
    }
  }
  // After the program's settings are made: making them applies their language and its database.
  void Open()
  {
    SetCurrentLanguage("01");
    open = CAppDatabase::Instance().OpenDatabase((folder.Path() / "Tessid01.db3").string(), error);
  }
};

struct SBench {
  SToolMedium medium;
  CAppSettings settings;
  CBenchServices services;
  CSpecialToolsModel model{&settings, services};
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "special tools", wxDefaultPosition, wxSize(780, 560));
  CBenchView view{frame};

  SBench()
  {
    medium.Open();
    frame->Show();
    model.AttachView(view);
  }
  ~SBench()
  {
    model.DetachView();
    frame->Destroy();
  }
  void LoadAndShow()
  {
    model.LoadForDocument(CInfoTypeSw(), "K101", "11");
    model.FillDialog();
  }
};

SBench* g_bench = nullptr;

bool Ready(benchmark::State& state)
{
  if (g_bench->medium.open) return true;
  state.SkipWithError(g_bench->medium.error.c_str());
  return false;
}

void BM_LoadAndShowToolList(benchmark::State& state)
{
  if (!Ready(state)) return;
  for (auto _ : state) {
    g_bench->LoadAndShow();
    benchmark::DoNotOptimize(g_bench->view.GetToolList().GetCount());
  }
  state.counters["shown"] = g_bench->view.GetToolList().GetCount();
  state.counters["loaded"] = g_bench->model.GetLoadedRows().GetCount();
}
BENCHMARK(BM_LoadAndShowToolList)->Unit(benchmark::kMillisecond);

// The load alone: the three queries of the link list and the rows they make.
void BM_LoadToolDocument(benchmark::State& state)
{
  if (!Ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(g_bench->model.LoadForDocument(CInfoTypeSw(), "K101", "11"));
  state.counters["loaded"] = g_bench->model.GetLoadedRows().GetCount();
}
BENCHMARK(BM_LoadToolDocument)->Unit(benchmark::kMillisecond);

// One find as the find window runs it: the sets with a hidden match open, the list shows them, the
// matches are counted and the first is selected.
void BM_FindInToolList(benchmark::State& state)
{
  if (!Ready(state)) return;
  const std::string text = "Messuhr";
  for (auto _ : state) {
    state.PauseTiming();
    g_bench->LoadAndShow();
    state.ResumeTiming();
    g_bench->model.ExpandMatchingSets(text, 0);
    g_bench->model.RefillWithNextHit();
    g_bench->model.CountMatches(text, 0);
    benchmark::DoNotOptimize(g_bench->model.FindNext(text, 0));
  }
  state.counters["matches"] = g_bench->model.GetMatchCount();
  state.counters["shown"] = g_bench->view.GetToolList().GetCount();
}
BENCHMARK(BM_FindInToolList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  if (!wxbench::Start(argc, argv, "bench_special_tools")) return 0;
  {
    SBench bench;
    g_bench = &bench;
    benchmark::RunSpecifiedBenchmarks();
    g_bench = nullptr;
  }
  CAppDatabase::Instance().Close();
  benchmark::Shutdown();
  wxbench::End();
  return 0;
}
