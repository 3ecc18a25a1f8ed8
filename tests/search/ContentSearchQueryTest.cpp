// The full-text search's content query: the term without regard to case for every letter, the
// typed wildcards literal, the series and group prefilter; the trigram index giving the same rows
// in the same order; the index file's life (built, reused, built anew for a changed medium, a
// damaged file logged and the table scanned).
#include "framework/Log.h"
#include "search/ContentIndex.h"
#include "search/ContentSearchQuery.h"
#include "search/FoldedTerm.h"
#include "storage/SqlDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct SRow {
  const char* content;
  const char* hardware;
  const char* variant;
};

// Row ids are the positions from 1.
const SRow kRows[] = {
    {"Überprüfen Sie den Ölkühler.", "1110", "K101"},   // 1
    {"ÖLKÜHLER ausbauen", "1120", "K101"},              // 2
    {"Der ölkühler ist dicht", "2110", "K102"},         // 3
    {"Kühler reinigen", "1110", "K102"},                // 4
    {"Füllung 100% prüfen", "1110", "K101"},            // 5
    {"Füllung 100 prüfen", "1110", "K101"},             // 6
    {"Teil x_y und xay", "1110", "K101"},               // 7
    {"Teil xay", "1110", "K101"},                       // 8
    {"Don't remove it's cover", "1110", "K101"},        // 9
    {"Pfad a\\b", "1110", "K101"},                      // 10
    {"Pfad ab", "1110", "K101"},                        // 11
    {"МАСЛО и масло", "1110", "K201"},                  // 12
    {"K101 steht im Text, 1110 auch", "2110", "K102"},  // 13
    {"Schraube M8 \"fest\"", "1110", "K101"},           // 14
    {"schraube", "3410", "K101"},                       // 15
};

void WriteMedium(const std::string& path, int rows = static_cast<int>(std::size(kRows)))
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "create virtual table ADR_CONTENT_SEARCH using fts3(content, adr_infotype, adr_hardware, "
                         "adr_variante, adr_anchor, filename, doctitle)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "insert into ADR_CONTENT_SEARCH(docid, content, adr_infotype, adr_hardware, "
                               "adr_variante, adr_anchor, filename, doctitle) values (?, ?, 'POS', ?, ?, '0001', "
                               "'POS.XML', 'T')",
                               -1, &st, nullptr),
            SQLITE_OK);
  for (int i = 0; i < rows; ++i) {
    sqlite3_bind_int(st, 1, i + 1);
    sqlite3_bind_text(st, 2, kRows[i].content, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, kRows[i].hardware, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, kRows[i].variant, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

struct SCase {
  std::string term, variant, group;
  std::vector<long long> rows;
};

const std::vector<SCase>& Cases()
{
  static const std::vector<SCase> kCases = {
      {"ölkühler", "", "", {1, 2, 3}},
      {"ÖLKÜHLER", "", "", {1, 2, 3}},
      {"Ölkühler", "", "", {1, 2, 3}},
      {"überprüfen sie", "", "", {1}},
      {"kühler", "", "", {1, 2, 3, 4}},
      {"100%", "", "", {5}},
      {"0% p", "", "", {5}},
      {"x_y", "", "", {7}},
      {"_", "", "", {7}},
      {"it's", "", "", {9}},
      {"'t r", "", "", {9}},
      {"a\\b", "", "", {10}},
      {"масло", "", "", {12}},
      {"\"fest\"", "", "", {14}},
      {"SCHRAUBE", "", "", {14, 15}},
      {"ab", "", "", {11}},
      {"", "", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"gibt es nicht", "", "", {}},
      // The prefilter: the key in its column only, the group as a prefix of the sub groups.
      {"kühler", "K101", "", {1, 2}},
      {"kühler", "", "11", {1, 2, 4}},
      {"kühler", "K101", "11", {1, 2}},
      {"kühler", "K102", "", {3, 4}},
      {"Text", "K101", "", {}},
      {"schraube", "", "34", {15}},
  };
  return kCases;
}

std::vector<long long> Found(CContentSearchQuery& q, const SCase& c)
{
  std::vector<long long> rows;
  q.Run(c.term, c.variant, c.group, [&](const SContentSearchRow& row) {
    rows.push_back(row.rowId);
    EXPECT_EQ(row.infoType, "POS");
    EXPECT_EQ(row.fileName, "POS.XML");
    EXPECT_EQ(row.content, kRows[row.rowId - 1].content);
    return true;
  });
  return rows;
}

class ContentSearchQueryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    WriteMedium(m_dbPath);
    m_db.Open(m_dbPath, SQLITE_OPEN_READONLY);
  }
  // A ready index of the fixture in the test's cache folder.
  std::unique_ptr<CContentIndex> ReadyIndex()
  {
    auto index = std::make_unique<CContentIndex>(m_dbPath, m_cache);
    index->Start();
    index->Wait();
    EXPECT_EQ(index->GetState(), CContentIndex::EState::Ready);
    EXPECT_EQ(index->GetPercent(), 100);
    return index;
  }

  CTempDir m_dir;
  std::string m_dbPath = m_dir / "Tessid01.db3", m_cache = m_dir / "cache/FENNOX";
  CSqlDb m_db;
};

}  // namespace

