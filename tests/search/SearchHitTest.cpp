// Search hits, their keys and sort texts, the hit list and the main-group list.
#include "controls/WxLogTarget.h"
#include "search/SearchGroupList.h"
#include "search/SearchHit.h"
#include "search/SearchHitList.h"
#include "search/SearchHitRecord.h"
#include "framework/TextRecord.h"
#include "storage/KeyValueItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

// The defaults describe one complete hit, so a test states only what it changes. The order of the
// members matters: the cases of the sort-line test fill type, group, anchor and file by position,
// and a reordering would still compile.
struct SHitSpec {
  std::string type = "POS", group = "1110", anchor = "0001", file = "POS.XML", label = "", rowId = "1";
  std::string text = "Schraube";
};

// Brand and type are passed with trailing blanks, so every hit built here also goes through the
// trimming. The last argument, 1, is what GetGroupColumnFlag answers.
std::unique_ptr<CSearchHit> Hit(const SHitSpec& s)
{
  return std::make_unique<CSearchHit>("Qor-Pelvanor ", s.type + "  ", s.group, "K101", "01", s.anchor, s.file, s.text,
                                      s.label, "", "", s.rowId, 0, 1);
}

class SearchHitTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { CWxLogTarget::Install(); }
};

}  // namespace

TEST_F(SearchHitTest, ConstructionAndCopy)
{
  // A default hit already counts itself, so its count starts at "1", and its group column flag is
  // 0.
  CSearchHit phrase;
  EXPECT_EQ(phrase.GetHitCount(), "1");
  EXPECT_EQ(phrase.GetText(), "");
  EXPECT_EQ(phrase.GetGroupColumnFlag(), 0);
  EXPECT_EQ(phrase.IsHeader(), 0);

  auto hit = Hit({});
  EXPECT_EQ(hit->GetField5(), "Qor-Pelvanor");  // the address loses trailing blanks
  EXPECT_EQ(hit->GetField2(), "POS");
  EXPECT_EQ(hit->GetFileName(), "POS.XML");
  EXPECT_EQ(hit->GetRowId(), "1");
  EXPECT_EQ(hit->GetGroupColumnFlag(), 1);
  // Everything that can be set after construction gets a value other than its default before the
  // copy is made; a member left out of the copying then shows up below.
  hit->SetTitle("Titel");
  hit->AddMatchedContent("Schraube M8");
  // An empty field is stored as an entry and not dropped, which keeps the fields in step with the
  // contents by position.
  hit->AddMatchedField("");
  hit->IncrementHitCount();
  hit->SetNoLiteralMatch(1);
  hit->SetHeader();
  CSearchHit copy(*hit);
  EXPECT_EQ(copy.GetKey(), hit->GetKey());
  EXPECT_EQ(copy.GetHitCount(), "2");
  EXPECT_EQ(copy.GetTitle(), "Titel");
  EXPECT_EQ(copy.GetMatchedContents(), VS{"Schraube M8"});
  EXPECT_EQ(copy.GetMatchedFields(), VS{""});
  EXPECT_EQ(copy.GetNoLiteralMatch(), 1);
  EXPECT_EQ(copy.IsHeader(), 1);
  // The opener and the validity context read the address and the file name through the record made of the hit.
  const CSearchHitRecord record(copy);
  // The cast starts from a CTextRecord pointer because the file name has to be reachable from the
  // record's base type alone. It gives null if the object is no CFileNameSource.
  const CFileNameSource* named = dynamic_cast<const CFileNameSource*>(static_cast<const CTextRecord*>(&record));
  ASSERT_TRUE(named);
  EXPECT_EQ(named->GetFileName(), "POS.XML");
  EXPECT_EQ(record.GetField5(), "Qor-Pelvanor");
  EXPECT_EQ(record.GetField2(), "POS");
  EXPECT_EQ(record.GetType(), copy.GetType());
}

