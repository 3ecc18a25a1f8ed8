// One page of the preview as a miniature sheet: the paper, its printable area, the page drawn into
// that area only, light grey for a page left out of the choice, and no figures, no sheet.
#include <memory>

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "print/PrintFakes.h"
#include "print/PrintJob.h"

namespace {

const wxRect kItem(0, 0, 1200, 900);

struct SPreview {
  SPreview() : defaults(MakeDefaults("Werkstatt-Laser", nullptr)), job(nullptr, *defaults)
  {
    job.SetPageSource(&source);
  }
  wxImage Draw(bool grey, int page)
  {
    wxImage image(kItem.width, kItem.height);
    {
      wxGCDC dc(wxGraphicsContext::Create(image));
      job.DrawPreviewPage(grey, page, dc, kItem);
    }
    return image;
  }
  CRecordingSource source{3, true};
  std::unique_ptr<CPrinterDefaults> defaults;
  CPrintJob job;
};

int Grey(const wxImage& image, int x, int y) { return image.GetRed(x, y); }

// The box of the blue pixels (the source's page as the clipping let it through).
wxRect BlueBox(const wxImage& image)
{
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 0x20 && image.GetGreen(x, y) < 0x20 && image.GetBlue(x, y) > 0xE0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

TEST(PreviewPageTest, TheSheetShowsThePageInsideItsPrintableArea)
{
  SPreview p;
  p.job.ReadPrinter(nullptr);
  p.job.NumberPages();
  const wxImage image = p.Draw(false, 2);
  // A4 portrait fitted to 85 % of the height: printable area 534 x 765 at (333, 67), margins of 11.
  const wxRect page = BlueBox(image);
  EXPECT_NEAR(page.x, 333, 2);
  EXPECT_NEAR(page.y, 67, 2);
  EXPECT_NEAR(page.width, 534, 3);
  EXPECT_NEAR(page.height, 765, 3);
  EXPECT_EQ(Grey(image, 5, 450), 0x80) << "around the sheet";
  EXPECT_EQ(Grey(image, 327, 450), 0xFF) << "the paper's margin: the page beyond it is clipped";
  EXPECT_EQ(Grey(image, 600, 61), 0xFF);
  EXPECT_EQ(Grey(image, 316, 450), 0x80) << "outside the paper";
  ASSERT_EQ(p.source.m_drawn.size(), 1u);
  EXPECT_EQ(p.source.m_drawn[0].page, 2);
  EXPECT_EQ(p.source.m_drawn[0].option, 1) << "the page-number option is on from the start";
  EXPECT_NEAR(p.source.m_drawn[0].corner.x, 333, 1) << "the page's corner is the printable area's";
  EXPECT_NEAR(p.source.m_drawn[0].corner.y, 67, 1);

  // The sunken frame.
  EXPECT_EQ(Grey(image, 0, 450), 0x00);
  EXPECT_EQ(Grey(image, 600, 0), 0x00);
  EXPECT_EQ(Grey(image, 1199, 450), 0xFF);
  EXPECT_EQ(Grey(image, 600, 899), 0xFF);
}

TEST(PreviewPageTest, APageLeftOutIsLightGreyOnlyWhileAPageListIsChosen)
{
  SPreview p;
  p.job.ReadPrinter(nullptr);
  p.job.NumberPages();
  p.job.TogglePage(2);
  EXPECT_EQ(Grey(p.Draw(true, 2), 327, 450), 0xC0);
  EXPECT_EQ(Grey(p.Draw(false, 2), 327, 450), 0xFF) << "all pages chosen: every page white";
  EXPECT_EQ(Grey(p.Draw(true, 1), 327, 450), 0xFF);
}

TEST(PreviewPageTest, TheSheetFollowsTheOrientation)
{
  SPreview p;
  p.job.SetOrientation(2);
  p.job.ReadPrinter(nullptr);
  const wxRect page = BlueBox(p.Draw(false, 1));
  ASSERT_FALSE(page.IsEmpty());
  EXPECT_NEAR(static_cast<double>(page.width) / page.height, 6816.0 / 4761.0, 0.02);
  EXPECT_NEAR(page.width, 1020, 3) << "85 % of the item's width";
}

TEST(PreviewPageTest, WithoutMetricsOnlyTheBackgroundIsDrawn)
{
  SPreview p;  // no ReadPrinter: every figure is 0
  const wxImage image = p.Draw(false, 1);
  EXPECT_TRUE(BlueBox(image).IsEmpty()) << "no page";
  EXPECT_EQ(Grey(image, 600, 450), 0x80);
  EXPECT_TRUE(p.source.m_drawn.empty());
}
