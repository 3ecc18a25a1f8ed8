// The model usage controller without a window: what it hands the model list for a tool row, and what
// it loads on the demo medium.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogicFixture.h"
#include "app/tools/ModelUsageController.h"
#include "model/ModelInfo.h"
#include "model/SpecialToolItem.h"

namespace {

CSpecialToolItem ToolRow(const std::string& anchor, const std::string& kind)
{
  CSpecialToolItem row("83 30 0 413 124", "Halter", "", "", "", "Qor-Pelvanor", "SPEZW", "11", "ALLE", "01", anchor,
                       "");
  row.SetKindText(kind);
  return row;
}

}  // namespace

TEST(ModelUsageController, HandsBrandKindHardwareLanguageAndAnchorPadded)
{
  const std::vector<std::string> parameters = CModelUsageController::ToolParameters(ToolRow("T002", "WSATZ-SPEZW"));
  // As many as the model list's tool query takes, each padded to its width.
  const std::vector<std::pair<std::string, size_t>> expected = {
      {"Qor-Pelvanor", 32}, {"WSATZ-SPEZW", 32}, {"11", 32}, {"01", 32}, {"T002", 64}};
  ASSERT_EQ(parameters.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(parameters[i].size(), expected[i].second) << i;
    EXPECT_EQ(parameters[i].substr(0, expected[i].first.size()), expected[i].first) << i;
    EXPECT_EQ(parameters[i].find_first_not_of(' ', expected[i].first.size()), std::string::npos) << i;
  }
  // A text longer than its width stays whole.
  const std::string anchor(70, 'A');
  EXPECT_EQ(CModelUsageController::ToolParameters(ToolRow(anchor, "SPEZW"))[4], anchor);
}

TEST(ModelUsageController, LoadsTheModelsOfATool)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  CModelUsageController controller(nullptr);
  // Without a dialog there is nothing to fill.
  controller.FillLists();
  EXPECT_EQ(controller.GetHeaderRows().GetCount(), 0);
  ASSERT_TRUE(controller.LoadToolModels(ToolRow("T002", "WSATZ-SPEZW")));
  std::vector<std::string> keys;
  for (int i = 0; i < controller.GetModels().GetCount(); ++i)
    keys.push_back(controller.GetModels().GetModelAt(i)->GetTypSchl());
  EXPECT_EQ(keys, (std::vector<std::string>{"K101", "K102"}));
  // A tool nobody links to, and no database: nothing, and the models before are gone.
  EXPECT_FALSE(controller.LoadToolModels(ToolRow("T404", "SPEZW")));
  EXPECT_EQ(controller.GetModels().GetCount(), 0);
  ASSERT_TRUE(controller.LoadToolModels(ToolRow("T002", "SPEZW")));
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(controller.LoadToolModels(ToolRow("T002", "SPEZW")));
  EXPECT_EQ(controller.GetModels().GetCount(), 0);
}
