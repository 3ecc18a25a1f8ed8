/*
 * Fills document lists from small databases and checks which documents, headings and validity
 * records come out. A fixture test first adds its rows, then calls Open() to make them the
 * application's database, and then loads m_list or asks HasDocument, which needs no list. The last
 * tests run a second, plainer loader with the same parameters and compare the two lists item by
 * item, on the demo medium and on rows with stray blanks. The database, the current language and
 * the text store are shared by the whole process, so what one test leaves in them reaches the
 * next.
 */
#include "DemoBrand.h"
#include "DemoAxes.h"
#include "ModelDbFixture.h"
#include "framework/TrimText.h"
#include "medium/SharedDemoMedium.h"
#include "model/DocFileList.h"
#include "model/DocFileRecord.h"
#include "model/InfoType.h"
#include "model/OwnedItems.h"
#include "model/ValidityRecord.h"
#include "storage/TextStore.h"

#include <algorithm>

namespace {

// Gives each test a list wired to four known node texts, so that a hardware text can be traced to
// its code: "13" shows "Kraftstoff".
class DocFileListTest : public CModelDbTest {
protected:
  void SetUp() override
  {
    CModelDbTest::SetUp();
    m_texts.texts = {{"KG", "Gesamtfahrzeug"}, {"11", "Motor"}, {"13", "Kraftstoff"}, {"1110", "Kurbeltrieb"}};
    m_list.SetNodeTexts(&m_texts);
  }

  // Taking the parameters by value lets a test write a braced list and still hand LoadFrom a named
  // vector.
  bool Load(std::vector<std::string> p) { return m_list.LoadFrom(p); }

  // "hardware:flag" of every item in the order the user sees (sort key, then list order).
  std::vector<std::string> Shown() const
  {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < m_list.GetCount(); ++i) {
      const CDocRecord* r = m_list.GetRecordAt(i);
      rows.emplace_back(m_list.DisplayText(i), r->GetField4() + ":" + std::to_string(r->GetHeadingFlag()));
    }
    // Only the display text is compared, and the sort is stable, so items with equal texts keep
    // their list order. A plain sort could swap them and make the expected vectors unreliable.
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r.second);
    return out;
  }

  // The flag is part of the search because a heading (1) and a document (0) are told apart by it
  // alone when the hardware is the same. Gives null when nothing matches. The pointer comes from
  // the list, so use it before the next load.
  const CDocRecord* ItemOf(const std::string& hardware, int flag) const
  {
    for (int i = 0; i < m_list.GetCount(); ++i) {
      const CDocRecord* r = m_list.GetRecordAt(i);
      if (r->GetField4() == hardware && r->GetHeadingFlag() == flag) return r;
    }
    return nullptr;
  }

  // Declared before m_list because the list is given a pointer to it: members are destroyed in
  // reverse order, so the texts outlive the list.
  CNodeTexts m_texts;
  CDocFileList m_list;
};

}  // namespace

TEST_F(DocFileListTest, HeadingEntriesForMainGroups)
{
  // A main group gets a heading when only its sub groups have documents: 1310 brings "13:1" and
  // 2110 brings "21:1". 1110 would bring one for 11, but the later row for 11 itself takes its
  // place. The TD row and the K102 row belong to another type and model and must stay out.
  Doc("AD", "1310", "K101");  // main group 13: sub-group documents only
  Doc("AD", "1110", "K101");
  Doc("AD", "11", "K101");  // main group 11 has its own document, after its sub group's
  Doc("AD", "2110", "K101");
  Doc("TD", "3410", "K101");
  Doc("AD", "1120", "K102");
  Open();

  ASSERT_TRUE(Load({Pad32(kDemoBrand), Pad32("AD"), Pad32(""), Pad32("K101"), Pad32("01")}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"11:0", "1110:0", "13:1", "1310:0", "21:1", "2110:0"}));
  ASSERT_TRUE(ItemOf("13", 1));
  EXPECT_EQ(ItemOf("13", 1)->GetHardwareText(), "Kraftstoff");
  EXPECT_EQ(ItemOf("13", 1)->GetField5(), "");
  EXPECT_EQ(ItemOf("1110", 0)->GetHardwareText(), "Kurbeltrieb");
  EXPECT_EQ(ItemOf("1110", 0)->GetFileText(), "AD.XML");
  EXPECT_EQ(ItemOf("1110", 0)->GetField5(), kDemoBrand);
  // The index one past the last item gives an empty text.
  EXPECT_EQ(m_list.DisplayText(m_list.GetCount()), "");

  // A main group with a document of its own: no heading.
  ASSERT_TRUE(Load({kDemoBrand, "AD", "11", "K101", "01"}));
  // The hardware parameter works as a prefix, so "11" takes 11 and 1110 and leaves out 13 and 21.
  // A prefix without documents, such as "61", makes the load answer false.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"11:0", "1110:0"}));
  EXPECT_FALSE(Load({kDemoBrand, "AD", "61", "K101", "01"}));
}

