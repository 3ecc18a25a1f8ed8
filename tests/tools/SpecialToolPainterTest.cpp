// The rows of the special-tools lists drawn into memory bitmaps: heights of each kind of row, the
// header's fill and columns, the red search text, the signs of order numbers and the column shift.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "app/identification/PainterFixture.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/ProgramIcons.h"
#include "controls/ReadableColour.h"
#include "controls/ResourceBitmaps.h"
#include "model/SpecialToolItem.h"
#include "storage/Language.h"
#include "tools/SpecialToolPainter.h"

namespace {

using paintertest::FindInk;
using paintertest::IsDark;
using paintertest::SInk;

// The list box, the bitmaps and the row rectangles share this width, so an x found in the image is
// the x the painter drew at.
constexpr int kWidth = 800;

// Full red (255, 0, 0) passes; white fails on green and blue, black fails on red. A pale edge
// pixel such as (255, 128, 128) fails too, so a measured red edge can lie slightly inside the
// letter.
bool IsRed(const unsigned char* p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }
bool IsGreen(const unsigned char* p) { return p[1] > 150 && p[0] < 100 && p[2] < 100; }

// The order number goes in through its setter, as the kind and the set state do, because the
// constructor call has no place for it. Usage, language and the other fixed values are the same
// for each row built here.
CSpecialToolItem Row(const std::string& kind, int setState, const std::string& number, const std::string& description,
                     const std::string& order = "", const std::string& plate = "")
{
  CSpecialToolItem row(number, description, "Usage", plate, "", "Qor-Pelvanor", "SPEZW", "21", "K101", "01",
                       "A" + number, "");
  row.SetKindText(kind);
  row.SetSetState(setState);
  row.SetOrderNumber(order);
  return row;
}

// The number is fixed at "12", so a search text used with this row must not occur in it unless red
// in the number column is wanted.
CSpecialToolItem Tool(const std::string& description, const std::string& order = "", const std::string& plate = "")
{
  return Row(CSpecialToolItem::kKindTool, CSpecialToolItem::kOtherRow, "12", description, order, plate);
}

// The column titles travel in the ordinary number, order and plate fields; the header flag is what
// makes the row a header. The description stays empty, so the first ink from the left belongs to
// the number title.
CSpecialToolItem Header()
{
  CSpecialToolItem row = Row(CSpecialToolItem::kKindTool, CSpecialToolItem::kOtherRow, "Number", "", "Order", "Plate");
  row.SetHeaderFlag(1);
  return row;
}

// Draws one row at a time into m_image and looks for ink there. Draw has to come before Ink, and
// each Draw replaces the picture of the row before. GoogleTest makes a new fixture for each test,
// so the painter's mode, icon and column shift last through one test but do not reach the next.
class SpecialToolPainterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetCurrentLanguage("01");
    m_frame = new wxFrame(nullptr, wxID_ANY, "tools");
    m_list = new CKeyedListBox(m_frame, wxID_ANY, wxDefaultPosition, wxSize(kWidth, 300));
    // Same face and size as m_normal, so widths measured with m_normal also hold for text drawn in
    // the list's font.
    m_list->SetFont(wxFont(wxFontInfo(9).FaceName("DejaVu Sans")));
    m_list->SetPainter(&m_painter);
    m_normal = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    m_bold = wxFont(wxFontInfo(9).FaceName("DejaVu Sans").Bold());
    // The painter gets the addresses of the fixture's fonts, so both are assigned before this
    // call.
    m_painter.SetFonts(&m_normal, &m_bold);
  }
  // The list box is a child of the frame and is deleted with it.
  void TearDown() override { m_frame->Destroy(); }

  // Measures the row, then draws it on a white bitmap of that height; answers the height.
  int Draw(CSpecialToolItem* row)
  {
    // Only gives the measuring pass a device context with a bitmap. Its 10 pixels of height do not
    // limit the result, since the row rectangle passed to Paint is 400 high.
    wxBitmap scratch(kWidth, 10, 24);
    int height = 0;
    {
      wxMemoryDC dc(scratch);
      height = m_painter.Paint(dc, row, wxRect(0, 0, kWidth, 400), false, false);
    }
    m_image = wxImage();
    // A null or hidden row measures 0, and a bitmap needs at least one pixel of height.
    wxBitmap bitmap(kWidth, std::max(height, 1), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(m_list->GetFont());
    // Drawing must answer the same height as measuring did, or rows would overlap or leave gaps in
    // a list. EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_EQ(m_painter.Paint(dc, row, wxRect(0, 0, kWidth, std::max(height, 1)), true, false), height);
    // A bitmap has to be out of its device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    m_image = bitmap.ConvertToImage();
    return height;
  }

  // Looks through the full height of the image from left up to, but not including, right. The
  // edges in the answer are image coordinates, not offsets from left, and its right and bottom are
  // the last ink pixels themselves.
  SInk Ink(int left, int right, const std::function<bool(const unsigned char*)>& ink = IsDark) const
  {
    return FindInk(m_image, wxRect(left, 0, right - left, m_image.GetHeight()), ink);
  }

  // Text can be measured only on a memory context that has a bitmap selected; the bitmap's size
  // does not matter.
  static int CharHeight(const wxFont& font)
  {
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetCharHeight();
  }
  static int TextWidth(const wxFont& font, const std::string& text)
  {
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text).x;
  }
  // A font of the list box's face with the design's cell height 14, bold.
  wxFont Bold14(const wxFont& base) const
  {
    wxFont font;
    // Starts from the base font's own description and changes only height and weight, so the face
    // and the other properties stay those of the base.
    CreateLanguageFont(font, [&] {
      CFontDescription d = DescribeFont(base);
      d.height = 14;
      d.weight = 700;
      return d;
    }());
    return font;
  }

  // Options add up: 2 is whole word, 4 is match case, 6 is both. The three settings stay in the
  // painter for the following Draw calls until they are set again.
  void SetHighlight(const std::string& text, int options)
  {
    m_painter.SetMode(1);
    m_painter.SetSearchText(text);
    m_painter.SetOptions(options);
  }

  wxFrame* m_frame = nullptr;
  CKeyedListBox* m_list = nullptr;
  CSpecialToolPainter m_painter;
  wxFont m_normal, m_bold;
  wxImage m_image;
};

