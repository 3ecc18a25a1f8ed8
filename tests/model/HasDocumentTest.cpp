// CDocFileList::HasDocument asks the database only what decides its answer; the answers are those
// of walking every document of the model with its NAV_DAT row, for every model, node and type of
// the demo medium and of a fixture with the rows that are easy to get wrong.
#include "DemoBrand.h"
#include "ModelDbFixture.h"
#include "framework/Log.h"
#include "framework/TrimText.h"
#include "medium/SharedDemoMedium.h"
#include "model/DocFileList.h"
#include "model/InfoType.h"
#include "storage/AppDatabase.h"
#include "storage/SqlDb.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

namespace {

// The answers found by walking every document of the model (variant, language) and testing its type
// and hardware here: 1 for a document of the node, 2 for one only below it (for "KG": anywhere). The
// statement's rows are read once per model.
class CWalkedAnswers {
public:
  int Answer(const std::vector<std::string>& parameters)
  {
    if (!CAppDatabase::Instance().IsDatabaseOpen() || (parameters.size() != 4 && parameters.size() != 5)) return 0;
    std::vector<std::string> p = parameters;
    for (std::string& text : p) TrimTrailingWhiteSpace(text);
    const bool withHardware = p.size() == 5;
    const std::string& type = p[1];
    const std::string hardware = withHardware ? p[2] : std::string();
    const std::string& variant = p[withHardware ? 3 : 2];
    const std::string& language = p[withHardware ? 4 : 3];
    int answer = 0;
    for (const auto& [rowType, rowHardware] : Rows(variant, language)) {
      if (!CInfoType::MatchesType(type, rowType)) continue;
      if (!withHardware) return 1;
      if (rowHardware == hardware) return 1;
      if (hardware == "KG" || rowHardware.starts_with(hardware)) answer = 2;
    }
    return answer;
  }

private:
  using TRows = std::vector<std::pair<std::string, std::string>>;  // type, hardware

  const TRows& Rows(const std::string& variant, const std::string& language)
  {
    auto [at, added] = m_rows.try_emplace({variant, language});
    if (!added) return at->second;
    for (CSqlQuery q = CAppDatabase::Instance().GetDb().ExecQuery(
             "SELECT A.adr_id, A.adr_infotype, A.adr_hardware FROM NAV_DAT as N inner join ADR as A on N.app_id = "
             "A.app_id and N.adr_id = A.adr_id where (A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?);",
             {variant, language});
         !q.Eof(); q.NextRow())
      at->second.emplace_back(q.GetStringField(1, ""), q.GetStringField(2, ""));
    return at->second;
  }

  std::map<std::pair<std::string, std::string>, TRows> m_rows;
};

std::set<std::string> Column(const std::string& sql)
{
  std::set<std::string> values;
  for (CSqlQuery q = CAppDatabase::Instance().GetDb().ExecQuery(sql); !q.Eof(); q.NextRow())
    values.insert(q.GetStringField(0, ""));
  return values;
}

// Each hardware with every byte prefix of it, which are the nodes above it and the nodes that are
// nearly it.
std::set<std::string> WithPrefixes(const std::set<std::string>& hardware)
{
  std::set<std::string> nodes;
  for (const std::string& h : hardware)
    for (size_t n = 0; n <= h.size(); ++n) nodes.insert(h.substr(0, n));
  return nodes;
}

struct SSweep {
  std::vector<std::string> differences;  // the first ones, described
  size_t differenceCount = 0;
  std::array<size_t, 3> answers{};  // how often each answer came
};

// Both answers for every variant x language x type, without a node and with every node; half of
// the calls with the texts padded as the records hand them over.
SSweep Compare(const std::set<std::string>& variants, const std::set<std::string>& languages,
               const std::set<std::string>& types, const std::set<std::string>& nodes)
{
  SSweep sweep;
  CWalkedAnswers walk;
  bool pad = false;
  auto check = [&](std::vector<std::string> p) {
    if ((pad = !pad))
      for (std::string& text : p) text = Pad32(text);
    const int walked = walk.Answer(p), asked = CDocFileList::HasDocument(p);
    if (walked >= 0 && walked <= 2) ++sweep.answers[walked];
    if (walked == asked) return;
    if (++sweep.differenceCount > 20) return;
    std::string text;
    for (const std::string& s : p) text += "[" + s + "]";
    sweep.differences.push_back(text + ": walked " + std::to_string(walked) + ", asked " + std::to_string(asked));
  };
  for (const std::string& variant : variants)
    for (const std::string& language : languages)
      for (const std::string& type : types) {
        check({kDemoBrand, type, variant, language});
        for (const std::string& node : nodes) check({kDemoBrand, type, node, variant, language});
      }
  return sweep;
}

std::string Describe(const SSweep& sweep)
{
  std::string text = std::to_string(sweep.differenceCount) + " differences";
  for (const std::string& line : sweep.differences) text += "\n  " + line;
  return text;
}

const std::set<std::string> kButtonTypes = {"R-W-HINWEISE", "I-POS", "POS", "WRKST-POS", "REPSCH",
                                            "TD",           "AD",    "SW",  "SERVICEDAT"};

std::set<std::string> Union(std::set<std::string> a, const std::set<std::string>& b)
{
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace

TEST(HasDocumentDemoMedium, AnswersAsWalkingEveryDocument)
{
  for (const char* lang : {"01", "02", "08", "16"}) {
    SCOPED_TRACE(lang);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase(lang), error)) << error;
    const std::set<std::string> variants =
        Union(Column("select typschl from MODELL union select adr_variante from ADR"), {"K999"});
    const std::set<std::string> types =
        Union(Column("select adr_infotype from ADR"), Union(kButtonTypes, {"", "DYN-I-POS"}));
    const std::set<std::string> nodes =
        Union(WithPrefixes(Column("select id from TREE union select adr_hardware from ADR")), {"99"});
    const SSweep sweep = Compare(variants, {lang}, types, nodes);
    EXPECT_EQ(sweep.differenceCount, 0u) << Describe(sweep);
    // The database holds no other language: a few questions show that none is found.
    const SSweep other = Compare({"K101"}, {lang == std::string("01") ? "02" : "01"}, types, {"KG", "11", "1110"});
    EXPECT_EQ(other.differenceCount, 0u) << Describe(other);
    for (int answer = 0; answer < 3; ++answer) EXPECT_GT(sweep.answers[answer], 0u) << "answer " << answer;
    CAppDatabase::Instance().Close();
  }
}

