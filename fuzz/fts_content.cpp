// Feeds arbitrary bytes as the arguments of a full-text table's CREATE VIRTUAL TABLE text to the reader
// of its content= options, the first byte choosing FTS4 or FTS5. SQLite itself is the judge: when it
// takes the statement and a read of the table names a content table it cannot find, the reader must
// have named that table, or the refusal of a medium's own SQL would miss it.
#include "framework/AsciiCase.h"
#include "storage/FtsContentTable.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Longer argument lists add nothing the reader does not meet in short ones.
constexpr size_t kMaxBytes = 2048;

// The table SQLite reports missing ("no such table: main.X"), "" for any other outcome.
std::string MissingTable(sqlite3* db)
{
  sqlite3_stmt* st = nullptr;
  std::string missing;
  if (sqlite3_prepare_v2(db, "select * from t", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {}
  }
  const char* const kPrefix = "no such table: ";
  const char* message = sqlite3_errmsg(db);
  if (std::strncmp(message, kPrefix, std::strlen(kPrefix)) == 0) {
    missing = message + std::strlen(kPrefix);
    if (StartsWithNoCase(missing, "main.")) missing.erase(0, 5);
  }
  sqlite3_finalize(st);
  return missing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0 || size > kMaxBytes || std::memchr(data, 0, size)) return 0;
  const std::string module = data[0] % 2 ? "fts5" : "fts4";
  const std::string sql = "create virtual table t using " + module + "(" +
                          std::string(reinterpret_cast<const char*>(data) + 1, size - 1) + ")";
  const std::vector<std::string> tables = FtsContentTables(sql);
  for (const std::string& table : tables)
    if (table.empty()) std::abort();

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) std::abort();
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
    const std::string missing = MissingTable(db);
    if (!missing.empty() && missing != "t_content" && missing != "t_data") {
      bool named = false;
      for (const std::string& table : tables) named = named || EqualsNoCase(table, missing);
      if (!named) std::abort();
    }
  }
  sqlite3_close(db);
  return 0;
}
