// The full-text query on small tables: case folding of every letter, literal wildcards and quotes,
// the model-series and main-group index terms, the row order, and a failure in the middle of the rows;
// the trigram index giving the same rows in the same order, and the index file's life (built, reused,
// built anew for a changed medium, a damaged file logged and the table scanned).
#include "framework/Log.h"
#include "medium/MediumDb.h"
#include "medium/SharedDemoMedium.h"
#include "search/ContentIndex.h"
#include "search/ContentSearchQuery.h"
#include "search/FoldedTerm.h"
#include "search/FailingContentTable.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"
#include "storage/UnicodeCase.h"
#include "support/TempDir.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

struct SRow {
  std::string content, type = "POS", hardware = "1110", variant = "K101", anchor = "0001";
};

class ContentSearchQueryTest : public ::testing::Test {
protected:
  // Rows in table order; prepare runs on the open fixture before it is closed.
  void Make(const std::vector<SRow>& rows, void (*prepare)(medium::CMediumDb&) = nullptr)
  {
    {
      medium::CMediumDb db(m_path);
      db.AddApp("Titel", "2024-05", "1.0");
      if (prepare) prepare(db);
      for (const SRow& r : rows)
        db.AddSearchRow(r.content, r.type, r.hardware, r.variant, r.anchor, r.type + ".XML", "Titel " + r.anchor);
      db.Close();
    }
    m_db.Open(m_path, SQLITE_OPEN_READONLY);
  }

  // The contents of the rows found, in the order they came.
  VS Find(const std::string& term, const std::string& variant = "", const std::string& group = "")
  {
    VS found;
    CContentSearchQuery query(m_db);
    query.Run(term, variant, group, [&](const SContentSearchRow& row) {
      found.push_back(row.content);
      return true;
    });
    return found;
  }

  CTempDir m_dir;
  std::string m_path = m_dir / "Tessid01.db3";
  CSqlDb m_db;
};

struct SIndexRow {
  const char* content;
  const char* hardware;
  const char* variant;
};

