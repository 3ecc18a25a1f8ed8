// The main window by keyboard and by eye: Tab in the order of the screen with a visible focus, the
// layout in the four demo languages, and the design's label colours under a dark desktop theme.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/image.h>

#include "AppWindowFixture.h"
#include "controls/DialogTemplate.h"
#include "controls/DocTypeButton.h"
#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "display/PixCtrl.h"

namespace {

using apptest::CProgramRun;

// The type buttons from the top, as the screen shows them.
const int kTypeButtons[] = {2121, 2050, 2000, 2001, 2114, 2002, 2003, 2025, 2051, 2123};

wxWindow* Control(CMainDlg& main, int number) { return main.FindWindow(ControlNumberToId(number)); }

// A readable name of a focused window: its control number.
std::string NameOf(CMainDlg& main, const wxWindow* window)
{
  if (!window) return "nothing";
  if (window == main.GetModelListBox()) return "models";
  if (window == main.GetPictureCtrl()) return "picture";
  if (window == main.GetPlateCtrl()) return "plate";
  return std::to_string(IdToControlNumber(window->GetId()));
}

wxImage Screen(const std::string& name)
{
  const std::string file = windowtest::TakeScreenshot(name);
  wxImage image;
  if (!file.empty()) image.LoadFile(file, wxBITMAP_TYPE_PNG);
  return image;
}

// Pixels that differ between two screenshots inside the rectangle (screen coordinates).
int DifferingPixels(const wxImage& a, const wxImage& b, wxRect area)
{
  area.Intersect(wxRect(a.GetSize()));
  int count = 0;
  for (int y = area.y; y < area.GetBottom(); ++y)
    for (int x = area.x; x < area.GetRight(); ++x)
      if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
          a.GetBlue(x, y) != b.GetBlue(x, y))
        ++count;
  return count;
}

// Where a control's focus look shows: the picture controls' ring lies around them on the window.
wxRect FocusArea(CMainDlg& main, wxWindow* window)
{
  if (window == main.GetPictureCtrl() || window == main.GetPlateCtrl())
    return wxRect(main.ClientToScreen(CMainDlg::GetFocusRing(window).GetPosition()),
                  CMainDlg::GetFocusRing(window).GetSize())
        .Inflate(2);
  return window->GetScreenRect();
}

int Luminance(const wxColour& c) { return (299 * c.Red() + 587 * c.Green() + 114 * c.Blue()) / 1000; }

// Pixels inside the rectangle (screen coordinates) darker than a dark theme's light text could be.
int DarkPixels(const wxImage& shot, wxRect area)
{
  area.Intersect(wxRect(shot.GetSize()));
  int count = 0;
  for (int y = area.y; y < area.GetBottom(); ++y)
    for (int x = area.x; x < area.GetRight(); ++x)
      if (Luminance(wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y))) < 80) ++count;
  return count;
}

}  // namespace

// Tab walks the screen from the model list over the pictures, every type button from the top and the
// bottom row from the left to exit, then back to the list; Shift+Tab walks back. Every stop shows.
TEST(MainWindowKeys, TabFollowsTheScreenAndShowsWhereTheFocusIs)
{
  for (int design : {1, 0}) {
    SCOPED_TRACE("design " + std::to_string(design));
    CProgramRun run(apptest::DemoMedium(), {design, "01"});
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      // K 1000 R has documents of every type: every type button is enabled.
      apptest::SelectModel(main, "K101");
      std::vector<std::string> expected = {"picture", "plate"};
      for (int number : kTypeButtons) expected.push_back(std::to_string(number));
      for (int number : {2012, 2027, 2014, 2110, 2011}) expected.push_back(std::to_string(number));
      expected.push_back("models");

      main.GetModelListBox()->SetFocus();
      windowtest::Settle(150);
      const wxImage before = Screen("main-tab-before-design" + std::to_string(design));
      std::vector<std::string> seen;
      for (size_t i = 0; i < expected.size(); ++i) {
        windowtest::PressKey(WXK_TAB);
        wxWindow* focus = wxWindow::FindFocus();
        seen.push_back(NameOf(main, focus));
        if (!focus || focus == main.GetModelListBox()) continue;
        const bool picture = focus == main.GetPictureCtrl();
        const wxImage now =
            Screen(std::string(picture ? "main-tab-picture-design" : "main-tab-design") + std::to_string(design));
        EXPECT_GT(DifferingPixels(before, now, FocusArea(main, focus)), 40) << NameOf(main, focus) << " shows no focus";
      }
      EXPECT_EQ(seen, expected);

      std::vector<std::string> back;
      for (size_t i = 0; i < expected.size(); ++i) {
        windowtest::PressKey(WXK_TAB, wxMOD_SHIFT);
        back.push_back(NameOf(main, wxWindow::FindFocus()));
      }
      std::vector<std::string> reversed(expected.rbegin() + 1, expected.rend());
      reversed.push_back("models");
      EXPECT_EQ(back, reversed);

      // The focused list shows its focus too: the selected line is framed.
      const wxImage listFocused = Screen("main-tab-list-design" + std::to_string(design));
      Control(main, 2121)->SetFocus();
      windowtest::Settle(150);
      EXPECT_GT(DifferingPixels(listFocused, Screen("main-tab-list-design" + std::to_string(design)),
                                main.GetModelListBox()->GetScreenRect()),
                40);
    }));
  }
}

