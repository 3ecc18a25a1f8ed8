// The model list on generated media of many models, whose planner statistics claim both tables tiny (as
// a medium analysed before it grew): the list's load (CModelList), beside the designed statement on
// the bare sqlite3 API, which SQLite runs there as a scan of TYPSCHLUESSEL for every model. The media
// are written once into a temporary folder: n models of language 01, four in five with a lead type.
#include "medium/MediumDb.h"
#include "model/ModelList.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kDesignedModelsSql =
    "select TYPSCHLUESSEL.leittyp, MODELL.modell_reihe, MODELL.typschl, MODELL.modell_bezeichnung, "
    "MODELL.modell_bild, MODELL.rowid from MODELL left join TYPSCHLUESSEL on (MODELL.app_id = "
    "TYPSCHLUESSEL.app_id) and (MODELL.typschl = TYPSCHLUESSEL.typschl) where (MODELL.app_id = 1) and "
    "(MODELL.language = ?) order by 6;";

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

// The designed statement, every column read as text, on a connection with the program's pragmas.
void BM_BareModelListOfMany(benchmark::State& state)
{
  sqlite3* db = nullptr;
  const std::string uri = "file:" + MediumOf(static_cast<int>(state.range(0))) + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  for (const char* pragma : {"pragma page_size = 32768;", "pragma cache_size = 80;", "pragma synchronous = off;",
                             "pragma temp_store = memory;"})
    sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
  int rows = 0, rc = SQLITE_DONE;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kDesignedModelsSql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "01", 2, SQLITE_STATIC);
    rows = 0;
    std::string text;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int c = 0; c < 6; ++c) {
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
// The 20,000 models take the statement a minute and more: one run.
BENCHMARK(BM_BareModelListOfMany)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareModelListOfMany)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