// Row ids are the positions from 1.
const SIndexRow kRows[] = {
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

void WriteQueryMedium(const std::string& path, int rows = static_cast<int>(std::size(kRows)))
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

// A content table of the texts (an FTS3 table, or of the module given), row ids from 1; a text may
// hold NUL and bytes that are no UTF-8.
void WriteTexts(const std::string& path, const std::vector<std::string>& texts, const std::string& module = "fts3")
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         ("create virtual table ADR_CONTENT_SEARCH using " + module +
                          "(content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, doctitle); begin")
                             .c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "insert into ADR_CONTENT_SEARCH(docid, content, adr_infotype, adr_hardware, "
                               "adr_variante, adr_anchor, filename, doctitle) values (?, ?, 'POS', '11', 'K101', "
                               "'0001', 'POS.XML', 'T')",
                               -1, &st, nullptr),
            SQLITE_OK);
  for (size_t i = 0; i < texts.size(); ++i) {
    sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(i + 1));
    sqlite3_bind_text(st, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  ASSERT_EQ(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// A language database of the texts and its content index, built and ready.
struct SIndexedTexts {
  explicit SIndexedTexts(const std::vector<std::string>& texts, const std::string& module = "fts3")
      : path(dir / "Tessid01.db3")
  {
    WriteTexts(path, texts, module);
    db.Open(path, SQLITE_OPEN_READONLY);
    index = std::make_unique<CContentIndex>(path, dir / "cache");
    index->Start();
    index->Wait();
  }
  CTempDir dir;
  std::string path;
  CSqlDb db;
  std::unique_ptr<CContentIndex> index;
};

// The row ids the query finds for the term, without a filter.
std::vector<long long> RowsFound(CContentSearchQuery& query, const std::string& term)
{
  std::vector<long long> rows;
  query.Run(term, "", "", [&](const SContentSearchRow& r) {
    rows.push_back(r.rowId);
    return true;
  });
  return rows;
}

std::string Utf8Of(char16_t unit)
{
  std::string out;
  if (unit < 0x80) {
    out += static_cast<char>(unit);
  } else if (unit < 0x800) {
    out += static_cast<char>(0xC0 | (unit >> 6));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  }
  return out;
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
      // Mixed case beyond ASCII, an ASCII term in rows that are not, and the wildcards and the escape
      // character of LIKE, which stand for themselves.
      {"\xC3\x96lK\xC3\xBChLeR", "", "", {1, 2, 3}},
      {"\xC3\xBCLLUNG 100", "", "", {5, 6}},
      {"\xD0\x9C\xD0\xB0\xD0\xA1\xD0\xBB\xD0\x9E", "", "", {12}},
      {"hler", "", "", {1, 2, 3, 4}},
      {"LUNG", "", "", {5, 6}},
      {"BERPR", "", "", {1}},
      {"%", "", "", {5}},
      {"x_", "", "", {7}},
      {"\\b", "", "", {10}},
      {"d a\\", "", "", {10}},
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

class ContentIndexTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    WriteQueryMedium(m_dbPath);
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

TEST(FoldUtf8CaseTest, LowersEveryLetterAndKeepsOtherBytes)
{
  EXPECT_EQ(FoldUtf8Case("\xC3\x9C"
                         "berpr\xC3\xBC"
                         "fen \xC3\x96LK\xC3\x9CHLER"),
            "\xC3\xBC"
            "berpr\xC3\xBC"
            "fen \xC3\xB6lk\xC3\xBChler");
  EXPECT_EQ(FoldUtf8Case("\xD0\x9C\xD0\x90\xD0\xA1\xD0\x9B\xD0\x9E"), "\xD0\xBC\xD0\xB0\xD1\x81\xD0\xBB\xD0\xBE");
  // The capitals and the small letters of a Greek word with its final sigma meet in one form.
  EXPECT_EQ(FoldUtf8Case("ΤΡΟΧΌΣ"), "τροχόσ");
  EXPECT_EQ(FoldUtf8Case("τροχός"), "τροχόσ");
  // Upper-case I with dot shrinks to one byte; a 4-byte sign, a stray byte and a cut sequence stay.
  EXPECT_EQ(FoldUtf8Case("\xC4\xB0"), "i");
  EXPECT_EQ(FoldUtf8Case("A\xF0\x9F\x94\xA7"
                         "B\xFF"
                         "C\xC3"),
            "a\xF0\x9F\x94\xA7"
            "b\xFF"
            "c\xC3");
  EXPECT_EQ(FoldUtf8Case(""), "");
}

TEST_F(ContentSearchQueryTest, FindsEveryLetterWithoutRegardToCase)
{
  Make({{"\xC3\x9C"
         "berpr\xC3\xBC"
         "fen Sie den \xC3\x96lk\xC3\xBChler"},
        {"Oelkuehler pruefen"},
        {"\xD0\x9C\xD0\xB0\xD1\x81\xD0\xBB\xD0\xBE"}});
  const VS first{
      "\xC3\x9C"
      "berpr\xC3\xBC"
      "fen Sie den \xC3\x96lk\xC3\xBChler"};
  for (const std::string term : {"\xC3\xB6lk\xC3\xBChler", "\xC3\x96LK\xC3\x9CHLER", "\xC3\x96lk\xC3\xBChler",
                                 "\xC3\x9C"
                                 "BERPR\xC3\x9C"
                                 "FEN sie",
                                 "lK\xC3\x9Ch"})
    EXPECT_EQ(Find(term), first) << term;
  EXPECT_EQ(Find("oelkuehler"), VS{"Oelkuehler pruefen"});
  EXPECT_EQ(Find("\xD0\x9C\xD0\x90\xD0\xA1"), VS{"\xD0\x9C\xD0\xB0\xD1\x81\xD0\xBB\xD0\xBE"});
}

TEST_F(ContentSearchQueryTest, WildcardsQuotesAndBackslashesStandForThemselves)
{
  Make({{"50% Rabatt"},
        {"5000 Rabatt"},
        {"Ma_x"},
        {"Maux"},
        {"C:\\Daten"},
        {"C:Daten"},
        {"Rock'n'Roll"},
        {"Zoll \"8\""},
        {"Zoll 8"}});
  struct SCase {
    std::string term;
    VS found;
  };
  const std::vector<SCase> cases = {
      {"50%", {"50% Rabatt"}},  {"0%", {"50% Rabatt"}},
      {"a_x", {"Ma_x"}},        {"_", {"Ma_x"}},
      {"\\", {"C:\\Daten"}},    {":\\d", {"C:\\Daten"}},
      {"'n'", {"Rock'n'Roll"}}, {"\"8\"", {"Zoll \"8\""}},
      {"%", {"50% Rabatt"}},    {"Rabatt", {"50% Rabatt", "5000 Rabatt"}},
  };
  for (const SCase& c : cases) EXPECT_EQ(Find(c.term), c.found) << c.term;
}

TEST_F(ContentSearchQueryTest, SeriesAndGroupNarrowThroughTheIndex)
{
  Make({{"a", "POS", "1110", "K101"},
        {"b", "POS", "1120", "K102"},
        {"c", "POS", "2110", "K101"},
        {"d", "TD", "11", "K101"},
        {"e", "AD", "KG", "K102"},
        {"f", "POS", "3411", "K1-01"},
        {"g", "POS", "OR", "NEAR"}});
  struct SCase {
    std::string variant, group;
    VS found;
  };
  const std::vector<SCase> cases = {
      {"", "", {"a", "b", "c", "d", "e", "f", "g"}},
      {"K101", "", {"a", "c", "d"}},
      {"", "11", {"a", "b", "d"}},  // a prefix of the group's id
      {"K101", "11", {"a", "d"}},
      {"K102", "KG", {"e"}},
      // Padded criteria as the dialog gives them.
      {"K101" + std::string(28, ' '), "1110" + std::string(28, ' '), {"a"}},
      // Each word of a criterion is a term of its own; the index's operator words are terms too.
      {"K1-01", "", {"f"}},
      {"NEAR", "OR", {"g"}},
      {"\"", "", {}},
      {"K999", "", {}},
  };
  for (const SCase& c : cases) EXPECT_EQ(Find("", c.variant, c.group), c.found) << c.variant << "/" << c.group;
}

TEST_F(ContentSearchQueryTest, RowsComeWholeInTableOrderUntilTheCallerStops)
{
  Make({{"eins Schraube", "TD", "11", "K101", "S1"}, {"zwei", "POS"}, {"drei Schraube", "REPSCH", "61", "K102", "7"}});
  std::vector<SContentSearchRow> rows;
  CContentSearchQuery query(m_db);
  query.Run("schraube", "", "", [&](const SContentSearchRow& row) {
    rows.push_back(row);
    return true;
  });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].content, "eins Schraube");
  EXPECT_EQ(rows[0].infoType, "TD");
  EXPECT_EQ(rows[0].mainGroup, "11");
  EXPECT_EQ(rows[0].variant, "K101");
  EXPECT_EQ(rows[0].anchor, "S1");
  EXPECT_EQ(rows[0].fileName, "TD.XML");
  EXPECT_EQ(rows[0].rowId, 1);
  EXPECT_EQ(rows[0].docTitle, "Titel S1");
  EXPECT_EQ(rows[1].rowId, 3);
  EXPECT_EQ(rows[1].infoType, "REPSCH");

  int calls = 0;
  query.Run("", "", "", [&](const SContentSearchRow&) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
}

TEST_F(ContentSearchQueryTest, AFailureAfterSomeRowsIsThrownAfterThem)
{
  // The content table fails on the row "kaputt", as a damaged table would.
  Make({}, [](medium::CMediumDb& db) {
    ReplaceContentSearchFailingWhere(db, "content = 'kaputt'");
    for (const char* content : {"gut 1", "gut 2", "kaputt", "gut 3"})
      db.Insert("SEARCH_ROWS", {{"content", content}, {"adr_infotype", "POS"}, {"filename", "POS.XML"}});
  });
  VS found;
  CContentSearchQuery query(m_db);
  EXPECT_THROW(query.Run("gut", "", "",
                         [&](const SContentSearchRow& row) {
                           found.push_back(row.content);
                           return true;
                         }),
               CppSQLite3Exception);
  EXPECT_EQ(found, (VS{"gut 1", "gut 2"}));
}

TEST(FoldedTerm, MatchesEveryLetterWithoutRegardToCase)
{
  using namespace std::string_literals;
  struct {
    std::string term;
    std::string text;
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
      {"τροχός", "ΤΡΟΧΌΣ", true},
      {"ΤΡΟΧΌΣ", "οι τροχός", true},
      {"σας", "ΣΑΣ", true},
      {"İ", "i", true},
      {"K", "\u212A", true},
      {"ſ", "S", true},
      // A text ends at its first NUL, a term too.
      {"cd", "ab\0cd"s, false},
      {"ab\0cd"s, "xab", true},
      {"é", "\xC3", false},
      {"x", "a\xFFx", true},
  };
  for (const auto& c : kCases) EXPECT_EQ(CFoldedTerm(c.term).FoundIn(c.text), c.found) << c.term << " in " << c.text;
}

TEST(FoldedTerm, FindsWithoutFoldingTheTextWhatTheFoldedTextHolds)
{
  using namespace std::string_literals;
  // Pieces whose forms differ in length (k and the Kelvin sign, s and the long s, i and the dotted
  // capital I, the ohm sign), letters of one length, caseless signs, LIKE's wildcards and escape, the
  // dotless i, a NUL, stray and cut bytes: terms of up to three pieces against texts of up to six,
  // drawn from a fixed seed, compared with looking for the folded term in the folded text.
  const std::vector<std::string> pieces = {
      "k",  "K",      "\u212A", "\u00FC", "\u00DC", "h",      "s",        "\u017F",          "S", "i",
      "I",  "\u0130", "\u0131", "\u03C9", "\u03A9", "\u2126", "\u00B5",   "\u039C",          "%", "_",
      "\\", "\u20AC", " ",      "\0"s,    "\xC3",   "\xA9",   "\xE2\x84", "\xF0\x9F\x94\xA7"};
  uint32_t seed = 12345;
  const auto random = [&seed](size_t below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<size_t>((seed >> 8) % below);
  };
  const auto make = [&](size_t most) {
    std::string text;
    for (size_t n = 1 + random(most); n > 0; --n) text += pieces[random(pieces.size())];
    return text;
  };
  int found = 0;
  for (int t = 0; t < 400; ++t) {
    const std::string term = make(3);
    const CFoldedTerm folded(term);
    const std::string wanted = FoldUtf8Case(term.substr(0, term.find('\0')));
    for (int r = 0; r < 60; ++r) {
      // Often the term itself in other cases inside the text, so that the texts hold it as often as not.
      std::string text = make(6);
      if (random(2) == 0) text.insert(random(text.size() + 1), random(2) ? term : FoldUtf8Case(term));
      std::string compared;
      CFoldedTerm::AppendCompared(text, compared);
      const bool expected = compared.find(wanted) != std::string::npos;
      found += expected;
      ASSERT_EQ(folded.FoundIn(text), expected) << "term \"" << term << "\" in \"" << text << "\"";
    }
  }
  EXPECT_GT(found, 4000);
}

TEST_F(ContentIndexTest, ScanAndIndexGiveTheSameRowsInTheSameOrder)
{
  const auto index = ReadyIndex();
  CContentSearchQuery scan(m_db), indexed(m_db, index.get());
  for (const auto& c : Cases()) {
    EXPECT_EQ(Found(scan, c), c.rows) << c.term << " " << c.variant << " " << c.group;
    EXPECT_EQ(Found(indexed, c), c.rows) << c.term << " " << c.variant << " " << c.group;
  }
}

// On the demo medium a word found in most rows leaves the index for the scan after its first
// candidates, a word of a few rows is read through the index alone; each gives the rows of the scan,
// whole and in the same order.
TEST(ContentIndexDemoTest, TheWayChosenForAWordGivesTheRowsOfTheScan)
{
  using EWay = CContentSearchQuery::EWay;
  CTempDir dir;
  const std::string path = medium::SharedDemoDatabase("01");
  CContentIndex index(path, dir / "cache");
  index.Start();
  index.Wait();
  ASSERT_EQ(index.GetState(), CContentIndex::EState::Ready);
  CSqlDb db;
  db.Open(path, SQLITE_OPEN_READONLY);
  const auto rows = [&db](CContentIndex* with, const std::string& term, EWay& way) {
    VS found;
    CContentSearchQuery query(db, with);
    query.Run(term, "", "", [&](const SContentSearchRow& row) {
      found.push_back(std::to_string(row.rowId) + " " + row.infoType + " " + row.mainGroup + " " + row.variant + " " +
                      row.anchor + " " + row.fileName + " " + row.docTitle + " " + row.content);
      return true;
    });
    way = query.GetLastWay();
    return found;
  };
  const struct {
    const char* term;
    EWay way;
    size_t least;
  } cases[] = {{"schraube", EWay::IndexThenScan, 40}, {"Sicherungslack", EWay::Index, 2}};
  for (const auto& c : cases) {
    EWay scanWay, indexWay;
    const VS scanned = rows(nullptr, c.term, scanWay);
    EXPECT_EQ(scanWay, EWay::Scan) << c.term;
    EXPECT_GE(scanned.size(), c.least) << c.term;
    EXPECT_EQ(rows(&index, c.term, indexWay), scanned) << c.term;
    EXPECT_EQ(indexWay, c.way) << c.term;
  }
}

// On a large table the scan leads over its first rows before the index: a search that its caller ends
// there (a hit limit) never reads the index, one that goes on reads it behind the lead's last row, and
// the lead gives way early to a word found in few of its rows; every way gives the rows of the scan,
// whole and in the same order, from an FTS3 table's own store and through an FTS4 table alike.
class ContentIndexLeadTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Modules, ContentIndexLeadTest, ::testing::Values("fts3", "fts4"));

TEST_P(ContentIndexLeadTest, TheScanLeadsAndTheIndexReadsBehindItWithTheScansRows)
{
  using EWay = CContentSearchQuery::EWay;
  const long long lead = CContentSearchQuery::kLeadRows;
  const long long count = lead * CContentSearchQuery::kLeadShare;
  const long long step = CContentSearchQuery::kLeadStep;
  // Every third row holds the common word; the rare one stands in the lead's first step, behind the
  // lead and last; the late one only behind the lead. The early one fills every fourth row of the lead
  // (which reads them all), the other one every second of the lead behind its first step (which gives
  // way to the index, which then gives way to the scan).
  std::vector<std::string> texts;
  for (long long id = 1; id <= count; ++id) {
    std::string text = "Teil " + std::to_string(id);
    if (id % 3 == 0) text += " Dichtung";
    if (id == 10 || id == lead + 90 || id == count) text += " Lager";
    if (id == lead + 1 || id == count - 1) text += " Zapfen";
    if (id <= lead && id % 4 == 0) text += " Ventil";
    if (id > step && id <= lead && id % 2 == 0) text += " Mutter";
    texts.push_back(text);
  }
  SIndexedTexts medium(texts, GetParam());
  ASSERT_EQ(medium.index->GetState(), CContentIndex::EState::Ready);
  ASSERT_EQ(medium.index->GetLastRowId(), count);
  const auto run = [&](CContentIndex* index, const std::string& term, size_t most, EWay& way) {
    std::vector<long long> rows;
    CContentSearchQuery query(medium.db, index);
    query.Run(term, "", "", [&](const SContentSearchRow& row) {
      rows.push_back(row.rowId);
      EXPECT_EQ(row.content, texts[row.rowId - 1]);
      return rows.size() < most;
    });
    way = query.GetLastWay();
    return rows;
  };
  std::vector<long long> early, other;
  for (long long id = 4; id <= lead; id += 4) early.push_back(id);
  for (long long id = step + 2; id <= lead; id += 2) other.push_back(id);
  const struct {
    const char* term;
    size_t most;  // rows taken before the caller stops
    EWay way;
    std::vector<long long> rows;  // the first ones
  } cases[] = {
      // First: the index's file is not even attached when the lead ends the search.
      {"dichtung", 3, EWay::Scan, {3, 6, 9}},
      {"dichtung", static_cast<size_t>(lead / 3), EWay::Scan, {3, 6}},
      {"dichtung", static_cast<size_t>(lead / 3 + 2), EWay::Index, {3, 6}},
      {"dichtung", SIZE_MAX, EWay::IndexThenScan, {3, 6}},
      {"lager", 1, EWay::Scan, {10}},
      {"lager", 2, EWay::Index, {10, lead + 90}},
      {"lager", SIZE_MAX, EWay::Index, {10, lead + 90, count}},
      {"zapfen", SIZE_MAX, EWay::Index, {lead + 1, count - 1}},
      {"ventil", SIZE_MAX, EWay::Index, early},
      {"mutter", SIZE_MAX, EWay::IndexThenScan, other},
      // Too short for the index: the lead and the scan behind it.
      {"il", 2, EWay::Scan, {1, 2}},
      {"ng", SIZE_MAX, EWay::Scan, {3, 6}},
  };
  for (const auto& c : cases) {
    EWay scanWay, indexWay;
    const std::vector<long long> scanned = run(nullptr, c.term, c.most, scanWay);
    ASSERT_GE(scanned.size(), c.rows.size()) << c.term << " " << c.most;
    EXPECT_EQ(std::vector<long long>(scanned.begin(), scanned.begin() + c.rows.size()), c.rows) << c.term;
    EXPECT_EQ(run(medium.index.get(), c.term, c.most, indexWay), scanned) << c.term << " " << c.most;
    EXPECT_EQ(indexWay, c.way) << c.term << " " << c.most;
    if (&c == &cases[0]) {
      EXPECT_EQ(sqlite3_db_filename(medium.db.GetHandle(), "tessid_index"), nullptr);
    }
  }
}

TEST(ContentIndexFoldTest, IndexAndScanAgreeOnEveryFoldClassAndEveryText)
{
  // A row "<c>" for every character of each fold class of the basic plane with more than one member;
  // a member of each class as the term (the term's fold is the same for all of them) finds the rows of
  // the class, by the scan and by the index alike.
  std::map<char16_t, std::vector<char16_t>> classes;
  for (unsigned u = 0; u <= 0xFFFF; ++u)
    if (u < 0xD800 || u > 0xDFFF) classes[FoldCaseUnit(static_cast<char16_t>(u))].push_back(static_cast<char16_t>(u));
  std::vector<std::string> texts;
  std::vector<std::pair<std::string, std::vector<long long>>> cases;
  for (const auto& [folded, members] : classes) {
    if (members.size() < 2) continue;
    std::vector<long long> rows;
    for (char16_t member : members) {
      texts.push_back("<" + Utf8Of(member) + ">");
      rows.push_back(static_cast<long long>(texts.size()));
    }
    cases.emplace_back("<" + Utf8Of(members[cases.size() % members.size()]) + ">", rows);
  }
  ASSERT_GT(texts.size(), 1300u);
  // A text ends at its first NUL; bytes that are no UTF-8 stand beside whole characters; characters the
  // case table leaves alone stay apart from their later-assigned pairs.
  using namespace std::string_literals;
  const size_t first = texts.size() + 1;
  for (const std::string& text : {"vorne\0hinten"s, "hinten\0vorne"s, "\0hinten"s, "ab\xC3\xA9\x80"s,
                                  "\xE2"
                                  "abc"s,
                                  "x\xFF\xC3\xA9yz"s, "<\xE1\xBA\x9E>"s, "<\xCF\xB9>"s, "<\xC3\x9F>"s})
    texts.push_back(text);
  const auto row = [&](size_t i) { return static_cast<long long>(first + i); };
  cases.push_back({"hinten", {row(1)}});
  cases.push_back({"vorne", {row(0)}});
  cases.push_back({"ab\xC3\x89", {row(3)}});
  cases.push_back({"abc", {row(4)}});
  cases.push_back({"\xC3\xA9yz", {row(5)}});
  cases.push_back({"<\xC3\x9F>", {row(8)}});
  cases.push_back({"<\xCF\xB9>", {row(7)}});

  SIndexedTexts medium(texts);
  ASSERT_EQ(medium.index->GetState(), CContentIndex::EState::Ready);
  CSqlDb& db = medium.db;
  CContentIndex& index = *medium.index;
  CContentSearchQuery scan(db), indexed(db, &index);
  const auto found = RowsFound;
  for (const auto& [term, rows] : cases) {
    EXPECT_EQ(found(indexed, term), rows) << term;
    EXPECT_EQ(found(scan, term), rows) << term;
  }
}

TEST(ContentIndexFoldTest, IndexAnswersTermsOfEveryScriptAsTheScanDoes)
{
  // Rows of Greek, Latin Extended-A and -B, Cyrillic beyond the basic letters, Armenian, full-width
  // Latin, the micro sign, the euro sign and both Turkish i; each term is answered through the index
  // (its statement runs on the connection) with the rows the scan finds.
  const std::vector<std::string> texts = {
      "\u03A4\u03A1\u039F\u03A7\u038C\u03A3 wechseln",  // 1 ΤΡΟΧΌΣ
      "der \u03C4\u03C1\u03BF\u03C7\u03CC\u03C2",       // 2 τροχός
      "\u0141\u00D3D\u0179 und \u010CE\u0160TINA",      // 3 ŁÓDŹ, ČEŠTINA
      "\u0142\u00F3d\u017A, \u010De\u0161tina",         // 4
      "\u01C4EMAL \u01C5emal \u01C6emal \u0186\u0254",  // 5 Ǆ ǅ ǆ, Ɔ ɔ
      "\u0490\u0407\u0403 \u04C1",                      // 6 Ґ Ї Ѓ Ӂ
      "\u0491\u0457\u0453 \u04C2",                      // 7 ґ ї ѓ ӂ
      "\u0531\u0532\u0533 \u0561\u0562\u0563",          // 8 Armenian
      "\uFF21\uFF22\uFF23",                             // 9 ＡＢＣ
      "12 \u00B5m Spiel",                               // 10 µm
      "12 \u03BCm und 12 \u039CM",                      // 11 μm, ΜM
      "Preis 40 \u20AC netto",                          // 12
      "\u0130stanbul",                                  // 13
      "istanbul",                                       // 14
      "\u0131l\u0131k",                                 // 15 ılık
      "ILIK",                                           // 16
  };
  struct SCase {
    std::string term;
    std::vector<long long> rows;
  };
  const std::vector<SCase> cases = {
      {"\u03C4\u03C1\u03BF\u03C7\u03CC\u03C3", {1, 2}},
      {"\u03A7\u038C\u03A3", {1, 2}},
      {"\u0142\u00F3d\u017A", {3, 4}},
      {"\u010De\u0160TiNa", {3, 4}},
      {"\u01C5EMAL", {5}},
      {"l \u0186\u0254", {5}},
      {"\u0491\u0457\u0453", {6, 7}},
      {"\u0407\u0453 \u04C2", {6, 7}},
      {"\u0561\u0532\u0563", {8}},
      {"\uFF41\uFF42\uFF43", {9}},
      {"\u00B5m ", {10, 11}},
      {"2 \u039Cm", {10, 11}},
      {"40 \u20AC", {12}},
      {"\u0130STANBUL", {13, 14}},
      {"istan", {13, 14}},
      {"\u0131l\u0131", {15}},
      {"ILI", {16}},
  };
  SIndexedTexts medium(texts);
  ASSERT_EQ(medium.index->GetState(), CContentIndex::EState::Ready);
  CSqlDb& db = medium.db;
  CContentIndex& index = *medium.index;
  int indexedRuns = 0;
  sqlite3_trace_v2(
      db.GetHandle(), SQLITE_TRACE_STMT,
      [](unsigned, void* runs, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strstr(sql, "content_trigram match")) ++*static_cast<int*>(runs);
        return 0;
      },
      &indexedRuns);
  CContentSearchQuery scan(db), indexed(db, &index);
  const auto found = RowsFound;
  for (const SCase& c : cases) {
    const int before = indexedRuns;
    EXPECT_EQ(found(indexed, c.term), c.rows) << c.term;
    EXPECT_EQ(indexedRuns, before + 1) << c.term << " was not answered through the index";
    EXPECT_EQ(found(scan, c.term), c.rows) << c.term;
    EXPECT_EQ(indexedRuns, before + 1) << c.term;
  }
  sqlite3_trace_v2(db.GetHandle(), 0, nullptr, nullptr);
}

