#include "ModelDbFixture.h"
#include "framework/Log.h"
#include "medium/DesignedSql.h"
#include "model/ModelInfo.h"
#include "model/ModelList.h"
#include "model/PublicationInfo.h"
#include "storage/CppSQLite3Exception.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

class ModelListTest : public CModelDbTest {
protected:
  // (sort key, type key) of every item, sorted as a sorted list box shows them.
  std::vector<std::string> SortedKeys(const CModelList& list)
  {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < list.GetCount(); ++i) rows.emplace_back(list.DisplayText(i), list.GetModelAt(i)->GetTypSchl());
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> keys;
    for (auto& r : rows) keys.push_back(r.second);
    return keys;
  }
  std::vector<std::string> none;
};

}  // namespace

TEST_F(ModelListTest, AllModelsFirstUsModelsLastLeadTypeFallback)
{
  Db().AddModel("01", "K101", "K1", "K 1000 R", "K101.jpg");
  Db().AddLeadType("K101", "K101");
  Db().AddModel("01", "K301", "K3", "K 800 USA", "K301.tif");
  Db().AddLeadType("K301", "K301");
  Db().AddModel("01", "MODELLE", "ALLE", "Alle Modelle", "ALLE.jpg");
  Db().AddLeadType("MODELLE", "ALLE");
  Db().AddModel("01", "K501", "K5", "K 500 US", "");
  Db().AddModel("01", "K102", "K1", "K 1000 R 'Sport'", "K102.bmp");
  Db().AddModel("01", "K401", "K401", "K 650", "");
  Db().AddModel("02", "K201", "K2", "K 1200 GT", "");
  Db().SetAppId(2);
  Db().AddModel("01", "K999", "K9", "Fremd", "");
  Db().SetAppId(1);
  Open();

  CModelList list;
  ASSERT_TRUE(list.LoadFrom(none));
  ASSERT_EQ(list.GetCount(), 6);
  // The all-models row goes first; the others keep their row order.
  EXPECT_EQ(list.GetModelAt(0)->GetTypSchl(), "MODELLE");
  EXPECT_EQ(list.GetModelAt(1)->GetTypSchl(), "K101");
  EXPECT_EQ(list.DisplayText(0), "AAAlle Modelle");
  EXPECT_EQ(list.DisplayText(1), "ABK 1000 R");
  EXPECT_EQ(SortedKeys(list), (std::vector<std::string>{"MODELLE", "K101", "K102", "K401", "K501", "K301"}));

  const CModelInfo* k401 = list.GetModelAt(5);
  EXPECT_EQ(k401->GetTypSchl(), "K401");
  EXPECT_EQ(k401->GetLeittyp(), "K401");  // from the series: no lead-type row
  EXPECT_EQ(list.GetModelAt(4)->GetModellBez(), "K 1000 R 'Sport'");
  EXPECT_EQ(list.GetModelAt(1)->GetBild(), "K101.jpg");
  EXPECT_EQ(list.GetModelAt(1)->GetBaustand(), "");
}

TEST_F(ModelListTest, ModeKeysAndNamesInTheLanguageCodePage)
{
  Db().AddModel("01", "K101", "K1", "K 1000 R", "");
  Db().AddModel("01", "XMODEY", "ALLE", "Übersicht", "");  // series stands in for the lead type
  Db().AddModel("01", "AMODE", "K7", "Nur Schlüssel", "");
  Open();
  CModelList list;
  ASSERT_TRUE(list.LoadFrom(none));
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetModelAt(0)->GetTypSchl(), "MODELLE");
  EXPECT_EQ(list.GetModelAt(0)->GetModellBez(),
            "\xDC"
            "bersicht");  // Windows-1252
  // "MODE" in the key alone makes no all-models entry.
  EXPECT_EQ(list.GetModelAt(2)->GetTypSchl(), "MODELLE");
  EXPECT_EQ(list.DisplayText(2).substr(0, 2), "AB");
}

TEST_F(ModelListTest, SpecialToolModels)
{
  for (const char* key : {"K101", "K102", "K201"}) {
    Db().AddModel("01", key, "K", std::string("Modell ") + key, "");
    Db().AddLeadType(key, key);
  }
  const medium::SAddress tool{"SPEZW", "11", "ALLE", "01", "T002"};
  Db().AddAddress(tool);
  // K101's SW document links the tool directly and through its set; K102 directly; K201 not.
  std::string sw101 = Db().AddAddress({"SW", "11", "K101", "01", ""});
  std::string set = Db().AddAddress({"WSATZ", "11", "ALLE", "01", "WS01"});
  Db().AddLink(sw101, {"WSATZ", "11", "ALLE", "01", "WS01"});
  Db().AddLink(sw101, tool);
  Db().AddLink(set, tool);
  std::string sw102 = Db().AddAddress({"SW", "KG", "K102", "01", ""});
  Db().AddLink(sw102, tool);
  std::string swAll = Db().AddAddress({"SW", "11", "MODELLE", "01", ""});
  Db().AddLink(swAll, tool);
  Db().AddModel("01", "MODELLE", "ALLE", "Alle", "");
  Open();

  CModelList list;
  std::vector<std::string> p{Pad32("Qor-Pelvanor"), Pad32("WSATZ-SPEZW"), Pad32("11"), Pad32("01"), "T002  "};
  ASSERT_TRUE(list.LoadSpecialToolModels(p));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetModelAt(0)->GetTypSchl(), "K101");
  EXPECT_EQ(list.GetModelAt(1)->GetTypSchl(), "K102");

  for (size_t count : {4u, 6u}) {
    std::vector<std::string> wrong(count, "x");
    EXPECT_FALSE(list.LoadSpecialToolModels(wrong));
    EXPECT_EQ(list.GetCount(), 0);
  }
  std::vector<std::string> unused{"Qor-Pelvanor", "SPEZW", "11", "01", "T404"};
  EXPECT_FALSE(list.LoadSpecialToolModels(unused));
}

