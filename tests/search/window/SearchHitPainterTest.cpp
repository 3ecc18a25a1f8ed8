// The hit row painter drawn into memory bitmaps: row heights by font and language, the header's fill
// and lines, the main group in pairs, the label column's shift, the underlined blue count, the
// phrase rows with the term in red in its own case, and the captions by type and list document.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "app/identification/PainterFixture.h"
#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/KeyedListBox.h"
#include "controls/LangEdit.h"
#include "controls/LanguageFont.h"
#include "controls/TextLayout.h"
#include "controls/WxText.h"
#include "search/SearchHit.h"
#include "search/SearchHitPainter.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

namespace {

using paintertest::FindInk;
using paintertest::IsDark;
using paintertest::SInk;

constexpr int kWidth = 900;

bool IsRed(const unsigned char* p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }
bool IsBlue(const unsigned char* p) { return p[2] > 150 && p[0] < 100 && p[1] < 100; }

CSearchHit Hit(const std::string& type, const std::string& group, const std::string& fileName,
               const std::string& label = "", int allSeries = 0)
{
  CSearchHit hit("Qor-Pelvanor", type, group, "K101", "01", "0001", fileName, "Schraube M8", label, "", "", "7",
                 allSeries, 1);
  hit.SetHitCount("12");
  return hit;
}

CSearchHit Header(int allSeries = 0)
{
  CSearchHit header("", "Dokumentart", "Hauptgruppe", "", "", "", "", "Fundstelle", "Modell", "", "", "", allSeries, 1);
  header.SetHeader();
  return header;
}

CSearchHit Phrase(const std::string& text)
{
  CSearchHit row("", "", "", "0", "", "", "", text, "", "", "", "", 0, 0);
  return row;
}

// The list box's font as the painter varies it.
wxFont Variant(const wxFont& base, int height, int weight, bool underline)
{
  CFontDescription description = DescribeFont(base);
  description.height = height;
  if (weight) description.weight = weight;
  description.underline = underline;
  wxFont font;
  CreateLanguageFont(font, description);
  return font;
}

int TextHeight(const wxFont& font, const std::string& text)
{
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return CTextLayout::Layout(dc, ToWx(text), wxRect(0, 0, 2000, 2000), kTextNoPrefix | kTextCalcRect).height;
}

int TextWidth(const wxFont& font, const std::string& text)
{
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  int width = 0;
  MeasureTextWidth(dc, &font, text, width);
  return width;
}

// Texts drawn one after the other from (left, top) as a layout box draws them, each in its colour.
using TParts = std::vector<std::pair<std::string, wxColour>>;
wxImage Reference(const wxSize& size, int left, int top, const wxFont& font, const TParts& parts,
                  const wxColour& background = *wxWHITE)
{
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    CHorzBox box;
    box.Init(left, top, size.x, size.y, &dc, nullptr);
    for (const auto& [text, colour] : parts) {
      dc.SetTextForeground(colour);
      box.DrawText(&font, text, true);
    }
  }
  return bitmap.ConvertToImage();
}

// Pixels of the area where the dark ink of the two images differs.
int DarkDifference(const wxImage& a, const wxImage& b, const wxRect& area)
{
  int differ = 0;
  for (int y = area.GetTop(); y <= area.GetBottom() && y < a.GetHeight() && y < b.GetHeight(); ++y)
    for (int x = area.GetLeft(); x <= area.GetRight() && x < a.GetWidth() && x < b.GetWidth(); ++x) {
      const unsigned char* p = a.GetData() + 3 * (y * a.GetWidth() + x);
      const unsigned char* q = b.GetData() + 3 * (y * b.GetWidth() + x);
      differ += IsDark(p) != IsDark(q);
    }
  return differ;
}

