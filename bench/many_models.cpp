// The model list on generated media of many models, whose planner statistics claim both tables tiny (as
// a medium analysed before it grew): the list's load (CModelList), beside the designed statement on
// the bare sqlite3 API, which SQLite runs there as a scan of TYPSCHLUESSEL for every model. The media
// are written once into a temporary folder: n models of language 01, four in five with a lead type.
#include "medium/MediumDb.h"
#include "model/ModelList.h"
#include "framework/TreeNode.h"
#include "model/NavTreeModel.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"
#include "medium/DesignedSql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kDesignedModelsSql = medium::kModelListSql;

// The medium of n models, made on first use.
const std::string& MediumOf(int models)
{
  static CTempDir folder;
  static std::map<int, std::string> made;
  auto found = made.find(models);
  if (found != made.end()) return found->second;
  const std::string path = folder / ("Models" + std::to_string(models) + ".db3");
  {
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2024-05", "1.0");
    for (int i = 0; i < models; ++i) {
      char key[12];
      std::snprintf(key, sizeof key, "K%06d", i);
      db.AddModel("01", key, std::string("S") + key, std::string("Modell ") + key, std::string(key) + ".jpg");
      if (i % 5 != 0) db.AddLeadType(key, std::string("L") + key);
    }
    db.Analyze();
    db.Exec("update sqlite_stat1 set stat = case when idx is null then '1' else '1 1 1' end");
    db.Close();
  }
  return made.emplace(models, path).first->second;
}

void BM_ModelListOfMany(benchmark::State& state)
{
  const int models = static_cast<int>(state.range(0));
  SetCurrentLanguage("01");
  std::string error;
  if (!CAppDatabase::Instance().OpenDatabase(MediumOf(models), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  CModelList list;
  std::vector<std::string> none;
  bool loaded = false;
  for (auto _ : state) benchmark::DoNotOptimize(loaded = list.LoadFrom(none));
  if (!loaded) state.SkipWithError("the model list did not load");
  state.counters["models"] = list.GetCount();
  CAppDatabase::Instance().Close();
}
BENCHMARK(BM_ModelListOfMany)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A connection of the bare sqlite3 API to the file, with the program's pragmas; null after a failure
// (skipped with its reason).
sqlite3* OpenBare(benchmark::State& state, const std::string& file)
{
  sqlite3* db = nullptr;
  const std::string uri = "file:" + file + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return nullptr;
  }
  for (const char* pragma : {"pragma page_size = 32768;", "pragma cache_size = 80;", "pragma synchronous = off;",
                             "pragma temp_store = memory;"})
    sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
  return db;
}

// Runs the statement with the texts bound in order, every column read as text, once per iteration.
void BareRuns(benchmark::State& state, const std::string& file, const char* sql, const std::vector<std::string>& values)
{
  sqlite3* db = OpenBare(state, file);
  if (!db) return;
  int rows = 0, rc = SQLITE_DONE;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < values.size(); ++i)
      sqlite3_bind_text(st, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
    rows = 0;
    std::string text;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        text = t ? reinterpret_cast<const char*>(t) : "";
      }
      ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(text.data());
  }
  if (rc != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
  state.counters["rows"] = rows;
  sqlite3_close(db);
}

// The designed statement.
void BM_BareModelListOfMany(benchmark::State& state)
{
  BareRuns(state, MediumOf(static_cast<int>(state.range(0))), kDesignedModelsSql, {"01"});
}
BENCHMARK(BM_BareModelListOfMany)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
// The 20,000 models take the statement half a minute and more: one run, also when the others repeat.
BENCHMARK(BM_BareModelListOfMany)->Arg(20000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// A medium of n tree nodes with the medium's indexes and statistics: the top node, 90 main groups and
// the rest sub groups spread over them, each node with a document in language 01 and a node text.
const std::string& TreeMediumOf(int nodes)
{
  static CTempDir folder;
  static std::map<int, std::string> made;
  auto found = made.find(nodes);
  if (found != made.end()) return found->second;
  const std::string path = folder / ("Nodes" + std::to_string(nodes) + ".db3");
  {
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2024-05", "1.0");
    auto node = [&](const std::string& id, const std::string& parent, const std::string& definition, int sort) {
      db.AddTreeNode(id, parent, definition, std::to_string(sort), "Knoten " + id);
      db.AddNodeText(id, "01", "Text " + id);
      db.AddNavDat(db.AddAddress({"POS", id, "K101", "01", "0001"}), "POS.XML");
    };
    node("KG", "Qor", "ALLE", 0);
    for (int g = 10; g < 100 && g - 9 < nodes; ++g) node(std::to_string(g), "KG", "HG", g);
    for (int i = 91; i < nodes; ++i) {
      char id[12];
      std::snprintf(id, sizeof id, "%02d%06d", 10 + i % 90, i);
      node(id, std::string(id, 2), "UG", i);
    }
    db.CreateIndexes();
    db.Analyze();
    db.Close();
  }
  return made.emplace(nodes, path).first->second;
}

void BM_NavigationTreeOfMany(benchmark::State& state)
{
  SetCurrentLanguage("01");
  std::string error;
  if (!CAppDatabase::Instance().OpenDatabase(TreeMediumOf(static_cast<int>(state.range(0))), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  CNavTreeModel tree("", "01", "HW");
  bool loaded = false;
  for (auto _ : state) {
    std::vector<std::string> parameters{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
    benchmark::DoNotOptimize(loaded = tree.LoadFrom(parameters));
  }
  if (!loaded) state.SkipWithError("the tree did not load");
  state.counters["nodes"] = tree.GetRoot() ? static_cast<double>(tree.GetRoot()->GetChildCount()) : 0;
  CAppDatabase::Instance().Close();
}
BENCHMARK(BM_NavigationTreeOfMany)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The statement of the tree's nodes alone (the one the load runs on this medium, which has the indexes).
void BM_BareNavigationTreeOfMany(benchmark::State& state)
{
  const std::string& file = TreeMediumOf(static_cast<int>(state.range(0)));
  CSqlDb db;
  CAppDatabase::OpenReadConnection(file, db);
  BareRuns(state, file, CNavTreeModel::NodesSql(db), {"01", "HW"});
}
BENCHMARK(BM_BareNavigationTreeOfMany)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