// The expected heights are sums of fixed margins and the measured character height, so they hold
// for whatever size the font gets on the machine. With a character height of 15, a tool row would
// be 3 + 2 + 15 = 20 and a header 8 + 2 + 6 + 15 = 31.
TEST_F(SpecialToolPainterTest, HeightsOfEachKindOfRow)
{
  const int normal = CharHeight(m_normal);
  const int bold14 = CharHeight(Bold14(m_normal));
  // The header's bold font comes from the list box's font, the tool set's from the painter's
  // normal font.
  const int header14 = CharHeight(Bold14(m_list->GetFont()));
  ASSERT_GT(normal, 0);

  CSpecialToolItem hidden = Row(CSpecialToolItem::kKindMember, CSpecialToolItem::kOtherRow, "7", "Member");
  // The shown flag alone takes the row out of the list: it then has neither height nor width.
  hidden.SetShownFlag(0);
  CSpecialToolItem set = Row(CSpecialToolItem::kKindSet, CSpecialToolItem::kSetClosed, "800", "O-RING SET");
  CSpecialToolItem member = Row(CSpecialToolItem::kKindMember, CSpecialToolItem::kMemberShown, "801", "Ring");
  CSpecialToolItem header = Header();
  CSpecialToolItem single = Tool("Puller");
  CSpecialToolItem separator = Row(CSpecialToolItem::kKindTool, CSpecialToolItem::kOtherRow, std::string(230, '-'), "");
  struct SCase {
    const char* name;
    CSpecialToolItem* row;
    int height;
  };
  const SCase cases[] = {
      {"no row", nullptr, 0},
      {"hidden member", &hidden, 0},
      {"tool set, bold 14", &set, 3 + 2 + bold14},
      {"member", &member, 3 + 2 + normal},
      {"single tool", &single, 3 + 2 + normal},
      {"separator", &separator, 3 + 2 + normal},
      {"header: 8 down, 6 more below", &header, 8 + 2 + 6 + header14},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(c.row), c.height);
    if (c.height == 0) {
      EXPECT_EQ(m_painter.GetLastWidth(), 0);
    }
  }

  // The set's number is drawn bold: more ink than the same text in a member row.
  Draw(&set);
  // Both windows are 60 pixels wide and hold the same "800". The member's window starts 5 pixels
  // further right because its number is indented more than the set's.
  const int setInk = Ink(24, 84).count;
  CSpecialToolItem plain = Row(CSpecialToolItem::kKindMember, CSpecialToolItem::kMemberShown, "800", "x");
  Draw(&plain);
  EXPECT_GT(setInk, Ink(29, 89).count);
}

