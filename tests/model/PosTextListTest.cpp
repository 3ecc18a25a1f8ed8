/*
 * Checks CPosTextList against small databases filled row by row, and against a second loader that
 * asks for the file name of one position at a time. CTodaysPosTextList derives from the class
 * under test and replaces its Load, so both fill the same kind of list; Items turns a loaded list
 * into strings and ExpectTodaysItems compares the two over many parameter sets. The fixture's
 * tests add their rows first, then call Open, then Load, and read the result through ByText and
 * Shown. The last test repeats the comparison on the demo medium, one language after another.
 */
#include "DemoBrand.h"
#include "DemoAxes.h"
#include "ModelDbFixture.h"
#include "framework/TrimText.h"
#include "medium/SharedDemoMedium.h"
#include "model/DocFileList.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/InfoType.h"
#include "model/OwnedItems.h"
#include "model/PosTextList.h"
#include "storage/CppSQLite3Exception.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The list as it was loaded with one file query per position: the reference the one-query load
// must match item for item.
class CTodaysPosTextList : public CPosTextList {
public:
  // Keeps the pointer, not the texts: the source must outlive the list. Null is allowed and gives
  // headings without text.
  explicit CTodaysPosTextList(const CNodeTextSource* texts) : m_texts(texts) {}

  // Six parameters are brand, type, hardware, variant, language and anchor; four leave out
  // hardware and anchor, and then no row is filtered by hardware and no headings are made.
  bool Load(std::vector<std::string>& parameters) override
  {
    static const char* const kPositionsSql =
        "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_anchor, P.description, P.basis_gueltig, "
        "P.plus_pos FROM TEXT_POS as P inner join ADR as A on P.app_id = A.app_id and P.adr_id = A.adr_id where "
        "(A.app_id = 1) and (A.adr_language = ?) and (A.adr_variante = ?) order by P.rowid;";
    static const char* const kFileSql =
        "select N.file_name from NAV_DAT N inner join ADR A on N.adr_id = A.adr_id and A.app_id = N.app_id where "
        "A.app_id = 1 and A.adr_id = ? order by N.rowid;";
    // Cleared before the checks, so a refused load leaves an empty list, not the previous one.
    Clear();
    CAppDatabase& app = CAppDatabase::Instance();
    if (!app.IsDatabaseOpen() || (parameters.size() != 6 && parameters.size() != 4)) return false;
    const bool byNode = parameters.size() == 6;
    std::vector<std::string> p = parameters;
    // The anchor of the six-parameter form stays untrimmed: even one of blanks alone counts as
    // non-empty below and asks for the exact hardware.
    for (size_t i = 0; i < p.size(); ++i)
      if (!(byNode && i == 5)) TrimTrailingWhiteSpace(p[i]);
    const std::string& brand = p[0];
    const std::string& type = p[1];
    const std::string hardware = byNode ? p[2] : std::string();
    const std::string& variant = p[byNode ? 3 : 2];
    const std::string& language = p[byNode ? 4 : 3];
    const bool exactHardware = byNode && !p[5].empty();
    // These cases ignore the node. For other types "KG" is an ordinary prefix: with TD it takes
    // "KG10" but not "1110".
    const bool anyHardware = type == "I-POS" || type == "DYN-I-POS" ||
                             (hardware == "KG" && (type == "POS" || type == "WRKST-POS" || type == "R-W-HINWEISE"));
    // Keyed by document, so of several plus texts for one document the last row read wins.
    std::unordered_map<std::string, std::string> plusTexts;
    std::unordered_map<std::string, CDocReference*> positionOf;
    bool complete = true;
    CSqlDb& db = app.GetDb();
    try {
      for (CSqlQuery q = db.ExecQuery(kPositionsSql, {language, variant}); !q.Eof(); q.NextRow()) {
        const std::string adrId = q.GetStringField(0, ""), rowType = q.GetStringField(1, "");
        const std::string rowHardware = q.GetStringField(2, "");
        if (!CInfoType::MatchesType(type, rowType)) continue;
        if (byNode && !anyHardware) {
          // With hardware "11" the prefix rule takes "1110" and "1120"; the exact rule takes
          // neither, only "11" itself.
          const bool passes = exactHardware ? rowHardware == hardware : rowHardware.starts_with(hardware);
          if (!passes) continue;
        }
        std::string fileName;
        {
          // The first file row by rowid names the document. What counts is that a row exists, not
          // that its name is filled; without one, the document's positions and plus texts are all
          // skipped.
          CSqlQuery file = db.ExecQuery(kFileSql, {adrId});
          if (file.Eof()) continue;
          fileName = file.GetStringField(0, "");
        }
        const std::string description = Utf8ToLanguageText(q.GetStringField(4, ""), std::string());
        // A plus row becomes no item of its own. It is kept until the end because its position may
        // come in a later row.
        if (std::string(q.GetStringField(6, "")) == "1") {
          plusTexts[adrId] = description;
          continue;
        }
        auto* position = new CDocReference(brand, rowType, rowHardware, variant, language, q.GetStringField(3, ""),
                                           q.GetStringField(5, ""), 0);
        position->SetDescription(description);
        position->SetFileName(fileName);
        // Only a position the list accepted is remembered. A later one of the same document
        // replaces the earlier, so the map ends up with the one nearest the front of the list.
        if (InsertFirstOrDelete(*this, position)) positionOf[adrId] = position;
        // The heading goes in after its position, and a second one for the same hardware is not
        // added. Two positions of 1110 thus give the list order: second position, heading, first
        // position.
        if (byNode) {
          auto* heading = new CDocReference("", "", rowHardware, "", "", "", "", 1);
          heading->SetDescription(m_texts ? m_texts->GetNodeText(heading->GetField4()) : std::string());
          InsertFirstOrDelete(*this, heading);
        }
      }
    } catch (const CppSQLite3Exception&) {
      // Rows read before the failure stay in the list and still get their plus texts; only the
      // answer tells that the load was cut short.
      complete = false;
    }
    // Plus texts whose document has no position in the list are dropped here.
    for (const auto& [adrId, text] : plusTexts) {
      auto it = positionOf.find(adrId);
      if (it != positionOf.end()) it->second->SetAdditionalText(text);
    }
    return complete;
  }

private:
  const CNodeTextSource* m_texts;
};