namespace {

// The rows once without the medium's indexes and once with them and the planner's statistics.
class HasDocumentFixtureTest : public CModelDbTest, public ::testing::WithParamInterface<bool> {
protected:
  void Row(const medium::CDbValue& type, const medium::CDbValue& hardware, const std::string& variant)
  {
    const std::string id = "N" + std::to_string(++m_rows);
    Db().Insert("ADR", {{"app_id", int64_t{1}},
                        {"adr_id", id},
                        {"adr_infotype", type},
                        {"adr_hardware", hardware},
                        {"adr_variante", variant},
                        {"adr_language", std::string("01")},
                        {"adr_anchor", std::string()}});
    Db().AddNavDat(id, "X.XML");
  }
  int m_rows = 0;
};

}  // namespace

TEST_P(HasDocumentFixtureTest, AnswersAsWalkingEveryDocument)
{
  Doc("DYN-I-POS", "1120", "K101");  // I-POS only as DYN-I-POS
  Doc("POS", "11", "K101");
  Doc("POS", "1110", "K101");
  Doc("POS", "111", "K102");
  Doc("AD", "KG", "K101");
  Doc("TD", "1120 ", "K101");  // the row's blank stays: below "1120", not it
  Doc("TD", " 13", "K101");
  Db().AddAddress({"REPSCH", "21", "K101", "01", ""});  // no NAV_DAT row
  Doc("REPSCH", "2110", "K102");
  Doc("SW",
      "\xC3\x84"
      "1",
      "K101");
  Doc("SW",
      "1\x7F"
      "2",
      "K101");
  Doc("SW", "\xFF\xFE", "K101");
  Doc("R-W-HINWEISE", "1%_*", "K'101");
  Doc("pos", "34", "K101");
  Doc("WRKST-POS", "3410", "K101");
  Doc("WRKST-POS", "3410", "K101");  // twice, and with two NAV_DAT rows below
  Db().AddNavDat(Doc("WRKST-POS", "3420", "K101"), "Y.XML");
  Row(std::monostate{}, std::string("6110"), "K101");
  Row(std::string("AD"), std::monostate{}, "K101");
  Row(std::string(""), std::string(""), "K102");
  Row(std::string("I-POS"), std::string(""), "K102");
  Db().SetAppId(2);
  Doc("I-POS", "1310", "K101");
  const std::string otherApp = Db().AddAddress({"AD", "1310", "K101", "01", ""});
  Db().SetAppId(1);
  const std::string navOfOtherApp = Db().AddAddress({"SW", "13", "K101", "01", ""});
  Db().SetAppId(2);
  Db().AddNavDat(navOfOtherApp, "SW.XML");
  Db().SetAppId(1);
  (void)otherApp;
  if (GetParam()) {
    Db().CreateIndexes();
    Db().Analyze();
  }
  Open();

  const std::set<std::string> types =
      Union(Column("select adr_infotype from ADR"), Union(kButtonTypes, {"", "DYN-I-POS", "POS ", "pos", "I-POS\t"}));
  std::set<std::string> nodes = WithPrefixes(Column("select adr_hardware from ADR"));
  nodes.insert({"KG", "9", "\x7F", "1\x7F", "1%", "13 ", "\xFF", "\xC3"});
  const std::set<std::string> variants = Union(Column("select adr_variante from ADR"), {"K999"});
  const SSweep sweep = Compare(variants, {"01", "02"}, types, nodes);
  EXPECT_EQ(sweep.differenceCount, 0u) << Describe(sweep);
  for (int answer = 0; answer < 3; ++answer) EXPECT_GT(sweep.answers[answer], 0u) << "answer " << answer;
}

INSTANTIATE_TEST_SUITE_P(Indexes, HasDocumentFixtureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithIndexes" : "WithoutIndexes"; });

using HasDocumentFailureTest = CModelDbTest;

TEST_F(HasDocumentFailureTest, AFailedQueryIsLoggedOnceAndAnswersNone)
{
  Doc("AD", "11", "K101");
  Db().Exec("DROP TABLE NAV_DAT");
  Open();
  for (const std::vector<std::string>& p : std::vector<std::vector<std::string>>{{kDemoBrand, "AD", "11", "K101", "01"},
                                                                                 {kDemoBrand, "AD", "1", "K101", "01"},
                                                                                 {kDemoBrand, "AD", "K101", "01"}}) {
    CLogCapture log;
    EXPECT_EQ(CDocFileList::HasDocument(p), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("looking for documents of variant K101 failed"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("NAV_DAT"), std::string::npos) << log.Lines()[0];
  }
}
