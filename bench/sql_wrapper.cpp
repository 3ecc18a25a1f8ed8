// Reading 100,000 rows of three text columns: through CSqlDb/CSqlQuery against the bare SQLite API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "storage/SqlDb.h"
#include "support/TempDir.h"

namespace {

// Two benchmarks run the same query on the same database file, which whichever asks first for its
// path creates before its timed loop starts. Opening the connection stays outside the timing,
// while starting the query, copying three columns per row into strings and finalizing fall inside
// it. Both open with the same flags and add up the same string lengths, so the times differ by the
// access path alone.
constexpr int kRows = 100000;
const char kQuery[] = "select a, b, c from R";

const std::string& DatabasePath()
{
  // Declared before path, so the folder exists when the lambda runs; both are made once and last
  // until the program ends.
  static CTempDir dir;
  static const std::string path = [] {
    std::string p = dir / "bench.db3";
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    // The recursion stops at 100000, which has to equal kRows or both benchmarks report a wrong
    // row count. Row 42 holds HW000042, "Title of document 42" and 294 padded with zeros to 32
    // digits.
    const char* sql =
        "create table R(a text, b text, c text);"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000)"
        " insert into R select printf('HW%06d', i), printf('Title of document %d', i),"
        " printf('%032d', i * 7) from n;";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
    return p;
  }();
  return path;
}

void BM_Wrapper(benchmark::State& state)
{
  CSqlDb db;
  db.Open(DatabasePath(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  for (auto _ : state) {
    int rows = 0;
    size_t bytes = 0;
    CSqlQuery q = db.ExecQuery(kQuery);
    while (!q.Eof()) {
      std::string a = q.GetStringField(0, "");
      std::string b = q.GetStringField(1, "");
      std::string c = q.GetStringField(2, "");
      bytes += a.size() + b.size() + c.size();
      ++rows;
      q.NextRow();
    }
    q.Finalize();
    if (rows != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Wrapper)->Unit(benchmark::kMillisecond);

std::string Text(sqlite3_stmt* st, int column)
{
  const unsigned char* t = sqlite3_column_text(st, column);
  // SQLite hands back a null pointer for a NULL column, and a std::string must not be built from
  // one.
  return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

void BM_BareApi(benchmark::State& state)
{
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  for (auto _ : state) {
    int rows = 0;
    size_t bytes = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
    // An error ends this loop just as the last row does; the row count below tells the two apart.
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string a = Text(st, 0);
      std::string b = Text(st, 1);
      std::string c = Text(st, 2);
      bytes += a.size() + b.size() + c.size();
      ++rows;
    }
    sqlite3_finalize(st);
    if (rows != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareApi)->Unit(benchmark::kMillisecond);

}  // namespace