// Every item with all its texts, in list order, and the load's answer.
std::vector<std::string> Items(CPosTextList& list, std::vector<std::string> parameters)
{
  // The answer comes first, so an empty list from a failed load differs from an empty list that
  // loaded completely.
  std::vector<std::string> items{list.LoadFrom(parameters) ? "complete" : "failed"};
  for (int i = 0; i < list.GetCount(); ++i) {
    const CDocReference* r = list.GetReferenceAt(i);
    // The display text is compared too, since the user's order is sorted by it and not by the list
    // index alone.
    items.push_back(r->GetKey() + "|" + r->GetField1() + "|" + r->GetField2() + "|" + r->GetField3() + "|" +
                    r->GetField4() + "|" + r->GetField5() + "|" + r->GetField6() + "|" + r->GetDescription() + "|" +
                    r->GetAdditionalText() + "|" + r->GetFileName() + "|" + r->GetBasisText() + "|" +
                    std::to_string(r->GetHeadingFlag()) + "|" + list.DisplayText(i));
  }
  return items;
}

// The one-query load against the reference for the types, nodes and both parameter forms of the
// open database's models.
void ExpectTodaysItems(const CNodeTextSource& texts, const std::string& language)
{
  const auto [models, nodes] = ReadDemoAxes();
  CPosTextList list;
  // Both lists share one text source, so a differing heading can only come from the loads.
  list.SetNodeTexts(&texts);
  CTodaysPosTextList today(&texts);
  int compared = 0;
  for (const std::string& model : models)
    for (const char* type : {"POS", "I-POS", "DYN-I-POS", "WRKST-POS", "R-W-HINWEISE", "TD", "REPSCH"}) {
      const std::vector<std::string> whole{kDemoBrand, type, model, language};
      EXPECT_EQ(Items(list, whole), Items(today, whole)) << model << " " << type;
      for (const std::string& node : nodes)
        for (const char* anchor : {"", "0001"}) {
          // The empty anchor runs the prefix rule, "0001" the exact one.
          const std::vector<std::string> byNode{kDemoBrand, type, node, model, language, anchor};
          const auto items = Items(list, byNode);
          EXPECT_EQ(items, Items(today, byNode)) << model << " " << type << " " << node << " " << anchor;
          // Less one for the answer at the front, so that only real items count.
          compared += static_cast<int>(items.size()) - 1;
        }
    }
  // Two empty lists would compare equal everywhere; this makes sure that at least one node load
  // brought items.
  EXPECT_GT(compared, 0) << language;
}