TEST_F(DocFileListTest, KgTakesEveryHardwareWithAPlaceholder)
{
  // "KG" is not used as a prefix here, since neither row starts with it: both are taken. As no
  // document stands at KG itself, a flagged placeholder is added, and its display text "A" sorts
  // it before the others.
  Doc("REPSCH", "11", "K101");
  Doc("REPSCH", "1110", "K101");
  Open();
  ASSERT_TRUE(Load({kDemoBrand, "REPSCH", "KG", "K101", "01"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KG:1", "11:0", "1110:0"}));
  EXPECT_EQ(ItemOf("KG", 1)->GetHardwareText(), "Gesamtfahrzeug");
  EXPECT_EQ(m_list.DisplayText(0), "A");
}

TEST_F(DocFileListTest, KgDocumentNeedsNoPlaceholder)
{
  // With a document at KG itself no flagged item is added, so the count stays 1. Both the form
  // with hardware and the shorter one without it must keep the first row, anchor "A".
  Doc("SERVICEDAT", "KG", "K101", "A");
  Doc("SERVICEDAT", "KG", "K101", "B");  // same address apart from the anchor: the first row counts
  Open();
  ASSERT_TRUE(Load({kDemoBrand, "SERVICEDAT", "KG", "K101", "01"}));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.GetRecordAt(0)->GetField6(), "A");
  ASSERT_TRUE(Load({kDemoBrand, "SERVICEDAT", "K101", "01"}));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.GetRecordAt(0)->GetField6(), "A");
}

TEST_F(DocFileListTest, IPosTakesDynamicButNotTheReverse)
{
  // Asking for I-POS also brings the DYN-I-POS document at 1120, while asking for DYN-I-POS leaves
  // the I-POS document at 1110 out. Both answers carry a heading for 11, which has no document of
  // its own.
  Doc("I-POS", "1110", "K101");
  Doc("DYN-I-POS", "1120", "K101");
  Open();
  ASSERT_TRUE(Load({kDemoBrand, "I-POS", "11", "K101", "01"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"11:1", "1110:0", "1120:0"}));
  ASSERT_TRUE(Load({kDemoBrand, "DYN-I-POS", "11", "K101", "01"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"11:1", "1120:0"}));
}

TEST_F(DocFileListTest, AnchorLoadMatchesQuoteLiterallyAndIgnoresOtherApps)
{
  // The quotes in model and anchor would end a string literal early if they were pasted into the
  // SQL text. The 1120 row differs in its application id, 2, and must not be seen although its
  // model and anchor match. The id is set back to 1 before opening.
  Doc("POS", "1110", "K'101", "A'1", "A.XML");
  Doc("POS", "1110", "K'101", "B1", "B.XML");
  Db().SetAppId(2);
  Doc("POS", "1120", "K'101", "A'1");
  Db().SetAppId(1);
  Open();
  // In the six-parameter form the anchor comes last. The empty hardware lets every hardware
  // through, so the anchor alone separates A.XML from B.XML.
  ASSERT_TRUE(Load({kDemoBrand, "POS", "", "K'101", "01", "A'1"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"11:1", "1110:0"}));
  EXPECT_EQ(ItemOf("1110", 0)->GetFileText(), "A.XML");
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "POS", "1120", "K'101", "01"}), 0);
}

