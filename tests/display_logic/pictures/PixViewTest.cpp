#include <gtest/gtest.h>

#include "display/PixRound.h"
#include "display/PixView.h"

namespace {

TEST(PixView, RoundingHalfUpTowardZeroAndHeldInRange)
{
  EXPECT_EQ(PixRound(1.5), 2);
  EXPECT_EQ(PixRound(1.49), 1);
  EXPECT_EQ(PixRound(-1.5), -1);
  EXPECT_EQ(PixRound(-0.7), 0);  // -0.2 truncated: not the nearest integer
  EXPECT_EQ(PixRound(1e300), INT_MAX);
  EXPECT_EQ(PixRound(-1e300), INT_MIN);
  EXPECT_EQ(PixRound(std::nan("")), 0);
}

TEST(PixView, FitsAndCentres)
{
  struct SCase {
    int w, h, cw, ch;
    double zoom;
    int ox, oy;
  };
  const SCase cases[] = {
      {200, 100, 301, 101, 1.0, 50, 0},  // wider client: centred across
      {100, 100, 201, 201, 2.0, 0, 0},   // square in square: offset y computed, x stays 0
      {100, 200, 201, 201, 1.0, 50, 0},   {400, 100, 201, 201, 0.5, 0, 75},  // centred vertically
      {10, 5, 1001, 1001, 100.0, 0, 250},                                    // small pictures are enlarged
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch);
    CPixView v;
    v.SetPicture(c.w, c.h);
    ASSERT_TRUE(v.Fit(c.cw, c.ch));
    EXPECT_DOUBLE_EQ(v.GetZoom(), c.zoom);
    EXPECT_EQ(v.GetOffsetX(), c.ox);
    EXPECT_EQ(v.GetOffsetY(), c.oy);
  }
}

TEST(PixView, EmptyPictureOrClientKeepsTheView)
{
  CPixView v;
  v.SetPicture(200, 100);
  ASSERT_TRUE(v.Fit(301, 101));
  for (const auto& [cw, ch] : {std::pair{0, 0}, {1, 1}, {301, 0}, {-5, 100}}) {
    EXPECT_FALSE(v.Fit(cw, ch));
    SPixRect scroll;
    EXPECT_FALSE(v.Resize(cw, ch, scroll));
    EXPECT_DOUBLE_EQ(v.GetZoom(), 1.0);
    EXPECT_EQ(v.GetOffsetX(), 50);
  }
  CPixView none;
  none.SetPicture(0, 100);
  EXPECT_FALSE(none.Fit(300, 300));
  EXPECT_DOUBLE_EQ(none.GetZoom(), 1.0);
  SPixRect scroll;
  EXPECT_FALSE(none.ZoomToPictureRect({0, 0, 10, 10}, 300, 300, scroll));
}

TEST(PixView, BandsZoomClickOrDoNothing)
{
  CPixView v;
  v.SetPicture(200, 100);
  ASSERT_TRUE(v.Fit(301, 101));  // picture at x 50..250
  SPixRect r;
  EXPECT_EQ(v.ClassifyBand({60, 10, 66, 16}, 301, 101, r), CPixView::EBand::Click);
  EXPECT_EQ(v.ClassifyBand({60, 10, 67, 12}, 301, 101, r), CPixView::EBand::Zoom);
  EXPECT_EQ(v.ClassifyBand({67, 12, 60, 10}, 301, 101, r), CPixView::EBand::Zoom);  // dragged up and left
  EXPECT_EQ(r, (SPixRect{60, 10, 67, 12}));
  EXPECT_EQ(v.ClassifyBand({5, 5, 45, 90}, 301, 101, r), CPixView::EBand::Nothing);  // beside the picture
  EXPECT_EQ(v.ClassifyBand({30, 5, 80, 90}, 301, 101, r), CPixView::EBand::Zoom);
  EXPECT_EQ(r.left, 50);  // limited to the picture
}

