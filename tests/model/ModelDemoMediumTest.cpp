// The readers on the demo medium's German database give the lists a user expects for model K101.
#include "DemoBrand.h"
#include "model/DemoDatabaseFixture.h"
#include "model/DocFileList.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/ModelInfo.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"
#include "model/PosTextList.h"
#include "model/ValidityRecord.h"
#include "framework/TreeNode.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Checks the model list, the navigation tree, the document and position lists and the validity
// records against the demo database that the base fixture provides. Each test loads its readers
// from a vector of string parameters and compares keys and counts with fixed values. The
// navigation tree comes first where lists need node texts, because they get its address. Results
// are mostly sorted before comparing, so the load order does not matter there.
class ModelDemoMediumTest : public CDemoDatabaseTest {
protected:
  // Writes a node's key and, in parentheses, its children by recursion: 13 with the one child 1310
  // gives "13(1310)".
  static std::string Shape(const CNavTreeModel& tree, const CTreeNode* node)
  {
    // A tree without a root gives "", so the comparison fails instead of crashing.
    if (!node) return "";
    std::string text = tree.KeyOf(node);
    if (node->GetChildCount() == 0) return text;
    text += "(";
    for (int i = 0; i < node->GetChildCount(); ++i) text += (i ? "," : "") + Shape(tree, node->GetChild(i));
    return text + ")";
  }
};

}  // namespace

TEST_F(ModelDemoMediumTest, ModelsInTheOrderShown)
{
  CModelList list;
  std::vector<std::string> none;
  ASSERT_TRUE(list.LoadFrom(none));
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < list.GetCount(); ++i) rows.emplace_back(list.DisplayText(i), list.GetModelAt(i)->GetTypSchl());
  // The pairs sort by display text first, as a sorted list box would show them; the type key
  // decides only between equal texts.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> keys;
  for (auto& r : rows) keys.push_back(r.second);
  EXPECT_EQ(keys, (std::vector<std::string>{"MODELLE", "K101", "K102", "K201", "K401", "K301"}));
  // This index is into the unsorted list: loading itself already puts the all-models entry first.
  EXPECT_EQ(list.GetModelAt(0)->GetModellBez(), "Alle Modelle");
}

TEST_F(ModelDemoMediumTest, NavigationTree)
{
  CNavTreeModel tree;
  // The last of the nine values is the depth limit, and LoadFrom may overwrite it with a note, so
  // the vector can't be const.
  std::vector<std::string> p{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
  ASSERT_TRUE(tree.LoadFrom(p));
  EXPECT_EQ(Shape(tree, tree.GetRoot()), "KG(11(1110,1120),13(1310),21,34(3410,3420),61(6110))");
  EXPECT_EQ(p[8], "NO_LEVEL_DEFINED");
  EXPECT_EQ(tree.GetNodeText("KG"), "Gesamtfahrzeug");
}

TEST_F(ModelDemoMediumTest, K101DocumentsAndPositions)
{
  // Declared before the lists that get its address, so it is destroyed after them.
  CNavTreeModel tree;
  std::vector<std::string> p{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
  ASSERT_TRUE(tree.LoadFrom(p));

  CDocFileList docs;
  docs.SetNodeTexts(&tree);
  std::vector<std::string> ad{kDemoBrand, "AD", "", "K101", "01"};
  ASSERT_TRUE(docs.LoadFrom(ad));
  std::vector<std::string> hardware;
  for (int i = 0; i < docs.GetCount(); ++i) hardware.push_back(docs.GetRecordAt(i)->GetField4());
  std::sort(hardware.begin(), hardware.end());
  EXPECT_EQ(hardware, (std::vector<std::string>{"11", "21", "34"}));

  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "POS", "13", "K101", "01"}), 2);
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "POS", "1310", "K101", "01"}), 1);
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "AD", "13", "K101", "01"}), 0);
  // Four values here instead of five; the answer is 0 as well.
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "AD", "K102", "01"}), 0);

  CPosTextList positions;
  positions.SetNodeTexts(&tree);
  std::vector<std::string> pos{kDemoBrand, "POS", "11", "K101", "01", ""};
  ASSERT_TRUE(positions.LoadFrom(pos));
  int texts = 0, headings = 0, withPlus = 0;
  for (int i = 0; i < positions.GetCount(); ++i) {
    const CDocReference* r = positions.GetReferenceAt(i);
    if (r->GetHeadingFlag()) {
      ++headings;
      EXPECT_EQ(r->GetDescription(), tree.GetNodeText(r->GetField4()));
    } else {
      ++texts;
      EXPECT_FALSE(r->GetFileName().empty());
      if (!r->GetAdditionalText().empty()) {
        ++withPlus;
        EXPECT_EQ(r->GetField4(), "1110");
        EXPECT_EQ(r->GetField6(), "0001");
      }
    }
  }
  // The totals also catch an empty list, which would pass the loop without a single check.
  EXPECT_EQ(texts, 5);     // 1110/0001-0003, 1120/0001, 111010/0001
  EXPECT_EQ(headings, 3);  // 1110, 1120, 111010
  EXPECT_EQ(withPlus, 1);
}

TEST_F(ModelDemoMediumTest, ServiceDataVariantsByProductionMonth)
{
  CDocFileList list;
  std::vector<std::string> p{kDemoBrand, "SERVICEDAT", "KG", "K101", "01", ""};
  ASSERT_TRUE(list.LoadByHardware(p));
  ASSERT_EQ(list.GetCount(), 3);
  std::vector<std::string> ranges;
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* r = dynamic_cast<const CValidityRecord*>(list.GetAt(i));
    // A record of another type casts to null; the assertion ends the test before it is
    // dereferenced.
    ASSERT_TRUE(r);
    ranges.push_back(r->GetField6() + ":" + r->GetStartMonth() + "-" + r->GetEndMonth());
  }
  // Field 6 leads each string, so the order becomes A, B, C however the rows were loaded.
  std::sort(ranges.begin(), ranges.end());
  EXPECT_EQ(ranges, (std::vector<std::string>{"A:200801-200912", "B:201107-999999", "C:999999-200712"}));
}