TEST_F(DocFileListTest, HasDocument)
{
  Doc("AD", "1310", "K101");
  Doc("AD", "11", "K101");
  Doc("TD", "1110", "K101");
  Doc("DYN-I-POS", "1120", "K101");
  Doc("R-W-HINWEISE", "KG", "K101");
  // An address added without Doc, and so without a file: the REPSCH 21 case below expects 0 for
  // it.
  std::string noFile = Db().AddAddress({"REPSCH", "21", "K101", "01", ""});
  (void)noFile;
  Open();
  // The answer is 1 when a document stands at the very hardware asked for, 2 when documents are
  // found only below it, and 0 when there are none. "131" gives 2 through 1310, and I-POS at "11"
  // gives 2 through the DYN-I-POS document at 1120. "KG" gives 1 for R-W-HINWEISE, which has a
  // document there, and 2 for AD, which has them elsewhere.
  struct {
    const char* type;
    const char* hw;
    int answer;
  } cases[] = {
      {"AD", "11", 1},          {"AD", "13", 2},     {"AD", "1310", 1},         {"AD", "131", 2},
      {"AD", "21", 0},          {"AD", "KG", 2},     {"R-W-HINWEISE", "KG", 1}, {"I-POS", "11", 2},
      {"DYN-I-POS", "1120", 1}, {"REPSCH", "21", 0}, {"TD", "13", 0},           {"AD", "", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CDocFileList::HasDocument({Pad32(kDemoBrand), Pad32(c.type), Pad32(c.hw), Pad32("K101"), Pad32("01")}),
              c.answer)
        << c.type << " " << c.hw;
  // Without a hardware parameter there is no "below": one TD document at 1110 is enough for 1. Too
  // few parameters and a closed database both answer 0 instead of failing.
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "TD", "K101", "01"}), 1);
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "SERVICEDAT", "K101", "01"}), 0);
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "AD", "K102", "01"}), 0);
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "AD"}), 0);
  CAppDatabase::Instance().Close();
  EXPECT_EQ(CDocFileList::HasDocument({kDemoBrand, "AD", "11", "K101", "01"}), 0);
}