TEST_F(SpecialToolPainterTest, HeaderIsFilledAndItsColumnsLineUpWithTheRows)
{
  CSpecialToolItem header = Header();
  const int height = Draw(&header);
  const wxColour fill = CSpecialToolPainter::kHeaderColour;
  // Pins the constant to its literal value; the pixel checks below compare with the constant and
  // would follow a change of it.
  EXPECT_EQ(fill, wxColour(0xD4, 0xD0, 0xC8));
  // The points lie at the edges and in the strip above the titles, where no letter can cover the
  // fill.
  for (const wxPoint& p : {wxPoint(0, 0), wxPoint(kWidth - 1, 0), wxPoint(2, height - 1),
                           wxPoint(kWidth - 1, height / 2), wxPoint(300, 1)}) {
    EXPECT_EQ(m_image.GetRed(p.x, p.y), fill.Red()) << p.x << "," << p.y;
    EXPECT_EQ(m_image.GetGreen(p.x, p.y), fill.Green());
    EXPECT_EQ(m_image.GetBlue(p.x, p.y), fill.Blue());
  }
  // The first title starts where a single tool's number starts, the order title at the order column.
  const SInk title = Ink(0, 200);
  // Empty description and plate leave just the number and the order number to find.
  CSpecialToolItem tool = Tool("", "4711", "");
  tool.SetSetState(CSpecialToolItem::kOtherRow);
  Draw(&tool);
  const SInk number = Ink(0, 200);
  ASSERT_FALSE(title.Empty());
  ASSERT_FALSE(number.Empty());
  EXPECT_NEAR(title.left, 26, 2);
  EXPECT_NEAR(number.left, 26, 2);
  // The band begins 20 pixels before the column, so text that starts too early is measured and not
  // cut off.
  const SInk order = Ink(CSpecialToolPainter::kOrderColumn - 20, CSpecialToolPainter::kOrderColumn + 100);
  ASSERT_FALSE(order.Empty());
  EXPECT_NEAR(order.left, CSpecialToolPainter::kOrderColumn, 2);
  // The image held the tool row until here; the header has to be drawn again before its order
  // title can be measured.
  Draw(&header);
  const SInk orderTitle = Ink(CSpecialToolPainter::kOrderColumn - 20, CSpecialToolPainter::kOrderColumn + 100);
  ASSERT_FALSE(orderTitle.Empty());
  EXPECT_NEAR(orderTitle.left, CSpecialToolPainter::kOrderColumn, 2);
}

TEST_F(SpecialToolPainterTest, SearchTextIsRedByTheFindOptions)
{
  const int description = 26 + 60;  // a single tool's description column
  struct SCase {
    const char* text;
    const char* search;
    int options;
    const char* redFrom;  // the text up to the first red letter; null: nothing red
  };
  // The third case also shows that "-" separates words: "RING" in "O-RING SET" counts as a whole
  // word, and red starts after "O-".
  const SCase cases[] = {
      {"O-RING SET", "ring", 0, "O-"},       {"O-RING SET", "ring", 4, nullptr},  // match case
      {"O-RING SET", "RING", 6, "O-"},                                            // whole word and match case
      {"spring ring", "ring", 2, "spring "},  // the first occurrence is no whole word; the second is
      {"spring ring", "ring", 0, "sp"},      {"springs", "ring", 2, nullptr},    {"O-RING SET", "", 0, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.search + " / " + std::to_string(c.options));
    SetHighlight(c.search, c.options);
    CSpecialToolItem tool = Tool(c.text);
    Draw(&tool);
    // Searches the description column alone, from 86 to 410, so red in another column cannot stand
    // in for it.
    const SInk red = Ink(description, description + 325, IsRed);
    if (!c.redFrom) {
      EXPECT_TRUE(red.Empty());
      continue;
    }
    ASSERT_FALSE(red.Empty());
    // The first red letter starts where the plain text before it ends. If "sp" were 12 pixels
    // wide, red would be expected near 86 + 12 = 98.
    EXPECT_NEAR(red.left, description + TextWidth(m_normal, c.redFrom), 3);
  }

  // "12" in "123 / 12": the number column tests every occurrence too, and shows the number alone.
  SetHighlight("12", 2);
  CSpecialToolItem tool = Row(CSpecialToolItem::kKindTool, CSpecialToolItem::kOtherRow, "123 / 12", "x");
  Draw(&tool);
  const SInk red = Ink(26, 86, IsRed);
  ASSERT_FALSE(red.Empty());
  // The "12" at the start is followed by "3" and is no whole word; the one after "123 / " ends the
  // text and is. Red at 26 would mean that the search stopped at the first occurrence.
  EXPECT_NEAR(red.left, 26 + TextWidth(m_normal, "123 / "), 3);

  // The order number and the plate are highlighted too; mode 0 draws everything plainly.
  SetHighlight("47", 0);
  CSpecialToolItem order = Tool("x", "4711", "T47");
  Draw(&order);
  EXPECT_FALSE(Ink(CSpecialToolPainter::kOrderColumn, CSpecialToolPainter::kOrderColumn + 150, IsRed).Empty());
  EXPECT_FALSE(Ink(CSpecialToolPainter::kOrderColumn + 150, kWidth, IsRed).Empty());
  // The search text and options stay set, so the missing red is the work of the mode alone.
  m_painter.SetMode(0);
  Draw(&order);
  EXPECT_TRUE(Ink(0, kWidth, IsRed).Empty());
}