// Pixels of the area (all of them without one) where the two images differ at all.
int PixelDifference(const wxImage& a, const wxImage& b, wxRect area = wxRect())
{
  if (a.GetSize() != b.GetSize()) return -1;
  if (area.IsEmpty()) area = wxRect(a.GetSize());
  area.Intersect(wxRect(a.GetSize()));
  int differ = 0;
  for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
    for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
      const unsigned char* p = a.GetData() + 3 * (y * a.GetWidth() + x);
      const unsigned char* q = b.GetData() + 3 * (y * b.GetWidth() + x);
      differ += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    }
  return differ;
}

wxColour At(const wxImage& image, int x, int y)
{
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class SearchHitPainterTest : public paintertest::PainterTest {
protected:
  void SetUp() override
  {
    PainterTest::SetUp();
    m_frame = new wxFrame(nullptr, wxID_ANY, "hits");
    m_list = new CKeyedListBox(m_frame, wxID_ANY, wxDefaultPosition, wxSize(kWidth, 300));
    m_list->SetFont(wxFont(wxFontInfo(9).FaceName("DejaVu Sans")));
    m_list->SetPainter(&m_painter);
    m_painter.SetFonts(&m_normal, &m_bold);
  }
  void TearDown() override
  {
    m_frame->Destroy();
    SetCurrentLanguage("01");
    PainterTest::TearDown();
  }

  int Draw(CSearchHit& row) { return PainterTest::Draw(m_painter, &row, false, kWidth); }

  SInk InkIn(int left, int right, const std::function<bool(const unsigned char*)>& ink = IsDark) const
  {
    return FindInk(m_image, wxRect(left, 0, right - left, m_image.GetHeight()), ink);
  }

  // Where the main-group column starts: past the caption column and its spacing.
  int GroupColumn() const
  {
    return CSearchHitPainter::kCaptionIndent + m_painter.GetCaptionWidth() + CSearchHitPainter::kCaptionSpace +
           CSearchHitPainter::kAfterCaption;
  }

  wxFrame* m_frame = nullptr;
  CKeyedListBox* m_list = nullptr;
  CSearchHitPainter m_painter;
};

TEST_F(SearchHitPainterTest, RowHeightsFollowTheFontsAndTheLanguage)
{
  // A small row font: the count's font sets the height of a hit row.
  m_normal = wxFont(wxFontInfo(6).FaceName("DejaVu Sans"));
  struct SCase {
    const char* language;
    int countHeight;  // the count's font; the header's is always 14
  };
  for (const SCase& c : {SCase{"01", 14}, SCase{"08", 15}, SCase{"18", 15}, SCase{"16", 14}}) {
    SCOPED_TRACE(c.language);
    SetCurrentLanguage(c.language);
    const wxFont listFont = m_list->GetFont();
    const wxFont count = Variant(listFont, c.countHeight, 0, true);
    const wxFont header = Variant(listFont, 14, 700, false);
    CSearchHit hit = Hit("POS", "1110", "POS.XML");
    EXPECT_EQ(Draw(hit), 2 + TextHeight(count, "12") + 3);
    CSearchHit title = Header();
    EXPECT_EQ(Draw(title), 2 + TextHeight(header, "Fundstelle") + 4 + 3);
  }
  // The two heights measure differently, or the cases above could not tell them apart.
  SetCurrentLanguage("01");
  EXPECT_NE(TextHeight(Variant(m_list->GetFont(), 15, 0, true), "12"),
            TextHeight(Variant(m_list->GetFont(), 14, 0, true), "12"));
}

TEST_F(SearchHitPainterTest, NoItemDrawsNothing)
{
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  EXPECT_EQ(m_painter.Paint(dc, nullptr, wxRect(0, 0, 10, 10), false, false), 0);
  EXPECT_EQ(m_painter.GetLastWidth(), 0);
  EXPECT_EQ(m_painter.Paint(dc, nullptr, wxRect(0, 0, 10, 10), true, false), 0);
}

TEST_F(SearchHitPainterTest, HeaderIsFilledAndEndsInFourLines)
{
  CSearchHit header = Header();
  const int height = Draw(header);
  ASSERT_GT(height, 8);
  const int right = kWidth - 1;
  for (const wxPoint& p : {wxPoint(right, 0), wxPoint(right, height / 2), wxPoint(0, 1)})
    EXPECT_EQ(At(m_image, p.x, p.y), CSearchHitPainter::kHeaderColour) << p.x << "," << p.y;
  // From the left edge to the right one: the fill's colour, white, grey and black, the last the
  // row's bottom pixel row.
  const wxColour lines[] = {CSearchHitPainter::kHeaderColour, *wxWHITE, wxColour(150, 150, 150), *wxBLACK};
  for (int i = 0; i < 4; ++i) {
    const int y = height - 4 + i;
    for (int x : {0, kWidth / 2, right}) EXPECT_EQ(At(m_image, x, y), lines[i]) << x << "," << y;
  }
  // The column titles are black, above the lines; the header's text after the group column.
  const auto titles = [&](int left, int right) {
    return FindInk(m_image, wxRect(left, 0, right - left, height - 4), IsDark);
  };
  const SInk caption = titles(0, GroupColumn());
  ASSERT_FALSE(caption.Empty());
  EXPECT_NEAR(caption.left, CSearchHitPainter::kCaptionIndent, 2);
  EXPECT_FALSE(titles(GroupColumn() + CSearchHitPainter::kGroupWidth, kWidth).Empty());
  EXPECT_TRUE(InkIn(0, kWidth, IsBlue).Empty());
}

TEST_F(SearchHitPainterTest, MainGroupShowsAsTwoPairsButInTheHeader)
{
  struct SCase {
    const char* group;
    bool header;
    const char* shown;
    const char* notShown;  // null: nothing to tell apart
  };
  const SCase cases[] = {
      {"1110", false, "11 10", "1110"}, {"KG", false, "KG", nullptr},    {"11", false, "11", nullptr},
      {"111", false, "11 1", "111"},    {"1110", true, "1110", "11 10"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.group) + (c.header ? " header" : ""));
    CSearchHit row = Hit("POS", c.group, "POS.XML");
    if (c.header) {
      row = CSearchHit("", "Dokumentart", c.group, "", "", "", "", "Fundstelle", "", "", "", "", 0, 1);
      row.SetHeader();
    }
    Draw(row);
    const wxFont font = c.header ? Variant(m_list->GetFont(), 14, 700, false) : m_normal;
    const int left = GroupColumn();
    // Above the header's lines.
    const wxRect column(left, 0, CSearchHitPainter::kGroupWidth, m_image.GetHeight() - (c.header ? 4 : 0));
    const wxColour background = c.header ? CSearchHitPainter::kHeaderColour : *wxWHITE;
    const wxImage shown = Reference(m_image.GetSize(), left, 2, font, {{c.shown, *wxBLACK}}, background);
    EXPECT_EQ(PixelDifference(m_image, shown, column), 0);
    if (c.notShown) {
      const wxImage other = Reference(m_image.GetSize(), left, 2, font, {{c.notShown, *wxBLACK}}, background);
      EXPECT_GT(DarkDifference(m_image, other, column), 0);
    }
  }
}

