#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "display/ImagingLibrary.h"
#include "display/PixCtrl.h"
#include "medium/pictures/Pictures.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// 1200 x 800 pixels; the hyperlink file counts 600 x 400 units over it.
const char* const kHyp =
    "<!DOCTYPE HYPERLINKS>\r\n<HYPERLINKS>\r\n<IMAGE>K101.jpg</IMAGE>\r\n"
    "<COORDS><LEFT>0</LEFT><TOP>0</TOP><RIGHT>600</RIGHT><BOTTOM>400</BOTTOM></COORDS>\r\n"
    "<LINK><ID>11</ID><UNIQUE>-1</UNIQUE><TEXT>Tank</TEXT>"
    "<COORDS><LEFT>100</LEFT><TOP>100</TOP><RIGHT>300</RIGHT><BOTTOM>200</BOTTOM></COORDS></LINK>\r\n"
    "<LINK><ID>12</ID><UNIQUE>7</UNIQUE><TEXT>Sitz</TEXT>"
    "<COORDS><LEFT>250</LEFT><TOP>150</TOP><RIGHT>400</RIGHT><BOTTOM>250</BOTTOM></COORDS></LINK>\r\n"
    "</HYPERLINKS>\r\n";

struct SNotice {
  wxEventType type;
  int w;
  long l;
  bool operator==(const SNotice&) const = default;
};

class CPixFixture {
public:
  explicit CPixFixture(const wxSize& size = wxSize(601, 401))
  {
    const std::string jpeg = medium::MakePicture("motorcycle", 1200, 800, medium::EPictureFormat::Jpeg, "K 1000 R");
    std::ofstream(dir / "K101.jpg", std::ios::binary) << jpeg;
    std::ofstream(dir / "K101.hyp", std::ios::binary) << kHyp;
    frame = new wxFrame(nullptr, wxID_ANY, "Pictures", wxPoint(0, 0), wxSize(700, 520));
    // A frame would stretch a sole child over itself: the control stands on a panel, its parent.
    panel = new wxPanel(frame);
    ctrl = new CPixCtrl(panel, 4000, wxPoint(20, 20), size);
    for (wxEventType type : {EVT_PX_HOTSPOT, EVT_PX_INSPOT, EVT_PX_NOSPOT})
      panel->Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent& e) {
        notices.push_back({e.GetEventType(), e.GetInt(), e.GetExtraLong()});
      });
  }
  ~CPixFixture()
  {
    frame->Destroy();
    windowtest::Settle(50);
  }
  bool Show() { return windowtest::ShowAndWait(frame); }
  std::string Picture() const { return dir / "K101.jpg"; }
  // A real drag with the left button from a to b (client points of the control).
  void Drag(const wxPoint& a, const wxPoint& b, const char* shotMidway = nullptr, int steps = 5)
  {
    wxUIActionSimulator sim;
    sim.MouseMove(ctrl->ClientToScreen(a));
    windowtest::Settle(50);
    sim.MouseDown();
    windowtest::Settle(50);
    for (int i = 1; i <= steps; ++i) {
      sim.MouseMove(ctrl->ClientToScreen(a + (b - a) * i / steps));
      windowtest::Settle(40);
    }
    if (shotMidway) windowtest::TakeScreenshot(shotMidway);
    sim.MouseUp();
    windowtest::Settle(150);
  }
  void Repaint()
  {
    ctrl->Refresh(false);
    ctrl->Update();
    windowtest::Settle(50);
  }

  CTempDir dir;
  CInFolder inMedium{dir.Path()};
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  CPixCtrl* ctrl = nullptr;
  std::vector<SNotice> notices;
};