TEST_F(SpecialToolPainterTest, OrderNumbersWithSignsShowBangAndIcon)
{
  // A plain green icon can be told from black text and from the white row by colour alone.
  wxBitmap green(16, 16, 24);
  {
    wxMemoryDC dc(green);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
  }
  wxIcon icon;
  icon.CopyFromBitmap(green);
  m_painter.SetIcon(icon);
  const int order = CSpecialToolPainter::kOrderColumn;
  struct SCase {
    const char* number;
    bool bang;
    int iconLeft;  // -1: no icon
  };
  // The "!" takes 10 pixels, so in "!>" the icon moves from the order column to 10 pixels right of
  // it.
  const SCase cases[] = {
      {"!", true, -1},
      {">", false, order},
      {"!>", true, order + 10},
      {"4711", false, -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.number);
    CSpecialToolItem tool = Tool("x", c.number, "");
    Draw(&tool);
    const SInk iconInk = Ink(order, order + 150, IsGreen);
    if (c.iconLeft < 0) {
      EXPECT_TRUE(iconInk.Empty());
    } else {
      ASSERT_FALSE(iconInk.Empty());
      EXPECT_EQ(iconInk.left, c.iconLeft);
      // Left and right are both ink pixels, hence the + 1: an icon from 300 to 310 is 11 wide. The
      // 16 by 16 icon covers 11 by 10 pixels in the row.
      EXPECT_EQ(iconInk.right - iconInk.left + 1, 11);
      EXPECT_EQ(iconInk.bottom - iconInk.top + 1, 10);
    }
    // Looks for dark pixels, and the green icon must not count as such: for ">" this band is
    // expected to be empty although the icon is in it.
    const SInk text = Ink(order, order + 150);
    if (std::string(c.number).find_first_of("!>") == std::string::npos) {
      // Without signs the number itself shows.
      ASSERT_FALSE(text.Empty());
      EXPECT_NEAR(text.left, order, 2);
      EXPECT_GT(text.right, order + 15);
      continue;
    }
    // With signs the number is not shown: at most the "!" in its 10 pixels.
    EXPECT_EQ(!text.Empty(), c.bang);
    if (c.bang) {
      EXPECT_LT(text.right, order + 10);
    }
  }
  // Without an icon its place stays empty.
  m_painter.SetIcon(wxIcon());
  CSpecialToolItem tool = Tool("x", ">", "");
  Draw(&tool);
  EXPECT_TRUE(Ink(order, order + 150, IsGreen).Empty());
  EXPECT_TRUE(Ink(order, order + 150).Empty());
}