// A main-group caption wider than its column (the header in a longer language) widens the column for
// every row: the place caption and the counts stand behind it with a gap, and a new search starts
// from the fixed width again.
TEST_F(SearchHitPainterTest, AWideGroupCaptionWidensTheGroupColumn)
{
  SetCurrentLanguage("16");
  const std::string wide = Utf8ToLanguageText("Основная группа узлов", "16");
  CSearchHit header("", "Dokumentart", wide, "", "", "", "", "Fundstelle", "", "", "", "", 0, 1);
  header.SetHeader();
  const int height = Draw(header);
  const wxFont font = Variant(m_list->GetFont(), 14, 700, false);
  const int needed = TextWidth(font, wide);
  ASSERT_GT(needed, CSearchHitPainter::kGroupWidth) << "the caption must be wider than the fixed column";
  EXPECT_EQ(m_painter.GetGroupWidth(), needed + CSearchHitPainter::kAfterGroup);
  // Between the group caption's ink and the place caption's a gap of the column's spacing.
  const int column = GroupColumn();
  const SInk group = Ink(wxRect(column, 0, needed, height - 4));
  const SInk place = Ink(wxRect(column + needed + 1, 0, kWidth - column - needed - 1, height - 4));
  ASSERT_FALSE(group.Empty());
  ASSERT_FALSE(place.Empty());
  EXPECT_GE(place.left - group.right, CSearchHitPainter::kAfterGroup);
  // A hit row's count follows the widened column.
  CSearchHit hit = Hit("POS", "1110", "POS.XML");
  Draw(hit);
  EXPECT_NEAR(InkIn(0, kWidth, IsBlue).left, GroupColumn() + m_painter.GetGroupWidth(), 2);
  m_painter.ResetWidths();
  EXPECT_EQ(m_painter.GetGroupWidth(), CSearchHitPainter::kGroupWidth);
}