TEST_F(DocFileListTest, EmptyWithoutDatabaseOrWithWrongCount)
{
  Doc("AD", "11", "K101");
  Open();
  // Three and seven parameters are both refused; the accepted forms have four to six.
  EXPECT_FALSE(Load({kDemoBrand, "AD", "K101"}));
  EXPECT_FALSE(Load({kDemoBrand, "AD", "11", "K101", "01", "", "x"}));
  ASSERT_TRUE(Load({kDemoBrand, "AD", "11", "K101", "01"}));
  CAppDatabase::Instance().Close();
  // A load without a database also drops what the load before it had put in the list, so no stale
  // documents stay on show. LoadByHardware behaves differently and keeps its items.
  EXPECT_FALSE(Load({kDemoBrand, "AD", "11", "K101", "01"}));
  EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(DocFileListTest, FailedQueryKeepsKgPlaceholder)
{
  Doc("AD", "11", "K101");
  // The document query joins NAV_DAT, so it fails without that table. The KG placeholder does not
  // depend on any row, which is why the load still answers true with one item.
  Db().Exec("DROP TABLE NAV_DAT");
  Open();
  EXPECT_TRUE(Load({kDemoBrand, "AD", "KG", "K101", "01"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KG:1"}));
}

namespace {

// The documents of one hardware with their production-month validity.
class LoadByHardwareTest : public DocFileListTest {
protected:
  // A validity entry of its own (ADR + TEXT_GUL) that a document's tree points at.
  medium::SAddress Entry(const std::string& id, const std::string& from, const std::string& to,
                         const std::string& title)
  {
    // The id serves as the anchor of the entry's address, which keeps entries of the same model
    // and language apart. The address is returned so that Validity can point a document at it.
    medium::SAddress address{"BST", "GUL", "K101", "01", id};
    std::string adr = Db().AddAddress(address);
    Db().AddValidityText(adr, title, "Beschreibung " + title, from, to, "", "BST", "");
    return address;
  }
  void Validity(const std::string& docId, const medium::SAddress& entry)
  {
    Db().AddValidityNode(docId, entry, "0000000000", "0000000001", "1", "", "0");
  }
  // Three variants of SERVICEDAT KG: B1 2008-01..2009-12, B3 2011-07.., and one without validity.
  void ThreeVariants()
  {
    // Text 2054 becomes the title of the record that has no validity of its own, so it must be in
    // the store before the list is loaded.
    CTextStore::Instance().Replace({{"2054", "Alle Fahrzeuge"}});
    CTextStore::Instance().SetCurrentLanguage("01");
    // Doc and Entry are arguments of one call, and C++ does not fix which runs first. Nothing may
    // therefore rest on whether the document or its entry is the older row.
    Validity(Doc("SERVICEDAT", "KG", "K101", "A", "A.PDF"), Entry("B1", "200801", "200912", "Baustand B1"));
    Validity(Doc("SERVICEDAT", "KG", "K101", "B", "B.PDF"), Entry("B3", "201107", "999999", "Baustand B3"));
    Doc("SERVICEDAT", "KG", "K101", "C", "C.PDF");
    Open();
  }
  // With six parameters the last one is the month, not an anchor as in LoadFrom. Seven parameters
  // carry the anchor and then the month.
  bool LoadMonth(const std::string& month)
  {
    std::vector<std::string> p{Pad32(kDemoBrand), Pad32("SERVICEDAT"), Pad32("KG"), Pad32("K101"), Pad32("01"), month};
    return m_list.LoadByHardware(p);
  }
  const CValidityRecord* ByAnchor(const std::string& anchor) const
  {
    for (int i = 0; i < m_list.GetCount(); ++i) {
      auto* r = dynamic_cast<const CValidityRecord*>(m_list.GetAt(i));
      if (r && r->GetField6() == anchor) return r;
    }
    return nullptr;
  }
  // The text store outlives the test, so the replaced texts are removed before the base fixture
  // takes down its part.
  void TearDown() override
  {
    CTextStore::Instance().Clear();
    DocFileListTest::TearDown();
  }
};

}  // namespace

TEST_F(LoadByHardwareTest, EmptyMonthKeepsEveryVariant)
{
  ThreeVariants();
  ASSERT_TRUE(LoadMonth(""));
  ASSERT_EQ(m_list.GetCount(), 3);
  const CValidityRecord* b1 = ByAnchor("A");
  ASSERT_TRUE(b1);
  EXPECT_EQ(b1->GetTitle(), "Baustand B1");
  EXPECT_EQ(b1->GetDescription(), "Beschreibung Baustand B1");
  EXPECT_EQ(b1->GetKind(), "BST");
  // The file text strings the address parts and the file name together with slashes, here with the
  // anchor "A" before "A.PDF".
  EXPECT_EQ(b1->GetFileText(), "Qor-Pelvanor/SERVICEDAT/KG/K101/01/A/A.PDF");
  const CValidityRecord* rest = ByAnchor("C");
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->GetTitle(), "Alle Fahrzeuge");
  // The record without validity is marked by the start 999999, which is no real month. Its end is
  // derived from the other variants: the earliest start is 200801, so it ends in 200712.
  EXPECT_EQ(rest->GetStartMonth(), "999999");
  EXPECT_EQ(rest->GetEndMonth(), "200712");  // the month before the earliest start
  EXPECT_EQ(rest->GetKind(), "BST");
  // Sort: the record without validity first, then by start.
  std::vector<std::string> keys;
  for (int i = 0; i < m_list.GetCount(); ++i) keys.push_back(m_list.DisplayText(i));
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"B000000", "B200801", "B201107"}));
}

TEST_F(LoadByHardwareTest, MonthInsideOneRange)
{
  ThreeVariants();
  // 2009-05: B1 applies, B3 starts later; the month before B1 (2007-12) lies before it, so the
  // record without validity goes.
  ASSERT_TRUE(LoadMonth("200905"));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_TRUE(ByAnchor("A"));
}