// Paints directly and not through Draw, which gives each row a white ground.
TEST_F(SpecialToolPainterTest, TheOrderIndicatorStandsOutFromTheRowsFillInEveryTheme)
{
  // The fills a list gives its rows: the light theme's window, the dark theme's, its selection.
  const wxColour fills[] = {*wxWHITE, wxColour(45, 45, 45), wxColour(21, 83, 158)};
  m_painter.SetIcon(LoadResourceIcon(CProgramIcons::kScreenIndicator));
  CSpecialToolItem tool = Tool("x", ">", "");
  const int order = CSpecialToolPainter::kOrderColumn;
  for (const wxColour& fill : fills) {
    SCOPED_TRACE(fill.GetAsString().ToStdString());
    wxBitmap bitmap(kWidth, 20, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(fill));
      dc.Clear();
      // Paint has no parameter for a colour, so the row's fill and text colour are handed over in
      // the device context.
      dc.SetBrush(wxBrush(fill));
      dc.SetTextForeground(ReadableOn(*wxBLACK, fill, *wxWHITE));
      dc.SetFont(m_list->GetFont());
      m_painter.Paint(dc, &tool, wxRect(0, 0, kWidth, 20), true, false);
    }
    const wxImage row = bitmap.ConvertToImage();
    int marked = 0, standing = 0;
    for (int y = 0; y < row.GetHeight(); ++y)
      for (int x = order; x < order + CProgramIcons::kIndicatorWidth; ++x) {
        const wxColour pixel(row.GetRed(x, y), row.GetGreen(x, y), row.GetBlue(x, y));
        if (pixel == fill) continue;
        ++marked;
        // Adds 1 for each indicator pixel whose contrast with the fill is at least 3.0; marked
        // counts all pixels that differ from the fill.
        standing += ContrastRatio(pixel, fill) >= 3.0;
      }
    // Without this check a row with no indicator would pass the next line, as 0 >= 0.
    ASSERT_GT(marked, 20) << "no indicator";
    // Blended edge pixels may fall short, so a third is enough: of 50 marked pixels, 16 must stand
    // out.
    EXPECT_GE(standing, marked / 3) << standing << " of " << marked << " pixels stand out";
  }
}

TEST_F(SpecialToolPainterTest, ColumnShiftWidensTheDescriptionAndMovesTheOrderColumn)
{
  struct SCase {
    int dx, shift;
  };
  // 0.6 of each change, truncated towards zero.
  const SCase cases[] = {{100, 60}, {-50, 30}, {7, 34}, {-7, 30}, {-101, -30}};
  for (const SCase& c : cases) {
    m_painter.AddColumnShift(c.dx);
    EXPECT_EQ(m_painter.GetColumnShift(), c.shift) << c.dx;
  }
  // Needed before the drawing part: on top of the -30 left over, a change of 100 would give a
  // shift of 30, not 60.
  m_painter.ResetColumnShift();
  EXPECT_EQ(m_painter.GetColumnShift(), 0);

  m_painter.AddColumnShift(100);
  const int order = CSpecialToolPainter::kOrderColumn + 60;
  CSpecialToolItem tool = Tool("x", "4711", "");
  Draw(&tool);
  // The order number has left its old place, and the short description does not reach into the
  // widened column.
  EXPECT_TRUE(Ink(CSpecialToolPainter::kOrderColumn, order - 1).Empty());
  const SInk number = Ink(order - 5, order + 150);
  ASSERT_FALSE(number.Empty());
  EXPECT_NEAR(number.left, order, 2);
  CSpecialToolItem header = Header();
  Draw(&header);
  EXPECT_NEAR(Ink(order - 20, order + 150).left, order, 2);
}

TEST_F(SpecialToolPainterTest, SeparatorRowIsALineOfDashesWithoutNumber)
{
  // The description and order number are filled in on purpose: if either were drawn, the ink would
  // be taller than the line of dashes allowed below.
  CSpecialToolItem separator =
      Row(CSpecialToolItem::kKindTool, CSpecialToolItem::kOtherRow, std::string(230, '-'), "never shown", "4711", "");
  ASSERT_TRUE(separator.IsSeparatorRow());
  Draw(&separator);
  // The dashes run from the row's left edge across the whole list; it asks for no width of its own.
  const SInk dashes = Ink(0, kWidth);
  ASSERT_FALSE(dashes.Empty());
  EXPECT_LE(dashes.left, 1);
  EXPECT_GE(dashes.right, kWidth - 2);
  // Four pixel rows at most, which a line of dashes fits into and letters or digits do not.
  EXPECT_LE(dashes.bottom - dashes.top, 3);
  EXPECT_EQ(m_painter.GetLastWidth(), 0);
  // A tool row asks for its width.
  CSpecialToolItem tool = Tool("Puller", "4711", "T1");
  Draw(&tool);
  // The plate is drawn from 150 pixels after the order column, so the width of a row with a plate
  // must reach beyond that point.
  EXPECT_GT(m_painter.GetLastWidth(), CSpecialToolPainter::kOrderColumn + 150);
}

}  // namespace