TEST_F(SearchHitPainterTest, TheLabelColumnMovesGroupAndCount235Right)
{
  CSearchHit one = Hit("POS", "1110", "POS.XML", "K101 - Qor 900", 0);
  CSearchHit all = Hit("POS", "1110", "POS.XML", "K101 - Qor 900", 1);
  Draw(one);
  const int column = GroupColumn();
  const SInk groupOne = InkIn(column, column + CSearchHitPainter::kGroupWidth);
  const SInk countOne = InkIn(0, kWidth, IsBlue);
  // Without the label column nothing stands between the caption and the group.
  EXPECT_TRUE(InkIn(CSearchHitPainter::kCaptionIndent + m_painter.GetCaptionWidth() + 1, column).Empty());
  Draw(all);
  const int shift = CSearchHitPainter::kLabelWidth + CSearchHitPainter::kAfterLabel;
  EXPECT_EQ(shift, 235);
  const SInk label = InkIn(column, column + CSearchHitPainter::kLabelWidth);
  const SInk groupAll = InkIn(column + shift, column + shift + CSearchHitPainter::kGroupWidth);
  const SInk countAll = InkIn(0, kWidth, IsBlue);
  ASSERT_FALSE(groupOne.Empty());
  ASSERT_FALSE(countOne.Empty());
  ASSERT_FALSE(label.Empty());
  ASSERT_FALSE(groupAll.Empty());
  ASSERT_FALSE(countAll.Empty());
  EXPECT_NEAR(label.left, column, 2);
  EXPECT_EQ(groupAll.left - groupOne.left, shift);
  EXPECT_EQ(countAll.left - countOne.left, shift);
  // The count area of the search dialog starts at the widest caption + 174 (+ 235).
  EXPECT_NEAR(countOne.left, m_painter.GetCaptionWidth() + 174, 2);
  // The count is drawn underlined in its own blue, at its column.
  const int countLeft = m_painter.GetCaptionWidth() + 174 + shift;
  const wxRect countArea(countLeft, 0, kWidth - countLeft, m_image.GetHeight());
  const wxFont countFont = Variant(m_list->GetFont(), 14, 0, true);
  const wxFont plainFont = Variant(m_list->GetFont(), 14, 0, false);
  EXPECT_EQ(CSearchHitPainter::kCountColour, wxColour(20, 20, 255));
  EXPECT_EQ(
      PixelDifference(m_image,
                      Reference(m_image.GetSize(), countLeft, 2, countFont, {{"12", CSearchHitPainter::kCountColour}}),
                      countArea),
      0);
  EXPECT_GT(
      PixelDifference(m_image,
                      Reference(m_image.GetSize(), countLeft, 2, plainFont, {{"12", CSearchHitPainter::kCountColour}}),
                      countArea),
      0);
  // No label and no group column: the count follows the caption column.
  CSearchHit bare("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "POS.XML", "x", "", "", "", "7", 0, 0);
  Draw(bare);
  EXPECT_NEAR(InkIn(0, kWidth, IsBlue).left, column, 2);
}

TEST_F(SearchHitPainterTest, PhrasesShowEveryOccurrenceRedInItsOwnCase)
{
  const wxColour red(255, 0, 0);
  const wxColour black = *wxBLACK;
  struct SCase {
    const char* language;
    std::string text;       // as the row holds it, in the language's code page
    std::string highlight;  // as typed
    TParts parts;           // what is drawn from the left
  };
  const std::string fullUpper = Utf8ToLanguageText("\xEF\xBC\xA1\xEF\xBC\xA2", "08");  // "ＡＢ" full width
  const std::string fullLower = Utf8ToLanguageText("\xEF\xBD\x81\xEF\xBD\x82", "08");  // "ａｂ"
  const std::string kana = Utf8ToLanguageText("\xE3\x81\xA8", "08");                   // "と"
  const auto greek = [](const char* utf8) { return Utf8ToLanguageText(utf8, "18"); };
  const auto turkish = [](const char* utf8) { return Utf8ToLanguageText(utf8, "19"); };
  const SCase cases[] = {
      {"01",
       "SCHRAUBE l\xF6sen, dann schraube pr\xFC"
       "fen",
       "Schraube",
       {{"SCHRAUBE", red},
        {" l\xF6sen, dann ", black},
        {"schraube", red},
        {" pr\xFC"
         "fen",
         black}}},
      {"01",
       "\xD6lk\xFChler und \xF6LK\xDCHLER",
       "\xF6lk\xFChler",
       {{"\xD6lk\xFChler", red}, {" und ", black}, {"\xF6LK\xDCHLER", red}}},
      {"01", "abab", "AB", {{"ab", red}, {"ab", red}}},
      {"01", "  Mutter M8  ", "", {{"Mutter M8", black}}},
      {"01", "Mutter M8", "Bolzen", {{"Mutter M8", black}}},
      {"08", fullUpper + kana + fullLower, fullLower, {{fullUpper, red}, {kana, black}, {fullLower, red}}},
      // Marked as the search folds: the final sigma and its capital, the capital I with dot and i.
      {"18",
       greek("ΤΡΟΧΌΣ και τροχός"),
       greek("τροχός"),
       {{greek("ΤΡΟΧΌΣ"), red}, {greek(" και "), black}, {greek("τροχός"), red}}},
      {"19", turkish("KİLO kilo"), "kilo", {{turkish("KİLO"), red}, {" ", black}, {"kilo", red}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.text + " / " + c.highlight);
    SetCurrentLanguage(c.language);
    m_painter.SetPhraseMode(1);
    m_painter.SetHighlightText(c.highlight);
    CSearchHit row = Phrase(c.text);
    Draw(row);
    const wxFont font = Variant(m_list->GetFont(), CLangEdit::FontHeightFor(c.language), 0, false);
    const wxImage expected = Reference(m_image.GetSize(), CSearchHitPainter::kCaptionIndent, 2, font, c.parts);
    EXPECT_EQ(PixelDifference(m_image, expected), 0);
    bool anyRed = false;
    for (const auto& part : c.parts) anyRed = anyRed || part.second == red;
    EXPECT_EQ(!InkIn(0, kWidth, IsRed).Empty(), anyRed);
    // The row asks for the text's width, 4 before and 3 after it.
    std::string whole;
    for (const auto& part : c.parts) whole += part.first;
    EXPECT_NEAR(m_painter.GetLastWidth(), CSearchHitPainter::kCaptionIndent + TextWidth(font, whole) + 3, 3);
  }
}

// A phrase longer than its row breaks into lines no wider than the row: at blanks, between the
// characters of a script written without them (never before a closing mark), inside a word only
// when the word alone is wider; no character is lost and none is repeated.
TEST_F(SearchHitPainterTest, LongPhrasesBreakIntoLinesThatFitTheRow)
{
  struct SCase {
    const char* language;
    std::string utf8;
    bool wordsWhole;  // every line ends at a blank or at the text's end
  };
  const SCase cases[] = {
      {"01",
       "Die Schraube M8 der Ölwanne mit 10 Nm anziehen und danach die Schraube der Ölablassschraube prüfen, dann "
       "den Ölstand kontrollieren.",
       true},
      {"16", "Затяните винт M8 масляного поддона моментом 10 Нм, затем проверьте сливной винт и уровень масла.", true},
      // Japanese: no blanks to break at.
      {"08", "オイルパンのボルトを締め付け、その後ドレンボルトを点検します。オイルパンのボルト。", false},
      // One word wider than the row.
      {"01", "Kurbelgehäuseentlüftungsventilhalterungsschraubenabdeckkappe", false},
  };
  constexpr int kRow = 160;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.language);
    SetCurrentLanguage(c.language);
    const std::u16string text = CodePageToUtf16(Utf8ToLanguageText(c.utf8, c.language), GetLanguageCodePage());
    const wxFont font = Variant(m_list->GetFont(), CLangEdit::FontHeightFor(c.language), 0, false);
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    const auto lines = CSearchHitPainter::BreakPhrase(dc, &font, text, kRow);
    ASSERT_GT(lines.size(), 2u);
    dc.SetFont(font);
    std::u16string joined;
    std::size_t next = 0;
    for (const auto& [begin, end] : lines) {
      const std::u16string part = text.substr(begin, end - begin);
      ASSERT_FALSE(part.empty());
      EXPECT_LE(dc.GetTextExtent(Utf16ToWx(part)).x, kRow) << FromWx(Utf16ToWx(part));
      EXPECT_NE(part.front(), u' ');
      EXPECT_NE(part.back(), u' ');
      for (char16_t mark : {u'\u3001', u'\u3002', u','}) EXPECT_NE(part.front(), mark);
      if (c.wordsWhole) {
        EXPECT_TRUE(end == text.size() || text[end] == u' ') << FromWx(Utf16ToWx(part));
      }
      EXPECT_GE(begin, next);
      // Only the blanks at a break are left out.
      for (std::size_t at = next; at < begin; ++at) EXPECT_EQ(text[at], u' ');
      joined += text.substr(next, end - next);
      next = end;
    }
    EXPECT_EQ(joined, text.substr(0, lines.back().second));
    EXPECT_EQ(lines.back().second, text.size());
  }
}

