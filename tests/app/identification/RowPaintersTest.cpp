// The row painters of the identification lists and of the chooser, drawn into memory bitmaps:
// row heights, where texts and pictures go, colours of unavailable rows, and the widths they keep;
// and every list painter's row with empty texts, which is as high as one with a line of text.
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/painters/BuildStateRowPainter.h"
#include "app/painters/CheckRowPainter.h"
#include "app/painters/DocFileRowPainter.h"
#include "app/painters/DocRowPainter.h"
#include "app/painters/EquipmentRowPainter.h"
#include "app/painters/ModelRowPainter.h"
#include "app/identification/PainterFixture.h"
#include "app/tools/ModelUsagePainter.h"
#include "controls/EntryPainter.h"
#include "controls/TextItemPainter.h"
#include "model/DocEntry.h"
#include "model/DocFileRecord.h"
#include "model/DocReference.h"
#include "model/ModelInfo.h"
#include "model/ValidityItem.h"
#include "model/ValidityRecord.h"
#include "print/PrintSelectRowPainter.h"
#include "search/GroupItemPainter.h"
#include "search/SearchHit.h"
#include "search/SearchHitPainter.h"
#include "storage/KeyValueItem.h"
#include "support/IconPixels.h"
#include "support/WindowTest.h"

namespace {

using namespace paintertest;

CValidityItem Item(const std::string& kind, const std::string& title, int check = 0)
{
  CValidityItem item("Qor-Pelvanor", kind, "GUL", "K101", "01", title);
  item.SetKind(kind);
  item.SetTitle(title + "   ");
  item.SetInfoTypeId(kind);
  item.SetCheckState(check);
  return item;
}

CValidityRecord Record(const std::string& title, const std::string& from, const std::string& to)
{
  return CValidityRecord("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", "A", 0, title, from, to);
}

// Everything right of the check picture on the first line of a row.
wxRect FirstLineText(int lineHeight, int from = 20) { return wxRect(from, 2, 700 - from, lineHeight); }

TEST_F(PainterTest, CheckRowsHeightsTextsPicturesAndGreyOfUnavailableRows)
{
  CCheckRowPainter painter;
  painter.SetFont(m_normal, m_bold);
  ASSERT_TRUE(painter.GetNoteFont().IsOk());
  EXPECT_TRUE(painter.GetNoteFont().GetStyle() == wxFONTSTYLE_ITALIC);
  const int line = LineHeight(m_normal);

  // A null row is the margins only.
  EXPECT_EQ(Draw(painter, nullptr), 4);

  // Title only: margins and one line; the title starts 25 px in, the ticked box lies left of it.
  CValidityItem ticked = Item("BST", "Baustand 01/2010-06/2011", 1);
  EXPECT_EQ(Draw(painter, &ticked), 2 + line + 2);
  SInk title = Ink(FirstLineText(line));
  ASSERT_FALSE(title.Empty());
  EXPECT_GE(title.left, 25);
  EXPECT_LE(title.left, 28);
  EXPECT_FALSE(Ink(wxRect(3, 3, 15, 14), Near(kTickedBlue)).Empty());
  EXPECT_GT(painter.GetTitleWidth(), 100);

  // Check state 2 shows the green box, 0 the empty one (neither blue nor green).
  CValidityItem implied = Item("BST", "Baustand ab 07/2011", 2);
  Draw(painter, &implied);
  EXPECT_FALSE(Ink(wxRect(3, 3, 15, 14), Near(kImpliedGreen)).Empty());
  CValidityItem empty = Item("BST", "Baustand bis 12/2009", 0);
  Draw(painter, &empty);
  EXPECT_TRUE(Ink(wxRect(3, 3, 15, 14), Near(kTickedBlue)).Empty());
  EXPECT_TRUE(Ink(wxRect(3, 3, 15, 14), Near(kImpliedGreen)).Empty());
  EXPECT_FALSE(Ink(wxRect(3, 3, 15, 14), IsInk).Empty());  // the frame of the box

  // VIN text and note add a line each, both 25 px in.
  CValidityItem full = Item("BST", "Baustand bis 12/2009", 0);
  full.SetVinInfo("VIN ab WK10A00001  ");
  full.SetDescription("Nur Fahrzeuge mit Vergaser ");
  const int fullHeight = Draw(painter, &full);
  EXPECT_GT(fullHeight, 2 + 2 * line + 2);
  const SInk vin = Ink(wxRect(0, 2 + line, 700, line));
  ASSERT_FALSE(vin.Empty());
  EXPECT_GE(vin.left, 25);
  EXPECT_LE(vin.left, 28);
  // The note is grey, never black.
  const wxRect noteArea(0, 2 + 2 * line, 700, fullHeight - 2 - 2 * line - 2);
  EXPECT_TRUE(Ink(noteArea).Empty());
  const SInk note = Ink(noteArea, IsInk);
  ASSERT_FALSE(note.Empty());
  EXPECT_GE(note.left, 25);

  // An unavailable row: light grey text, nothing dark right of the box.
  CValidityItem unavailable = Item("BST", "Baustand 01/2010-06/2011", 0);
  unavailable.SetAvailable(0);
  Draw(painter, &unavailable);
  EXPECT_TRUE(Ink(FirstLineText(line)).Empty());
  EXPECT_FALSE(Ink(FirstLineText(line), IsInk).Empty());
  CValidityItem outOfRange = Item("BST", "Baustand 01/2010-06/2011", 0);
  outOfRange.SetInRange(0);
  Draw(painter, &outOfRange);
  EXPECT_TRUE(Ink(FirstLineText(line)).Empty());

  // The selected row gets a dotted frame along its edges, an unselected one none.
  const int height = Draw(painter, &ticked, true);
  EXPECT_FALSE(Ink(wxRect(0, 0, 1, height)).Empty());
  EXPECT_FALSE(Ink(wxRect(699, 0, 1, height)).Empty());
  Draw(painter, &ticked, false);
  EXPECT_TRUE(Ink(wxRect(0, 0, 1, height)).Empty());
}

TEST_F(PainterTest, EquipmentRowsOrderNumberColumnTypeBelowTheBoxAndNote)
{
  CEquipmentRowPainter painter;
  painter.SetFont(m_normal, m_bold);
  ASSERT_TRUE(painter.GetSmallFont().IsOk());
  const int line = LineHeight(m_normal);
  const int small = LineHeight(painter.GetSmallFont());
  // The type line reaches 3 px back into the first line, but stays 2 px clear of the check box.
  const int boxBottom = 2 + 2 + 12;
  const int typeTop = std::max(2 + line - 3, boxBottom + 2);

  // The title behind the order number column, or, for a retrofit (which has no order number), right
  // after the check box as on a build state's row.
  const int column =
      CValidityRowPainter::kTextIndent + CEquipmentRowPainter::kOrderColumn + CEquipmentRowPainter::kDashColumn;
  struct {
    const char* kind;
    const char* auNr;
    bool numbered;
    int titleAt;
  } cases[] = {{"SA", "507", true, column},
               {"LA", "801", true, column},
               {"BU", "U1", true, column},
               {"SZ", "", false, column},
               {"AS", "", false, column},
               {"BST-UPDATE", "", false, CValidityRowPainter::kTextIndent},
               {"BST-UPDATE-01", "", false, CValidityRowPainter::kTextIndent}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CValidityItem item = Item(c.kind, "Heizgriffe", 1);
    item.SetAuNr(c.auNr);
    // The check box as it looks without a type below it.
    CValidityItem untyped = item;
    untyped.SetInfoTypeId("");
    Draw(painter, &untyped);
    const wxImage box = m_image.GetSubImage(wxRect(0, 0, 20, 2 + 2 + 12));
    const int height = Draw(painter, &item);
    // First line, then the small type line.
    EXPECT_EQ(height, typeTop + small + 2);
    // The type leaves the check box as it was.
    EXPECT_EQ(icontest::Difference(wxBitmap(box), wxBitmap(m_image.GetSubImage(wxRect(0, 0, 20, 2 + 2 + 12)))), "");
    const SInk order = Ink(wxRect(24, 2, column - 24, line));
    const SInk title = Ink(wxRect(c.titleAt, 2, 600, line));
    EXPECT_EQ(!order.Empty(), c.numbered || c.titleAt < column);
    ASSERT_FALSE(title.Empty());
    EXPECT_LE(title.left, c.titleAt + 3);
    if (c.numbered) {
      EXPECT_GE(order.left, 25);
    } else {
      EXPECT_TRUE(Ink(wxRect(18, 2, c.titleAt - 18, line)).Empty()) << "ink between the check box and the title";
    }
    // The type in small print below the box, where the box starts: the row's inner margin, clear of
    // the selection frame on the row's edge and with blank lines between it and the box.
    const SInk type = Ink(wxRect(0, boxBottom, 24, height - boxBottom), IsInk);
    ASSERT_FALSE(type.Empty());
    EXPECT_GE(type.left, 5);
    EXPECT_LE(type.left, 7);
    const SInk boxInk = Ink(wxRect(0, 0, 20, boxBottom), IsInk);
    ASSERT_FALSE(boxInk.Empty());
    EXPECT_GE(type.top - boxInk.bottom - 1, 3) << "blank lines between the check box and the type";
    Draw(painter, &item, true);
    EXPECT_TRUE(Ink(wxRect(1, boxBottom, 3, height - boxBottom - 1), IsInk).Empty()) << "the type touches the frame";
  }

  // The note line starts under the title, 58 px in, on a retrofit's row where its title does; an
  // unavailable row shows no black at all.
  for (const auto& [kind, noteAt] : {std::pair<const char*, int>{"SA", CEquipmentRowPainter::kNoteIndent},
                                     {"BST-UPDATE", CValidityRowPainter::kTextIndent}}) {
    SCOPED_TRACE(kind);
    CValidityItem noted = Item(kind, "ABS", 0);
    noted.SetAuNr("507");
    noted.SetDescription("Serienm\xE4\xDFig ab 2010");
    const int height = Draw(painter, &noted);
    const wxRect noteArea(0, typeTop + small, 700, height - (typeTop + small) - 2);
    const SInk note = Ink(noteArea, IsInk);
    ASSERT_FALSE(note.Empty());
    EXPECT_GE(note.left, noteAt);
    EXPECT_LE(note.left, noteAt + 3);
    noted.SetAvailable(0);
    Draw(painter, &noted);
    EXPECT_TRUE(Ink(wxRect(18, 0, 682, height)).Empty());
  }
}

TEST_F(PainterTest, BuildStateRecordColumnsByLanguageAndOpenEnds)
{
  struct {
    const char* from;
    const char* to;
    const char* language;
    const char* title;
    const char* fromText;
    const char* toText;
  } cases[] = {
      {"201003", "999999", "01", "(Baustand B) ", "ab 03 / 2010", ""},
      {"201003", "999999", "08", "(Baustand B) ", "03 / 2010 ab", ""},
      {"200801", "200912", "01", "(Baustand B) ", "ab 01 / 2008 ", "bis 12 / 2009"},
      {"999999", "200912", "01", "(Baustand B) ", "", "bis 12 / 2009"},
      {"999999", "999999", "01", "", "Alle Baust\xE4nde", ""},
      {"2010", "999999", "01", "(Baustand B) ", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.language);
    const CValidityRecord record = Record("Baustand B  ", c.from, c.to);
    const auto columns = CBuildStateRowPainter::MakeColumns(record, c.language);
    EXPECT_EQ(columns.title, c.title);
    EXPECT_EQ(columns.from, c.fromText);
    EXPECT_EQ(columns.to, c.toText);
  }

  // Drawn: the unrestricted record shows text 2054 alone, 25 px in; the columns of later rows line
  // up with the widest measured so far.
  CBuildStateRowPainter painter;
  painter.SetFont(m_normal, m_bold);
  const int line = LineHeight(m_normal);
  CValidityRecord open = Record("Baustand A", "999999", "999999");
  open.SetCheckState(1);
  EXPECT_EQ(Draw(painter, &open), 2 + line + 2);
  const SInk text = Ink(FirstLineText(line));
  ASSERT_FALSE(text.Empty());
  EXPECT_GE(text.left, 25);
  EXPECT_FALSE(Ink(wxRect(3, 3, 15, 14), Near(kTickedBlue)).Empty());
  EXPECT_EQ(painter.GetTitleWidth(), 0);

  CValidityRecord narrow = Record("B", "201001", "201106");
  CValidityRecord wide = Record("Baustand mit langem Titel", "201001", "201106");
  Draw(painter, &wide);
  const int wideTitle = painter.GetTitleWidth();
  Draw(painter, &narrow);
  EXPECT_EQ(painter.GetTitleWidth(), wideTitle);
  // The narrow title's period starts where the wide title ended, not right after "(B) ".
  const SInk period = Ink(wxRect(25 + wideTitle - 2, 2, 300, line));
  ASSERT_FALSE(period.Empty());
  EXPECT_GE(period.left, 25 + wideTitle);
  EXPECT_TRUE(Ink(wxRect(60, 2, 25 + wideTitle - 62, line)).Empty());

  // A disabled record is grey, its note too.
  CValidityRecord disabled = Record("B", "201001", "201106");
  disabled.SetEnabled(0);
  disabled.SetDescription("Hinweis");
  const int height = Draw(painter, &disabled);
  EXPECT_GT(height, 2 + line + 2);
  EXPECT_TRUE(Ink(wxRect(20, 0, 680, height)).Empty());
  EXPECT_FALSE(Ink(wxRect(20, 2 + line, 680, height - line - 4), IsInk).Empty());
}

TEST_F(PainterTest, ChooserFileRowsHardwareColumnsBoldHeadingsAndWidestWidth)
{
  CDocFileRowPainter painter;
  painter.SetFont(m_normal, m_bold);
  const int line = LineHeight(m_bold);

  // A sub group "2100": "21 00" 40 px in, the node text after the 35 px column and 5 px.
  CDocFileRecord sub("Qor-Pelvanor", "TD", "2100", "K101", "01", "", 0);
  sub.SetHardwareText("Kupplung hydraulisch  ");
  EXPECT_EQ(Draw(painter, &sub), 2 + LineHeight(m_normal) + 3);
  SInk hardware = Ink(wxRect(0, 0, 79, 40));
  ASSERT_FALSE(hardware.Empty());
  EXPECT_GE(hardware.left, 40);
  EXPECT_LT(hardware.right, 75);
  SInk description = Ink(wxRect(80, 0, 600, 40));
  ASSERT_FALSE(description.Empty());
  EXPECT_LE(description.left, 83);
  const int subWidth = painter.GetWidestWidth();
  EXPECT_GE(subWidth, 80 + 30);

  // A main group "21" with an empty anchor: bold, hardware 20 px in, text after 20 + 5 px.
  CDocFileRecord group("Qor-Pelvanor", "TD", "21", "K101", "01", "", 1);
  group.SetHardwareText("Kupplung");
  CDocFileRecord plain("Qor-Pelvanor", "TD", "21", "K101", "01", "0001", 0);
  plain.SetHardwareText("Kupplung");
  EXPECT_EQ(Draw(painter, &group), 2 + line + 3);
  const SInk boldText = Ink(wxRect(45, 0, 600, 40));
  EXPECT_FALSE(Ink(wxRect(3, 2, 14, 12), IsInk).Empty());  // the group picture
  Draw(painter, &plain);
  const SInk normalText = Ink(wxRect(45, 0, 600, 40));
  EXPECT_TRUE(Ink(wxRect(3, 2, 14, 12), IsInk).Empty());
  ASSERT_FALSE(boldText.Empty());
  ASSERT_FALSE(normalText.Empty());
  EXPECT_GT(boldText.count, normalText.count);
  EXPECT_GT(boldText.right, normalText.right);

  // "KG" has no hardware column: the text begins 25 px in.
  CDocFileRecord whole("Qor-Pelvanor", "TD", "KG", "K101", "01", "", 1);
  whole.SetHardwareText("Gesamtfahrzeug");
  Draw(painter, &whole);
  const SInk kg = Ink(wxRect(18, 0, 600, 40));
  ASSERT_FALSE(kg.Empty());
  EXPECT_GE(kg.left, 25);
  EXPECT_LE(kg.left, 28);
  // The widest row is kept: the shorter rows drawn since did not lower it.
  EXPECT_EQ(painter.GetWidestWidth(), subWidth);
}

TEST_F(PainterTest, ChooserPositionAndPlanRowsIndentsPicturesAndPlusLine)
{
  CDocRowPainter painter;
  painter.SetFont(m_normal, m_bold);
  const int normal = LineHeight(m_normal);
  const int bold = LineHeight(m_bold);

  // A position of the basic documentation: 45 px in, the basis picture at the column's end.
  CDocReference position("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "1", 0);
  position.SetDescription("Zylinderkopf abbauen");
  EXPECT_EQ(Draw(painter, &position, false, 700), 2 + normal + 2);
  SInk text = Ink(wxRect(0, 0, 600, 40));
  ASSERT_FALSE(text.Empty());
  EXPECT_GE(text.left, 45);
  EXPECT_LE(text.left, 48);
  const SInk basis = Ink(wxRect(600, 0, 100, 40), Near(0xC8961B));
  ASSERT_FALSE(basis.Empty());
  EXPECT_GE(basis.left, 635);
  EXPECT_LE(basis.right, 650);

  // With a plus text: a second line, "+" 36 px in.
  position.SetAdditionalText("Dichtung erneuern ");
  EXPECT_EQ(Draw(painter, &position), 2 + 2 * normal + 2);
  const SInk plus = Ink(wxRect(0, 2 + normal, 600, normal));
  ASSERT_FALSE(plus.Empty());
  EXPECT_GE(plus.left, 36);
  EXPECT_LE(plus.left, 40);

  // A group row: bold, picture, hardware column, 5 px bottom margin.
  CDocReference group("Qor-Pelvanor", "POS", "11", "K101", "01", "", "", 1);
  group.SetDescription("Motor");
  EXPECT_EQ(Draw(painter, &group), 2 + bold + 5);
  EXPECT_FALSE(Ink(wxRect(3, 2, 14, 12), IsInk).Empty());
  const SInk groupHardware = Ink(wxRect(18, 0, 24, 40));
  ASSERT_FALSE(groupHardware.Empty());
  EXPECT_GE(groupHardware.left, 20);

  // A node below a sub group shows its whole hardware, wider than a sub group's, and the text after it.
  CDocReference sub("", "", "1110", "", "", "", "", 1);
  Draw(painter, &sub);
  const SInk subHardware = Ink(wxRect(18, 0, 600, 40));
  CDocReference deep("", "", "111010", "", "", "", "", 1);
  Draw(painter, &deep);
  const SInk deepHardware = Ink(wxRect(18, 0, 600, 40));
  ASSERT_FALSE(subHardware.Empty());
  ASSERT_FALSE(deepHardware.Empty());
  EXPECT_GT(deepHardware.right, subHardware.right + 8);
  deep.SetDescription("Nockenwelle");
  Draw(painter, &deep);
  EXPECT_TRUE(Ink(wxRect(deepHardware.right + 1, 0, 3, 40)).Empty());
  EXPECT_FALSE(Ink(wxRect(deepHardware.right + 4, 0, 600, 40)).Empty());

  // A dynamic inspection shows its picture right of the basis one.
  CDocReference dynamic("Qor-Pelvanor", "DYN-I-POS", "1120", "K101", "01", "0001", "", 0);
  dynamic.SetDescription("Inspektion");
  Draw(painter, &dynamic);
  const SInk dyn = Ink(wxRect(600, 0, 100, 40), Near(0x1F5F8B));
  ASSERT_FALSE(dyn.Empty());
  EXPECT_GE(dyn.left, 648);

  // A maintenance plan: not indented, no pictures.
  CDocReference plan("Qor-Pelvanor", "W-PLAN", "KG", "K101", "01", "", "", 0);
  plan.SetDescription("Wartungsplan 10000 km");
  Draw(painter, &plan);
  const SInk planText = Ink(wxRect(0, 0, 600, 40));
  ASSERT_FALSE(planText.Empty());
  EXPECT_GE(planText.left, 5);
  EXPECT_LE(planText.left, 8);
  EXPECT_TRUE(Ink(wxRect(600, 0, 100, 40), IsInk).Empty());
}

// A row whose texts are empty (a hostile or damaged medium) is still a row one sees and can click:
// as high as the same row with one line of text, never only its few pixels of air.
TEST_F(PainterTest, EveryListPainterGivesARowOfEmptyTextsOneTextLineHigh)
{
  CCheckRowPainter check;
  check.SetFont(m_normal, m_bold);
  CDocRowPainter positions;
  positions.SetFont(m_normal, m_bold);
  CDocFileRowPainter files;
  files.SetFont(m_normal, m_bold);
  CModelRowPainter models;
  models.SetFonts(&m_normal, &m_bold);
  CModelUsagePainter usage;
  usage.SetFonts(&m_normal, &m_bold);
  CEntryPainter entries;
  entries.SetFont(m_normal);
  CGroupItemPainter groups;
  groups.SetFonts(&m_normal, &m_bold);
  CSearchHitPainter phrases;
  phrases.SetFonts(&m_normal, &m_bold);
  phrases.SetPhraseMode(1);
  std::string shown;
  CTextItemPainter texts([&shown](const CKeyedItem&) { return shown; });
  CPrintSelectRowPainter sections;
  sections.SetFonts(&m_normal, &m_bold);

  struct SCase {
    const char* name;
    CItemPainter* painter;
    // The row's item with the text in the place that the painter shows.
    std::function<std::unique_ptr<CKeyedItem>(const std::string&)> item;
  };
  const SCase cases[] = {
      {"check row", &check, [](const std::string& text) { return std::make_unique<CValidityItem>(Item("BST", text)); }},
      {"position row", &positions,
       [](const std::string& text) {
         auto row = std::make_unique<CDocReference>("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "1", 0);
         row->SetDescription(text);
         return row;
       }},
      {"document file row", &files,
       [](const std::string& text) {
         auto row = std::make_unique<CDocFileRecord>("Qor-Pelvanor", "TD", "KG", "K101", "01", "", 0);
         row->SetHardwareText(text);
         return row;
       }},
      {"model row", &models,
       [](const std::string& text) {
         auto model = std::make_unique<CModelInfo>();
         model->SetModellBez(text);
         return model;
       }},
      {"model usage row", &usage,
       [](const std::string& text) {
         auto model = std::make_unique<CModelInfo>();
         model->SetModellBez(text);
         return model;
       }},
      {"model entry row", &entries,
       [](const std::string& text) {
         auto model = std::make_unique<CModelInfo>();
         model->SetModellBez(text);
         return model;
       }},
      {"main group row", &groups, [](const std::string& text) { return std::make_unique<CKeyValueItem>("KG", text); }},
      {"phrase row", &phrases,
       [](const std::string& text) {
         return std::make_unique<CSearchHit>("", "", "", "0", "", "", "", text, "", "", "", "", 0, 0);
       }},
      {"text row", &texts,
       [&shown](const std::string& text) {
         shown = text;
         return std::make_unique<CKeyValueItem>("K", text);
       }},
      {"picture section row", &sections,
       [](const std::string& text) {
         auto entry = std::make_unique<CDocEntry>();
         entry->SetTitle(text);
         entry->SetAnchor("B1");
         return entry;
       }},
  };
  for (const SCase& c : cases) {
    const std::unique_ptr<CKeyedItem> written = c.item("Ag");
    const int line = Draw(*c.painter, written.get());
    const std::unique_ptr<CKeyedItem> empty = c.item("");
    EXPECT_GE(line, LineHeight(m_normal)) << c.name;
    EXPECT_EQ(Draw(*c.painter, empty.get()), line) << c.name;
  }
}

// Every row kind stacked into one picture, for a person to look at.
TEST_F(PainterTest, EveryRowKindInOnePicture)
{
  CCheckRowPainter check;
  CEquipmentRowPainter equipment;
  CBuildStateRowPainter records;
  CDocFileRowPainter files;
  CDocRowPainter positions;
  check.SetFont(m_normal, m_bold);
  equipment.SetFont(m_normal, m_bold);
  records.SetFont(m_normal, m_bold);
  files.SetFont(m_normal, m_bold);
  positions.SetFont(m_normal, m_bold);

  CValidityItem b1 = Item("BST", "Baustand bis 12/2009", 1);
  b1.SetVinInfo("VIN bis WK09Z99999");
  b1.SetDescription("Vergaser-Ausf\xFChrung");
  CValidityItem b2 = Item("BST", "Baustand 01/2010-06/2011", 2);
  CValidityItem b3 = Item("BST", "Baustand ab 07/2011", 0);
  b3.SetAvailable(0);
  CValidityItem sa = Item("SA", "ABS", 1);
  sa.SetAuNr("507");
  CValidityItem sz = Item("SZ", "Werkstattausf\xFChrung", 0);
  sz.SetDescription("Nur f\xFCr Werkst\xE4tten");
  CValidityRecord r1 = Record("Baustand B1", "200801", "200912");
  r1.SetCheckState(1);
  CValidityRecord r2 = Record("Baustand B3", "201107", "999999");
  r2.SetEnabled(0);
  CValidityRecord r3 = Record("", "999999", "999999");
  CDocFileRecord f1("Qor-Pelvanor", "TD", "21", "K101", "01", "", 1);
  f1.SetHardwareText("Kupplung");
  CDocFileRecord f2("Qor-Pelvanor", "TD", "2100", "K101", "01", "0001", 0);
  f2.SetHardwareText("Kupplung hydraulisch");
  CDocReference p1("Qor-Pelvanor", "POS", "11", "K101", "01", "", "", 1);
  p1.SetDescription("Motor");
  CDocReference p2("Qor-Pelvanor", "DYN-I-POS", "1110", "K101", "01", "0001", "1", 0);
  p2.SetDescription("Zylinderkopf abbauen");
  p2.SetAdditionalText("Dichtung erneuern");

  struct SRow {
    CItemPainter* painter;
    CKeyedItem* item;
    bool selected;
  } rows[] = {{&check, &b1, true},     {&check, &b2, false},   {&check, &b3, false},     {&equipment, &sa, false},
              {&equipment, &sz, true}, {&records, &r1, false}, {&records, &r2, false},   {&records, &r3, false},
              {&files, &f1, false},    {&files, &f2, false},   {&positions, &p1, false}, {&positions, &p2, false}};
  wxBitmap scratch(700, 10, 24);
  int total = 0;
  std::vector<int> heights;
  {
    wxMemoryDC dc(scratch);
    for (const SRow& row : rows)
      heights.push_back(row.painter->Paint(dc, row.item, wxRect(0, 0, 700, 400), false, false));
  }
  for (int h : heights) total += h + 4;
  wxBitmap picture(700, total, 24);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(220, 220, 220)));
    dc.Clear();
    int y = 0;
    for (size_t i = 0; i < std::size(rows); ++i) {
      dc.SetTextForeground(*wxBLACK);
      rows[i].painter->Paint(dc, rows[i].item, wxRect(0, y, 700, heights[i]), true, rows[i].selected);
      y += heights[i] + 4;
    }
  }
  for (int h : heights) EXPECT_GT(h, 4);
  std::filesystem::create_directories(m_artefacts);
  EXPECT_TRUE(picture.SaveFile((m_artefacts / "validity-row-painters.png").string(), wxBITMAP_TYPE_PNG));
}

}  // namespace