TEST(ContentScanTest, TheStoreOfAnFts3TableGivesTheRowsOfTheTableItself)
{
  // The scan of an FTS3 table reads the table's own store of its rows; any other table (FTS4, which
  // may keep its values elsewhere or compressed) is read through the table. Both give the same rows in
  // the same order, row ids and columns alike.
  const std::vector<std::string> texts = {"eins Schraube", "zwei", "drei SCHRAUBE", "", "vier schraube\xC3"};
  std::vector<std::vector<std::string>> results;
  for (const char* module : {"fts3", "fts4", "FTS3 "}) {
    CTempDir dir;
    const std::string path = dir / "Tessid01.db3";
    {
      medium::CMediumDb medium(path);
      medium.Exec("DROP TABLE ADR_CONTENT_SEARCH");
      medium.Exec(std::string("CREATE VIRTUAL TABLE ADR_CONTENT_SEARCH USING ") + module +
                  "(content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, doctitle)");
      // Row ids with gaps, inserted out of order.
      for (size_t i = texts.size(); i-- > 0;)
        medium.Exec(
            "INSERT INTO ADR_CONTENT_SEARCH(docid, content, adr_infotype, adr_hardware, adr_variante, "
            "adr_anchor, filename, doctitle) VALUES (" +
            std::to_string(10 * (i + 1)) + ", '" + texts[i] + "', 'POS', '11" + std::to_string(i) + "', 'K101', 'A" +
            std::to_string(i) + "', 'POS.XML', 'Titel " + std::to_string(i) + "')");
      medium.Close();
    }
    CSqlDb db;
    db.Open(path, SQLITE_OPEN_READONLY);
    bool readStore = false;
    sqlite3_trace_v2(
        db.GetHandle(), SQLITE_TRACE_STMT,
        [](unsigned, void* flag, void* statement, void*) {
          const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
          if (sql && std::strstr(sql, "from ADR_CONTENT_SEARCH_content where")) *static_cast<bool*>(flag) = true;
          return 0;
        },
        &readStore);
    std::vector<std::string> rows;
    CContentSearchQuery query(db);
    for (const std::string term : {"schraube", "", "ZWEI", "fehlt"}) {
      query.Run(term, "", "", [&](const SContentSearchRow& r) {
        rows.push_back(term + ": " + std::to_string(r.rowId) + " " + r.content + "|" + r.infoType + "|" + r.mainGroup +
                       "|" + r.variant + "|" + r.anchor + "|" + r.fileName + "|" + r.docTitle);
        return true;
      });
    }
    sqlite3_trace_v2(db.GetHandle(), 0, nullptr, nullptr);
    EXPECT_EQ(readStore, std::string(module) != "fts4") << module;
    results.push_back(rows);
  }
  ASSERT_EQ(results[0].size(), 9u);
  EXPECT_EQ(results[0][0], "schraube: 10 eins Schraube|POS|110|K101|A0|POS.XML|Titel 0");
  EXPECT_EQ(results[0][2], "schraube: 50 vier schraube\xC3|POS|114|K101|A4|POS.XML|Titel 4");
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
}