// Drawn in a narrow row, the phrase takes a line for every break and marks the term in red on the
// lines it falls on; the row asks for no more than its width.
TEST_F(SearchHitPainterTest, AWrappedPhraseMarksTheTermOnEveryLine)
{
  constexpr int kRow = 220;
  const std::string text =
      "Schraube M8 l\xF6sen und die Dichtung ersetzen, danach die Schraube mit 10 Nm anziehen und pr\xFC"
      "fen und danach die Schraube";
  m_painter.SetPhraseMode(1);
  m_painter.SetHighlightText("schraube");
  CSearchHit row = Phrase(text);
  const int height = PainterTest::Draw(m_painter, &row, false, kRow);
  const wxFont font = Variant(m_list->GetFont(), CLangEdit::FontHeightFor("01"), 0, false);
  const int line = LineHeight(font);
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  const std::u16string wide = CodePageToUtf16(text, GetLanguageCodePage());
  const auto lines = CSearchHitPainter::BreakPhrase(
      dc, &font, wide, kRow - CSearchHitPainter::kCaptionIndent - CSearchHitPainter::kRowEnd);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(height, 2 + static_cast<int>(lines.size()) * line + 3);
  EXPECT_LE(m_painter.GetLastWidth(), kRow);
  // Red on the first line and on the last: the term starts and ends the phrase.
  const SInk first = Ink(wxRect(0, 2, kRow, line), IsRed);
  const SInk last = Ink(wxRect(0, 2 + (static_cast<int>(lines.size()) - 1) * line, kRow, line), IsRed);
  EXPECT_FALSE(first.Empty());
  EXPECT_FALSE(last.Empty());
  EXPECT_NEAR(first.left, CSearchHitPainter::kCaptionIndent, 2);
  // Every line starts at the indent.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SInk ink = Ink(wxRect(0, 2 + static_cast<int>(i) * line, kRow, line), paintertest::IsInk);
    ASSERT_FALSE(ink.Empty()) << i;
    EXPECT_NEAR(ink.left, CSearchHitPainter::kCaptionIndent, 2) << i;
  }
}