TEST(PixCtrl, ShowsFittedZoomsIntoADraggedBandScrollsAndReportsClicks)
{
  CPixFixture f;
  std::string error = "x";
  ASSERT_EQ(f.ctrl->GetError(&error), 1);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(f.ctrl->IsEnabled());  // empty: takes no mouse input
  ASSERT_TRUE(f.Show());
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  f.Repaint();
  EXPECT_TRUE(f.ctrl->IsEnabled());
  // 1200 x 800 in 601 x 401: zoom 0.5 across and down (equal: offset y computed, 0).
  EXPECT_DOUBLE_EQ(f.ctrl->GetView().GetZoom(), 0.5);
  EXPECT_EQ(f.ctrl->GetView().GetOffsetX(), 0);
  EXPECT_EQ(f.ctrl->GetView().GetOffsetY(), 0);
  ASSERT_EQ(f.ctrl->GetHotspotMap()->GetHotspotCount(), 2);
  // 100..300 units are 200..600 picture pixels, 100..300 window pixels.
  EXPECT_EQ(f.ctrl->GetHotspotMap()->GetWindowRect(0), (SPixRect{100, 100, 300, 200}));
  EXPECT_EQ(f.ctrl->GetHotspotMap()->GetUnique(0), 1);
  windowtest::TakeScreenshot("pictures-fitted");

  // A repaint without a change scales nothing again.
  const int resamples = f.ctrl->GetResampleCount();
  f.Repaint();
  f.Repaint();
  EXPECT_EQ(f.ctrl->GetResampleCount(), resamples);

  // Inside both hot spots: two notices in hot-spot order, then the point in hyperlink units.
  windowtest::ClickAt(f.ctrl, wxPoint(280, 180));
  ASSERT_TRUE(windowtest::RunUntil([&] { return f.notices.size() >= 3; }));
  EXPECT_EQ(f.notices,
            (std::vector<SNotice>{{EVT_PX_HOTSPOT, 11, 1}, {EVT_PX_HOTSPOT, 12, 7}, {EVT_PX_INSPOT, 280, 180}}));
  f.notices.clear();
  windowtest::ClickAt(f.ctrl, wxPoint(500, 50));
  ASSERT_TRUE(windowtest::RunUntil([&] { return !f.notices.empty(); }));
  EXPECT_EQ(f.notices, (std::vector<SNotice>{{EVT_PX_NOSPOT, 500, 50}}));
  f.notices.clear();

  // A small band is a click as well.
  f.Drag(wxPoint(450, 300), wxPoint(454, 304));
  ASSERT_TRUE(windowtest::RunUntil([&] { return !f.notices.empty(); }));
  EXPECT_EQ(f.notices.back().type, EVT_PX_NOSPOT);
  EXPECT_FALSE(f.ctrl->GetView().IsZoomed());
  f.notices.clear();

  // The rubber band: zooms into 100..250 x 100..200 window pixels (200..500 x 200..400 picture).
  f.Drag(wxPoint(100, 100), wxPoint(250, 200), "pictures-band");
  ASSERT_TRUE(f.ctrl->GetView().IsZoomed());
  EXPECT_TRUE(f.notices.empty());
  EXPECT_EQ(f.ctrl->GetView().GetStepCount(), 1);
  EXPECT_GT(f.ctrl->GetView().GetZoom(), 1.5);
  EXPECT_TRUE(f.ctrl->GetScrollBar(wxHORIZONTAL)->IsShown());
  EXPECT_TRUE(f.ctrl->GetScrollBar(wxVERTICAL)->IsShown());
  const wxSize area = f.ctrl->GetPictureArea();
  EXPECT_LT(area.x, 601);
  f.Repaint();
  windowtest::TakeScreenshot("pictures-zoomed");
  // The top left of the band is at the top left of the window.
  int x = 0, y = 0;
  f.ctrl->GetView().WindowToImage(x, y);
  EXPECT_NEAR(x, 200, 2);
  EXPECT_NEAR(y, 200, 2);
  EXPECT_EQ(f.ctrl->GetScrollBar(wxHORIZONTAL)->GetRange(), 1200);
  EXPECT_NEAR(f.ctrl->GetScrollBar(wxHORIZONTAL)->GetThumbPosition(), 200, 2);

  // Scrolling: keys, the wheel.
  const int offsetX = f.ctrl->GetView().GetOffsetX();
  windowtest::PressKey(WXK_RIGHT);
  EXPECT_LT(f.ctrl->GetView().GetOffsetX(), offsetX);
  EXPECT_GT(f.ctrl->GetScrollBar(wxHORIZONTAL)->GetThumbPosition(), 200);
  const int offsetY = f.ctrl->GetView().GetOffsetY();
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.SetEventObject(f.ctrl);
  f.ctrl->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_LT(f.ctrl->GetView().GetOffsetY(), offsetY);
  f.Repaint();
  windowtest::TakeScreenshot("pictures-scrolled");
  // Scrolled and zoomed in, only the visible part is scaled.
  EXPECT_LT(f.ctrl->GetResampleCount() - resamples, 6);

  // A second zoom, then the right button steps back twice to the fitted picture.
  f.Drag(wxPoint(50, 50), wxPoint(150, 120));
  EXPECT_EQ(f.ctrl->GetView().GetStepCount(), 2);
  windowtest::ClickAt(f.ctrl, wxPoint(200, 200), wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(f.ctrl->GetView().GetStepCount(), 1);
  EXPECT_TRUE(f.ctrl->GetView().IsZoomed());
  windowtest::ClickAt(f.ctrl, wxPoint(200, 200), wxMOUSE_BTN_RIGHT);
  EXPECT_FALSE(f.ctrl->GetView().IsZoomed());
  windowtest::Settle(100);
  EXPECT_FALSE(f.ctrl->GetScrollBar(wxHORIZONTAL)->IsShown());
  EXPECT_DOUBLE_EQ(f.ctrl->GetView().GetZoom(), 0.5);
  windowtest::ClickAt(f.ctrl, wxPoint(200, 200), wxMOUSE_BTN_RIGHT);  // nothing more to step back
  EXPECT_DOUBLE_EQ(f.ctrl->GetView().GetZoom(), 0.5);

  // Zoomed, then a new picture: fitted again, and a size change fits it anew.
  f.Drag(wxPoint(100, 100), wxPoint(250, 200));
  ASSERT_TRUE(f.ctrl->GetView().IsZoomed());
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  EXPECT_FALSE(f.ctrl->GetView().IsZoomed());
  EXPECT_FALSE(f.ctrl->GetScrollBar(wxVERTICAL)->IsShown());
  f.ctrl->SetSize(301, 401);
  windowtest::Settle(100);
  EXPECT_DOUBLE_EQ(f.ctrl->GetView().GetZoom(), 0.25);
  EXPECT_EQ(f.ctrl->GetView().GetOffsetY(), 100);
}

// The picture rectangle a window rectangle shows in a view.
SPixRect PictureRectOf(const CPixView& view, SPixRect r)
{
  view.WindowToImage(r);
  return r;
}

// What the control shows of the picture: its whole picture area, in picture pixels.
SPixRect ShownPictureRect(const CPixCtrl& ctrl)
{
  const wxSize area = ctrl.GetPictureArea();
  return PictureRectOf(ctrl.GetView(), {0, 0, area.x - 1, area.y - 1});
}

// A mouse event sent straight to the control, as GTK delivers it.
void SendMouse(CPixCtrl* ctrl, wxEventType type, const wxPoint& at)
{
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.m_leftDown = type != wxEVT_LEFT_UP;
  event.SetEventObject(ctrl);
  ctrl->GetEventHandler()->ProcessEvent(event);
}

// After a rubber-band zoom the whole band is in view, whatever its shape, place and direction, in a
// control of the main window's size; the scroll bars say what is shown.
TEST(PixCtrl, ZoomShowsTheWholeBand)
{
  CPixFixture f(wxSize(420, 300));
  ASSERT_TRUE(f.Show());
  struct SCase {
    const char* name;
    wxPoint from, to;
    int steps = 5;
  };
  const SCase cases[] = {
      {"both wheels: wide and low", {25, 150}, {395, 250}},
      {"tall and narrow", {200, 40}, {260, 260}},
      {"at the right and bottom edges", {300, 200}, {418, 298}},
      {"dragged up and to the left", {380, 240}, {60, 120}},
      {"nearly the whole picture", {3, 30}, {416, 268}},
      {"in one jump, as a fast hand or a script drags", {25, 150}, {395, 250}, 1},
      {"ending beyond the control", {25, 150}, {470, 340}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
    f.Repaint();
    const CPixView fitted = f.ctrl->GetView();
    SPixRect wanted = PictureRectOf(fitted, {std::min(c.from.x, c.to.x), std::min(c.from.y, c.to.y),
                                             std::max(c.from.x, c.to.x), std::max(c.from.y, c.to.y)});
    // Beyond the picture there is nothing to show.
    wanted = {std::max(wanted.left, 0), std::max(wanted.top, 0), std::min(wanted.right, 1200),
              std::min(wanted.bottom, 800)};
    f.Drag(c.from, c.to, nullptr, c.steps);
    ASSERT_TRUE(f.ctrl->GetView().IsZoomed());
    f.Repaint();
    const SPixRect shown = ShownPictureRect(*f.ctrl);
    EXPECT_LE(shown.left, wanted.left + 1);
    EXPECT_LE(shown.top, wanted.top + 1);
    EXPECT_GE(shown.right, wanted.right - 1);
    EXPECT_GE(shown.bottom, wanted.bottom - 1);
    // Zoomed as far as the band allows: it fills the area across or down.
    EXPECT_TRUE(shown.Width() <= wanted.Width() + 3 || shown.Height() <= wanted.Height() + 3)
        << shown.Width() << " x " << shown.Height() << " for " << wanted.Width() << " x " << wanted.Height();
    const wxScrollBar* across = f.ctrl->GetScrollBar(wxHORIZONTAL);
    const wxScrollBar* down = f.ctrl->GetScrollBar(wxVERTICAL);
    EXPECT_NEAR(across->GetThumbPosition(), std::max(shown.left, 0), 2);
    EXPECT_NEAR(down->GetThumbPosition(), std::max(shown.top, 0), 2);
    EXPECT_NEAR(across->GetThumbSize(), std::min(shown.Width(), 1200), 3);
    EXPECT_NEAR(down->GetThumbSize(), std::min(shown.Height(), 800), 3);
  }
  windowtest::TakeScreenshot("pictures-band-zoomed");

  // The band ends where the button is released, also when the last motion stopped short of it.
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  f.Repaint();
  const SPixRect wanted = PictureRectOf(f.ctrl->GetView(), {40, 100, 380, 220});
  SendMouse(f.ctrl, wxEVT_LEFT_DOWN, wxPoint(40, 100));
  SendMouse(f.ctrl, wxEVT_MOTION, wxPoint(200, 160));
  SendMouse(f.ctrl, wxEVT_LEFT_UP, wxPoint(380, 220));
  windowtest::Settle(100);
  ASSERT_TRUE(f.ctrl->GetView().IsZoomed());
  const SPixRect shown = ShownPictureRect(*f.ctrl);
  EXPECT_LE(shown.left, wanted.left + 1);
  EXPECT_GE(shown.right, wanted.right - 1);
  EXPECT_GE(shown.bottom, wanted.bottom - 1);
}

// The right button is the zoom's: a right click in a zooming picture steps back (or does nothing when
// fitted) and asks the window for no context menu; beside the picture, and over a picture that does not
// zoom, the window's menu is asked for as before.
TEST(PixCtrl, RightClickInTheZoomingPictureAsksForNoMenu)
{
  CPixFixture f;
  int menus = 0;
  f.frame->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
  ASSERT_TRUE(f.Show());
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  f.Repaint();

  // Beside the picture: the window's menu (the recorder hears what the window would).
  windowtest::ClickAt(f.panel, wxPoint(10, 470), wxMOUSE_BTN_RIGHT);
  windowtest::Settle(100);
  ASSERT_EQ(menus, 1);

  struct SCase {
    const char* name;
    int zooms;  // rubber-band zooms before the click
    int stepsAfter;
  };
  for (const SCase& c : {SCase{"zoomed once", 1, 0}, SCase{"zoomed twice", 2, 1}, SCase{"fitted", 0, 0}}) {
    SCOPED_TRACE(c.name);
    menus = 0;
    ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
    f.Repaint();
    for (int i = 0; i < c.zooms; ++i) f.Drag(wxPoint(100, 100), wxPoint(250, 200));
    ASSERT_EQ(f.ctrl->GetView().GetStepCount(), c.zooms);
    windowtest::ClickAt(f.ctrl, wxPoint(200, 200), wxMOUSE_BTN_RIGHT);
    windowtest::Settle(100);
    EXPECT_EQ(f.ctrl->GetView().GetStepCount(), c.stepsAfter);
    EXPECT_EQ(f.ctrl->GetView().IsZoomed(), c.stepsAfter > 0);
    EXPECT_EQ(menus, 0);
    // A right double click goes back to the fitted picture, without a menu either.
    if (c.zooms > 0) {
      f.Drag(wxPoint(100, 100), wxPoint(250, 200));
      wxUIActionSimulator sim;
      sim.MouseMove(f.ctrl->ClientToScreen(wxPoint(200, 200)));
      windowtest::Settle(50);
      sim.MouseDblClick(wxMOUSE_BTN_RIGHT);
      windowtest::Settle(150);
      EXPECT_FALSE(f.ctrl->GetView().IsZoomed());
      EXPECT_EQ(menus, 0);
    }
  }

  // A picture that does not zoom (the type plate) leaves the right button to the window.
  menus = 0;
  f.ctrl->SetZoomEnabled(0);
  windowtest::ClickAt(f.ctrl, wxPoint(200, 200), wxMOUSE_BTN_RIGHT);
  windowtest::Settle(100);
  EXPECT_EQ(menus, 1);
}

// The first paint of a loaded picture tells that it is on the screen, once for each picture: what a
// window or a benchmark waits on for the picture the user sees.
TEST(PixCtrl, TellsOnceWhenALoadedPictureIsOnTheScreen)
{
  CPixFixture f;
  std::vector<int> shown;
  // Queued on the control, it rises to the parent.
  f.panel->Bind(EVT_PX_SHOWN, [&shown](wxCommandEvent& event) { shown.push_back(event.GetId()); });
  ASSERT_TRUE(f.Show());
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(f.ctrl->IsPictureShown());
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  EXPECT_FALSE(f.ctrl->IsPictureShown());  // loaded, not yet painted
  ASSERT_TRUE(windowtest::RunUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown, std::vector<int>{4000});
  EXPECT_TRUE(f.ctrl->IsPictureShown());
  f.Repaint();
  f.Repaint();
  EXPECT_EQ(shown.size(), 1u);

  // Emptied, or a picture that does not open: nothing is shown and nothing told.
  f.ctrl->ClearImage(1);
  EXPECT_FALSE(f.ctrl->IsPictureShown());
  std::ofstream(f.dir / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 nothing more";
  EXPECT_EQ(f.ctrl->LoadImage((f.dir / "broken.jpg").c_str()), 0);
  f.Repaint();
  EXPECT_FALSE(f.ctrl->IsPictureShown());
  EXPECT_EQ(shown.size(), 1u);

  // The next picture tells again.
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  ASSERT_TRUE(windowtest::RunUntil([&] { return shown.size() == 2; }));
  EXPECT_TRUE(f.ctrl->IsPictureShown());
}

TEST(PixCtrl, EmptyBrokenAndOddStates)
{
  CPixFixture f;
  ASSERT_TRUE(f.Show());
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  // A null path leaves the picture in place.
  EXPECT_EQ(f.ctrl->LoadImage(nullptr), 0);
  EXPECT_TRUE(f.ctrl->HasPicture());

  // A broken picture empties the control.
  std::ofstream(f.dir / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 nothing more";
  EXPECT_EQ(f.ctrl->LoadImage((f.dir / "broken.jpg").c_str()), 0);
  EXPECT_FALSE(f.ctrl->HasPicture());
  f.Repaint();
  EXPECT_FALSE(f.ctrl->IsEnabled());
  windowtest::ClickAt(f.ctrl, wxPoint(100, 100));
  EXPECT_TRUE(f.notices.empty());

  // A picture from memory takes its hot spots from the file named by the path.
  const std::string png = medium::MakePicture("part", 600, 400, medium::EPictureFormat::Png);
  ASSERT_EQ(f.ctrl->LoadImage((f.dir / "K101.bmp").c_str(), png.data(), png.size()), 1);
  EXPECT_EQ(f.ctrl->GetHotspotMap()->GetHotspotCount(), 2);
  EXPECT_EQ(f.ctrl->GetHyperlinkFrame().Frame(), (SPixRect{0, 0, 600, 400}));

  // Without a hyperlink file: picture pixels, limited to the picture.
  ASSERT_EQ(f.ctrl->LoadImage((f.dir / "nohyp.png").c_str(), png.data(), png.size()), 1);
  EXPECT_EQ(f.ctrl->GetHotspotMap()->GetHotspotCount(), 0);
  f.ctrl->SetZoomEnabled(0);  // a click counts at once, a drag does not zoom
  f.Drag(wxPoint(300, 200), wxPoint(400, 300));
  EXPECT_FALSE(f.ctrl->GetView().IsZoomed());
  ASSERT_TRUE(windowtest::RunUntil([&] { return !f.notices.empty(); }));
  EXPECT_EQ(f.notices[0], (SNotice{EVT_PX_NOSPOT, 300, 200}));  // the press counts
  f.ctrl->SetZoomEnabled(1);

  // Frame mode 1 frames the hot spots in red.
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  f.ctrl->SetFrameMode(1);
  f.ctrl->SetBackgroundColor(wxColour(200, 220, 255));
  f.ctrl->SetSize(601, 301);  // background shows across
  windowtest::Settle(100);
  f.Repaint();
  windowtest::TakeScreenshot("pictures-framed");
  const wxSize client = f.ctrl->GetClientSize();
  wxClientDC dc(f.ctrl);
  wxColour c;
  const SPixRect spot = f.ctrl->GetHotspotMap()->GetWindowRect(0);
  ASSERT_TRUE(dc.GetPixel(spot.left, (spot.top + spot.bottom) / 2, &c));
  EXPECT_EQ(c, *wxRED);
  ASSERT_TRUE(dc.GetPixel(10, client.y / 2, &c));
  EXPECT_EQ(c, wxColour(200, 220, 255));

  // A control without size: nothing divides by zero, the picture fits when it gets a size.
  f.ctrl->SetSize(0, 0);
  windowtest::Settle(50);
  ASSERT_EQ(f.ctrl->LoadImage(f.Picture().c_str()), 1);
  f.ctrl->ZoomToRect({0, 0, 0, 0});
  EXPECT_FALSE(f.ctrl->GetView().IsZoomed());
  f.ctrl->SetSize(301, 201);
  windowtest::Settle(100);
  EXPECT_DOUBLE_EQ(f.ctrl->GetView().GetZoom(), 0.25);
  // A band that covers less than a picture pixel keeps the zoom.
  f.ctrl->ZoomToRect({10, 10, 10, 10});
  EXPECT_FALSE(f.ctrl->GetView().IsZoomed());

  f.ctrl->ClearImage(1);
  EXPECT_FALSE(f.ctrl->HasPicture());
  EXPECT_TRUE(f.ctrl->GetLinks().empty());
}

}  // namespace
