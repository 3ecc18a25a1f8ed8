// Loading the program texts of one language: 6,000 TEXT_PRG rows from the language database, and
// the same texts from a PAK program-text file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "medium/PakWriter.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"

namespace {

// Builds one temporary medium holding the same texts twice, as database rows and as a PAK file,
// and times how each source fills the shared CTextStore. The medium is made on first use and
// becomes the working folder of the whole process, so each benchmark asks for it before it touches
// a path. Each checks after its loop that the store ends with kTexts entries.
constexpr int kTexts = 6000;

// The \\n stays a backslash and an n, so a text never breaks its line in the file. The literal is
// split after \xBC because the b and e of "ber" are hex digits and would be read into the escape.
std::string SampleText(int i)
{
  return "Programmtext Nummer " + std::to_string(i) +
         " \xC3\xBC"
         "ber die Werkstatt\\n zweite Zeile";
}

// A working folder with Datas/Tessid/Tessid01.db3 and Datas/Fennox/Prgtxt02.dat.
class CMedium {
public:
  CMedium()
  {
    std::filesystem::current_path(m_dir.Path());
    std::filesystem::create_directories("Datas/Tessid");
    std::filesystem::create_directories("Datas/Fennox");
    sqlite3* db = nullptr;
    sqlite3_open("Datas/Tessid/Tessid01.db3", &db);
    // The BEGIN left open here puts all 12,000 inserts, 6,000 for each of two languages, into one
    // transaction; otherwise each would commit by itself.
    sqlite3_exec(db,
                 "CREATE TABLE APP(app_id INTEGER, app_title TEXT, app_publication_date TEXT, app_version TEXT);"
                 "CREATE TABLE TEXT_PRG(app_id INTEGER, language TEXT, prg_text_id TEXT, prg_text TEXT);"
                 "CREATE INDEX TEXT_PRG_LANGUAGE ON TEXT_PRG(language);"
                 "INSERT INTO APP VALUES(1, 'Bench', '2024', '1'); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TEXT_PRG VALUES(1, ?, ?, ?);", -1, &stmt, nullptr);
    std::string file;
    for (int i = 0; i < kTexts; ++i) {
      const std::string key = CTextStore::MakeKey(i);
      const std::string text = SampleText(i);
      for (const char* language : {"01", "02"}) {
        sqlite3_bind_text(stmt, 1, language, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
      }
      // One line per text: the key, the text directly behind it, then CR LF. Here the ü is the
      // single byte FC, where the database rows hold it in UTF-8 as C3 BC.
      file += key + "Programmtext Nummer " + std::to_string(i) +
              " \xFC"
              "ber die Werkstatt\\n zweite Zeile\r\n";
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    medium::WritePakFile("Datas/Fennox/Prgtxt02.dat", file, 16384);
    SetProgramTextFolder(GetDefaultProgramTextFolder());
  }

private:
  CTempDir m_dir;
};

CMedium& Medium()
{
  static CMedium medium;
  return medium;
}

void BM_InstallFromDatabase(benchmark::State& state)
{
  Medium();
  std::string error;
  if (!CAppDatabase::Instance().OpenDatabase(GetProductDataPath() + "Tessid01.db3", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    CSpracheItem::InstallProgramTexts("01");
    benchmark::DoNotOptimize(CTextStore::Instance().GetCount());
  }
  if (CTextStore::Instance().GetCount() != kTexts) state.SkipWithError("wrong number of texts");
  // The database object is shared by the process and this function can be run several times, so
  // each run closes what it opened.
  CAppDatabase::Instance().Close();
}
BENCHMARK(BM_InstallFromDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadFromPakFile(benchmark::State& state)
{
  Medium();
  CTextStore& store = CTextStore::Instance();
  for (auto _ : state) {
    // Emptied inside the timed loop, so every pass loads into an empty store and texts left by the
    // other benchmark cannot count.
    store.Clear();
    store.LoadFile("02");
    benchmark::DoNotOptimize(store.GetCount());
  }
  if (store.GetCount() != kTexts) state.SkipWithError("wrong number of texts");
}
BENCHMARK(BM_LoadFromPakFile)->Unit(benchmark::kMillisecond);

}  // namespace
