// The special-tool link list on the demo medium (tool sets, members, single tools, the separator, pictures
// and documents) and on small databases made here for link shapes and failures.
#include "DemoBrand.h"
#include "framework/Log.h"
#include "medium/DamagedValue.h"
#include "medium/DatabaseCases.h"
#include "medium/MediumDb.h"
#include "medium/SharedDemoMedium.h"
#include "model/SpecialToolItem.h"
#include "model/SpecialToolLinkList.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/MediumStay.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// The six load texts padded as the callers pad them.
std::vector<std::string> Address(const std::string& hardware, const std::string& variant,
                                 const std::string& type = "SW", const std::string& language = "01")
{
  return {Padded(kDemoBrand, 32), Padded(type, 32),     Padded(hardware, 32),
          Padded(variant, 32),    Padded(language, 32), Padded("", 64)};
}

// A row as the tests compare it: "set WS01", "member WS01 <number>", "tool <number>" or "separator".
std::string Describe(const CSpecialToolItem& row)
{
  if (row.IsSeparatorRow()) return "separator";
  if (row.GetKindText() == CSpecialToolItem::kKindSet) return "set " + row.GetParentKey();
  if (row.GetKindText() == CSpecialToolItem::kKindMember)
    return "member " + row.GetParentKey() + " " + row.GetToolNumber();
  return "tool " + row.GetToolNumber();
}

// The rows in the order of the sorted tool list (display text, 0x01, key; the texts here differ in
// more than letter case, so byte order is the list box's order).
std::vector<std::string> Shown(const CSpecialToolLinkList& list)
{
  std::vector<std::pair<std::string, std::string>> lines;
  for (int i = 0; i < list.GetCount(); ++i)
    lines.emplace_back(list.DisplayText(i) + '\x01' + list.KeyAt(i), Describe(*list.GetToolAt(i)));
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> rows;
  for (const auto& line : lines) rows.push_back(line.second);
  return rows;
}

const CSpecialToolItem* FindRow(const CSpecialToolLinkList& list, const std::string& kind, const std::string& anchor,
                                const std::string& parent = "")
{
  for (int i = 0; i < list.GetCount(); ++i) {
    const CSpecialToolItem* row = list.GetToolAt(i);
    if (row->GetKindText() == kind && row->GetAnchor() == anchor && row->GetParentKey() == parent) return row;
  }
  return nullptr;
}

class SpecialToolDemoTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_stay.Enter(medium::SharedDemoMedium());
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(GetProductDataPath() + "Tessid01.db3", error)) << error;
  }
  void TearDown() override { m_stay.Leave(); }

  bool Load(const std::string& hardware, const std::string& variant)
  {
    std::vector<std::string> address = Address(hardware, variant);
    return m_list.LoadFrom(address);
  }

  CMediumStay m_stay;
  CSpecialToolLinkList m_list;
};

}  // namespace