// In every demo language, with the design on and off: the help caption beside the sign of the help
// picture, every type caption clear of its button's rim, the model column as wide as in German, and
// the designed margin below the bottom row.
TEST(MainWindowLayout, EveryLanguageKeepsCaptionsInsideTheirButtonsAndTheColumnsEven)
{
  for (int design : {1, 0}) {
    int germanColumn = 0;
    for (const std::string language : {"01", "02", "08", "16"}) {
      SCOPED_TRACE("language " + language + ", design " + std::to_string(design));
      CProgramRun run(apptest::DemoMedium(), {design, language});
      EXPECT_TRUE(run.Run([&](CMainDlg& main) {
        CSkinButton* help = main.GetHelpButton();
        const wxRect helpBlock = help->GetCaptionBlock();
        if (design) {
          // The sign fills the left square of the picture, as wide as the button is high.
          EXPECT_GE(helpBlock.x, help->GetClientSize().y);
        } else {
          ASSERT_TRUE(help->GetIconBitmap().IsOk());
          EXPECT_GT(helpBlock.x, help->GetIconBitmap().GetWidth());
        }
        EXPECT_GE(helpBlock.x, 0);
        EXPECT_LE(helpBlock.GetRight(), help->GetClientSize().x - 1);

        for (int number : kTypeButtons) {
          auto* button = dynamic_cast<CDocTypeButton*>(Control(main, number));
          ASSERT_NE(button, nullptr);
          if (!button->IsShown()) continue;
          const wxRect block = button->GetCaptionBlock();
          const wxSize size = button->GetClientSize();
          EXPECT_GE(block.y, 4) << number << " " << button->GetLabel().ToUTF8().data();
          EXPECT_LE(block.GetBottom(), size.y - 5) << number << " " << button->GetLabel().ToUTF8().data();
          EXPECT_LE(block.width, size.x - 4) << number;
          // The column stays even: every type button as high as the others.
          EXPECT_EQ(size.y, Control(main, 2121)->GetClientSize().y) << number;
        }

        const int column = main.GetModelListBox()->GetSize().x;
        if (language == "01")
          germanColumn = column;
        else
          EXPECT_EQ(column, germanColumn);
        // The notice under the list wraps inside the column.
        EXPECT_LE(main.GetNoticeLabel()->GetRect().GetRight(), main.GetModelListBox()->GetRect().GetRight() + 8);
        EXPECT_LE(main.GetNoticeLabel()->GetTextHeight(main.GetNoticeLabel()->GetSize().x),
                  main.GetNoticeLabel()->GetSize().y);
        EXPECT_EQ(windowtest::BottomGap(&main), 12);
        windowtest::TakeScreenshot("main-" + language + "-layout-design" + std::to_string(design));
      }));
    }
  }
}

// Under a dark desktop theme the design's light pictures stay: the labels on them are painted black,
// not in the theme's light text colour; without the design they follow the theme.
TEST(MainWindowDarkTheme, LabelsOnTheDesignTakeItsColour)
{
  if (!std::getenv("TESSID_DARK_THEME_RUN")) {
    // GTK takes its theme once, at its start: the test runs again in a process of its own.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    ASSERT_FALSE(self.empty());
    const std::string command =
        "TESSID_DARK_THEME_RUN=1 GTK_THEME=Adwaita:dark '" + self + "' --gtest_filter='MainWindowDarkTheme.*'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return;
  }
  for (int design : {1, 0}) {
    SCOPED_TRACE("design " + std::to_string(design));
    CProgramRun run(apptest::DemoMedium(), {design, "01"});
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      // The theme is in force: a window's own text colour is light.
      ASSERT_GT(Luminance(main.GetNoticeLabel()->GetForegroundColour()), 160);
      const wxImage shot = Screen("main-01-dark-theme-design" + std::to_string(design));
      for (CSkinLabel* label : {main.GetModelLabel(), main.GetPlateLabel(), main.GetNoticeLabel()}) {
        SCOPED_TRACE(label->GetLabel().ToUTF8().data());
        if (design) {
          EXPECT_EQ(label->GetTextColour(), *wxBLACK);
          EXPECT_GT(DarkPixels(shot, label->GetScreenRect()), 10);
        } else {
          EXPECT_EQ(label->GetTextColour(), label->GetForegroundColour());
        }
      }
    }));
  }
}