TEST_F(LoadByHardwareTest, MonthBeforeEveryRange)
{
  ThreeVariants();
  // January 2007 lies before both starts, 200801 and 201107, so the record without validity is
  // left alone. Its end then reads 999999 and not 200712, and its display text begins with "A"
  // where the three-item list gave "B".
  ASSERT_TRUE(LoadMonth("200701"));
  ASSERT_EQ(m_list.GetCount(), 1);
  const CValidityRecord* rest = ByAnchor("C");
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->GetEndMonth(), "999999");
  EXPECT_EQ(m_list.DisplayText(0), "A000000");
}

TEST_F(LoadByHardwareTest, JanuaryStartEndsInDecemberBefore)
{
  CTextStore::Instance().Replace({{"2054", "Alle"}});
  // The start 201001 must step back over the year to 200912; subtracting 1 from the number would
  // give 201000, which is no month.
  Validity(Doc("TD", "11", "K101", "", "TD1.XML"), Entry("B2", "201001", "201106", "B2"));
  Doc("TD", "11", "K101", "", "TD2.XML");
  Open();
  std::vector<std::string> p{kDemoBrand, "TD", "11", "K101", "01", "", ""};
  ASSERT_TRUE(m_list.LoadByHardware(p));
  ASSERT_EQ(m_list.GetCount(), 2);
  const CValidityRecord* rest = nullptr;
  for (int i = 0; i < m_list.GetCount(); ++i) {
    auto* r = dynamic_cast<const CValidityRecord*>(m_list.GetAt(i));
    if (r && r->GetStartMonth() == "999999") rest = r;
  }
  ASSERT_TRUE(rest);
  // An empty anchor leaves no empty part behind: the language is followed directly by the file
  // name.
  EXPECT_EQ(rest->GetFileText(), "Qor-Pelvanor/TD/11/K101/01/TD2.XML");
  EXPECT_EQ(rest->GetEndMonth(), "200912");
}

TEST_F(LoadByHardwareTest, OpenEntryIsAVariantNotTheFallback)
{
  CTextStore::Instance().Replace({{"2054", "Alle"}});
  std::string open = Doc("POS", "1110", "K101", "0001", "P1.XML");
  // This node points at an SA address for which no entry is added. The document still becomes a
  // record, valid from 000000 to 999999, with kind SA and an empty title. Month 201005 lies in
  // that range and in 201001 to 201106, so two records are expected.
  Db().AddValidityNode(open, {"SA", "GUL", "K101", "01", "X"}, "0000000000", "0000000001", "1", "", "0");
  Validity(Doc("POS", "1110", "K101", "0001", "P2.XML"), Entry("B2", "201001", "201106", "B2"));
  Open();
  std::vector<std::string> p{kDemoBrand, "POS", "1110", "K101", "01", "0001", "201005"};
  ASSERT_TRUE(m_list.LoadByHardware(p));
  ASSERT_EQ(m_list.GetCount(), 2);
  const CValidityRecord* openRecord = nullptr;
  for (int i = 0; i < 2; ++i) {
    auto* r = dynamic_cast<const CValidityRecord*>(m_list.GetAt(i));
    if (r->GetStartMonth() == "000000") openRecord = r;
  }
  ASSERT_TRUE(openRecord);
  EXPECT_EQ(openRecord->GetEndMonth(), "999999");
  EXPECT_EQ(openRecord->GetKind(), "SA");
  EXPECT_EQ(openRecord->GetTitle(), "");
}