TEST_F(SpecialToolDemoTest, SetsMembersSingleToolsAndTheSeparator)
{
  ASSERT_TRUE(Load("11", "K101"));
  EXPECT_TRUE(m_list.HasToolSets());
  // T001 is a member of WS01 and a single tool as well; WS02 has no members.
  EXPECT_EQ(Shown(m_list), (std::vector<std::string>{
                               "set WS01",
                               "member WS01 83 30 0 413 123",
                               "member WS01 83 30 0 413 124",
                               "member WS01 83 30 0 413 125",
                               "set WS02",
                               "separator",
                               "tool 83 30 0 413 123",
                               "tool 83 30 0 413 126",
                               "tool 83 30 0 413 127",
                               "tool 83 30 0 413 128",
                               "tool 83 30 0 413 129",
                           }));

  const CSpecialToolItem* set = FindRow(m_list, "WSATZ", "WS01", "WS01");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetSetState(), CSpecialToolItem::kSetClosed);
  EXPECT_EQ(set->GetShownFlag(), 1);
  EXPECT_EQ(set->GetInfoType(), "WSATZ");
  EXPECT_EQ(set->GetBrand(), kDemoBrand);

  const CSpecialToolItem* member = FindRow(m_list, "WSATZ-SPEZW", "T001", "WS01");
  const CSpecialToolItem* single = FindRow(m_list, "SPEZW", "T001");
  ASSERT_NE(member, nullptr);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(member->GetShownFlag(), 0);
  EXPECT_EQ(member->GetSetState(), CSpecialToolItem::kOtherRow);
  EXPECT_EQ(single->GetShownFlag(), 1);
  EXPECT_EQ(single->GetSetState(), CSpecialToolItem::kOtherRow);
  for (const CSpecialToolItem* row : {member, single}) {
    EXPECT_EQ(row->GetDescription(), "Abzieher");
    EXPECT_EQ(row->GetOrderNumber(), "83300413123");
    EXPECT_EQ(row->GetPlate(), "Tafel 3");
    EXPECT_EQ(row->GetUsageText(), GetProgramText(3118));
    EXPECT_EQ(row->GetPictureName(), "T001.jpg");
    EXPECT_EQ(row->GetPicturePath(), GetProductDataPath() + kDemoBrand + "/BILD-SW/T001.jpg");
    EXPECT_EQ(row->GetDocumentPath(), GetProductDataPath() + kDemoBrand + "/SPEZW/11/ALLE/01/T001.XML");
  }

  const CSpecialToolItem* separator = m_list.GetToolAt(m_list.GetCount() - 1);
  ASSERT_TRUE(separator->IsSeparatorRow());
  EXPECT_EQ(separator->GetToolNumber(), std::string(230, '-'));
  EXPECT_EQ(separator->GetPlate(), std::string(122, '-'));
  EXPECT_EQ(separator->GetKindText(), "SPEZW");
  EXPECT_EQ(separator->GetInfoType(), "SW");
  EXPECT_EQ(separator->GetVariant(), "K101");
  EXPECT_EQ(m_list.DisplayText(m_list.GetCount()), "");
}

// Plates are texts for the reader: in a language of another code page they read in that code page
// (the medium stores them so; descriptions come in UTF-8), never as UTF-8 bytes.
TEST_F(SpecialToolDemoTest, DescriptionAndPlateReadInTheLanguagesCodePage)
{
  for (const std::string code : {"16", "08"}) {
    SCOPED_TRACE("language " + code);
    CAppDatabase::Instance().Close();
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(GetProductDataPath() + "Tessid" + code + ".db3", error)) << error;
    SetCurrentLanguage(code);
    CSpecialToolLinkList list;
    std::vector<std::string> address = Address("11", "K101", "SW", code);
    ASSERT_TRUE(list.LoadFrom(address));
    const CSpecialToolItem* single = FindRow(list, "SPEZW", "T001");
    ASSERT_NE(single, nullptr);
    const std::string plate = code == "16" ? "\xD0\x9F\xD0\xB0\xD0\xBD\xD0\xB5\xD0\xBB\xD1\x8C 3"  // "Панель 3"
                                           : "\xE3\x83\x91\xE3\x83\x8D\xE3\x83\xAB 3";             // "パネル 3"
    EXPECT_EQ(single->GetPlate(), Utf8ToLanguageText(plate, code));
    EXPECT_NE(single->GetPlate(), plate);
  }
  SetCurrentLanguage("01");
}

TEST_F(SpecialToolDemoTest, OrderSignsPicturesAndDocumentsAsStored)
{
  ASSERT_TRUE(Load("11", "K101"));
  const struct {
    const char* anchor;
    const char* order;
    bool picture;  // the picture file exists
    const char* pictureName;
    bool document;
  } cases[] = {
      {"T004", "!", true, "T004.jpg", false},
      {"T005", ">", false, "T005.jpg", false},  // named, but missing in BILD-SW
      {"T006", "!>", false, "", false},
      {"T007", "83300413129", false, "", true},  // a document without content still has its path
  };
  for (const auto& c : cases) {
    const CSpecialToolItem* row = FindRow(m_list, "SPEZW", c.anchor);
    ASSERT_NE(row, nullptr) << c.anchor;
    EXPECT_EQ(row->GetOrderNumber(), c.order) << c.anchor;
    EXPECT_EQ(row->GetPictureName(), c.pictureName) << c.anchor;
    EXPECT_EQ(row->GetPicturePath(), c.picture ? GetProductDataPath() + kDemoBrand + "/BILD-SW/" + c.pictureName : "")
        << c.anchor;
    EXPECT_EQ(row->GetDocumentPath().empty(), !c.document) << c.anchor;
  }
}

