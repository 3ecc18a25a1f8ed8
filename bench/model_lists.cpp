// Whole loads of the documentation model's lists on a medium: the model list, the navigation tree
// of one language, and the document-file and position-text lists of the model with most documents.
// TESSID_BENCH_MEDIUM names the medium's working folder (its Datas/Tessid/Tessid01.db3 is used) or
// a language database file.
#include "model/DocFileList.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"
#include "model/PosTextList.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct SMedium {
  bool open = false;
  std::string error;
  std::string model;
};

const SMedium& Medium()
{
  static const SMedium medium = [] {
    SMedium m;
    const char* path = std::getenv("TESSID_BENCH_MEDIUM");
    if (!path || !*path) {
      m.error = "TESSID_BENCH_MEDIUM is not set: no medium to measure";
      return m;
    }
    std::string file = path;
    if (std::filesystem::is_directory(file)) file += "/Datas/Tessid/Tessid01.db3";
    SetCurrentLanguage("01");
    if (!CAppDatabase::Instance().OpenDatabase(file, m.error)) return m;
    try {
      CSqlQuery q = CAppDatabase::Instance().GetDb().ExecQuery(
          "select A.adr_variante, count(*) from ADR as A inner join MODELL as M on M.app_id = A.app_id and "
          "M.typschl = A.adr_variante and M.language = A.adr_language where A.app_id = 1 and "
          "A.adr_language = ? group by 1 order by 2 desc, 1 limit 1;",
          {GetCurrentLanguage()});
      if (!q.Eof()) m.model = q.GetStringField(0, "");
    } catch (const CppSQLite3Exception& e) {
      m.error = e.ErrorMessage();
      return m;
    }
    m.open = true;
    return m;
  }();
  return medium;
}

bool Ready(benchmark::State& state)
{
  const SMedium& m = Medium();
  if (!m.open) state.SkipWithError(m.error.c_str());
  return m.open;
}

std::vector<std::string> TreeParameters()
{
  return {"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
}

void BM_ModelList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CModelList list;
  std::vector<std::string> none;
  for (auto _ : state) benchmark::DoNotOptimize(list.LoadFrom(none));
  state.counters["models"] = list.GetCount();
}
BENCHMARK(BM_ModelList)->Unit(benchmark::kMillisecond);

void BM_NavigationTree(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  for (auto _ : state) {
    std::vector<std::string> p = TreeParameters();
    benchmark::DoNotOptimize(tree.LoadFrom(p));
  }
}
BENCHMARK(BM_NavigationTree)->Unit(benchmark::kMillisecond);

void BM_DocumentFileList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  std::vector<std::string> tp = TreeParameters();
  tree.LoadFrom(tp);
  CDocFileList list;
  list.SetNodeTexts(&tree);
  for (auto _ : state) {
    std::vector<std::string> p{CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01"};
    benchmark::DoNotOptimize(list.LoadFrom(p));
  }
  state.counters["items"] = list.GetCount();
  state.SetLabel(Medium().model);
}
BENCHMARK(BM_DocumentFileList)->Unit(benchmark::kMillisecond);

void BM_PositionTextList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  std::vector<std::string> tp = TreeParameters();
  tree.LoadFrom(tp);
  CPosTextList list;
  list.SetNodeTexts(&tree);
  for (auto _ : state) {
    // The whole model: every position of the type below the top node.
    std::vector<std::string> p{CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01", ""};
    benchmark::DoNotOptimize(list.LoadFrom(p));
  }
  state.counters["items"] = list.GetCount();
  state.SetLabel(Medium().model);
}
BENCHMARK(BM_PositionTextList)->Unit(benchmark::kMillisecond);

}  // namespace
