// The special-tools search of the hit list on a small catalogue: the documents that link a matching
// tool directly or through a set, merged per document, the order-number signs, the criteria, the model
// names, the limit and a failing database.
#include "controls/WxLogTarget.h"
#include "framework/Log.h"
#include "medium/MediumDb.h"
#include "search/SearchHit.h"
#include "search/SearchHitList.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

class SpecialToolsSearchTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { CWxLogTarget::Install(); }

  void SetUp() override { SetCurrentLanguage("01"); }
  void TearDown() override { CAppDatabase::Instance().Close(); }

  // Documents SW/11/K101, SW/11/K102, SW/KG/K102 and SW/21/K201 linking tools and a set; drop names a
  // table to leave out.
  void Make(const std::string& drop = std::string())
  {
    {
      medium::CMediumDb db(m_path);
      db.AddApp("Titel", "2024-05", "1.0");
      db.AddModel("01", "K101", "K1", "K 1000 R", "");
      db.AddModel("01", "K102", "K1", "K 1100 \xC3\x9C", "");
      db.AddModel("01", "K201", "K2", "", "");
      db.AddModel("02", "K101", "K1", "K 1000 R (en)", "");
      std::string setId;
      auto tool = [&](const std::string& anchor, const std::string& number, const std::string& description,
                      const std::string& order, const std::string& plate) {
        const medium::SAddress address{anchor.rfind("WS", 0) == 0 ? "WSATZ" : "SPEZW", "11", "ALLE", "01", anchor};
        const std::string id = db.AddAddress(address);
        if (address.type == "WSATZ") setId = id;
        db.AddTool(id, number, description, order, plate, "");
        return address;
      };
      const auto t1 = tool("T1", "83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3");
      const auto t2 = tool("T2", "83 30 0 413 124", "Halter", "!", "");
      const auto t3 = tool("T3", "83 30 0 413 125", "Abzieher gro\xC3\x9F", ">", "");
      const auto t4 = tool("T4", "83 30 0 413 126", "Presse", "12!3", "Tafel 4");
      const auto t5 = tool("T5", "83 30 0 413 127", "ABZIEHER klein", "83300413127", "");
      const auto t6 = tool("T6", "83 30 0 413 128", "H\xC3\xBClse", "!>", "");
      const auto ws1 = tool("WS1", "83 30 0 490 1", "Satz Abzieher", "", "Tafel 1");
      // A tool in another language is never found.
      db.AddTool(db.AddAddress({"SPEZW", "11", "ALLE", "02", "T9"}), "83 30 0 413 199", "Abzieher (en)", "", "", "");
      // A Greek one, in capitals with the final sigma.
      const medium::SAddress greek{"SPEZW", "21", "ALLE", "18", "T7"};
      db.AddTool(db.AddAddress(greek), "83 30 0 413 130", "ΕΞΟΛΚΈΑΣ ΤΡΟΧΌΣ", "", "", "");
      auto document = [&](const std::string& hardware, const std::string& variant,
                          const std::vector<medium::SAddress>& tools) {
        const std::string id = db.AddAddress({"SW", hardware, variant, "01", ""});
        for (const auto& t : tools) db.AddLink(id, t);
      };
      document("11", "K101", {t1, t2, t3, t4, ws1, t6});
      document("11", "K102", {t1});
      document("KG", "K102", {t5});
      document("21", "K201", {t4, greek});
      // The set's members: T1 is linked by the document both directly and through the set.
      db.AddLink(setId, t5);
      db.AddLink(setId, t1);
      if (!drop.empty()) db.Exec("DROP TABLE " + drop);
      db.Close();
    }
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(m_path, error)) << error;
  }

  int Search(const std::string& term, const std::string& group = "", const std::string& variant = "", int limit = 1000,
             int count = 0, bool* leftOver = nullptr)
  {
    return m_hits.SearchSpecialTools(term, group, variant, 1, 1, limit, count, leftOver);
  }

  // "type group variant count label" of each hit.
  VS Hits() const
  {
    VS hits;
    for (int i = 0; i < m_hits.GetCount(); ++i) {
      const CSearchHit* hit = m_hits.GetHitAt(i);
      hits.push_back(hit->GetField2() + " " + hit->GetField4() + " " + hit->GetField3() + " " + hit->GetHitCount() +
                     " " + hit->GetLabel());
    }
    return hits;
  }

  CTempDir m_dir;
  std::string m_path = m_dir / "Tessid01.db3";
  CSearchHitList m_hits;
};

}  // namespace