TEST_F(LoadByHardwareTest, FirstEntryCountsAndUnresolvableAddsNothing)
{
  std::string doc = Doc("TD", "13", "K101", "", "TD.XML");
  // First row points at an entry without its own document; a later resolvable one is not used.
  Db().AddValidityNode(doc, {"BST", "GUL", "K101", "01", "NONE"}, "0000000000", "0000000001", "1", "", "0");
  Validity(doc, Entry("B1", "200801", "200912", "B1"));
  Open();
  std::vector<std::string> p{kDemoBrand, "TD", "13", "K101", "01", ""};
  // The document has two validity nodes and the first one decides. Its BST entry cannot be found,
  // so the document is left out; it is neither given the range of B1 nor turned into the record
  // without validity.
  EXPECT_FALSE(m_list.LoadByHardware(p));
  EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(LoadByHardwareTest, WrongCountOrNoDatabaseKeepsTheList)
{
  ThreeVariants();
  ASSERT_TRUE(LoadMonth(""));
  std::vector<std::string> five{kDemoBrand, "SERVICEDAT", "KG", "K101", "01"};
  // Five parameters are one too few for this load. It leaves the three records alone and still
  // answers true, and it does the same once the database is closed, so true does not prove that a
  // new load took place.
  EXPECT_TRUE(m_list.LoadByHardware(five));
  EXPECT_EQ(m_list.GetCount(), 3);
  CAppDatabase::Instance().Close();
  EXPECT_TRUE(LoadMonth(""));
  EXPECT_EQ(m_list.GetCount(), 3);
}

TEST_F(LoadByHardwareTest, RefusedDuplicateNeverBecomesTheFallback)
{
  CTextStore::Instance().Replace({{"2054", "Alle"}});
  CTextStore::Instance().SetCurrentLanguage("01");
  Doc("TD", "11", "K101", "", "TD.XML");
  Doc("TD", "11", "K101", "", "TD.XML");  // same key: refused
  Validity(Doc("TD", "11", "K101", "", "TD2.XML"), Entry("B2", "201001", "201106", "B2"));
  Open();
  std::vector<std::string> p{kDemoBrand, "TD", "11", "K101", "01", ""};
  ASSERT_TRUE(m_list.LoadByHardware(p));
  ASSERT_EQ(m_list.GetCount(), 2);
  // Of three documents two become records, since the second TD.XML has the key of the first.
  // Exactly one must have the start 999999 and the end 200912, the month before 201001. If the
  // refused row had been remembered as the record without validity, the end would not have reached
  // the one in the list.
  int trimmed = 0;
  for (int i = 0; i < 2; ++i) {
    auto* r = dynamic_cast<const CValidityRecord*>(m_list.GetAt(i));
    if (r->GetStartMonth() == "999999" && r->GetEndMonth() == "200912") ++trimmed;
  }
  EXPECT_EQ(trimmed, 1);
}

namespace {

// The list as it was filled by walking the list for every heading decision: the reference the
// kept-as-it-fills load must match item for item.
class CWalkingDocFileList : public CDocFileList {
public:
  // The texts are borrowed, not owned, and must live as long as this list is loaded.
  explicit CWalkingDocFileList(const CNodeTextSource* texts) : m_texts(texts) {}

  // Reads the rows in table order and decides for each one whether it becomes an item, looking
  // through the list itself instead of keeping notes. Type is checked first, then either the key
  // (four parameters) or the hardware prefix. An inserted row may then add or remove the heading
  // of its main group. The KG placeholder comes last, when it is known whether KG has a document.
  // The answer is whether the list holds anything, headings included.
  bool Load(std::vector<std::string>& parameters) override
  {
    // The order by row ids matters: the first row of a key becomes the entry and later ones are
    // refused, so another order could put another file in the list.
    static const char* const kDocumentsSql =
        "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
        "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
        "(A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?) order by A.rowid, N.rowid;";
    static const char* const kDocumentsAnchorSql =
        "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
        "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
        "(A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?) and (A.adr_anchor = ?) order by "
        "A.rowid, N.rowid;";
    Clear();
    // Works on a copy, so trimming the trailing blanks does not change the caller's parameters.
    std::vector<std::string> p = parameters;
    for (std::string& text : p) TrimTrailingWhiteSpace(text);
    const size_t count = p.size();
    // Four parameters are brand, type, model and language. Five have the hardware in between, at
    // index 2, which moves model and language up by one. Six add the anchor at the end.
    if (count < 4 || count > 6) return false;
    const std::string& brand = p[0];
    const std::string& type = p[1];
    const std::string hardware = count >= 5 ? p[2] : std::string();
    const std::string& variant = p[count >= 5 ? 3 : 2];
    const std::string& language = p[count >= 5 ? 4 : 3];
    auto text = [&](const std::string& hw) { return m_texts->GetNodeText(hw); };
    // A heading has nothing but its hardware and the flag 1; brand, type and file stay empty.
    auto heading = [&](const std::string& hw) {
      auto* h = new CDocFileRecord("", "", hw, "", "", "", 1);
      h->SetHardwareText(text(hw));
      InsertFirstOrDelete(*this, h);
    };
    CSqlDb& db = CAppDatabase::Instance().GetDb();
    CSqlQuery q = count == 6 ? db.ExecQuery(kDocumentsAnchorSql, {variant, language, p[5]})
                             : db.ExecQuery(kDocumentsSql, {variant, language});
    for (; !q.Eof(); q.NextRow()) {
      const std::string rowType = q.GetStringField(1, ""), rowHardware = q.GetStringField(2, "");
      if (!CInfoType::MatchesType(type, rowType)) continue;
      const std::string rowVariant = q.GetStringField(3, ""), rowLanguage = q.GetStringField(4, "");
      if (count == 4) {
        // This key holds no anchor, so a second row that differs only there is skipped before a
        // record is made for it.
        if (Find(CDocFileRecord::MakeKey(brand, rowType, rowHardware, rowVariant, rowLanguage))) continue;
      } else if (!rowHardware.starts_with(hardware) && hardware != "KG") {
        continue;
      }
      auto* record =
          new CDocFileRecord(brand, rowType, rowHardware, rowVariant, rowLanguage, q.GetStringField(5, ""), 0);
      record->SetFileName(q.GetStringField(6, ""));
      record->SetHardwareText(text(record->GetField4()));
      // A refused record is not touched again, and no heading is changed for it. The
      // four-parameter form stops here as well, because it shows no headings.
      if (!InsertFirstOrDelete(*this, record) || count == 4) continue;
      // Longer hardware needs its main group in the list: 1310 adds a heading for 13 unless 13 is
      // already there as document or heading. Hardware of up to two characters is a group itself
      // and removes such a heading. With 1110 followed by 11, the heading 11 is added and then
      // taken away, leaving the document.
      const std::string group = record->GetField4().substr(0, 2);
      if (record->GetField4().size() > 2) {
        if (!HasHardware(group)) heading(group);
      } else {
        RemoveFlaggedHardware(group);
      }
    }
    // Runs even if the query gave no rows, so a load for KG never ends with an empty list.
    if (hardware == "KG" && !HasHardware("KG")) heading("KG");
    return GetCount() > 0;
  }

private:
  const CNodeTextSource* m_texts;
};

// Writes each item out as one line, in list order, so that a single vector comparison covers
// content, order and count. The first element records the answer of the load, which makes a wrong
// return value show up too.
std::vector<std::string> Items(CDocFileList& list, std::vector<std::string> parameters)
{
  std::vector<std::string> items{list.LoadFrom(parameters) ? "filled" : "empty"};
  for (int i = 0; i < list.GetCount(); ++i) {
    const CDocRecord* r = list.GetRecordAt(i);
    items.push_back(r->GetKey() + "|" + r->GetField1() + "|" + r->GetField2() + "|" + r->GetField3() + "|" +
                    r->GetField4() + "|" + r->GetField5() + "|" + r->GetField6() + "|" + r->GetFileName() + "|" +
                    r->GetHardwareText() + "|" + std::to_string(r->GetHeadingFlag()) + "|" + list.DisplayText(i));
  }
  return items;
}

}  // namespace

// The demo medium in every language, every model, type and node in each parameter form.
TEST(DocFileListDemoTest, ItemsAreTheWalkingLoadsItemsInEveryLanguage)
{
  CNodeTexts texts;
  texts.texts = {{"KG", "Gesamtfahrzeug"}, {"11", "Motor"}, {"13", "Kraftstoff"}, {"1110", "Kurbeltrieb"}};
  for (const char* language : {"01", "02", "08", "16"}) {
    SetCurrentLanguage(language);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase(language), error)) << error;
    const auto [models, nodes] = ReadDemoAxes();
    CDocFileList list;
    list.SetNodeTexts(&texts);
    CWalkingDocFileList walking(&texts);
    // Counts the items that were really compared. Without it the test would also pass if both
    // loaders found nothing at all. The 1 taken off below is the leading "filled" or "empty".
    int compared = 0;
    for (const std::string& model : models)
      for (const char* type : {"POS", "I-POS", "WRKST-POS", "TD", "AD", "SW", "REPSCH"}) {
        const std::vector<std::string> whole{kDemoBrand, type, model, language};
        EXPECT_EQ(Items(list, whole), Items(walking, whole)) << model << " " << type;
        for (const std::string& node : nodes) {
          for (const std::vector<std::string>& p :
               {std::vector<std::string>{kDemoBrand, type, node, model, language},
                std::vector<std::string>{kDemoBrand, type, node, model, language, "0001"}}) {
            const auto items = Items(list, p);
            EXPECT_EQ(items, Items(walking, p)) << model << " " << type << " " << node << " " << p.size();
            compared += static_cast<int>(items.size()) - 1;
          }
        }
      }
    EXPECT_GT(compared, 0) << language;
    CAppDatabase::Instance().Close();
  }
  // There is no fixture here to set the language back after the loop has ended on "16".
  SetCurrentLanguage("01");
}

