// The setup dialog on the demo medium: language, design, splash and search limit changed for real
// and found in the settings file; a cancelled dialog puts back the language of its start.
#include "StartupFixture.h"

#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "app/settings/SetupController.h"
#include "app/settings/SetupDlg.h"
#include "controls/SkinBackground.h"
#include "controls/DialogTemplate.h"
#include "controls/ImageFrame.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "model/PublicationInfo.h"
#include "support/ShellRecorder.h"

namespace {

std::string TitleOf(const wxDialog& dialog) { return FromWx(dialog.GetTitle()); }
std::string OpenTitle() { return CPublicationInfo().GetPublicationDate(); }

void ClickCheck(wxCheckBox* box) { windowtest::ClickAt(box, wxPoint(box->GetSize().x / 2, box->GetSize().y / 2)); }

TEST_F(StartupTest, SetupChangesLanguageDesignSplashAndLimitAndStoresThem)
{
  ASSERT_EQ(OpenTitle(), "05/2024");
  CSetupController controller(m_settings.get());
  CSetupDlg dialog(&controller);
  const int result = RunModal(dialog, [&] {
    EXPECT_EQ(TitleOf(dialog), "Einstellungen");
    EXPECT_EQ(FromWx(dialog.GetSearchEdit()->GetValue()), "30");  // no stored limit
    EXPECT_EQ(dialog.GetLanguageCombo()->GetSelectedCode(), "01");
    EXPECT_FALSE(dialog.GetDesignCheck()->GetValue());
    EXPECT_TRUE(dialog.GetSplashCheck()->GetValue());
    EXPECT_FALSE(dialog.GetOkButton()->HasFacePicture());
    EXPECT_EQ(dialog.GetOkButton()->GetColor(3), *wxBLACK);
    Shot("setup-01-plain");

    // The design shows at once, before anything is stored.
    ClickCheck(dialog.GetDesignCheck());
    EXPECT_EQ(dialog.GetDesignValue(), 1);
    EXPECT_TRUE(dialog.GetOkButton()->HasFacePicture());
    EXPECT_TRUE(dialog.GetHelpButton()->HasFacePicture());
    EXPECT_EQ(dialog.GetOkButton()->GetColor(3), *wxWHITE);
    EXPECT_EQ(m_settings->GetGeneralLayout().GetDesign(), 0);
    Shot("setup-01-design");
    ClickCheck(dialog.GetDesignCheck());
    EXPECT_EQ(dialog.GetDesignValue(), 0);
    EXPECT_FALSE(dialog.GetOkButton()->HasFacePicture());
    ClickCheck(dialog.GetDesignCheck());

    ClickCheck(dialog.GetSplashCheck());
    EXPECT_EQ(dialog.GetSplashValue(), 0);

    // Digits only.
    wxTextCtrl* edit = dialog.GetSearchEdit();
    edit->SetFocus();
    edit->SelectAll();
    windowtest::Settle(50);
    wxUIActionSimulator sim;
    sim.Text("1x5-0");
    windowtest::Settle(150);
    EXPECT_EQ(dialog.GetSearchLimitText(), "150");

    // Texts and the open database follow the language at once.
    ASSERT_TRUE(ChooseLanguage(dialog.GetLanguageCombo(), "02"));
    EXPECT_EQ(GetCurrentLanguage(), "02");
    EXPECT_EQ(TitleOf(dialog), "Setup");
    EXPECT_EQ(OpenTitle(), "04/2024");
    Shot("setup-02-design");

    // Enter in the edit presses OK.
    edit->SetFocus();
    windowtest::Settle(50);
    windowtest::PressKey(WXK_RETURN);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(GetCurrentLanguage(), "02");
  EXPECT_EQ(m_settings->GetGeneralLayout().GetDesign(), 1);
  EXPECT_EQ(m_settings->GetGeneralLayout().GetStartScreen(), 0);
  EXPECT_EQ(m_settings->GetGeneralLayout().GetSearchLimit(), "150");

  SaveAndReload();
  EXPECT_EQ(GetCurrentLanguage(), "02");
  EXPECT_EQ(m_settings->GetGeneralLayout().GetDesign(), 1);
  EXPECT_EQ(m_settings->GetGeneralLayout().GetStartScreen(), 0);
  EXPECT_EQ(m_settings->GetGeneralLayout().GetSearchLimit(), "150");
  const std::string file = SettingsFileText();
  EXPECT_NE(file.find("150"), std::string::npos) << file;

  // The design and the splash switched off again; a cleared limit is stored as "30".
  CSetupController reloaded(m_settings.get());
  CSetupDlg again(&reloaded);
  EXPECT_EQ(RunModal(again,
                     [&] {
                       EXPECT_TRUE(again.GetDesignCheck()->GetValue());
                       EXPECT_FALSE(again.GetSplashCheck()->GetValue());
                       ClickCheck(again.GetDesignCheck());
                       ClickCheck(again.GetSplashCheck());
                       again.GetSearchEdit()->SetFocus();
                       again.GetSearchEdit()->SelectAll();
                       windowtest::PressKey(WXK_DELETE);
                       EXPECT_EQ(again.GetSearchLimitText(), "");
                       windowtest::ClickAt(again.GetOkButton(), wxPoint(10, 10));
                     }),
            wxID_OK);
  SaveAndReload();
  EXPECT_EQ(m_settings->GetGeneralLayout().GetDesign(), 0);
  EXPECT_EQ(m_settings->GetGeneralLayout().GetStartScreen(), 1);
  EXPECT_EQ(m_settings->GetGeneralLayout().GetSearchLimit(), "30");
}

// In every demo language, with the design off and on: the check boxes have the room GTK draws them
// in, the search-limit text fits its label, and everything on the frame stands inside its edges.
TEST_F(StartupTest, SetupControlsHoldTheirTextsInEveryLanguageAndDesign)
{
  CSetupController controller(m_settings.get());
  CSetupDlg dialog(&controller);
  RunModal(dialog, [&] {
    for (const std::string code : {"01", "02", "08", "16"}) {
      ASSERT_TRUE(ChooseLanguage(dialog.GetLanguageCombo(), code));
      for (int design : {0, 1}) {
        SCOPED_TRACE("language " + code + ", design " + std::to_string(design));
        if (dialog.GetDesignValue() != design) ClickCheck(dialog.GetDesignCheck());
        ASSERT_EQ(dialog.GetDesignValue(), design);
        windowtest::Settle(100);
        for (wxCheckBox* box : {dialog.GetDesignCheck(), dialog.GetSplashCheck()}) {
          EXPECT_GE(box->GetSize().y, box->GetBestSize().y);
          EXPECT_GE(box->GetSize().x, box->GetBestSize().x);
        }
        auto* label = dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(&dialog, CSetupDlg::kSearchLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->GetTextHeight(label->GetSize().x), label->GetSize().y) << "the search-limit text is cut";
        // The frame's edges lie 4 px below its top and on its bottom row; nothing crosses them.
        wxRect inside = dialog.GetGroupFrame()->GetRect();
        inside.y += 4 + 2;
        inside.height -= 4 + 2 + 2;
        std::vector<wxWindow*> controls;
        for (int number :
             {CSetupDlg::kLanguageLabel, CSetupDlg::kLanguageCombo, CSetupDlg::kDesignLabel, CSetupDlg::kSplashLabel,
              CSetupDlg::kSearchLabel, CSetupDlg::kSearchEdit, CSetupDlg::kDesignCheck, CSetupDlg::kSplashCheck}) {
          wxWindow* control = CDialogTemplate::FindControl(&dialog, number);
          ASSERT_NE(control, nullptr) << number;
          EXPECT_TRUE(inside.Contains(control->GetRect())) << "control " << number << " crosses the frame";
          controls.push_back(control);
        }
        for (size_t i = 0; i < controls.size(); ++i)
          for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect()))
                << IdToControlNumber(controls[i]->GetId()) << " and " << IdToControlNumber(controls[j]->GetId());
        const wxRect client(dialog.GetClientSize());
        for (wxWindow* button :
             {static_cast<wxWindow*>(dialog.GetOkButton()), static_cast<wxWindow*>(dialog.GetHelpButton())}) {
          EXPECT_TRUE(client.Contains(button->GetRect()));
          EXPECT_GT(button->GetPosition().y, dialog.GetGroupFrame()->GetRect().GetBottom());
        }
        Shot("setup-" + code + "-design" + std::to_string(design));
      }
    }
    windowtest::PressKey(WXK_ESCAPE);
  });
}

TEST_F(StartupTest, CancelledSetupPutsBackTheLanguageOfItsStartSevenIncluded)
{
  // "07" in force: "01" runs with the flag.
  m_settings->SetFlag07(1);
  CSetupController controller(m_settings.get());
  {
    CSetupDlg dialog(&controller);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         EXPECT_EQ(dialog.GetLanguageCombo()->GetSelectedCode(), "07");
                         ASSERT_TRUE(ChooseLanguage(dialog.GetLanguageCombo(), "08"));
                         EXPECT_EQ(GetCurrentLanguage(), "08");
                         EXPECT_EQ(OpenTitle(), "03/2024");
                         Shot("setup-08");
                         windowtest::PressKey(WXK_ESCAPE);
                       }),
              wxID_CANCEL);
    EXPECT_EQ(GetCurrentLanguage(), "01");
    EXPECT_EQ(m_settings->GetFlag07(), 1);
    EXPECT_EQ(OpenTitle(), "05/2024");
  }
  {
    CSetupDlg dialog(&controller);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         ASSERT_TRUE(ChooseLanguage(dialog.GetLanguageCombo(), "16"));
                         EXPECT_EQ(m_settings->GetFlag07(), 0);
                         Shot("setup-16");
                         dialog.Close();  // the close box
                       }),
              wxID_CANCEL);
    EXPECT_EQ(GetCurrentLanguage(), "01");
    EXPECT_EQ(m_settings->GetFlag07(), 1);
    EXPECT_EQ(OpenTitle(), "05/2024");
  }
  {
    // OK without a change: "01" with the flag, never "07".
    CSetupDlg dialog(&controller);
    EXPECT_EQ(RunModal(dialog, [&] { windowtest::ClickAt(dialog.GetOkButton(), wxPoint(10, 10)); }), wxID_OK);
    EXPECT_EQ(GetCurrentLanguage(), "01");
    EXPECT_EQ(m_settings->GetFlag07(), 1);
  }
  {
    // A cancelled run that started on "02" puts "02" back with the flag cleared.
    m_settings->SetFlag07(0);
    SetCurrentLanguage("02");
    m_settings->GetLanguage().SetLanguage("02");
    CSetupDlg dialog(&controller);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         ASSERT_TRUE(ChooseLanguage(dialog.GetLanguageCombo(), "07"));
                         EXPECT_EQ(GetCurrentLanguage(), "01");
                         windowtest::PressKey(WXK_ESCAPE);
                       }),
              wxID_CANCEL);
    EXPECT_EQ(GetCurrentLanguage(), "02");
    EXPECT_EQ(m_settings->GetFlag07(), 0);
    EXPECT_EQ(OpenTitle(), "04/2024");
  }
  // The stored language keeps "07" only through the flag.
  m_settings->SetFlag07(1);
  SetCurrentLanguage("01");
  SaveAndReload();
  EXPECT_NE(SettingsFileText().find("07"), std::string::npos);
}