TEST_F(SpecialToolDemoTest, OneToolUnderTwoSetsAndDocumentsWithoutSets)
{
  // T002 is a member of WS01 (main group 11) and of WS03 (main group 21).
  ASSERT_TRUE(Load("11", "K101"));
  EXPECT_NE(FindRow(m_list, "WSATZ-SPEZW", "T002", "WS01"), nullptr);
  ASSERT_TRUE(Load("21", "K101"));
  EXPECT_NE(FindRow(m_list, "WSATZ-SPEZW", "T002", "WS03"), nullptr);
  EXPECT_EQ(FindRow(m_list, "WSATZ-SPEZW", "T002", "WS01"), nullptr) << "the previous load is gone";
  EXPECT_TRUE(m_list.HasToolSets());
  // WS03's members "... 12" and "... 12A": a number that starts another sorts before it, both stay.
  std::vector<std::string> members;
  for (const std::string& row : Shown(m_list))
    if (row.rfind("member WS03 ", 0) == 0) members.push_back(row.substr(12));
  EXPECT_EQ(members,
            (std::vector<std::string>{"83 30 0 413 12", "83 30 0 413 124", "83 30 0 413 12A", "83 30 0 413 130"}));

  // K102's whole-vehicle document links single tools only: no separator.
  ASSERT_TRUE(Load("KG", "K102"));
  EXPECT_FALSE(m_list.HasToolSets());
  EXPECT_EQ(Shown(m_list), (std::vector<std::string>{"tool 83 30 0 413 124", "tool 83 30 0 413 132"}));
}

TEST_F(SpecialToolDemoTest, AllModelsWithTrailingBlanksUnitesTheModelsTools)
{
  ASSERT_TRUE(Load("11", "K101"));
  const std::vector<std::string> k101 = Shown(m_list);
  // The callers pad the variant; the load trims it before it tells the all-models entry.
  ASSERT_TRUE(Load("11", "MODELLE"));
  EXPECT_EQ(Shown(m_list), k101);
  EXPECT_EQ(m_list.GetToolAt(m_list.GetCount() - 1)->GetVariant(), "MODELLE");
}

TEST_F(SpecialToolDemoTest, NoDatabaseAndWrongParametersKeepTheRows)
{
  ASSERT_TRUE(Load("KG", "K102"));
  ASSERT_FALSE(m_list.HasToolSets());
  const std::vector<std::string> rows = Shown(m_list);
  for (size_t count : {0u, 5u, 7u}) {
    std::vector<std::string> wrong(count, "SW");
    EXPECT_FALSE(m_list.LoadFrom(wrong)) << count;
    EXPECT_EQ(Shown(m_list), rows) << count;
    EXPECT_TRUE(m_list.HasToolSets()) << "a started load sets the flag";
  }
  ASSERT_TRUE(Load("KG", "K102"));
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(Load("11", "K101"));
  EXPECT_EQ(Shown(m_list), rows);
  EXPECT_FALSE(m_list.HasToolSets()) << "a load without a database changes nothing";
}

namespace {

// Small databases for one case each: an SW document of K101 (main group 11) with links to sets ("S..."),
// single tools ("T...") or addresses of another kind ("X..."), and the members of its sets.
class SpecialToolCaseTest : public ::testing::Test {
protected:
  struct STool {
    std::string anchor, number, description = "Werkzeug";
  };
  struct SCase {
    const char* name;
    std::vector<STool> tools;
    std::vector<std::string> documentLinks;
    std::map<std::string, std::vector<std::string>> members;
    std::vector<std::string> shown;
    bool hasToolSets;
  };

  void SetUp() override
  {
    m_stay.Enter(m_medium.Path());
    std::filesystem::create_directories(GetProductDataPath() + kDemoBrand + "/BILD-SW");
  }
  void TearDown() override { m_stay.Leave(); }

  static medium::SAddress AddressOf(const std::string& anchor)
  {
    const char* type = anchor[0] == 'S' ? "WSATZ" : anchor[0] == 'T' ? "SPEZW" : "XYZ";
    return {type, "11", "ALLE", "01", anchor};
  }