// Fixture with a fresh list and two node texts for each test. Other nodes, such as 1120, have no
// text, and their headings show as "[]".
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
    // The file name is made of type and anchor alone, as in "POS0001.XML", so documents of
    // different nodes can share it. The returned id lets a test add more texts to the same
    // document.
    std::string id = Doc(type, hw, "K101", anchor, type + anchor + ".XML");
    Db().AddPosText(id, text, basis, "");
    return id;
  }
  // Takes the vector by value so that tests can pass a braced list, while LoadFrom gets a variable
  // it may change.
  bool Load(std::vector<std::string> p) { return m_list.LoadFrom(p); }
  // The first match in list order, headings included, or null. The item belongs to the list, so
  // don't use the pointer after another load.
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
    // The sort must be stable: rows with equal display text keep their list order, which the tests
    // check within one hardware.
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r.second);
    return out;
  }

  // Declared before the list that points to it, so it is destroyed after the list.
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
  // This address gets a text but no file row, so its position must not appear.
  std::string noFile = Db().AddAddress({"POS", "1110", "K101", "01", "0003"});
  Db().AddPosText(noFile, "ohne Datei", "", "");
  Open();

  // Padded as fixed-width fields, which also checks the trimming. Hardware "11" takes in 1110 and
  // 1120 and leaves out 1310.
  ASSERT_TRUE(Load({Pad32(kDemoBrand), Pad32("POS"), Pad32("11"), Pad32("K101"), Pad32("01"), ""}));
  // Sub group 1110 before 1120; within a hardware the list order (later rows first) stands.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pleuel pr\xFC"
                                               "fen",
                                               "[Kurbeltrieb]", "Kurbelwelle ausbauen", "[]", "Nockenwelle"}));
  const CDocReference* crank = ByText("Kurbelwelle ausbauen");
  ASSERT_TRUE(crank);
  EXPECT_EQ(crank->GetAdditionalText(), "Zusatz: Spezialwerkzeug");
  EXPECT_TRUE(crank->IsFlagOne());
  EXPECT_EQ(crank->GetFileName(), "POS0001.XML");
  EXPECT_EQ(crank->GetField5(), kDemoBrand);
  EXPECT_EQ(crank->GetField6(), "0001");
  EXPECT_EQ(ByText("Nockenwelle")->GetAdditionalText(), "");
  EXPECT_FALSE(ByText("Zusatz: Spezialwerkzeug"));
  EXPECT_FALSE(ByText("ohne Datei"));
  // The brackets are added by Shown; the heading's own description is plain "Kurbeltrieb".
  EXPECT_EQ(ByText("[Kurbeltrieb]"), nullptr);
  for (int i = 0; i < m_list.GetCount(); ++i) {
    if (m_list.GetReferenceAt(i)->GetHeadingFlag()) {
      EXPECT_EQ(m_list.GetReferenceAt(i)->GetAdditionalText(), "");
    }
  }
}

// The chooser shows either list for one node; both order the documents alike, a node below a sub
// group after its parent's documents and before the next sub group.
TEST_F(PosTextListTest, DocumentsInTheOrderOfTheDocumentList)
{
  // Each parent's row comes first, so a child would stand before its parent in list order.
  for (const char* hardware : {"11", "1110", "111010", "1120", "KG"}) Pos("POS", hardware, "0001", hardware);
  Open();
  const std::vector<std::string> expected{"KG", "11", "1110", "111010", "1120"};
  // "KG" with POS takes every node, so a single load returns all five documents.
  ASSERT_TRUE(Load({kDemoBrand, "POS", "KG", "K101", "01", ""}));
  std::vector<std::string> positions;
  for (const std::string& text : Shown())
    if (!text.starts_with("[")) positions.push_back(text);
  EXPECT_EQ(positions, expected);

  CDocFileList documents;
  documents.SetNodeTexts(&m_texts);
  // The document list takes five parameters, without the anchor.
  std::vector<std::string> p{kDemoBrand, "POS", "KG", "K101", "01"};
  ASSERT_TRUE(documents.LoadFrom(p));
  // Field 4 holds the hardware, which was also given to each position as its text. That is why
  // both lists can be held against the same expected names.
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < documents.GetCount(); ++i)
    if (const CDocRecord* r = documents.GetRecordAt(i); !r->GetHeadingFlag())
      rows.emplace_back(documents.DisplayText(i), r->GetField4());
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> files;
  for (auto& r : rows) files.push_back(r.second);
  EXPECT_EQ(files, expected);
}