// Enter is OK from every control but the help button, which asks for the help page instead; a check
// box with the focus keeps its tick then. The search limit takes digits only, typed with or without
// Shift or pasted.
TEST_F(StartupTest, SetupEnterIsOkUnlessTheHelpButtonHasTheFocusAndTheLimitTakesDigitsOnly)
{
  struct SCase {
    const char* focus;
    std::function<wxWindow*(CSetupDlg&)> control;
    int result;  // wxID_ABORT: still open
  };
  const std::vector<SCase> cases = {
      {"design check box", [](CSetupDlg& d) -> wxWindow* { return d.GetDesignCheck(); }, wxID_OK},
      {"splash check box", [](CSetupDlg& d) -> wxWindow* { return d.GetSplashCheck(); }, wxID_OK},
      {"language combo box", [](CSetupDlg& d) -> wxWindow* { return d.GetLanguageCombo(); }, wxID_OK},
      {"search limit", [](CSetupDlg& d) -> wxWindow* { return d.GetSearchEdit(); }, wxID_OK},
      {"OK button", [](CSetupDlg& d) -> wxWindow* { return d.GetOkButton(); }, wxID_OK},
      {"help button", [](CSetupDlg& d) -> wxWindow* { return d.GetHelpButton(); }, wxID_ABORT},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.focus);
    CSetupController controller(m_settings.get());
    CSetupDlg dialog(&controller);
    CHelpRecorder help;
    bool design = false, splash = false;
    const int result = RunModal(dialog, [&] {
      design = dialog.GetDesignCheck()->GetValue();
      splash = dialog.GetSplashCheck()->GetValue();
      c.control(dialog)->SetFocus();
      windowtest::Settle(80);
      windowtest::PressKey(WXK_RETURN);
      windowtest::Settle(150);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(help.requests.size(), c.result == wxID_ABORT ? 1u : 0u);
    EXPECT_EQ(dialog.GetDesignCheck()->GetValue(), design);
    EXPECT_EQ(dialog.GetSplashCheck()->GetValue(), splash);
  }

  CSetupController controller(m_settings.get());
  CSetupDlg dialog(&controller);
  RunModal(dialog, [&] {
    wxTextCtrl* edit = dialog.GetSearchEdit();
    edit->SetFocus();
    edit->SelectAll();
    windowtest::Settle(50);
    wxUIActionSimulator sim;
    sim.Text("A7");  // the letter with Shift
    windowtest::Settle(150);
    EXPECT_EQ(dialog.GetSearchLimitText(), "7");
    windowtest::PressKey('B', wxMOD_SHIFT);
    windowtest::PressKey('2');
    EXPECT_EQ(dialog.GetSearchLimitText(), "72");
    // What comes in other than by a key (a paste) keeps its digits.
    edit->SetInsertionPoint(1);
    edit->WriteText("x4-");
    EXPECT_EQ(dialog.GetSearchLimitText(), "742");
    EXPECT_EQ(FromWx(edit->GetValue()), "742");
  });
}

}  // namespace