  // A new database with the tools and links; before it is opened, more may be done to it.
  medium::CMediumDb& Make(const std::vector<STool>& tools, const std::vector<std::string>& documentLinks,
                          const std::map<std::string, std::vector<std::string>>& members)
  {
    CAppDatabase::Instance().Close();
    m_db = std::make_unique<medium::CMediumDb>(m_path);
    m_db->AddApp("Titel", "2024-05", "1.0");
    std::map<std::string, std::string> ids;
    for (const STool& t : tools) {
      ids[t.anchor] = m_db->AddAddress(AddressOf(t.anchor));
      m_db->AddTool(ids[t.anchor], t.number, t.description, "", "", "");
    }
    const std::string document = m_db->AddAddress({"SW", "11", "K101", "01", ""});
    m_db->AddNavDat(document, "SW.XML");
    for (const std::string& anchor : documentLinks) m_db->AddLink(document, AddressOf(anchor));
    for (const auto& [set, list] : members)
      for (const std::string& anchor : list) m_db->AddLink(ids.at(set), AddressOf(anchor));
    m_ids = ids;
    return *m_db;
  }
  void Open()
  {
    m_db->Close();
    medium::DamageStoredValues(m_path);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(m_path, error)) << error;
  }
  bool Load()
  {
    std::vector<std::string> address = Address("11", "K101");
    return m_list.LoadFrom(address);
  }

  CTempDir m_medium;
  CTempDir m_dbDir;
  std::string m_path = m_dbDir / "Tessid01.db3";
  CMediumStay m_stay;
  std::unique_ptr<medium::CMediumDb> m_db;
  std::map<std::string, std::string> m_ids;
  CSpecialToolLinkList m_list;
};

}  // namespace

TEST_F(SpecialToolCaseTest, LinkShapes)
{
  const SCase cases[] = {
      {"no links", {}, {}, {}, {}, false},
      {"only single tools", {{"T1", "12"}, {"T2", "3"}}, {"T2", "T1"}, {}, {"tool 12", "tool 3"}, false},
      {"a set without members", {{"S1", "90"}}, {"S1"}, {}, {"set S1"}, true},
      {"one tool linked twice", {{"T1", "12"}}, {"T1", "T1"}, {}, {"tool 12"}, false},
      {"a set linked twice loads its members once",
       {{"S1", "90"}, {"T1", "12"}},
       {"S1", "S1"},
       {{"S1", {"T1"}}},
       {"set S1", "member S1 12"},
       true},
      {"one tool under two sets",
       {{"S1", "90"}, {"S2", "91"}, {"T1", "12"}},
       {"S2", "S1"},
       {{"S1", {"T1"}}, {"S2", {"T1"}}},
       {"set S1", "member S1 12", "set S2", "member S2 12"},
       true},
      {"a link of another kind is left out",
       {{"X1", "77"}, {"S1", "90"}, {"T1", "12"}},
       {"X1", "S1"},
       {{"S1", {"X1", "T1"}}},
       {"set S1", "member S1 12"},
       true},
      // Number "12" before "12A" in the same set, and parent "S1" with number "23" beside parent "S12"
      // with number "3": no key part runs into the next.
      {"keys whose parts would have run together",
       {{"S1", "90"}, {"S12", "91"}, {"T1", "12A"}, {"T2", "12"}, {"T3", "23"}, {"T4", "3"}, {"T5", "S123"}},
       {"S1", "S12", "T5"},
       {{"S1", {"T1", "T2", "T3"}}, {"S12", {"T4"}}},
       {"set S12", "member S12 3", "set S1", "member S1 12", "member S1 12A", "member S1 23", "separator", "tool S123"},
       true},
  };
  for (const SCase& c : cases) {
    Make(c.tools, c.documentLinks, c.members);
    Open();
    EXPECT_TRUE(Load()) << c.name;
    EXPECT_EQ(Shown(m_list), c.shown) << c.name;
    EXPECT_EQ(m_list.HasToolSets(), c.hasToolSets) << c.name;
  }
}

