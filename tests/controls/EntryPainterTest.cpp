// The model-row painter: widest-name bookkeeping while measuring, and where the name is drawn.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "controls/ControlFixtures.h"
#include "controls/DrawingHelpers.h"
#include "controls/EntryPainter.h"
#include "model/ModelInfo.h"

namespace {

CModelInfo MakeModel(const std::string& name)
{
  CModelInfo model;
  model.SetModellBez(name);
  return model;
}

// Columns of the image holding a pixel clearly darker than the white background.
std::pair<int, int> InkColumns(const wxImage& image)
{
  // Both stay -1 when no column has ink, which is how a blank image is recognised.
  int first = -1, last = -1;
  for (int x = 0; x < image.GetWidth(); ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (image.GetRed(x, y) < 128) {
        if (first < 0) first = x;
        last = x;
        // One dark pixel is enough for a column, so the rest of it need not be read.
        break;
      }
  return {first, last};
}

// With the fourth argument false, Paint only measures. The longest name comes second, so the
// narrower one after it shows that the widest width is kept and not overwritten. The last width
// belongs to drawing and stays 0 here.
TEST(EntryPainter, MeasuringKeepsTheWidestNameAndRowWithoutTouchingTheLastWidth)
{
  CModelInfo a = MakeModel("R 80");
  CModelInfo b = MakeModel("K 1600 GTL Exclusive Edition");
  CModelInfo c = MakeModel("F 650 GS");
  int wa = 0, wb = 0, wc = 0;
  MeasureTextWidth(nullptr, a.GetModellBez(), wa);
  MeasureTextWidth(nullptr, b.GetModellBez(), wb);
  MeasureTextWidth(nullptr, c.GetModellBez(), wc);
  ASSERT_GT(wb, wa);
  ASSERT_GT(wb, wc);

  wxBitmap bitmap(400, 40);
  wxMemoryDC dc(bitmap);
  CEntryPainter painter;
  const wxRect rect(0, 0, 400, 40);
  for (CModelInfo* model : {&a, &b, &c}) painter.Paint(dc, model, rect, false, false);
  EXPECT_EQ(painter.GetWidestTextWidth(), wb);
  // The row width is the text indent, the widest name and the slack added together.
  EXPECT_EQ(painter.GetWidestWidth(), CEntryPainter::kTextIndent + wb + CEntryPainter::kRowSlack);
  EXPECT_EQ(painter.GetLastWidth(), 0);
  EXPECT_FALSE(painter.TakeLastWidthIfWider());
}

TEST(EntryPainter, RowIsTheTextHeightPlusThreeAndTheNameStartsFivePixelsIn)
{
  wxBitmap bitmap(300, 40);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
  dc.SetFont(font);
  const int textHeight = dc.GetTextExtent("Wg").y;

  CEntryPainter painter;
  painter.SetFont(font);
  CModelInfo model = MakeModel("Wgl");
  const int measured = painter.Paint(dc, &model, wxRect(0, 0, 300, 40), false, false);
  EXPECT_EQ(measured, textHeight + 3);
  // Wipes the bitmap before the drawing pass, so the ink found later comes from that pass alone.
  dc.Clear();
  EXPECT_EQ(painter.Paint(dc, &model, wxRect(0, 0, 300, 40), true, false), textHeight + 3);
  // The bitmap has to be released from the DC before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  const auto [first, last] = InkColumns(bitmap.ConvertToImage());
  ASSERT_GE(first, 0) << "the name was not drawn";
  EXPECT_GE(first, CEntryPainter::kTextIndent);
  // Leaves up to three pixels for the blank space a font puts before its first letter.
  EXPECT_LT(first, CEntryPainter::kTextIndent + 4);
}

// Paint accepts a null item and an item that is no model: both give height 0 and leave the bitmap
// white, even with drawing switched on.
TEST(EntryPainter, RowsOfOtherItemsOrNoItemDrawNothing)
{
  wxBitmap bitmap(200, 30);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  CEntryPainter painter;
  CRowItem other("K", "Kupplung");
  EXPECT_EQ(painter.Paint(dc, nullptr, wxRect(0, 0, 200, 30), true, false), 0);
  EXPECT_EQ(painter.Paint(dc, &other, wxRect(0, 0, 200, 30), true, false), 0);
  dc.SelectObject(wxNullBitmap);
  // A first column of -1 means that no dark pixel was found anywhere.
  EXPECT_EQ(InkColumns(bitmap.ConvertToImage()).first, -1);
}

}  // namespace