TEST_F(ContentIndexTest, IndexIsReusedAndBuiltAnewForAChangedMedium)
{
  std::string first;
  {
    const auto index = ReadyIndex();
    first = index->GetReadyPath();
    EXPECT_EQ(index->GetLastRowId(), static_cast<long long>(std::size(kRows)));
  }
  EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(m_cache));
  EXPECT_EQ(std::filesystem::path(first).filename(), CContentIndex::IndexFileName(m_dbPath));
  struct stat before {};
  ASSERT_EQ(::stat(first.c_str(), &before), 0);
  {
    CLogCapture log;
    CContentIndex notStarted(m_dbPath, m_cache);
    EXPECT_EQ(notStarted.GetLastRowId(), 0);
    const auto again = ReadyIndex();
    EXPECT_EQ(again->GetReadyPath(), first);
    EXPECT_EQ(again->GetLastRowId(), static_cast<long long>(std::size(kRows)));
    EXPECT_TRUE(log.Lines().empty());
  }
  struct stat after {};
  ASSERT_EQ(::stat(first.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "reused, not built again";

  // A medium with other rows: another identity, another file, and its rows.
  m_db.Close();
  std::filesystem::remove(m_dbPath);
  WriteQueryMedium(m_dbPath, 4);
  m_db.Open(m_dbPath, SQLITE_OPEN_READONLY);
  const auto changed = ReadyIndex();
  EXPECT_NE(changed->GetReadyPath(), first);
  EXPECT_EQ(changed->GetLastRowId(), 4);
  CContentSearchQuery q(m_db, changed.get());
  EXPECT_EQ(Found(q, {"kühler", "", "", {}}), (std::vector<long long>{1, 2, 3, 4}));
}

// A search through the index attaches its file once for the searches after it, on any query of the
// connection, and prepares no statement anew; the file of another index takes its place, and it goes when it is let go of or its index
// is no longer ready.
TEST_F(ContentIndexTest, TheIndexFileStaysAttachedUntilItIsReplacedOrLetGo)
{
  std::vector<std::string> attaches;
  sqlite3_trace_v2(
      m_db.GetHandle(), SQLITE_TRACE_STMT,
      [](unsigned, void* context, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strncmp(sql, "attach", 6) == 0) static_cast<std::vector<std::string>*>(context)->push_back(sql);
        return 0;
      },
      &attaches);
  const auto attached = [this] {
    const char* file = sqlite3_db_filename(m_db.GetHandle(), "tessid_index");
    return file ? std::string(file) : std::string();
  };
  const auto index = ReadyIndex();
  const std::string file = std::filesystem::canonical(index->GetReadyPath()).string();
  CContentSearchQuery q(m_db, index.get());
  for (const auto& c : Cases()) EXPECT_EQ(Found(q, c), c.rows) << c.term;
  CContentSearchQuery again(m_db, index.get());
  EXPECT_EQ(Found(again, Cases()[0]), Cases()[0].rows);
  EXPECT_EQ(attaches.size(), 1u);
  EXPECT_EQ(attached(), file);
  // Nor is any statement the connection keeps prepared again for the next search.
  for (sqlite3_stmt* st = sqlite3_next_stmt(m_db.GetHandle(), nullptr); st;
       st = sqlite3_next_stmt(m_db.GetHandle(), st))
    EXPECT_EQ(sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0), 0) << sqlite3_sql(st);
  // A scan of the table leaves it alone.
  CContentSearchQuery scan(m_db);
  EXPECT_EQ(Found(scan, Cases()[0]), Cases()[0].rows);
  EXPECT_EQ(attached(), file);

  CContentSearchQuery::ReleaseIndex(m_db);
  EXPECT_EQ(attached(), "");
  CContentSearchQuery::ReleaseIndex(m_db);
  EXPECT_EQ(Found(q, Cases()[0]), Cases()[0].rows);
  EXPECT_EQ(attaches.size(), 2u);
  EXPECT_EQ(attached(), file);

  // Another index file: it takes the place of the one attached.
  auto other = std::make_unique<CContentIndex>(m_dbPath, m_dir / "other");
  other->Start();
  other->Wait();
  ASSERT_EQ(other->GetState(), CContentIndex::EState::Ready);
  CContentSearchQuery moved(m_db, other.get());
  for (const auto& c : Cases()) EXPECT_EQ(Found(moved, c), c.rows) << c.term;
  EXPECT_EQ(attaches.size(), 3u);
  EXPECT_EQ(attached(), std::filesystem::canonical(other->GetReadyPath()).string());

  // An index that is not ready lets the file go; the table is scanned.
  CContentIndex building(m_dbPath, m_dir / "unbuilt");
  CContentSearchQuery unready(m_db, &building);
  EXPECT_EQ(Found(unready, Cases()[0]), Cases()[0].rows);
  EXPECT_EQ(attached(), "");
  EXPECT_EQ(attaches.size(), 3u);
  sqlite3_trace_v2(m_db.GetHandle(), 0, nullptr, nullptr);
}