TEST_F(SearchHitPainterTest, CaptionsByTypeAndListDocument)
{
  CTextStore::TTextMap texts;
  for (int number : {2000, 2001, 2002, 2003, 2025, 2050, 2051, 2114, 2121, 3200, 3201, 3202, 3203, 3204,
                     3205, 3206, 3207, 3210, 3211, 3216, 3217, 3218, 3219, 3220, 3221, 3222, 3223, 3224})
    texts[std::to_string(number)] = "#" + std::to_string(number);
  CTextStore::Instance().Replace(texts);
  using TTicked = std::vector<std::string>;
  const TTicked none, pos{"TD", "POS"}, workshop{"WRKST-POS", "AD"}, hints{"R-W-HINWEISE"},
      all{"R-W-HINWEISE", "WRKST-POS", "POS"};

  struct STypeCase {
    const char* type;
    TTicked ticked;
    const char* caption;
  };
  const STypeCase typeCases[] = {
      {"TD", none, "#2002"},
      {"AD", none, "#2003"},
      {"SERVICEDAT", none, "#2025"},
      {"SW", none, "#2051"},
      {"POS", none, "#2000"},
      {"WRKST-POS", none, "#2001"},
      {"R-W-HINWEISE", none, "#2121"},
      {"I-POS", none, "#2050"},
      {"DYN-I-POS", none, "#2050"},
      {"REPSCH", none, "#2114"},
      {"ZERL", all, "#2000"},
      {"ZERL", workshop, "#2001"},
      {"EINST", hints, "#2121"},
      {"WAU", none, "#2000"},
      {"Dokumentart", all, "Dokumentart"},
      {"pos", none, "pos"},
  };
  for (const STypeCase& c : typeCases) {
    m_painter.GetTickedTypes() = c.ticked;
    EXPECT_EQ(m_painter.TypeCaption(c.type), c.caption) << c.type << " / " << c.ticked.size();
  }

  struct SListCase {
    const char* type;
    const char* prefix;
    TTicked ticked;
    const char* caption;
  };
  const SListCase listCases[] = {
      {"POS", "AD", none, "#3204"},
      {"POS", "TD", none, "#3205"},
      {"POS", "BS", none, "#3206"},
      {"POS", "SW", none, "#3207"},
      {"POS", "REPSCH", none, "#3210"},
      {"POS", "WAU", none, "#3216"},
      {"POS", "", none, "#2000"},
      {"POS", "ad", none, "#2000"},
      {"WRKST-POS", "AD", none, "#3218"},
      {"WRKST-POS", "WAU", none, "#3223"},
      {"WRKST-POS", "XY", none, "#2001"},
      {"R-W-HINWEISE", "REPSCH", none, "#3224"},
      {"R-W-HINWEISE", "AD", none, "#2121"},
      {"R-W-HINWEISE", "", none, "#2121"},
      {"I-POS", "AD", none, "#3200"},
      {"DYN-I-POS", "SW", none, "#3203"},
      {"I-POS", "REPSCH", none, "#3211"},
      {"DYN-I-POS", "WAU", none, "#3217"},
      {"I-POS", "", none, "#2050"},
      {"ZERL", "TD", pos, "#3205"},
      {"ZERL", "", pos, "#2000"},
      {"ZERL", "SW", workshop, "#3221"},
      {"ZERL", "", workshop, "#2001"},
      {"ZERL", "REPSCH", hints, "#3224"},
      {"ZERL", "TD", hints, "#2121"},
      {"ZERL", "BS", none, "#3206"},
      {"ZERL", "", none, ""},
      {"SW", "AD", none, "#2051"},
      {"SW", "", none, "#2051"},
      {"AD", "", none, "AD"},
      {"TD", "POS", none, "TD"},
  };
  for (const SListCase& c : listCases) {
    m_painter.GetTickedTypes() = c.ticked;
    EXPECT_EQ(m_painter.ListTypeCaption(c.type, c.prefix), c.caption)
        << c.type << " / " << c.prefix << " / " << c.ticked.size();
  }
}

