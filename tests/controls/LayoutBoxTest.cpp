/*
 * Checks the boxes that place text and bitmaps on a device context, together with the text layout
 * and drawing helpers around them. A CHorzBox lays elements side by side and passes its used area
 * to the CVertBox it was built on when it is destroyed, which is why rows stand in their own
 * braces and the column is examined after them. SBoxRect holds left, top, right, bottom, so the
 * expected values are edges, not sizes. Everything draws into the fixture's memory bitmap, whose
 * pixels some tests read back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/dcmemory.h>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/ResBitmapCache.h"
#include "controls/TextLayout.h"
#include "controls/VertBox.h"
#include "medium/pictures/Pictures.h"
#include "support/TempDir.h"

namespace {

class LayoutBoxTest : public testing::Test {
protected:
  LayoutBoxTest() : m_bitmap(400, 300), m_dc(m_bitmap)
  {
    // The PNG handler has to be registered before the picture test can save and load its file.
    wxInitAllImageHandlers();
    m_dc.SetFont(*wxNORMAL_FONT);
    m_dc.SetBackground(*wxWHITE_BRUSH);
    m_dc.Clear();
    m_dc.SetTextForeground(*wxBLACK);
  }
  // Declared before m_dc because members are built in this order and the device context selects
  // the bitmap in its constructor.
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
};

TEST_F(LayoutBoxTest, RowGrowsToItsTallestElementAndReportsToTheColumn)
{
  CVertBox column(10, 20, 300, 200, &m_dc);
  {
    CHorzBox row(&column);
    EXPECT_EQ(row.GetAvailable(), (SBoxRect{10, 20, 300, 200}));
    // Empty text with an explicit size reserves that room: the next element starts at 10 + 30 =
    // 40.
    row.DrawText(nullptr, "", false, 30, 12);
    const SBoxRect bitmap = row.DrawBitmap(4711, 16, 16, false);
    EXPECT_EQ(bitmap, (SBoxRect{40, 20, 56, 36}));
    // The bitmap is 16 high and the text 12, so the taller one sets the bottom: 20 + 16 = 36.
    EXPECT_EQ(row.GetUsed(), (SBoxRect{10, 20, 56, 36}));
  }
  EXPECT_EQ(column.GetUsed(), (SBoxRect{10, 20, 56, 36}));
  EXPECT_EQ(column.GetNextRect(), (SBoxRect{10, 36, 300, 200}));
}

TEST_F(LayoutBoxTest, UpwardYAxisRunsElementsTowardsSmallerY)
{
  // The second argument turns the y axis upwards, so "below" now means a smaller y and the column
  // runs from 100 down to -100.
  m_dc.SetAxisOrientation(true, true);
  CVertBox column(0, 100, 300, -100, &m_dc);
  EXPECT_EQ(column.GetYDirection(), -1);
  const SBoxRect first = column.DrawBitmap(4711, 20, 10, false);
  EXPECT_EQ(first, (SBoxRect{0, 100, 20, 90}));
  EXPECT_EQ(column.GetNextRect().top, 90);
  {
    CHorzBox row(&column);
    EXPECT_EQ(row.GetYDirection(), -1);
    row.DrawBitmap(4711, 5, 8, false);
    row.DrawBitmap(4711, 5, 4, false);
    // The widths add up to 10, and the taller element decides the height: 90 - 8 = 82, not 90 - 4.
    EXPECT_EQ(row.GetUsed(), (SBoxRect{0, 90, 10, 82}));
  }
  EXPECT_EQ(column.GetNextRect().top, 82);
}

TEST_F(LayoutBoxTest, EmptyTextPlacesNothingAndClearsTheColumnMarkUnlessKept)
{
  CHorzBox row;
  row.Init(0, 0, 200, 100, &m_dc, nullptr);
  row.m_columnMark = 40;
  row.m_indent = 3;
  // Empty text without an explicit size takes no room, but it still resets the column mark and the
  // indent.
  EXPECT_EQ(row.DrawText(nullptr, "", true), (SBoxRect{0, 0, 0, 0}));
  EXPECT_EQ(row.m_columnMark, 0);
  EXPECT_EQ(row.m_indent, 0);
  row.m_keepColumn = true;
  row.m_columnMark = 40;
  row.DrawText(nullptr, "x", false);
  EXPECT_EQ(row.m_columnMark, 40);
}

TEST_F(LayoutBoxTest, RightAlignedTextTakesOnlyItsMeasuredWidth)
{
  const int textWidth = m_dc.GetTextExtent("Kolben").x;
  CHorzBox row;
  row.Init(0, 0, 200, 100, &m_dc, nullptr);
  row.m_leftAligned = false;
  const SBoxRect r = row.DrawText(nullptr, "Kolben", true);
  EXPECT_EQ(r.Width(), textWidth);
  EXPECT_EQ(r.Height(), m_dc.GetCharHeight());
  // The used area counts the text from the left edge, although the ink lies between 200 -
  // textWidth and 200.
  EXPECT_EQ(row.GetUsed().right, textWidth);
  // Drawn against the right edge: the left part of the row stays untouched.
  const wxImage image = m_bitmap.ConvertToImage();
  bool inkRight = false;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 200 - textWidth; x < 200; ++x)
      if (image.GetRed(x, y) != image.GetRed(0, 0)) inkRight = true;
  EXPECT_TRUE(inkRight);
}

TEST_F(LayoutBoxTest, ReflowStartsANewLineAtTheColumnMark)
{
  CVertBox column(0, 0, 300, 300, &m_dc);
  {
    CHorzBox row(&column);
    // Without this the DrawText calls would clear the column mark that Reflow needs.
    row.m_keepColumn = true;
    row.DrawText(nullptr, "", false, 50, 10);
    row.m_columnMark = 20;
    // Hands the finished line to the column, then restarts the row at the column's next top, 10,
    // and at the mark, 20.
    row.Reflow();
    EXPECT_EQ(column.GetUsed(), (SBoxRect{0, 0, 50, 10}));
    EXPECT_EQ(row.GetUsed(), (SBoxRect{20, 10, 20, 10}));
    EXPECT_EQ(row.m_indent, 20);
    row.DrawText(nullptr, "", false, 30, 10);
  }
  // The second line counts from the line's start: indent 20 + 30.
  EXPECT_EQ(column.GetUsed(), (SBoxRect{0, 0, 50, 20}));
}

TEST_F(LayoutBoxTest, MissingBitmapResourceIsNeverCached)
{
  auto& cache = CResBitmapCache::Instance();
  // The cache is a single shared instance and may already hold entries, so the count is compared
  // with its earlier value rather than with 0.
  const size_t before = cache.GetCount();
  EXPECT_EQ(cache.Get(4711), nullptr);
  EXPECT_EQ(cache.Get(4711), nullptr);
  EXPECT_EQ(cache.GetCount(), before);
  CResDib dib;
  EXPECT_FALSE(dib.LoadFromMemory("BM", 2));
  EXPECT_FALSE(dib.Draw(m_dc, 0, 0, 10, 10));
}

TEST_F(LayoutBoxTest, FittedPictureKeepsItsAspectRatioCentredOnTheSpan)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  wxImage image(20, 10);
  ASSERT_TRUE(image.SaveFile(dir / "wide.png", wxBITMAP_TYPE_PNG));
  CVertBox column(0, 0, 300, 300, &m_dc);
  column.DrawText(nullptr, "", false, 10, 7);
  // The picture keeps its size of 20 x 10, as the height asked for is 10. The span 5 to 15 has its
  // centre at 10, so x is 10 - 20 / 2 = 0; y is the column's next top 7 plus the gap 2.
  EXPECT_EQ(DrawPictureFitted(m_dc, column, dir / "wide.png", 5, 15, 2, 10), wxRect(0, 9, 20, 10));
  EXPECT_EQ(column.GetUsed().bottom, 7);  // not advanced
  EXPECT_TRUE(DrawPictureFitted(m_dc, column, dir / "none.png", 5, 15, 2, 10).IsEmpty());
}

TEST_F(LayoutBoxTest, TextLayoutWrapsAtBlanksAndAlignsEachLine)
{
  const int lineHeight = m_dc.GetCharHeight();
  const wxString text = "aaa bbb ccc\r\nd";
  // Just wide enough for two words, so "ccc" moves to the next line, and "\r\n" counts as one line
  // end.
  const int width = m_dc.GetTextExtent("aaa bbb").x + 1;
  const auto lines = CTextLayout::BreakLines(m_dc, text, width, kTextWordBreak);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "aaa bbb");
  EXPECT_EQ(lines[1], "ccc");
  EXPECT_EQ(lines[2], "d");
  const wxRect measured = CTextLayout::Layout(m_dc, text, wxRect(0, 0, width, 100), kTextWordBreak | kTextCalcRect);
  EXPECT_EQ(measured.height, 3 * lineHeight);
  // The width reported is that of the widest line, not of the rectangle passed in.
  EXPECT_EQ(measured.width, m_dc.GetTextExtent("aaa bbb").x);
  // Without word breaking only the line ends count; a long word is never split.
  EXPECT_EQ(CTextLayout::BreakLines(m_dc, text, width, 0).size(), 2u);
  EXPECT_EQ(CTextLayout::BreakLines(m_dc, "Zylinderkopfdichtung", 5, kTextWordBreak).size(), 1u);
  // Japanese text has no blanks: it breaks between its characters, each line within the width, and
  // a Latin word inside it stays whole.
  const wxString japanese = wxString::FromUTF8("印刷に失敗しました。何も印刷されていません。Tessid へようこそ");
  const int narrow = m_dc.GetTextExtent(wxString::FromUTF8("印刷に失敗")).x + 1;
  const auto broken = CTextLayout::BreakLines(m_dc, japanese, narrow, kTextWordBreak);
  ASSERT_GT(broken.size(), 4u);
  wxString joined;
  for (const wxString& line : broken) {
    EXPECT_LE(m_dc.GetTextExtent(line).x, narrow) << line.utf8_str().data();
    joined += line;
  }
  // A blank at a line break is dropped, so the blanks around the Latin word may or may not
  // survive. Removing the rest makes the comparison independent of where the lines broke.
  joined.Replace(" ", "");
  EXPECT_EQ(joined, wxString::FromUTF8("印刷に失敗しました。何も印刷されていません。Tessidへようこそ"));
  EXPECT_TRUE(std::any_of(broken.begin(), broken.end(), [](const wxString& line) { return line.Contains("Tessid"); }));
  // Mnemonic marks vanish unless told otherwise.
  EXPECT_EQ(CTextLayout::BreakLines(m_dc, "&OK && fine", 0, 0)[0], "OK & fine");
  EXPECT_EQ(CTextLayout::BreakLines(m_dc, "&OK", 0, kTextNoPrefix)[0], "&OK");
  EXPECT_EQ(CTextLayout::Layout(m_dc, "", wxRect(0, 0, 50, 50), kTextCalcRect).height, 0);
}

TEST_F(LayoutBoxTest, DottedFrameSetsEveryOtherPixel)
{
  m_dc.SetBackground(*wxWHITE_BRUSH);
  m_dc.Clear();
  DrawDottedRect(m_dc, 10, 10, 20, 16, *wxBLACK);
  const wxImage image = m_bitmap.ConvertToImage();
  EXPECT_EQ(image.GetRed(10, 10), 0);
  EXPECT_EQ(image.GetRed(10, 11), 255);
  EXPECT_EQ(image.GetRed(10, 12), 0);
  // Dots fall at even distances from the corner. The two pixels checked next would also fit that
  // pattern, so they show that the frame leaves them out.
  EXPECT_EQ(image.GetRed(15, 13), 255);  // inside stays clear
  EXPECT_EQ(image.GetRed(20, 10), 255);  // right edge is right - 1
}

}  // namespace
