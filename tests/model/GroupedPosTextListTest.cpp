// The chooser's position texts grouped under the node of the hardware tree their hardware falls under.
#include "DemoBrand.h"
#include "ModelDbFixture.h"
#include "model/DocReference.h"
#include "model/GroupedPosTextList.h"
#include "model/HardwareNodes.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

class GroupedPosTextListTest : public CModelDbTest {
protected:
  void SetUp() override
  {
    CModelDbTest::SetUp();
    // The contents tree shows two levels below the root; 111010 lies deeper, 1120 has only the tree's text.
    for (const auto& [id, parent, text] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"KG", "Qor", "Fahrzeug"},
                                                                        {"11", "KG", "Motor"},
                                                                        {"1110", "11", "Zylinderkopf"},
                                                                        {"111010", "1110", "Nockenwelle"},
                                                                        {"111020", "1110", "Ventile"},
                                                                        {"1120", "11", "Kurbelgehäuse"}}) {
      Db().AddTreeNode(id, parent, "", "1", id == "1120" ? text : "Baum " + id);
      if (id != "1120") Db().AddNodeText(id, "01", text);
    }
    m_shown.texts = {{"KG", "Fahrzeug"}, {"11", "Motor"}, {"1110", "Zylinderkopf"}};
    m_list.SetShownNodes(&m_shown);
  }
  void Pos(const std::string& hw, const std::string& anchor, const std::string& text)
  {
    Db().AddPosText(Doc("POS", hw, "K101", anchor, "POS" + hw + anchor + ".XML"), text, "", "");
  }
  // The rows in the order the user sees them (sort key, then item key, as the list box does);
  // headings as "[hardware text]".
  std::vector<std::string> Shown() const
  {
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < m_list.GetCount(); ++i)
      lines.emplace_back(m_list.DisplayText(i) + "\x01" + m_list.KeyAt(i), "");
    std::vector<int> order(m_list.GetCount());
    for (int i = 0; i < m_list.GetCount(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lines[a].first < lines[b].first; });
    std::vector<std::string> out;
    for (int i : order) {
      const CDocReference* r = m_list.GetReferenceAt(i);
      out.push_back(r->GetHeadingFlag() ? "[" + r->GetField4() + " " + r->GetDescription() + "]" : r->GetDescription());
    }
    return out;
  }

  CNodeTexts m_shown;
  CGroupedPosTextList m_list;
};

}  // namespace

TEST_F(GroupedPosTextListTest, RowsStandUnderTheDeepestNodeTheirHardwareBeginsWith)
{
  Pos("1110", "0001", "Kopf abnehmen");
  Pos("111010", "0001", "Nockenwelle ausbauen");
  Pos("111020", "0001", "Ventile einstellen");
  Pos("111099", "0001", "Dichtung wechseln");  // no node of its own: under 1110
  Pos("1120", "0001", "Gehäuse teilen");
  Pos("11", "0001", "Motor ausbauen");
  Pos("9910", "0001", "Unbekannt");  // no node at all: its own hardware heads it
  Open();
  std::vector<std::string> p{kDemoBrand, "POS", "11", "K101", "01", ""};
  ASSERT_TRUE(m_list.LoadFrom(p));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[11 Motor]", "Motor ausbauen", "[1110 Zylinderkopf]",
                                               "Dichtung wechseln", "Kopf abnehmen", "[111010 Nockenwelle]",
                                               "Nockenwelle ausbauen", "[111020 Ventile]", "Ventile einstellen",
                                               "[1120 Kurbelgeh\xE4use]", "Geh\xE4use teilen"}));

  // The whole vehicle: every position, the unknown hardware under a heading of its own.
  p = {kDemoBrand, "POS", "KG", "K101", "01", ""};
  ASSERT_TRUE(m_list.LoadFrom(p));
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(shown.back(), "Unbekannt");
  EXPECT_EQ(shown[shown.size() - 2], "[9910 ]");
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const std::string& s) { return s.starts_with("["); }), 6);

  // Without a node: the rows as loaded, no headings.
  p = {kDemoBrand, "POS", "K101", "01"};
  ASSERT_TRUE(m_list.LoadFrom(p));
  EXPECT_EQ(m_list.GetCount(), 7);
}

TEST(HardwareNodes, SortKeysKeepEveryNodeBelowItsParent)
{
  const std::vector<std::string> ids{"11", "1110", "111010", "111020", "1120", "13", "KG10", ""};
  std::vector<std::string> keys;
  for (const std::string& id : ids) keys.push_back(CHardwareNodes::SortKey(id));
  EXPECT_EQ(keys[0], "B11");
  EXPECT_EQ(keys[2], "B11B10B10");
  EXPECT_EQ(keys.back(), "B");
  for (size_t i = 0; i + 2 < keys.size(); ++i) EXPECT_LT(keys[i], keys[i + 1]) << ids[i] << " " << ids[i + 1];
}