// A hit keeps the places of its texts among those its search shares: the address, the key and the
// sort line are those of the document address record with the same fields, whatever blanks they
// come with, and hits that share their texts differ where their fields do.
TEST_F(SearchHitTest, SharedTextsGiveTheRecordsAddressKeyAndLine)
{
  struct SAddress {
    std::string brand, type, group, variant, language, anchor;
  };
  // The second row has trailing blanks in brand, type and variant, the third an empty brand and
  // variant and a padded anchor. The fourth differs from the first in the anchor only, so hits
  // sharing all other texts must still get different keys.
  const std::vector<SAddress> addresses = {
      {"Qor-Pelvanor", "POS", "1110", "K101", "01", "0001"},
      {"Qor-Pelvanor  ", "DYN-I-POS ", "KG", "K101 ", "01", ""},
      {"", "TD", "11", "", "16", "0003  "},
      {"Qor-Pelvanor", "POS", "1110", "K101", "01", "0002"},
  };
  CSearchHitList list;
  for (const SAddress& a : addresses) {
    // The record is the reference: both hits below must give its fields and its key.
    const CTextRecord record(a.brand, a.type, a.group, a.variant, a.language, a.anchor);
    auto own = std::make_unique<CSearchHit>(a.brand, a.type, a.group, a.variant, a.language, a.anchor, "POS.XML", "",
                                            "K1 - K 1000 R", "", "", "5", 1, 1);
    // The same arguments as above, but the texts go into the store of the list; the first hit is
    // built without one.
    auto shared = std::make_unique<CSearchHit>(a.brand, a.type, a.group, a.variant, a.language, a.anchor, "POS.XML", "",
                                               "K1 - K 1000 R", "", "", "5", 1, 1, list.GetTexts());
    for (const CSearchHit* hit : {own.get(), shared.get()}) {
      EXPECT_EQ(hit->GetField1(), record.GetField1());
      EXPECT_EQ(hit->GetField2(), record.GetField2());
      EXPECT_EQ(hit->GetField3(), record.GetField3());
      EXPECT_EQ(hit->GetField4(), record.GetField4());
      EXPECT_EQ(hit->GetField5(), record.GetField5());
      EXPECT_EQ(hit->GetField6(), record.GetField6());
      const std::string key = hit->GetKey();
      // The key is type, label, group, file name and the record's own key, joined by "[][". The
      // first address gives "POS[][K1 - K 1000 R[][1110[][POS.XML[][" and then the record key.
      EXPECT_EQ(key,
                record.GetField2() + "[][K1 - K 1000 R[][" + record.GetField4() + "[][POS.XML[][" + record.GetKey());
      std::string fromParts;
      // The static form builds the key without a hit. It gets the raw parts, blanks included, and
      // takes them in another order than the constructor.
      CSearchHit::AppendKeyOf(fromParts, a.type, "K1 - K 1000 R", a.group, "POS.XML", a.brand, a.variant, a.language,
                              a.anchor);
      EXPECT_EQ(fromParts, key);
      const std::string line = hit->GetLineText();
      // The sort line ends with the record key, so hits with equal leading parts still get
      // different lines.
      EXPECT_EQ(line.substr(line.size() - record.GetKey().size()), record.GetKey());
      EXPECT_EQ(CSearchHitRecord(*hit).GetKey(), record.GetKey());
    }
    EXPECT_EQ(own->GetLineText(), shared->GetLineText());
    // Only the shared hit goes in: the other has the same key, and the list refuses a key it
    // already holds.
    ASSERT_TRUE(list.InsertAt(list.GetCount(), shared.release(), true));
  }
  EXPECT_EQ(list.GetCount(), static_cast<int>(addresses.size()));
}

