/*
 * Checks painters that belong to no list, combo or tree: which owner, font and colours they report
 * and how they keep row widths. A measured width goes in through SetLastWidth, and
 * TakeLastWidthIfWider then decides whether it raises the widest one.
 */
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "controls/TextTreeItemPainter.h"
#include "controls/ControlFixtures.h"

namespace {

// Paint and ItemText give empty answers here, so what the test sees comes from the base class.
class CFixedTreePainter : public CTreeItemPainter {
public:
  int Paint(wxDC&, CKeyedItem*, wxRect, bool, bool) override { return 0; }
  std::string ItemText(CKeyedItem*) override { return std::string(); }
};

TEST(ItemPainter, UnattachedPainterHasNoOwnerAndZeroClearsBothWidths)
{
  CRecordingPainter painter;
  EXPECT_EQ(painter.GetOwnerList(), nullptr);
  EXPECT_EQ(painter.GetOwnerCombo(), nullptr);
  painter.SetLastWidth(40);
  painter.SetWidestWidth(70);
  EXPECT_EQ(painter.GetLastWidth(), 40);
  painter.SetWidestWidth(0);
  EXPECT_EQ(painter.GetWidestWidth(), 0);
  EXPECT_EQ(painter.GetLastWidth(), 0);
}

TEST(ItemPainter, WidestWidthKeepsTheLargestMeasuredRow)
{
  CRecordingPainter painter;
  struct {
    int width;
    bool grows;
    int widest;
  } steps[] = {{120, true, 120}, {80, false, 120}, {150, true, 150}, {90, false, 150}};
  // One painter runs through all steps, so their order matters: 80 after 120 answers false and
  // leaves 120 as the widest, yet the last width still reads 80.
  for (const auto& step : steps) {
    painter.SetLastWidth(step.width);
    EXPECT_EQ(painter.TakeLastWidthIfWider(), step.grows) << step.width;
    EXPECT_EQ(painter.GetWidestWidth(), step.widest);
    EXPECT_EQ(painter.GetLastWidth(), step.width);
  }
}

TEST(TreeItemPainter, BaseAdjustWidthAnswersTheGivenWidthAndFontLivesOnlyWhilePainting)
{
  CFixedTreePainter painter;
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  for (int width : {0, 1, 57, 400}) EXPECT_EQ(painter.AdjustWidth(width, nullptr, dc), width);
  EXPECT_EQ(painter.GetOwner(), nullptr);
  EXPECT_FALSE(painter.GetFont().IsOk());
  painter.CopyOwnerFont();  // without an owner: still no font
  EXPECT_FALSE(painter.GetFont().IsOk());
  EXPECT_TRUE(painter.GetHighlightColour().IsOk());
  EXPECT_TRUE(painter.GetTextColour().IsOk());
}

}  // namespace