// Rows of one hardware that differ only in trailing blanks or in their anchor, and a type spelled with
// a blank: the first row of each key is the entry, in every parameter form, as the walking load has it.
TEST_F(DocFileListTest, FirstRowOfEachKeyIsTheEntryAsInTheWalkingLoad)
{
  // The blanks after the second 1110 do not make a new key, so SECOND.XML is refused although its
  // anchor differs. The same holds for "11 " after "11".
  Doc("AD", "1110", "K101", "A1", "FIRST.XML");
  Doc("AD", "1110  ", "K101", "A2", "SECOND.XML");
  Doc("AD ", "11", "K101", "", "PADDED-TYPE.XML");
  Doc("AD", "11", "K101", "A3", "GROUP.XML");
  Doc("AD", "11 ", "K101", "A4", "GROUP-AGAIN.XML");
  Doc("AD", "1310", "K101", "A2", "OTHER.XML");
  // Hardware of one character and none, and a main group whose document comes after its sub group's.
  Doc("AD", "1 ", "K101", "A5", "ONE.XML");
  Doc("AD", "", "K101", "A6", "NONE.XML");
  Doc("AD", "1520", "K101", "A7", "SUB.XML");
  Doc("AD", "15", "K101", "A8", "MAIN.XML");
  Open();

  CWalkingDocFileList walking(&m_texts);
  for (const std::vector<std::string>& p : {std::vector<std::string>{kDemoBrand, "AD", "K101", "01"},
                                            std::vector<std::string>{kDemoBrand, "AD", "", "K101", "01"},
                                            std::vector<std::string>{kDemoBrand, "AD", "11", "K101", "01"},
                                            std::vector<std::string>{kDemoBrand, "AD", "", "K101", "01", "A2"}})
    EXPECT_EQ(Items(m_list, p), Items(walking, p)) << p.size() << " " << p[2];

  ASSERT_TRUE(Load({kDemoBrand, "AD", "", "K101", "01"}));
  // 13 keeps its heading, while the one that 1520 brought for 15 gives way to MAIN.XML. Hardware
  // of one character or none gets no heading. 11 appears once and with GROUP.XML, so the earlier
  // row with the type "AD " does not count as AD.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"11:0", "1110:0", "13:1", "1310:0", "15:0", "1520:0", "1:0", ":0"}));
  EXPECT_EQ(ItemOf("1110", 0)->GetFileText(), "FIRST.XML");
  EXPECT_EQ(ItemOf("11", 0)->GetFileText(), "GROUP.XML");
}