TEST_F(SearchHitPainterTest, TheCaptionColumnFitsTheWidestCaptionMeasured)
{
  CTextStore::Instance().Replace({{"2000", "Reparatur"},
                                  {"3204", "Reparatur (AD)"},
                                  {"3222", "Einbauanleitung (REP)"},
                                  {"2051", "Sonderwerkzeuge"}});
  m_painter.GetTickedTypes() = {"WRKST-POS"};
  struct SCase {
    const char* type;
    std::string fileName;
    const char* caption;
  };
  const SCase cases[] = {
      {"AD", "", "AD"},  // a special-tools hit
      {"POS", "", "Reparatur"},
      {"POS", "POS.XML" + std::string(68, ' '), "Reparatur"},
      {"POS", "AD.XML" + std::string(69, ' '), "Reparatur (AD)"},
      {"ZERL", "REPSCH.XML", "Einbauanleitung (REP)"},
      {"SW", "SW.XML", "Sonderwerkzeuge"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.caption);
    m_painter.ResetWidths();
    EXPECT_EQ(m_painter.GetCaptionWidth(), 0);
    EXPECT_EQ(m_painter.GetWidestWidth(), 0);
    CSearchHit hit = Hit(c.type, "11", c.fileName);
    Draw(hit);
    EXPECT_EQ(m_painter.GetCaptionWidth(), TextWidth(m_normal, c.caption));
  }
  // Measuring keeps the widest; the group column of every row starts behind it.
  m_painter.ResetWidths();
  CSearchHit wide = Hit("ZERL", "11", "REPSCH.XML");
  CSearchHit narrow = Hit("AD", "11", "");
  Draw(wide);
  Draw(narrow);
  EXPECT_EQ(m_painter.GetCaptionWidth(), TextWidth(m_normal, "Einbauanleitung (REP)"));
  const SInk group = InkIn(GroupColumn() - 5, GroupColumn() + CSearchHitPainter::kGroupWidth);
  ASSERT_FALSE(group.Empty());
  EXPECT_NEAR(group.left, GroupColumn(), 2);
  // The header's caption is its type, in the header's font.
  m_painter.ResetWidths();
  CSearchHit header = Header();
  Draw(header);
  EXPECT_EQ(m_painter.GetCaptionWidth(), TextWidth(Variant(m_list->GetFont(), 14, 700, false), "Dokumentart"));
}

TEST_F(SearchHitPainterTest, InitFontsMakesOnlyTheFontsNotSet)
{
  CSearchHitPainter painter;
  m_list->SetPainter(&painter);
  painter.InitFonts();
  m_normal = wxFont(wxFontInfo(20).FaceName("DejaVu Sans"));
  CSearchHit hit = Hit("POS", "1110", "POS.XML");
  const int own = PainterTest::Draw(painter, &hit, false, kWidth);
  // Its own row font is the list's at 14 pixels: the row is as high as the count's line.
  wxFont row;
  m_list->MakeFont(row, 14, "");
  EXPECT_EQ(own, 2 + std::max(TextHeight(row, "Ag"), TextHeight(Variant(m_list->GetFont(), 14, 0, true), "12")) + 3);
  // Fonts set by the owner win over its own.
  painter.SetFonts(&m_normal, &m_bold);
  painter.InitFonts();
  EXPECT_EQ(PainterTest::Draw(painter, &hit, false, kWidth), 2 + TextHeight(m_normal, "12") + 3);
  m_list->SetPainter(&m_painter);
}

}  // namespace
