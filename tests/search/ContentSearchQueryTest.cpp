// The full-text query on small tables: case folding of every letter, literal wildcards and quotes,
// the model-series and main-group index terms, the row order, and a failure in the middle of the rows.
#include "medium/MediumDb.h"
#include "search/ContentSearchQuery.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"
#include "storage/UnicodeCase.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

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
    db.Exec("DROP TABLE ADR_CONTENT_SEARCH");
    db.Exec(
        "CREATE TABLE SEARCH_ROWS(content TEXT, adr_infotype TEXT, adr_hardware TEXT, adr_variante TEXT, "
        "adr_anchor TEXT, filename TEXT, doctitle TEXT)");
    db.Exec(
        "CREATE VIEW ADR_CONTENT_SEARCH AS SELECT CASE WHEN content = 'kaputt' THEN "
        "abs(-9223372036854775807 - 1 + 0 * length(content)) ELSE content END AS content, adr_infotype, "
        "adr_hardware, adr_variante, adr_anchor, filename, rowid AS rowid, doctitle FROM SEARCH_ROWS");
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
