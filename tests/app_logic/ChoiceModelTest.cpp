// The chooser's lists on the demo medium and the look-up of a document's position text.
#include <gtest/gtest.h>

#include <memory>

#include "LogicFixture.h"
#include "app/main/DocChoiceModel.h"
#include "controls/LineText.h"
#include "model/DocFileRecord.h"
#include "model/DocReference.h"
#include "model/InfoTypeAd.h"
#include "model/InfoTypePos.h"
#include "model/InfoTypeSw.h"
#include "model/NavTreeModel.h"
#include "support/ViewerServicesRecorder.h"

TEST(ChoiceModel, ListsForK101AtTheRoot)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  CNavTreeModel tree;
  std::vector<std::string> p{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
  ASSERT_TRUE(tree.LoadFrom(p));
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  EXPECT_TRUE(model.LoadPositionDocs(CInfoTypePos(), "KG", "K101", &tree));
  EXPECT_GT(model.GetPosTextCount(), 1);
  EXPECT_TRUE(model.LoadTypeDocs(CInfoTypeAd(), "KG", "K101", &tree));
  int documents = 0;
  for (int i = 0; i < model.GetDocFileCount(); ++i) documents += model.GetDocFileAt(i)->GetHeadingFlag() == 0;
  EXPECT_EQ(documents, 3);
  EXPECT_EQ(model.GetDocFileAt(model.GetDocFileCount()), nullptr);
  // Special tools below a sub group come from its main group.
  EXPECT_TRUE(model.LoadTypeDocs(CInfoTypeSw(), "1110", "K101", &tree));
  EXPECT_GE(model.GetDocFileCount(), 1);
  EXPECT_EQ(CDocChoiceModel::GroupOf(CInfoTypePos(0, 1)), CDocChoiceModel::EGroup::Position);
  EXPECT_EQ(CDocChoiceModel::GroupOf(CInfoTypeSw()), CDocChoiceModel::EGroup::Document);
}

TEST(ChoiceModel, PositionDocumentOfADocumentRow)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  CDocFileRecord row("Qor-Pelvanor", "POS", "3410", "K101", "01", "0001", 0);
  std::unique_ptr<CDocReference> found(model.FindPositionDocument(&row));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetField2(), "POS");
  EXPECT_TRUE(found->IsFlagOne());
  EXPECT_FALSE(found->GetFileName().empty());
  // Values are bound: a quote in the anchor finds nothing and breaks nothing.
  CDocFileRecord quoted("Qor-Pelvanor", "POS", "3410", "K101", "01", "0001' or '1'='1", 0);
  EXPECT_EQ(model.FindPositionDocument(&quoted), nullptr);
  EXPECT_EQ(model.FindPositionDocument(nullptr), nullptr);
  CAppDatabase::Instance().Close();
  EXPECT_EQ(model.FindPositionDocument(&row), nullptr);
}

namespace {

// The rows in the order the chooser's list box shows them: a heading as "# <hardware> <text>", a
// position text as "  <description>".
std::vector<std::string> ShownRows(const CKeyedList& list)
{
  std::vector<std::string> rows;
  for (const std::string& line : BuildLineTexts(&list, true)) {
    const auto* row = dynamic_cast<const CDocReference*>(list.Find(LineKey(line)));
    if (!row) continue;
    rows.push_back(row->GetHeadingFlag() ? "# " + row->GetField4() + " " + row->GetDescription()
                                         : "  " + row->GetDescription());
  }
  return rows;
}

}  // namespace

// A position of a node deeper than the contents tree shows (111010, below 1110) has a group of its
// own with its node's text, below its parent's group; no heading stands without a text.
TEST(ChoiceModel, PositionsGroupedUnderTheNodeOfTheirHardware)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  CNavTreeModel tree;
  std::vector<std::string> p{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
  ASSERT_TRUE(tree.LoadFrom(p));
  ASSERT_EQ(tree.GetNodeText("111010"), "") << "the tree is expected to leave the deep node out";
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);

  struct SCase {
    const char* node;
    std::vector<std::string> rows;
  };
  // Texts in the language's code page (Latin-1 for German).
  const std::vector<std::string> engine{"# 1110 Zylinderkopf",
                                        "  Ventilspiel pr\xFC"
                                        "fen",
                                        "  Zylinderkopf ausbauen",
                                        "  Zylinderkopf einbauen",
                                        "# 111010 Nockenwelle",
                                        "  Nockenwelle ausbauen"};
  std::vector<std::string> vehicle = engine;
  vehicle.insert(vehicle.end(), {"# 1120 Kurbelgeh\xE4"
                                 "use",
                                 "  Kupplungsdeckel abbauen", "# 1310 Kraftstoffpumpe", "  Kraftstoffpumpe ersetzen",
                                 "# 3410 Bremse vorn",
                                 "  Bremsbel\xE4"
                                 "ge vorn ersetzen",
                                 "# 6110 Batterie", "  Batterie aus- und einbauen"});
  const SCase cases[] = {{"1110", engine}, {"KG", vehicle}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.node);
    ASSERT_TRUE(model.LoadPositionDocs(CInfoTypePos(), c.node, "K101", &tree));
    EXPECT_EQ(ShownRows(model.GetPositionList()), c.rows);
  }
}