TEST_F(PosTextListTest, PlusTextGoesToTheFirstPositionOfItsDocumentOnly)
{
  // "zweite" is inserted in front of "erste" and so takes the plus text; "Plus neu" replaces "Plus
  // alt" because its row comes later.
  std::string doc = Pos("POS", "1110", "0001", "erste");
  Db().AddPosText(doc, "zweite", "", "");
  Db().AddPosText(doc, "Plus alt", "", "1");
  Db().AddPosText(doc, "Plus neu", "", "1");
  // This document has a file and a plus text but no position, so it must add no item.
  std::string orphan = Doc("POS", "1120", "K101", "0009", "X.XML");
  Db().AddPosText(orphan, "Plus ohne Position", "", "1");
  Open();
  ASSERT_TRUE(Load({kDemoBrand, "POS", "K101", "01"}));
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
  // Sorted and without headings: the checks below are about which rows pass, not about their
  // order.
  auto texts = [this] {
    std::vector<std::string> out;
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (!m_list.GetReferenceAt(i)->GetHeadingFlag()) out.push_back(m_list.GetReferenceAt(i)->GetDescription());
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_TRUE(Load({kDemoBrand, "POS", "KG", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Fahrzeug", "Motor"}));
  EXPECT_EQ(Shown().front(), "[Gesamtfahrzeug]");
  ASSERT_TRUE(Load({kDemoBrand, "TD", "KG", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"KG-Daten"}));
  // A non-empty anchor parameter asks for the very hardware.
  ASSERT_TRUE(Load({kDemoBrand, "TD", "11", "K101", "01", "0001"}));
  EXPECT_EQ(texts(), std::vector<std::string>{});
  // "x" is the anchor of no document, yet the row is found: the value only switches to the exact
  // rule and is not compared with anchors.
  ASSERT_TRUE(Load({kDemoBrand, "TD", "1110", "K101", "01", "x"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Motordaten"}));
  // No document lies under node 61, since inspection types ignore the node. I-POS also takes
  // DYN-I-POS rows, but not the other way round, as the next load shows.
  ASSERT_TRUE(Load({kDemoBrand, "I-POS", "61", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Dynamisch", "Inspektion Bremse"}));
  ASSERT_TRUE(Load({kDemoBrand, "DYN-I-POS", "61", "K101", "01", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Dynamisch"}));
}

TEST_F(PosTextListTest, QuoteOtherAppsAndFailures)
{
  // The quote in the variant would end a text literal early if it were pasted into the SQL.
  std::string id = Db().AddAddress({"POS", "1110", "K'1", "01", "0001"});
  Db().AddNavDat(id, "P.XML");
  Db().AddPosText(id, "mit Quote", "", "");
  // Rows added from here on belong to app 2. They match in type, variant and language, so the app
  // id alone keeps "fremd" out.
  Db().SetAppId(2);
  std::string other = Db().AddAddress({"POS", "1110", "K'1", "01", "0002"});
  Db().AddNavDat(other, "Q.XML");
  Db().AddPosText(other, "fremd", "", "");
  Db().SetAppId(1);
  Open();
  ASSERT_TRUE(Load({kDemoBrand, "POS", "K'1", "01"}));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.GetReferenceAt(0)->GetDescription(), "mit Quote");
  // Five parameters fit neither form: the load fails and the item from the load before is gone.
  EXPECT_FALSE(Load({kDemoBrand, "POS", "1110", "K'1", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(Load({kDemoBrand, "POS", "K'1", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(PosTextListTest, MissingTableFails)
{
  Pos("POS", "1110", "0001", "Motor");
  // Dropped before Open, so the load meets the missing table itself and must answer false instead
  // of letting the exception out.
  Db().Exec("DROP TABLE TEXT_POS");
  Open();
  EXPECT_FALSE(Load({kDemoBrand, "POS", "K101", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(PosTextListTest, ItemsAreTodaysItems)
{
  std::string first = Pos("POS", "1110", "0001", "Kurbelwelle ausbauen", "1");
  Db().AddPosText(first, "Zusatz", "", "1");
  Db().AddNavDat(first, "ZWEITE.XML");  // a second file: the first one names the document
  Pos("POS", "1110", "0002", "Pleuel");
  Db().AddPosText(Pos("I-POS", "3420", "0001", "Inspektion"), "Inspektion zwei", "", "");
  Pos("POS", "KG", "0001", "Fahrzeug");
  // The address belongs to app 1, but its first file row to app 2. A load that joined on the
  // address id alone would take "FREMD.XML" in place of the empty name.
  const std::string foreign = Db().AddAddress({"POS", "1120", "K101", "01", "0001"});
  Db().AddPosText(foreign, "Datei einer anderen App", "", "");
  Db().SetAppId(2);
  Db().AddNavDat(foreign, "FREMD.XML");
  Db().SetAppId(1);
  Db().AddNavDat(foreign, "");  // an empty file name still counts as a file
  Open();
  ExpectTodaysItems(m_texts, "01");
}

// The demo medium in every language: the one-query load gives the lists of the reference.
TEST(PosTextListDemoTest, ItemsAreTodaysItemsInEveryLanguage)
{
  for (const char* language : {"01", "02", "08", "16"}) {
    SetCurrentLanguage(language);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase(language), error)) << error;
    CNodeTexts texts;
    texts.texts = {{"KG", "Gesamtfahrzeug"}, {"11", "Motor"}, {"1110", "Kurbeltrieb"}};
    ExpectTodaysItems(texts, language);
    CAppDatabase::Instance().Close();
  }
  // The current language outlives this test, so it is set back to "01" for the ones after it.
  SetCurrentLanguage("01");
}