TEST_F(ModelListTest, EmptyWithoutDatabaseOrTable)
{
  Db().AddModel("01", "K101", "K1", "K 1000 R", "");
  Db().Exec("DROP TABLE TYPSCHLUESSEL");
  Open();
  CModelList list;
  EXPECT_FALSE(list.LoadFrom(none));
  EXPECT_EQ(list.GetCount(), 0);
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(list.LoadFrom(none));
  std::vector<std::string> p{"Qor-Pelvanor", "SPEZW", "11", "01", "T1"};
  EXPECT_FALSE(list.LoadSpecialToolModels(p));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ModelListTest, AFailedReadIsLoggedWithTheTableAndTheFile)
{
  Db().AddModel("01", "K101", "K1", "K 1000 R", "");
  Db().Exec("DROP TABLE TYPSCHLUESSEL");
  Open();
  CLogCapture capture;
  CModelList list;
  EXPECT_FALSE(list.LoadFrom(none));
  const std::vector<std::string> lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // SQLite names the file by its real path.
  const std::string file = std::filesystem::canonical(m_path).string();
  EXPECT_NE(lines[0].find("[error] reading the model list failed in " + file), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no such table: TYPSCHLUESSEL"), std::string::npos) << lines[0];
}

TEST_F(ModelListTest, PublicationOfTheOpenDatabase)
{
  Db().SetAppId(2);
  Db().AddApp("Fremd", "1999", "0");
  Db().SetAppId(1);
  Open();
  CPublicationInfo info;
  EXPECT_EQ(info.GetTitle(), "Titel");
  EXPECT_EQ(info.GetPublicationDate(), "2024-05");
  EXPECT_EQ(info.GetVersion(), "1.0");
  EXPECT_TRUE(info.Load());
}

namespace {

// The designed statement of the model list, as the medium's planner runs it.
const char* const kDesignedModelsSql = medium::kModelListSql;

}  // namespace

// A medium with many models whose planner statistics claim both tables are tiny (as a medium analysed
// before it grew): SQLite then joins by scanning TYPSCHLUESSEL once per model, and 20,000 models took
// minutes. The list is read in one pass over each table: within a budget a small part of what the
// statement's join needs, it has the statement's rows, in its order: a key with two lead types gives
// two models, one without any takes its series, and rows of another application or language count not.
TEST_F(ModelListTest, ManyModelsAreJoinedWithTheirLeadTypesInOnePass)
{
  const int kModels = 1500;
  for (int i = 0; i < kModels; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "K%04d", i);
    Db().AddModel(i % 7 == 3 ? "02" : "01", key, std::string("S") + key, std::string("Modell ") + key, "");
    if (i % 5 != 0) Db().AddLeadType(key, std::string("L") + key);
    if (i % 11 == 0) Db().AddLeadType(key, "ZWEI");
  }
  Db().Insert("MODELL", {{"app_id", 1}, {"language", "01"}, {"modell_reihe", "OHNE"}});
  Db().Insert("TYPSCHLUESSEL", {{"app_id", 1}, {"leittyp", "NULL-KEY"}});
  Db().SetAppId(2);
  Db().AddLeadType("K0001", "FREMD");
  Db().SetAppId(1);
  Db().Analyze();
  Db().Exec("update sqlite_stat1 set stat = case when idx is null then '1' else '1 1 1' end");
  Open();

  CSqlDb& db = CAppDatabase::Instance().GetDb();
  std::vector<std::string> expected;
  for (CSqlQuery q = db.ExecQuery(kDesignedModelsSql, {"01"}); !q.Eof(); q.NextRow()) {
    const std::string lead = q.GetStringField(0);
    expected.push_back((lead.empty() ? std::string(q.GetStringField(1)) : lead) + "|" + q.GetStringField(2) + "|" +
                       q.GetStringField(3));
  }
  ASSERT_GT(expected.size(), static_cast<size_t>(kModels) * 6 / 7);

  // The statement's join needs millions of steps here; one pass over each table some tens of thousands.
  db.SetStepBudget(1'000'000);
  const auto designed = [&] {
    for (CSqlQuery q = db.ExecQuery(kDesignedModelsSql, {"01"}); !q.Eof(); q.NextRow()) {}
  };
  EXPECT_THROW(designed(), CppSQLite3Exception) << "the join is not the slow one";
  CModelList list;
  ASSERT_TRUE(list.LoadFrom(none));
  std::vector<std::string> loaded;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CModelInfo* model = list.GetModelAt(i);
    loaded.push_back(model->GetLeittyp() + "|" + model->GetTypSchl() + "|" + model->GetModellBez());
  }
  EXPECT_EQ(loaded, expected);
}