namespace {

// Pixels of the screenshot inside the window's place (with a few pixels round it: without a window
// manager the place is known that closely) that lie near the colour.
int CountNear(const std::string& shot, const wxWindow* window, const wxColour& colour)
{
  wxImage image;
  if (shot.empty() || !image.LoadFile(shot)) return -1;
  const wxRect r = window->GetScreenRect().Inflate(4).Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  int count = 0;
  for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
    for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
      if (std::abs(image.GetRed(x, y) - colour.Red()) < 16 && std::abs(image.GetGreen(x, y) - colour.Green()) < 16 &&
          std::abs(image.GetBlue(x, y) - colour.Blue()) < 16)
        ++count;
  return count;
}

TEST_F(StartupTest, TheLanguageComboIsHighlightedOnlyWhileItHasTheFocus)
{
  CSetupController controller(m_settings.get());
  CSetupDlg dialog(&controller);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  RunModal(dialog, [&] {
    CLanguageCombo* combo = dialog.GetLanguageCombo();
    ASSERT_TRUE(ChooseLanguage(combo, "02"));
    for (int design : {0, 1}) {
      SCOPED_TRACE("design " + std::to_string(design));
      if (dialog.GetDesignValue() != design) ClickCheck(dialog.GetDesignCheck());
      // The ways the focus leaves the combo: Tab, a click into the search limit, a click on a check box.
      const std::pair<const char*, std::function<void()>> moves[] = {
          {"Tab", [] { windowtest::PressKey(WXK_TAB); }},
          {"click into the limit",
           [&] {
             windowtest::ClickAt(dialog.GetSearchEdit(), wxPoint(dialog.GetSearchEdit()->GetSize().x / 2,
                                                                 dialog.GetSearchEdit()->GetSize().y / 2));
           }},
          {"click on a check box", [&] { ClickCheck(dialog.GetSplashCheck()); }},
      };
      for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        combo->SetFocus();
        windowtest::RunUntil([&] { return wxWindow::FindFocus() == combo; }, 2000);
        EXPECT_GT(CountNear(Shot("setup-combo-focused"), combo, highlight), 50) << "the focused combo is highlighted";
        move();
        windowtest::RunUntil([&] { return wxWindow::FindFocus() != combo; }, 2000);
        EXPECT_NE(wxWindow::FindFocus(), combo) << "the focus did not move";
        EXPECT_EQ(CountNear(Shot("setup-combo-left"), combo, highlight), 0) << "the combo still looks focused";
      }
    }
    windowtest::PressKey(WXK_ESCAPE);
  });
}

}  // namespace