TEST(FoldedTerm, MatchesEveryLetterWithoutRegardToCase)
{
  struct {
    const char* term;
    const char* text;
    bool found;
  } const kCases[] = {
      {"ölkühler", "Überprüfen Sie den Ölkühler", true},
      {"ÖLKÜHLER", "der ölkühler", true},
      {"öl", "OL", false},
      {"straße", "STRAßE", true},
      {"масло", "МАСЛО", true},
      {"%", "100%", true},
      {"%", "100", false},
      {"", "", true},
      {"ı", "I", false},
      {"I", "ı", false},
      {"é", "\xC3", false},
      {"x", "a\xFFx", true},
  };
  for (const auto& c : kCases) EXPECT_EQ(CFoldedTerm(c.term).FoundIn(c.text), c.found) << c.term << " in " << c.text;
}

TEST_F(ContentSearchQueryTest, ScanFindsTheTermInAnyCaseLiterallyWithinTheChosenSeriesAndGroup)
{
  CContentSearchQuery q(m_db);
  for (const auto& c : Cases()) EXPECT_EQ(Found(q, c), c.rows) << c.term << " " << c.variant << " " << c.group;
}

TEST_F(ContentSearchQueryTest, ReadingStopsWhenTheCallerSaysSo)
{
  CContentSearchQuery q(m_db);
  int calls = 0;
  q.Run("kühler", "", "", [&](const SContentSearchRow&) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
}

TEST_F(ContentSearchQueryTest, IndexGivesTheScansRowsInTheSameOrder)
{
  const auto index = ReadyIndex();
  CContentSearchQuery scan(m_db), indexed(m_db, index.get());
  for (const auto& c : Cases()) EXPECT_EQ(Found(indexed, c), Found(scan, c)) << c.term;
}

TEST_F(ContentSearchQueryTest, IndexIsReusedAndBuiltAnewForAChangedMedium)
{
  std::string first;
  {
    const auto index = ReadyIndex();
    first = index->GetReadyPath();
  }
  EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(m_cache));
  EXPECT_EQ(std::filesystem::path(first).filename(), CContentIndex::IndexFileName(m_dbPath));
  struct stat before {};
  ASSERT_EQ(::stat(first.c_str(), &before), 0);
  {
    CLogCapture log;
    const auto again = ReadyIndex();
    EXPECT_EQ(again->GetReadyPath(), first);
    EXPECT_TRUE(log.Lines().empty());
  }
  struct stat after {};
  ASSERT_EQ(::stat(first.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "reused, not built again";

  // A medium with other rows: another identity, another file, and its rows.
  m_db.Close();
  std::filesystem::remove(m_dbPath);
  WriteMedium(m_dbPath, 4);
  m_db.Open(m_dbPath, SQLITE_OPEN_READONLY);
  const auto changed = ReadyIndex();
  EXPECT_NE(changed->GetReadyPath(), first);
  CContentSearchQuery q(m_db, changed.get());
  EXPECT_EQ(Found(q, {"kühler", "", "", {}}), (std::vector<long long>{1, 2, 3, 4}));
}

TEST_F(ContentSearchQueryTest, DamagedIndexFileIsLoggedOnceAndTheTableScanned)
{
  // Damaged before it is taken: logged, the search scans, and the file is built anew.
  std::filesystem::create_directories(m_cache);
  const std::string name = m_cache + "/" + CContentIndex::IndexFileName(m_dbPath);
  std::ofstream(name) << "no database at all";
  {
    CLogCapture log;
    CContentIndex index(m_dbPath, m_cache);
    CContentSearchQuery q(m_db, &index);
    EXPECT_EQ(Found(q, Cases()[0]), Cases()[0].rows) << "scanned before the index is ready";
    index.Start();
    index.Wait();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[warning] The content index " + name + " is damaged"), std::string::npos) << lines[0];
    EXPECT_EQ(index.GetState(), CContentIndex::EState::Ready);
  }
  // Damaged while in use: the search logs it once and scans; the hits stay.
  const auto index = ReadyIndex();
  std::ofstream(name, std::ios::trunc) << std::string(8192, 'x');
  CLogCapture log;
  CContentSearchQuery q(m_db, index.get());
  for (const auto& c : Cases()) EXPECT_EQ(Found(q, c), c.rows) << c.term;
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[error] The content index " + name + " cannot be read"), std::string::npos) << lines[0];
  EXPECT_EQ(index->GetState(), CContentIndex::EState::Failed);
}

TEST_F(ContentSearchQueryTest, UnreadableMediumOrCacheFolderIsLoggedAndLeavesTheScan)
{
  CLogCapture log;
  CContentIndex index(m_dir / "missing.db3", m_cache);
  index.Start();
  index.Wait();
  EXPECT_EQ(index.GetState(), CContentIndex::EState::Failed);
  EXPECT_EQ(index.GetReadyPath(), "");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("missing.db3"), std::string::npos);
}
