// A rubber band around both wheels of the main window's model picture shows both wheels.
#include <gtest/gtest.h>

#include "AppWindowFixture.h"
#include "display/PixCtrl.h"

namespace {

using apptest::CProgramRun;

// The picture rectangle a window rectangle shows.
SPixRect PictureRectOf(const CPixView& view, SPixRect r)
{
  view.WindowToImage(r);
  return r;
}

void Drag(wxWindow* window, const wxPoint& a, const wxPoint& b)
{
  wxUIActionSimulator sim;
  sim.MouseMove(window->ClientToScreen(a));
  windowtest::Settle(50);
  sim.MouseDown();
  windowtest::Settle(50);
  for (int i = 1; i <= 6; ++i) {
    sim.MouseMove(window->ClientToScreen(a + (b - a) * i / 6));
    windowtest::Settle(40);
  }
  sim.MouseUp();
  windowtest::Settle(300);
}

// A client point of the window that no shown child covers; wxDefaultPosition when there is none.
wxPoint FreePoint(wxWindow& window)
{
  const wxSize size = window.GetClientSize();
  for (int y = size.y - 5; y > 0; y -= 7)
    for (int x = 5; x < size.x; x += 7) {
      bool covered = false;
      for (wxWindow* child : window.GetChildren())
        covered = covered || (child->IsShown() && child->GetRect().Inflate(3).Contains(x, y));
      if (!covered) return wxPoint(x, y);
    }
  return wxDefaultPosition;
}

}  // namespace

// With the design off and on: the design lays the main window out differently.
TEST(ModelPictureZoom, BandAroundBothWheelsShowsBoth)
{
  for (int design : {0, 1}) {
    SCOPED_TRACE(design);
    CProgramRun run(apptest::DemoMedium(), {design});
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      CPixCtrl* picture = main.GetPictureCtrl();
      ASSERT_TRUE(windowtest::RunUntil([&] { return picture->HasPicture(); }));
      windowtest::Settle(200);
      const CPixView fitted = picture->GetView();
      // The wheels of the demo motorcycle lie between 15 % and 87 % across and 45 % and 85 % down.
      const int w = fitted.GetWidth(), h = fitted.GetHeight();
      const double zoom = fitted.GetZoom();
      auto window = [&](double fx, double fy) {
        return wxPoint(fitted.GetOffsetX() + static_cast<int>(fx * w * zoom),
                       fitted.GetOffsetY() + static_cast<int>(fy * h * zoom));
      };
      const wxPoint from = window(0.15, 0.45), to = window(0.87, 0.85);
      const SPixRect wanted = PictureRectOf(fitted, {from.x, from.y, to.x, to.y});
      windowtest::TakeScreenshot(design ? "main-picture-fitted-design" : "main-picture-fitted");
      Drag(picture, from, to);
      ASSERT_TRUE(picture->GetView().IsZoomed());
      picture->Refresh(false);
      picture->Update();
      windowtest::Settle(200);
      windowtest::TakeScreenshot(design ? "main-picture-zoomed-design" : "main-picture-zoomed");
      const wxSize area = picture->GetPictureArea();
      const SPixRect shown = PictureRectOf(picture->GetView(), {0, 0, area.x - 1, area.y - 1});
      EXPECT_LE(shown.left, wanted.left + 1);
      EXPECT_LE(shown.top, wanted.top + 1);
      EXPECT_GE(shown.right, wanted.right - 1);
      EXPECT_GE(shown.bottom, wanted.bottom - 1);
      EXPECT_GT(picture->GetView().GetZoom(), zoom);

      // A right click in the zoomed picture steps the zoom back and opens no menu of the window; a right
      // click on the window itself still asks for its menu.
      int menus = 0;
      main.Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
      windowtest::ClickAt(picture, window(0.5, 0.5), wxMOUSE_BTN_RIGHT);
      windowtest::Settle(150);
      EXPECT_FALSE(picture->GetView().IsZoomed());
      EXPECT_EQ(menus, 0);
      const wxPoint free = FreePoint(main);
      ASSERT_NE(free, wxDefaultPosition);
      windowtest::ClickAt(&main, free, wxMOUSE_BTN_RIGHT);
      windowtest::Settle(150);
      EXPECT_EQ(menus, 1);
    }));
  }
}