// The texts live as long as a hit that holds them: a copy outlives the list that is emptied for the
// next search, and what is set on one hit leaves the others sharing its texts alone.
TEST_F(SearchHitTest, ACopyKeepsItsTextsWhenTheListIsEmptied)
{
  CSearchHitList list;
  for (const char* anchor : {"0001", "0002"}) {
    auto hit = std::make_unique<CSearchHit>("Qor-Pelvanor", "POS", "1110", "K101", "01", anchor, "POS.XML", "",
                                            "K101 - Modell", "", "", "1", 1, 1, list.GetTexts());
    hit->SetTitle(std::string("Titel ") + anchor);
    ASSERT_TRUE(list.InsertAt(list.GetCount(), hit.release(), true));
  }
  list.GetHitAt(1)->SetTitle("Anders");
  const CSearchHit copy(*list.GetHitAt(0));
  // The key is read before the list is emptied, as the value to compare with afterwards.
  const std::string key = copy.GetKey();
  EXPECT_TRUE(list.DeleteAll());
  EXPECT_EQ(copy.GetKey(), key);
  EXPECT_EQ(copy.GetTitle(), "Titel 0001");
  EXPECT_EQ(copy.GetLabel(), "K101 - Modell");
  EXPECT_EQ(copy.GetFileName(), "POS.XML");
  CSearchHit assigned;
  // Assigning must replace the texts the default hit started with by those of the source, or the
  // key would not match.
  assigned = copy;
  assigned.SetTitle("Neu");
  EXPECT_EQ(copy.GetTitle(), "Titel 0001");
  EXPECT_EQ(assigned.GetTitle(), "Neu");
  EXPECT_EQ(assigned.GetKey(), key);
}

// A full-text hit's file name comes padded to 75 characters: name, key, sort line and copy keep every
// blank, whether the name is padded, longer than the width or empty.
TEST_F(SearchHitTest, APaddedFileNameKeepsItsBlanksInNameKeyAndLine)
{
  // In turn: 7 characters and 68 blanks, exactly 75; 80 letters and 2 blanks, 82 in all; 75
  // blanks; and nothing.
  for (const std::string& file : {std::string("POS.XML") + std::string(68, ' '), std::string(80, 'A') + "  ",
                                  std::string(75, ' '), std::string()}) {
    SHitSpec fields;
    fields.file = file;
    const auto hit = Hit(fields);
    EXPECT_EQ(hit->GetFileName(), file);
    // The separators on both sides make the match exact: after a trimmed "POS.XML" the next "[]["
    // would follow at once and the padded name would not be found.
    EXPECT_NE(hit->GetKey().find("[][" + file + "[]["), std::string::npos) << hit->GetKey();
    EXPECT_NE(hit->GetLineText().find("[][" + file + "[]["), std::string::npos) << hit->GetLineText();
    const CSearchHit copy(*hit);
    EXPECT_EQ(copy.GetFileName(), file);
    EXPECT_EQ(copy.GetKey(), hit->GetKey());
  }
}

TEST_F(SearchHitTest, KeysMergeRowsOfOneDocumentPart)
{
  const std::string base = Hit({})->GetKey();
  SHitSpec otherRow;
  otherRow.rowId = "7";
  otherRow.text = "Mutter";
  // Row id and text are not part of the key, so two rows of one document part meet under the same
  // key.
  EXPECT_EQ(Hit(otherRow)->GetKey(), base);
  // Each function changes one field of a fresh spec, so every one of the four must alter the key
  // by itself.
  for (auto change : std::vector<void (*)(SHitSpec&)>{
           [](SHitSpec& s) { s.anchor = "0002"; }, [](SHitSpec& s) { s.file = "AD.XML"; },
           [](SHitSpec& s) { s.label = "K1 - K 1000 R"; }, [](SHitSpec& s) { s.group = "1120"; }}) {
    SHitSpec s;
    change(s);
    EXPECT_NE(Hit(s)->GetKey(), base);
  }
  // The empty label leaves "[][" twice in a row. The literal is split after \x06 wherever a digit
  // follows, because a hex escape takes in all hex digits after it: "\x0601" would be a single
  // character.
  EXPECT_EQ(base,
            "POS[][[][1110[][POS.XML[][Qor-Pelvanor\x06K101\x06"
            "01\x06POS\x06"
            "1110\x06"
            "0001\x06");
}