TEST_F(SpecialToolsSearchTest, LinkingDocumentsOfDirectAndSetToolsMergePerDocument)
{
  Make();
  EXPECT_EQ(Search("*abzieher*"), 3);
  // Sets are no documents: no hit of type WSATZ. The series is each document's own.
  EXPECT_EQ(Hits(),
            (VS{"SW 11 K101 4 K101 - K 1000 R", "SW 11 K102 1 K102 - K 1100 \xDC", "SW KG K102 1 K102 - K 1100 \xDC"}));
  const CSearchHit* first = m_hits.GetHitAt(0);
  // In the order of tool number and description; T1 once although it is linked twice.
  EXPECT_EQ(first->GetMatchedContents(),
            (VS{"83 30 0 413 123 - Abzieher - 83300413123 - Tafel 3", "83 30 0 413 125 - Abzieher gro\xDF",
                "83 30 0 413 127 - ABZIEHER klein - 83300413127", "83 30 0 490 1 - Satz Abzieher - Tafel 1"}));
  EXPECT_EQ(first->GetMatchedFields(), (VS{"Abzieher", "Abzieher gro\xDF", "ABZIEHER klein", "Satz Abzieher"}));
  EXPECT_EQ(first->GetText(), "83 30 0 413 123 - Abzieher - 83300413123 - Tafel 3");
  EXPECT_EQ(first->GetField5(), "Qor-Pelvanor");
  EXPECT_EQ(first->GetField1(), "01");
  EXPECT_EQ(first->GetField6(), "");
  EXPECT_EQ(first->GetFileName(), "");
  EXPECT_EQ(first->GetRowId(), "");
  EXPECT_EQ(first->GetAllSeriesFlag(), 1);
  EXPECT_EQ(first->GetGroupColumnFlag(), 1);
}

TEST_F(SpecialToolsSearchTest, OrderNumberSignsNeverMatchAndAreNeverShown)
{
  Make();
  struct SCase {
    std::string term;
    VS hits;
    std::string text, field;
  };
  const std::vector<SCase> cases = {
      // "!" alone is a sign; inside a number it matches, but the number is not shown.
      {"!", {"SW 11 K101 1 K101 - K 1000 R", "SW 21 K201 1 K201 - "}, "83 30 0 413 126 - Presse - Tafel 4", "12!3"},
      {">", {}, "", ""},
      {"!>", {}, "", ""},
      {"83300413123",
       {"SW 11 K101 1 K101 - K 1000 R", "SW 11 K102 1 K102 - K 1100 \xDC"},
       "83 30 0 413 123 - Abzieher - 83300413123 - Tafel 3",
       "83300413123"},
      {"tafel 4",
       {"SW 11 K101 1 K101 - K 1000 R", "SW 21 K201 1 K201 - "},
       "83 30 0 413 126 - Presse - Tafel 4",
       "Tafel 4"},
      {"0 413 124", {"SW 11 K101 1 K101 - K 1000 R"}, "83 30 0 413 124 - Halter", "83 30 0 413 124"},
      // The description without regard to case, for every letter as in the content search.
      {"GRO\xDF", {"SW 11 K101 1 K101 - K 1000 R"}, "83 30 0 413 125 - Abzieher gro\xDF", "Abzieher gro\xDF"},
      {"h\xFClse", {"SW 11 K101 1 K101 - K 1000 R"}, "83 30 0 413 128 - H\xFClse", "H\xFClse"},
      {"H\xDCLSE", {"SW 11 K101 1 K101 - K 1000 R"}, "83 30 0 413 128 - H\xFClse", "H\xFClse"},
      {"%", {}, "", ""},
  };
  for (const SCase& c : cases) {
    m_hits.Clear();
    EXPECT_EQ(Search(c.term), static_cast<int>(c.hits.size())) << c.term;
    EXPECT_EQ(Hits(), c.hits) << c.term;
    if (c.hits.empty()) continue;
    EXPECT_EQ(m_hits.GetHitAt(0)->GetText(), c.text) << c.term;
    EXPECT_EQ(m_hits.GetHitAt(0)->GetMatchedFields(), VS{c.field}) << c.term;
  }
}

TEST_F(SpecialToolsSearchTest, TheDescriptionIsFoundAndNamedInEveryFormOfItsLetters)
{
  Make();
  SetCurrentLanguage("18");
  // The term in the Greek code page: small letters with the final sigma, and capitals.
  for (const char* term : {"τροχός", "ΤΡΟΧΌΣ", "εξολκέας τροχός"}) {
    m_hits.Clear();
    EXPECT_EQ(Search(Utf8ToLanguageText(term, "18")), 1) << term;
    EXPECT_EQ(Hits(), VS{"SW 21 K201 1 K201 - "}) << term;
    if (m_hits.GetCount() == 0) continue;
    EXPECT_EQ(m_hits.GetHitAt(0)->GetMatchedFields(), VS{Utf8ToLanguageText("ΕΞΟΛΚΈΑΣ ΤΡΟΧΌΣ", "18")}) << term;
  }
  SetCurrentLanguage("01");
}