TEST_F(SpecialToolCaseTest, FileNamesMustStayInTheirFolder)
{
  // Every file named here exists; only the plain name may reach its file.
  const std::string pictures = GetProductDataPath() + kDemoBrand + "/BILD-SW/";
  std::filesystem::create_directories(pictures + "sub");
  for (const char* file : {"T1.jpg", "sub/T1.jpg", "../T1.jpg"}) std::ofstream(pictures + file) << "jpg";
  const struct {
    std::string file;
    bool found;
  } cases[] = {
      {"T1.jpg", true},       {"../T1.jpg", false}, {"..\\T1.jpg", false},        {"sub/T1.jpg", false},
      {"sub\\T1.jpg", false}, {"", false},          {pictures + "T1.jpg", false},
  };
  for (const auto& c : cases) {
    medium::CMediumDb& db = Make({{"T1", "12"}}, {"T1"}, {});
    db.AddToolPicture(m_ids.at("T1"), c.file);
    if (!c.file.empty()) db.AddNavDat(m_ids.at("T1"), c.file + ".XML");
    Open();
    ASSERT_TRUE(Load()) << c.file;
    ASSERT_EQ(m_list.GetCount(), 1) << c.file;
    const CSpecialToolItem* row = m_list.GetToolAt(0);
    EXPECT_EQ(row->GetPicturePath(), c.found ? GetProductDataPath() + kDemoBrand + "/BILD-SW/T1.jpg" : "") << c.file;
    EXPECT_EQ(row->GetDocumentPath(), c.found ? GetProductDataPath() + kDemoBrand + "/SPEZW/11/ALLE/01/T1.jpg.XML" : "")
        << c.file;
  }
}

TEST_F(SpecialToolCaseTest, AMissingTableIsLoggedOnceAndReadsNothing)
{
  Make({{"S1", "90"}, {"T1", "12"}}, {"S1", "T1"}, {}).Exec("DROP TABLE ADR_SWBILD");
  Open();
  CLogCapture capture;
  EXPECT_FALSE(Load());
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_TRUE(m_list.HasToolSets());
  const std::vector<std::string> lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[error] reading the special tools of Qor-Pelvanor/SW/11/K101/01/ failed in "),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[0].find("no such table: ADR_SWBILD"), std::string::npos) << lines[0];
}

TEST_F(SpecialToolCaseTest, AFailureWhileSteppingKeepsTheRowsReadSoFar)
{
  // The picture table fails on the row whose file name is stored damaged, as on a damaged medium.
  auto brokenPicture = [this](medium::CMediumDb& db, const std::string& anchor) {
    // Looked up by its index, a picture row is read only when its tool is: an index made for the
    // query alone would read them all first.
    db.Exec("CREATE INDEX IF NOT EXISTS swbild_by_adr ON ADR_SWBILD(adr_id)");
    db.Insert("ADR_SWBILD",
              {{"app_id", int64_t(1)}, {"adr_id", m_ids.at(anchor)}, {"filename", medium::DamagedValue()}});
  };

  // A broken single tool ends the document's load after the rows before it: no separator.
  {
    medium::CMediumDb& db =
        Make({{"S1", "90"}, {"T1", "12"}, {"T2", "13"}, {"T9", "99"}}, {"S1", "T1", "T9", "T2"}, {{"S1", {"T2"}}});
    brokenPicture(db, "T9");
    Open();
    CLogCapture capture;
    EXPECT_FALSE(Load());
    EXPECT_EQ(Shown(m_list), (std::vector<std::string>{"set S1", "member S1 13", "tool 12"}));
    EXPECT_TRUE(m_list.HasToolSets());
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reading the special tools of Qor-Pelvanor/SW/11/K101/01/ failed"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("database disk image is malformed"), std::string::npos) << lines[0];
  }
  // A broken member ends only its set's members; the document's load goes on.
  {
    medium::CMediumDb& db =
        Make({{"S1", "90"}, {"T1", "12"}, {"T2", "13"}, {"T9", "99"}}, {"S1", "T1"}, {{"S1", {"T2", "T9"}}});
    brokenPicture(db, "T9");
    Open();
    CLogCapture capture;
    EXPECT_TRUE(Load());
    EXPECT_EQ(Shown(m_list), (std::vector<std::string>{"set S1", "member S1 13", "separator", "tool 12"}));
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reading the members of the tool set Qor-Pelvanor/WSATZ/11/ALLE/01/S1 failed"),
              std::string::npos)
        << lines[0];
  }
}