TEST_F(ContentIndexTest, DamagedIndexFileIsLoggedOnceAndTheTableScanned)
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
  EXPECT_FALSE(std::filesystem::exists(name)) << "built anew at the next start";
}

TEST_F(ContentIndexTest, UnreadableMediumOrCacheFolderIsLoggedAndLeavesTheScan)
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

TEST_F(ContentIndexTest, OnlyAFailureOfTheIndexFileItselfRemovesIt)
{
  auto exec = [](const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  struct SCase {
    const char* what;
    std::string mediumSql, indexSql;  // run on the medium or the index file once the index is ready
    bool removeIndex, damaged;
    std::vector<long long> rows;  // handed over for "kühler" (rows 1 to 4)
  };
  const std::vector<SCase> cases = {
      // The content table fails: the search fails after the rows before it; the index stays.
      {"no content table", "drop table ADR_CONTENT_SEARCH", "", false, false, {}},
      {"a content row fails",
       "create table SEARCH_ROWS as select docid as id, content, adr_infotype, adr_hardware, adr_variante, "
       "adr_anchor, filename, doctitle from ADR_CONTENT_SEARCH; drop table ADR_CONTENT_SEARCH; create view "
       "ADR_CONTENT_SEARCH as select case when id = 1 then abs(-9223372036854775807 - 1 + 0 * length(content)) "
       "else content end as content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, id as rowid, "
       "doctitle from SEARCH_ROWS",
       "",
       false,
       false,
       {}},
      // The index file cannot be opened, has lost its table, or its pages are corrupt: it goes, the table is
      // scanned.
      {"index file gone", "", "", true, true, {1, 2, 3, 4}},
      {"index table gone", "", "drop table content_trigram", false, true, {1, 2, 3, 4}},
      {"index corrupt",
       "",
       "update content_trigram_data set block = x'ffffffffff' where id = 10",
       false,
       true,
       {1, 2, 3, 4}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const SCase& c = cases[i];
    const std::string folder = m_dir / ("case" + std::to_string(i));
    std::filesystem::create_directories(folder);
    const std::string medium = folder + "/Tessid01.db3";
    WriteQueryMedium(medium);
    auto index = std::make_unique<CContentIndex>(medium, folder + "/cache");
    index->Start();
    index->Wait();
    const std::string file = index->GetReadyPath();
    ASSERT_FALSE(file.empty()) << c.what;
    if (!c.mediumSql.empty()) exec(medium, c.mediumSql);
    if (!c.indexSql.empty()) exec(file, c.indexSql);
    if (c.removeIndex) std::filesystem::remove(file);

    CSqlDb db;
    db.Open(medium, SQLITE_OPEN_READONLY);
    CLogCapture log;
    CContentSearchQuery query(db, index.get());
    std::vector<long long> rows;
    bool failed = false;
    try {
      query.Run("kühler", "", "", [&](const SContentSearchRow& row) {
        rows.push_back(row.rowId);
        return true;
      });
    } catch (const CppSQLite3Exception&) {
      failed = true;
    }
    EXPECT_EQ(failed, !c.damaged) << c.what;
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(index->GetState(), c.damaged ? CContentIndex::EState::Failed : CContentIndex::EState::Ready) << c.what;
    EXPECT_EQ(std::filesystem::exists(file), !c.damaged) << c.what;
    const auto lines = log.Lines();
    if (c.damaged) {
      ASSERT_EQ(lines.size(), 1u) << c.what;
      EXPECT_NE(lines[0].find("[error] The content index " + file + " cannot be read"), std::string::npos) << lines[0];
    } else {
      // The search's caller tells the failure.
      EXPECT_TRUE(lines.empty()) << c.what << ": " << (lines.empty() ? "" : lines[0]);
    }
  }
}