TEST(PixView, ZoomStepsAndStepsBack)
{
  CPixView v;
  v.SetPicture(200, 100);
  ASSERT_TRUE(v.Fit(301, 101));
  SPixRect scroll;
  v.SetZoomed();
  ASSERT_TRUE(v.ZoomToPictureRect({0, 0, 100, 50}, 301, 101, scroll));
  EXPECT_DOUBLE_EQ(v.GetZoom(), 2.0);
  EXPECT_EQ(scroll, (SPixRect{0, 0, 150, 50}));  // the window's proportions
  ASSERT_TRUE(v.ZoomToPictureRect({180, 80, 200, 90}, 301, 101, scroll));
  EXPECT_DOUBLE_EQ(v.GetZoom(), 10.0);
  EXPECT_EQ(scroll, (SPixRect{170, 80, 200, 90}));  // moved back inside the picture
  EXPECT_EQ(v.GetOffsetX(), -1700);
  ASSERT_TRUE(v.ZoomToPictureRect({180, 80, 180, 81}, 301, 101, scroll));  // one pixel high
  EXPECT_DOUBLE_EQ(v.GetZoom(), CPixView::kMaxZoom);
  EXPECT_FALSE(v.ZoomToPictureRect({180, 80, 180, 80}, 301, 101, scroll));  // no size: the zoom stays
  EXPECT_EQ(v.GetStepCount(), 3);

  EXPECT_EQ(v.StepBack(), CPixView::EStep::Stepped);
  EXPECT_DOUBLE_EQ(v.GetZoom(), 10.0);
  EXPECT_EQ(v.StepBack(), CPixView::EStep::Stepped);
  EXPECT_DOUBLE_EQ(v.GetZoom(), 2.0);
  EXPECT_EQ(v.StepBack(), CPixView::EStep::Unzoomed);
  EXPECT_FALSE(v.IsZoomed());
  EXPECT_EQ(v.StepBack(), CPixView::EStep::Nothing);
  EXPECT_EQ(v.Reset(), CPixView::EStep::Nothing);
}

TEST(PixView, ScrollsWithinThePicture)
{
  CPixView v;
  v.SetPicture(200, 100);
  v.SetZoomed();
  v.SetTransform(2.0, 0, 0);  // 150 x 50 picture pixels visible in 301 x 101
  int pos = -1;
  using S = CPixView::EScroll;
  EXPECT_FALSE(v.Scroll(true, S::LineUp, 0, 301, 101, pos));  // already at the left
  EXPECT_TRUE(v.Scroll(true, S::LineDown, 0, 301, 101, pos));
  EXPECT_EQ(pos, 15);
  EXPECT_EQ(v.GetOffsetX(), -30);
  EXPECT_TRUE(v.Scroll(true, S::PageDown, 0, 301, 101, pos));
  EXPECT_EQ(pos, 50);  // 15 + 75, not above 200 - 150
  EXPECT_TRUE(v.Scroll(true, S::PageUp, 0, 301, 101, pos));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(v.Scroll(false, S::Thumb, 40, 301, 101, pos));
  EXPECT_EQ(v.GetOffsetY(), -80);
  EXPECT_TRUE(v.Scroll(false, S::Top, 0, 301, 101, pos));
  EXPECT_EQ(v.GetOffsetY(), 0);
  // The whole height in view: nothing to scroll.
  v.SetTransform(0.5, 0, 0);
  EXPECT_FALSE(v.Scroll(false, S::LineDown, 0, 301, 101, pos));

  // A larger window while zoomed: the zoom stays and the view stays filled.
  v.SetTransform(2.0, -100, -100);
  SPixRect scroll;
  ASSERT_TRUE(v.Resize(401, 101, scroll));
  EXPECT_EQ(scroll, (SPixRect{0, 50, 200, 100}));
  EXPECT_EQ(v.GetOffsetX(), 0);
  ASSERT_TRUE(v.Resize(801, 101, scroll));  // wider than the picture: centred
  EXPECT_EQ(v.GetOffsetX(), 200);
}

}  // namespace
