/*
 * Drives a check-mode button and a push button with simulated mouse and keyboard input inside a
 * real frame. The fixture puts both on one panel, whose single wxEVT_BUTTON handler feeds two
 * counters, and the input tests compare those counters with the state the buttons report.
 * Simulated input arrives through the event loop, so the tests mostly poll with RunUntil or settle
 * for a moment before they read a result. The colour and icon tests call the button directly.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <memory>

#include "controls/ProgramIcons.h"
#include "controls/StyledButton.h"
#include "support/IconPixels.h"
#include "support/WindowTest.h"

namespace {

class StyledButtonTest : public testing::Test {
protected:
  void SetUp() override
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(50, 50), wxSize(400, 200));
    m_panel = new wxPanel(m_frame);
    m_button = new CStyledButton(m_panel, 100, "Press", wxPoint(150, 60), wxSize(100, 30), EButtonKind::CheckBox);
    m_push = new CStyledButton(m_panel, 101, "Push", wxPoint(20, 60), wxSize(100, 30));
    // Button events are command events and climb to the parent, so one handler on the panel sees
    // both buttons. Id 100 raises m_clicks, any other id m_pushClicks.
    m_panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { (e.GetId() == 100 ? m_clicks : m_pushClicks)++; });
    ASSERT_TRUE(windowtest::ShowAndWait(m_frame));
  }
  void TearDown() override
  {
    // Destroy() on a frame deletes it later, from the event loop, and takes the panel and buttons
    // with it. The settling gives that deletion time to happen before the next test opens its
    // window.
    m_frame->Destroy();
    windowtest::Settle(50);
  }

  wxPoint Centre(wxWindow* w) const { return wxPoint(w->GetSize().x / 2, w->GetSize().y / 2); }

  wxFrame* m_frame = nullptr;
  wxPanel* m_panel = nullptr;
  CStyledButton* m_button = nullptr;
  CStyledButton* m_push = nullptr;
  int m_clicks = 0, m_pushClicks = 0;
};

TEST_F(StyledButtonTest, CheckModeTogglesOnEveryClick)
{
  ASSERT_TRUE(m_button->IsCheckMode());
  windowtest::ClickAt(m_button, Centre(m_button));
  EXPECT_TRUE(windowtest::RunUntil([&] { return m_clicks == 1; }));
  EXPECT_EQ(m_button->GetCheck(), 1);
  EXPECT_TRUE(m_button->HasFocus());
  windowtest::ClickAt(m_button, Centre(m_button));
  EXPECT_TRUE(windowtest::RunUntil([&] { return m_clicks == 2; }));
  EXPECT_EQ(m_button->GetCheck(), 0);
  // Any value but 0 counts as checked and is stored as 1, so 5 does not read back as 5.
  m_button->SetCheck(5);
  EXPECT_EQ(m_button->GetCheck(), 1);
  // A push button ignores SetCheck.
  m_push->SetCheck(1);
  EXPECT_EQ(m_push->GetCheck(), 0);
}

TEST_F(StyledButtonTest, DoubleClickCountsAsTwoClicks)
{
  // wx reports the second press of a double click as a double-click event, not as a plain press;
  // the button must count both.
  windowtest::DoubleClickAt(m_push, Centre(m_push));
  EXPECT_TRUE(windowtest::RunUntil([&] { return m_pushClicks == 2; }, 2000));
  EXPECT_EQ(m_pushClicks, 2);
}

TEST_F(StyledButtonTest, DragFromOutsideNeitherHighlightsNorClicks)
{
  ASSERT_TRUE(m_push->IsFlat());
  wxUIActionSimulator sim;
  sim.MouseMove(m_panel->ClientToScreen(wxPoint(10, 150)));
  windowtest::Settle(80);
  sim.MouseDown();
  windowtest::Settle(80);
  for (int x = 10; x <= 70; x += 15) {
    // The path climbs 75 pixels over 60, in whole numbers: y is 150, 132, 113, 94 and 75 for x
    // from 10 to 70. The push button covers y 60 to 90, so only the last step, (70, 75), lies on
    // it, with the mouse button still held.
    sim.MouseMove(m_panel->ClientToScreen(wxPoint(x, 150 - (x - 10) * 75 / 60)));
    windowtest::Settle(30);
  }
  EXPECT_FALSE(m_push->IsHovered());
  sim.MouseUp();
  windowtest::Settle(150);
  EXPECT_EQ(m_pushClicks, 0);
  // A plain move over the flat button hovers it; leaving ends the hover.
  sim.MouseMove(m_push->ClientToScreen(Centre(m_push)));
  EXPECT_TRUE(windowtest::RunUntil([&] { return m_push->IsHovered(); }, 2000));
  sim.MouseMove(m_panel->ClientToScreen(wxPoint(10, 150)));
  EXPECT_TRUE(windowtest::RunUntil([&] { return !m_push->IsHovered(); }, 2000));
}

TEST_F(StyledButtonTest, KeyboardClicksTheFocusedButton)
{
  m_push->SetFocus();
  windowtest::Settle(50);
  windowtest::PressKey(WXK_SPACE);
  EXPECT_TRUE(windowtest::RunUntil([&] { return m_pushClicks == 1; }, 2000));
  windowtest::PressKey(WXK_RETURN);
  EXPECT_TRUE(windowtest::RunUntil([&] { return m_pushClicks == 2; }, 2000));
  // Disabled: the focus moves on and clicks are ignored.
  m_push->Enable(false);
  windowtest::Settle(50);
  EXPECT_FALSE(m_push->HasFocus());
  windowtest::ClickAt(m_push, Centre(m_push));
  EXPECT_EQ(m_pushClicks, 2);
}

TEST_F(StyledButtonTest, ColoursAreCheckedAndResetToTheSystemColours)
{
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  EXPECT_EQ(m_push->SetColor(6, *wxRED), 3);
  // The refused index 6 must leave all colours alone: even indexes hold the face colour, odd ones
  // the text colour.
  for (int i = 0; i < CStyledButton::kColourCount; ++i) EXPECT_EQ(m_push->GetColor(i), i % 2 ? text : face);
  EXPECT_EQ(m_push->SetColor(1, *wxRED), 0);
  EXPECT_EQ(m_push->GetColor(1), *wxRED);
  wxSysColourChangedEvent changed;
  m_push->GetEventHandler()->ProcessEvent(changed);
  EXPECT_EQ(m_push->GetColor(1), text);
}

TEST_F(StyledButtonTest, IconSitsAtTheMarginWithACaptionAndCentredWithout)
{
  wxRect caption(0, 0, 100, 30);
  // The icon starts 3 pixels in and is centred in height, (30 - 16) / 2 = 7; the caption then
  // begins at 3 + 16 = 19. Without a caption x is (100 - 16) / 2 = 42, and a true last argument
  // moves the icon by one pixel both ways.
  EXPECT_EQ(m_push->PlaceContent(wxSize(16, 16), true, wxRect(0, 0, 100, 30), caption, false), wxPoint(3, 7));
  EXPECT_EQ(caption.x, 19);
  wxRect none(0, 0, 100, 30);
  EXPECT_EQ(m_push->PlaceContent(wxSize(16, 16), false, wxRect(0, 0, 100, 30), none, false), wxPoint(42, 7));
  EXPECT_EQ(m_push->PlaceContent(wxSize(16, 16), false, wxRect(0, 0, 100, 30), none, true), wxPoint(43, 8));
  // The program icon and a grey idle copy of it.
  EXPECT_EQ(m_push->SetIcon(128, CStyledButton::kGrayIdleIcon), 0);
  // An unknown number answers 1 and also drops the icon 128 set just before.
  EXPECT_EQ(m_push->SetIcon(4711, 0), 1);
  EXPECT_FALSE(m_push->GetIconBitmap().IsOk());
  // A number without a file: the program's drawing of it.
  EXPECT_EQ(m_push->SetIcon(145, 0), 0);
  EXPECT_EQ(icontest::Difference(m_push->GetIconBitmap(), wxBitmap(CProgramIcons::Get(145))), "");
  wxImage colour(2, 1);
  colour.SetRGB(0, 0, 200, 100, 50);
  const wxImage grey = CStyledButton::CreateGrayBitmap(wxBitmap(colour)).ConvertToImage();
  // 59.8 + 58.7 + 5.7 = 124.2, cut to 124.
  const int g = static_cast<int>(0.299 * 200 + 0.587 * 100 + 0.114 * 50);
  EXPECT_EQ(grey.GetRed(0, 0), g);
  EXPECT_EQ(grey.GetBlue(0, 0), g);
  EXPECT_EQ(grey.GetRed(1, 0), 0);  // black stays black
}

}  // namespace