TEST_F(SearchHitTest, LineTextsOrderTheResultList)
{
  struct SCase {
    SHitSpec hit;
    std::string lineStart;
  };
  // The type loses its "DYN-" and "zerl" sorts as POS. The group is filled up to four characters,
  // and KG becomes four blanks, which sort before any digit. WAU.XML and SW.XML are appended to
  // the type and so form blocks of their own; POS.XML and XY.XML are not.
  const std::vector<SCase> cases = {
      {{"DYN-I-POS", "1120", "", "I-POS.XML"}, "I-POS[][[][1120[][I-POS.XML[]["},
      {{"zerl ", "1110", "0001", "ZERL.XML"}, "POS[][[][1110[][ZERL.XML[]["},
      {{"TD", "11", "", "TD.XML"}, "TD[][[][11  [][TD.XML[]["},
      {{"AD", "KG", "", "AD.XML"}, "AD[][[][    [][AD.XML[]["},
      {{"POS", "1110", "0001", "WAU.XML"}, "POS-WAU.XML[][[][1110[][WAU.XML[]["},
      {{"POS", "1110", "0001", "POS.XML"}, "POS[][[][1110[][POS.XML[]["},
      {{"I-POS", "1110", "", "SW.XML"}, "I-POS-SW.XML[][[][1110[][SW.XML[]["},
      {{"POS", "1110", "0001", "XY.XML"}, "POS[][[][1110[][XY.XML[]["},
  };
  for (const SCase& c : cases) {
    const std::string line = Hit(c.hit)->GetLineText();
    EXPECT_EQ(line.substr(0, c.lineStart.size()), c.lineStart) << c.hit.type << " " << c.hit.file;
  }
  EXPECT_TRUE(CSearchHit::IsWorkStepType("zerl  "));
  EXPECT_FALSE(CSearchHit::IsWorkStepType("POS"));
}

TEST_F(SearchHitTest, HitListKeepsTheHeaderFirst)
{
  CSearchHitList list;
  EXPECT_TRUE(list.DeleteAll());
  std::vector<std::string> none;
  EXPECT_FALSE(list.Load(none));

  SHitSpec kg;
  kg.group = "KG";
  kg.type = "AD";
  kg.file = "AD.XML";
  SHitSpec dyn;
  dyn.type = "DYN-I-POS";
  dyn.file = "I.XML";
  // The hits go in against their expected order, with the header last, so the order checked below
  // can only come from the sort texts.
  ASSERT_TRUE(list.InsertAt(list.GetCount(), Hit(dyn).release(), true));
  ASSERT_TRUE(list.InsertAt(list.GetCount(), Hit(kg).release(), true));
  auto header = std::make_unique<CSearchHit>();
  header->SetText("Typ");
  header->SetHeader();
  ASSERT_TRUE(list.InsertAt(list.GetCount(), header.release(), true));
  // A second row of the same part is found and merged by the search, not inserted.
  auto again = Hit(dyn);
  EXPECT_TRUE(list.Find(again->GetKey()));
  // The pointer is lent with get() because the refused hit stays with the caller.
  EXPECT_FALSE(list.InsertAt(list.GetCount(), again.get(), true));

  VS lines;
  // \x01 is lower than any printable character, so the display text decides the order and the key
  // only separates equal texts.
  for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.DisplayText(i) + '\x01' + list.KeyAt(i));
  std::sort(lines.begin(), lines.end());
  ASSERT_EQ(lines.size(), 3u);
  // The header's text starts with A and that of other hits with B, followed by their sort line:
  // "B" and "AD", then "B" and "I-POS".
  EXPECT_EQ(lines[0][0], 'A');
  EXPECT_EQ(lines[1].substr(0, 3), "BAD");
  EXPECT_EQ(lines[2].substr(0, 6), "BI-POS");
  // An index past the three entries gives an empty text.
  EXPECT_EQ(list.DisplayText(5), "");
  EXPECT_TRUE(list.Clear());
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(SearchHitTest, GroupListPutsTheWholeVehicleFirst)
{
  CSearchGroupList groups;
  // Group 11 goes in before KG, so KG can come first only through its display text: A against B.
  groups.InsertAt(groups.GetCount(), new CKeyValueItem("11", "Motor"), true);
  groups.InsertAt(groups.GetCount(), new CKeyValueItem("KG", "Gesamtfahrzeug"), true);
  EXPECT_EQ(groups.DisplayText(0), "B");
  EXPECT_EQ(groups.DisplayText(1), "A");
  EXPECT_EQ(groups.DisplayText(2), "");
  EXPECT_TRUE(groups.DeleteAll());
  EXPECT_EQ(groups.GetCount(), 0);
}
