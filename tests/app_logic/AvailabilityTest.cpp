// Which document types each demo model offers at the root of the navigation tree, as the main
// window's buttons show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "LogicFixture.h"
#include "app/main/MainController.h"
#include "model/InfoType.h"
#include "storage/FileSystem.h"

namespace {

// Availability of a type for a model at the node "KG".
int Available(const std::string& type, const std::string& model, const std::string& node = "KG")
{
  std::unique_ptr<CInfoType> info(CInfoType::CreateFromName(type));
  return info ? CMainController::GetTypeAvailability(*info, node, model) : -1;
}

}  // namespace

TEST(Availability, EachDemoModelAtTheRoot)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  const std::vector<std::string> types{"R-W-HINWEISE", "I-POS", "POS", "WRKST-POS", "REPSCH",
                                       "TD",           "AD",    "SW",  "SERVICEDAT"};
  // 1 available, 0 not, in the order of the types above.
  const std::map<std::string, std::vector<int>> table = {
      {"K101", {1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"K102", {0, 0, 1, 1, 1, 1, 0, 1, 1}},
      {"K201", {0, 1, 1, 0, 1, 1, 1, 0, 0}}, {"K301", {1, 0, 1, 0, 0, 1, 0, 0, 0}},
      {"K401", {0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"MODELLE", {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [model, expected] : table)
    for (size_t i = 0; i < types.size(); ++i)
      EXPECT_EQ(Available(types[i], model), expected[i]) << model << " " << types[i];
}

TEST(Availability, NodesNarrowTheTypesAndToolsUseTheMainGroup)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  EXPECT_EQ(Available("POS", "K101", "1310"), 1);
  EXPECT_EQ(Available("AD", "K101", "13"), 0);
  // Special tools hang at main group 11: a sub group asks for its main group.
  EXPECT_EQ(Available("SW", "K101", "1110"), 1);
  EXPECT_EQ(Available("SW", "K101", "13"), 0);
  // Service data does not depend on the node.
  EXPECT_EQ(Available("SERVICEDAT", "K101", "3410"), 1);
}

TEST(Availability, WithoutDatabaseNothingIsAvailable)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  CAppDatabase::Instance().Close();
  EXPECT_EQ(Available("POS", "K101"), 0);
  EXPECT_EQ(Available("SW", "MODELLE"), 0);
}

TEST(Availability, PlanFilesOfAModel)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  EXPECT_EQ(CMainController::FindPlanFiles("K101").size(), 3u);
  EXPECT_EQ(CMainController::FindPlanFiles(" K102 ").size(), 1u);
  EXPECT_EQ(CMainController::FindPlanFiles("K201"), (std::vector<std::string>{"C.pdf", "a.pdf", "b.PDF"}));
  EXPECT_TRUE(CMainController::FindPlanFiles("K301").empty());
  EXPECT_TRUE(CMainController::FindPlanFiles("").empty());
  // A type key from the database never leaves the plan folder.
  EXPECT_TRUE(CMainController::PlanFolder("../W-PLAN/K101").empty());
  EXPECT_TRUE(CMainController::PlanFolder("..").empty());
}

// The plan button asks for one file only: the limit counts files that would be offered, not what
// the folder lists first.
TEST(Availability, PlanFileLimitCountsOnlyOfferedFiles)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  const std::string plans = CMainController::PlanFolder("K9PL");
  ASSERT_FALSE(plans.empty());
  std::filesystem::create_directories(plans + "A.pdf");
  std::ofstream(plans + "B.txt") << "no plan";
  std::ofstream(plans + "c.pdf") << "%PDF-1.4";
  std::ofstream(plans + "d.PDF") << "%PDF-1.4";
  ClearPathCache();
  EXPECT_EQ(CMainController::FindPlanFiles("K9PL", 1), (std::vector<std::string>{"c.pdf"}));
  EXPECT_EQ(CMainController::FindPlanFiles("K9PL"), (std::vector<std::string>{"c.pdf", "d.PDF"}));
  EXPECT_TRUE(CMainController::FindPlanFiles("K9PL", 0).empty());
  std::filesystem::remove_all(std::filesystem::path(plans).parent_path().parent_path());
  ClearPathCache();
}
