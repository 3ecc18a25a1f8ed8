#include "ModelDbFixture.h"
#include "model/DocReference.h"
#include "model/PosTextList.h"

#include <algorithm>

namespace {

const std::string kBrand = "Qor-Pelvanor";

class PosTextListTest : public CModelDbTest {
protected:
  void SetUp() override
  {
    CModelDbTest::SetUp();
    m_texts.texts = {{"KG", "Gesamtfahrzeug"}, {"1110", "Kurbeltrieb"}};
    m_list.SetNodeTexts(&m_texts);
  }
  // A position document with its text.
  std::string Pos(const std::string& type, const std::string& hw, const std::string& anchor, const std::string& text,
                  const std::string& basis = "")
  {
    std::string id = Doc(type, hw, "K101", anchor, type + anchor + ".XML");
    Db().AddPosText(id, text, basis, "");
    return id;
  }
  bool Load(std::vector<std::string> p) { return m_list.LoadFrom(p); }
  const CDocReference* ByText(const std::string& text) const
  {
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (m_list.GetReferenceAt(i)->GetDescription() == text) return m_list.GetReferenceAt(i);
    return nullptr;
  }
  // Descriptions in the order the user sees them; headings as "[text]".
  std::vector<std::string> Shown() const
  {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < m_list.GetCount(); ++i) {
      const CDocReference* r = m_list.GetReferenceAt(i);
      rows.emplace_back(m_list.DisplayText(i),
                        r->GetHeadingFlag() ? "[" + r->GetDescription() + "]" : r->GetDescription());
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r.second);
    return out;
  }

  CNodeTexts m_texts;
  CPosTextList m_list;
};

}  // namespace

TEST_F(PosTextListTest, PositionsOfANodeWithHeadingsAndPlusTexts)
{
  std::string first = Pos("POS", "1110", "0001", "Kurbelwelle ausbauen", "1");
  Db().AddPosText(first, "Zusatz: Spezialwerkzeug", "", "1");
  Pos("POS", "1110", "0002", "Pleuel prüfen");
  Pos("POS", "1120", "0001", "Nockenwelle");  // shares the anchor, not the document
  Pos("POS", "1310", "0001", "Tank");
  std::string noFile = Db().AddAddress({"POS", "1110", "K101", "01", "0003"});
  Db().AddPosText(noFile, "ohne Datei", "", "");
  Open();

  ASSERT_TRUE(Load({Pad32(kBrand), Pad32("POS"), Pad32("11"), Pad32("K101"), Pad32("01"), ""}));
  // Sub group 1110 before 1120; within a hardware the list order (later rows first) stands.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pleuel pr\xFC"
                                               "fen",
                                               "[Kurbeltrieb]", "Kurbelwelle ausbauen", "[]", "Nockenwelle"}));
  const CDocReference* crank = ByText("Kurbelwelle ausbauen");
  ASSERT_TRUE(crank);
  EXPECT_EQ(crank->GetAdditionalText(), "Zusatz: Spezialwerkzeug");
  EXPECT_TRUE(crank->IsFlagOne());
  EXPECT_EQ(crank->GetFileName(), "POS0001.XML");
  EXPECT_EQ(crank->GetField5(), kBrand);
  EXPECT_EQ(crank->GetField6(), "0001");
  EXPECT_EQ(ByText("Nockenwelle")->GetAdditionalText(), "");
  EXPECT_FALSE(ByText("Zusatz: Spezialwerkzeug"));
  EXPECT_FALSE(ByText("ohne Datei"));
  EXPECT_EQ(ByText("[Kurbeltrieb]"), nullptr);
  for (int i = 0; i < m_list.GetCount(); ++i) {
    if (m_list.GetReferenceAt(i)->GetHeadingFlag()) {
      EXPECT_EQ(m_list.GetReferenceAt(i)->GetAdditionalText(), "");
    }
  }
}

TEST_F(PosTextListTest, PlusTextGoesToTheFirstPositionOfItsDocumentOnly)
{
  std::string doc = Pos("POS", "1110", "0001", "erste");
  Db().AddPosText(doc, "zweite", "", "");
  Db().AddPosText(doc, "Plus alt", "", "1");
  Db().AddPosText(doc, "Plus neu", "", "1");
  std::string orphan = Doc("POS", "1120", "K101", "0009", "X.XML");
  Db().AddPosText(orphan, "Plus ohne Position", "", "1");
  Open();
  ASSERT_TRUE(Load({kBrand, "POS", "K101", "01"}));
  ASSERT_EQ(m_list.GetCount(), 2);  // four texts: no headings
  // The later row stands first in the list and takes the plus text.
  EXPECT_EQ(m_list.GetReferenceAt(0)->GetDescription(), "zweite");
  EXPECT_EQ(m_list.GetReferenceAt(0)->GetAdditionalText(), "Plus neu");
  EXPECT_EQ(m_list.GetReferenceAt(1)->GetAdditionalText(), "");
}

TEST_F(PosTextListTest, HardwareRules)
{
  Pos("POS", "KG", "0001", "Fahrzeug");
  Pos("POS", "1110", "0001", "Motor");
  Pos("TD", "KG10", "0001", "KG-Daten");
  Pos("TD", "1110", "0001", "Motordaten");
  Pos("I-POS", "3420", "0001", "Inspektion Bremse");
  Pos("DYN-I-POS", "1120", "0001", "Dynamisch");
  Open();
  auto texts = [this] {
    std::vector<std::string> out;
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (!m_list.GetReferenceAt(i)->GetHeadingFlag()) out.push_back(m_list.GetReferenceAt(i)->GetDescription());
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_TRUE(Load({kBrand, "POS", "KG", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Fahrzeug", "Motor"}));
  EXPECT_EQ(Shown().front(), "[Gesamtfahrzeug]");
  ASSERT_TRUE(Load({kBrand, "TD", "KG", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"KG-Daten"}));
  // A non-empty anchor parameter asks for the very hardware.
  ASSERT_TRUE(Load({kBrand, "TD", "11", "K101", "01", "0001"}));
  EXPECT_EQ(texts(), std::vector<std::string>{});
  ASSERT_TRUE(Load({kBrand, "TD", "1110", "K101", "01", "x"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Motordaten"}));
  ASSERT_TRUE(Load({kBrand, "I-POS", "61", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Dynamisch", "Inspektion Bremse"}));
  ASSERT_TRUE(Load({kBrand, "DYN-I-POS", "61", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Dynamisch"}));
}

TEST_F(PosTextListTest, QuoteOtherAppsAndFailures)
{
  std::string id = Db().AddAddress({"POS", "1110", "K'1", "01", "0001"});
  Db().AddNavDat(id, "P.XML");
  Db().AddPosText(id, "mit Quote", "", "");
  Db().SetAppId(2);
  std::string other = Db().AddAddress({"POS", "1110", "K'1", "01", "0002"});
  Db().AddNavDat(other, "Q.XML");
  Db().AddPosText(other, "fremd", "", "");
  Db().SetAppId(1);
  Open();
  ASSERT_TRUE(Load({kBrand, "POS", "K'1", "01"}));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.GetReferenceAt(0)->GetDescription(), "mit Quote");
  EXPECT_FALSE(Load({kBrand, "POS", "1110", "K'1", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(Load({kBrand, "POS", "K'1", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(PosTextListTest, MissingTableFails)
{
  Pos("POS", "1110", "0001", "Motor");
  Db().Exec("DROP TABLE TEXT_POS");
  Open();
  EXPECT_FALSE(Load({kBrand, "POS", "K101", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
}