TEST_F(SpecialToolsSearchTest, CriteriaNarrowTheLinkingDocuments)
{
  Make();
  struct SCase {
    std::string group, variant;
    VS hits;
  };
  const std::vector<SCase> cases = {
      // A group id of four characters stands for its main group of two.
      {"1110" + std::string(28, ' '), "", {"SW 11 K101 4 K101 - K 1000 R", "SW 11 K102 1 K102 - K 1100 \xDC"}},
      {"", "K102" + std::string(28, ' '), {"SW 11 K102 1 K102 - K 1100 \xDC", "SW KG K102 1 K102 - K 1100 \xDC"}},
      {"KG", "K102", {"SW KG K102 1 K102 - K 1100 \xDC"}},
      {"21", "K102", {}},
  };
  for (const SCase& c : cases) {
    m_hits.Clear();
    Search("abzieher", c.group, c.variant);
    EXPECT_EQ(Hits(), c.hits) << c.group << "/" << c.variant;
  }
}

TEST_F(SpecialToolsSearchTest, TheLimitCountsOnlyNewHits)
{
  Make();
  bool leftOver = false;
  // Eight hits before: two more are taken, the merges into them do not count.
  EXPECT_EQ(Search("abzieher", "", "", 10, 8, &leftOver), 10);
  EXPECT_EQ(Hits(), (VS{"SW 11 K101 4 K101 - K 1000 R", "SW 11 K102 1 K102 - K 1100 \xDC"}));
  EXPECT_TRUE(leftOver);
  // The limit closes the counts too: the rows of a hit read after it are not merged into it.
  m_hits.Clear();
  EXPECT_EQ(Search("abzieher", "", "", 9, 8, &leftOver), 9);
  EXPECT_EQ(Hits(), (VS{"SW 11 K101 1 K101 - K 1000 R"}));
  EXPECT_EQ(m_hits.GetHitAt(0)->GetMatchedContents(), VS{"83 30 0 413 123 - Abzieher - 83300413123 - Tafel 3"});
  EXPECT_EQ(m_hits.GetHitAt(0)->GetMatchedFields(), VS{"Abzieher"});
  EXPECT_TRUE(leftOver);
  m_hits.Clear();
  EXPECT_EQ(Search("abzieher", "", "", 11, 8, &leftOver), 11);
  EXPECT_FALSE(leftOver);
  m_hits.Clear();
  EXPECT_EQ(Search("abzieher", "", "", 8, 8, &leftOver), 8);
  EXPECT_EQ(m_hits.GetCount(), 0);
  EXPECT_TRUE(leftOver);
}

TEST_F(SpecialToolsSearchTest, ModelNamesOfTheCurrentLanguage)
{
  Make();
  std::string name = "alt";
  EXPECT_TRUE(CSearchHitList::GetModelName("K102", name));
  EXPECT_EQ(name, "K 1100 \xDC");
  EXPECT_TRUE(CSearchHitList::GetModelName("K999", name));
  EXPECT_EQ(name, "");
  SetCurrentLanguage("02");
  EXPECT_EQ(CSearchHitList::GetModelNameOf("K101"), "K 1000 R (en)");
  SetCurrentLanguage("01");
  CAppDatabase::Instance().Close();
  name = "alt";
  EXPECT_FALSE(CSearchHitList::GetModelName("K101", name));
  EXPECT_EQ(name, "");
  // Without a database nothing is searched.
  EXPECT_EQ(Search("abzieher", "", "", 1000, 3), 3);
  EXPECT_EQ(m_hits.GetCount(), 0);
}

TEST_F(SpecialToolsSearchTest, AFailingQueryIsLoggedOnceAndKeepsTheHits)
{
  Make("ADR_LINK");
  auto earlier = std::make_unique<CSearchHit>("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "POS.XML",
                                              "Abzieher", "", "", "", "1", 1, 1);
  ASSERT_TRUE(m_hits.InsertAt(0, earlier.get(), true));
  earlier.release();
  CLogCapture capture;
  int count = 1;
  EXPECT_FALSE(m_hits.RunSpecialToolsQuery("abzieher", "", "", 1, 1, 1000, count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Search("abzieher", "", "", 1000, 1), 1);
  EXPECT_EQ(m_hits.GetCount(), 1);
  const VS lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);  // one per run
  EXPECT_NE(lines[0].find("searching the special tools for \"abzieher\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no such table: ADR_LINK"), std::string::npos) << lines[0];
}
