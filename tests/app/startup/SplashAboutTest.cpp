// The splash window ends after four seconds or at the first key or mouse press; the about box
// shows the publication of the database in force; a right-to-left language mirrors the dialogs.
#include "StartupFixture.h"

#include <wx/stopwatch.h>

#include "app/startup/AboutDlg.h"
#include "app/startup/FirstStartController.h"
#include "app/startup/FirstStartDlg.h"
#include "app/settings/SetupController.h"
#include "app/settings/SetupDlg.h"
#include "app/startup/SplashDlg.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "medium/MediumDb.h"
#include "storage/AppSettingsRef.h"

namespace {

// Runs the splash; the action runs once it is on the screen. Answers the milliseconds it ran.
long RunSplash(CSplashDlg& splash, const std::function<void()>& action, int& result)
{
  wxStopWatch watch;
  splash.CallAfter([&] {
    windowtest::RunUntil([&] { return splash.IsShownOnScreen(); }, 2000);
    watch.Start();
    action();
  });
  result = splash.ShowModal();
  return watch.Time();
}

TEST_F(StartupTest, SplashEndsAfterFourSecondsOrAtTheFirstKeyOrPress)
{
  CAppSettingsRef holder(m_settings.get());
  CSplashDlg splash(&holder);
  int result = 0;
  const long timed = RunSplash(
      splash,
      [&splash] {
        windowtest::WaitShown(&splash);
        Shot("splash");
      },
      result);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_GE(timed, 3000);
  EXPECT_LT(timed, 8000);

  // Moving the mouse or releasing a button alone does not end it; a key press does.
  bool stillOpenAfterMove = false;
  const long keyed = RunSplash(
      splash,
      [&] {
        wxUIActionSimulator sim;
        sim.MouseMove(splash.GetScreenPosition() + wxPoint(40, 40));
        windowtest::Settle(100);
        sim.MouseMove(splash.GetScreenPosition() + wxPoint(120, 90));
        sim.MouseUp();
        windowtest::RunFor(300);  // a move and a release alone leave it open: nothing ends it within this time
        stillOpenAfterMove = splash.IsModal();
        windowtest::PressKey('a');
      },
      result);
  EXPECT_TRUE(stillOpenAfterMove);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_LT(keyed, 2500);

  for (int button : {wxMOUSE_BTN_LEFT, wxMOUSE_BTN_RIGHT}) {
    const long clicked = RunSplash(
        splash,
        [&] {
          windowtest::ClickAt(&splash, wxPoint(2, 2), button);  // on its edge as well
        },
        result);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_LT(clicked, 2500) << button;
  }
}

TEST_F(StartupTest, AboutShowsThePublicationOfTheDatabaseInForce)
{
  // The publication title is shown in the language's own script, whatever its code page.
  const struct {
    const char* code;
    const char* edition;  // UTF-8
  } cases[] = {
      {"01", "Qor-Pelvanor Werkstattinformation Stand 05/2024"},
      {"08", "Qor-Pelvanor 整備情報 版 03/2024"},
      {"16", "Qor-Pelvanor Сервисная информация Редакция 02/2024"},
      {"02", "Qor-Pelvanor Workshop Information Issue 04/2024"},  // last: its edition word is checked below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SetCurrentLanguage(c.code);
    m_settings->GetLanguage().SetLanguage(c.code);
    CAboutDlg about(1);
    RunModal(about, [&] {
      EXPECT_EQ(FromWx(about.GetTitle()), "Tessid - Info");
      EXPECT_EQ(FromWx(about.GetBrandLabel()->GetLabel()), "Qor Pelvanor");
      const std::string edition = FromWx(about.GetEditionLabel()->GetLabel());
      EXPECT_EQ(edition, CAboutDlg::MakeEditionLine());
      EXPECT_EQ(about.GetEditionLabel()->GetLabel(), wxString::FromUTF8(c.edition));
      EXPECT_TRUE(about.GetOkButton()->HasFacePicture());
      Shot(std::string("about-") + c.code);
      windowtest::PressKey(WXK_RETURN);
    });
  }
  // Without a database only the edition word between two blanks.
  CAppDatabase::Instance().Close();
  EXPECT_EQ(CAboutDlg::MakeEditionLine(), " Issue ");
}

// A right-to-left language from the stored setting, on a small database of its own.
TEST_F(StartupTest, RightToLeftLanguageMirrorsTheDialogs)
{
  const std::string path = (s_medium->Path() / "Datas/Tessid/Tessid69.db3").string();
  {
    medium::CMediumDb db(path);
    db.AddApp("\xCF\xE1\xED\xE1", "01/2024", "1.0.69");  // in code page 1256, as the program reads it
    db.AddProgramText("69", "0114", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
    db.AddProgramText("69", "0152", "\xD8\xA5\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xAF\xD8\xA7\xD8\xAA");
    db.AddProgramText("69", "2019", "\xD9\x85\xD9\x88\xD8\xA7\xD9\x81\xD9\x82");
    db.AddProgramText("69", "3016", "\xD8\xA7\xD9\x84\xD9\x84\xD8\xBA\xD8\xA9");
    db.AddLicence("69", "\xC4\xD1\xE6\xD8 \xC7\xE1\xC7\xD3\xCA\xCE\xCF\xC7\xE3\r\n");
    db.Close();
  }
  SetCurrentLanguage("69");
  m_settings->GetLanguage().SetLanguage("69");
  SaveAndReload();
  ASSERT_EQ(GetCurrentLanguage(), "69");
  ASSERT_TRUE(IsRightToLeftLanguage());

  CSetupController setupController(m_settings.get());
  CSetupDlg setup(&setupController);
  RunModal(setup, [&] {
    EXPECT_EQ(setup.GetLayoutDirection(), wxLayout_RightToLeft);
    EXPECT_EQ(setup.GetTitle(), wxString::FromUTF8("\xD8\xA5\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xAF\xD8\xA7\xD8\xAA"));
    // The help button, right of OK in the template, lies left of it.
    EXPECT_LT(setup.GetHelpButton()->GetScreenPosition().x, setup.GetOkButton()->GetScreenPosition().x);
    // No item for the language: nothing selected.
    EXPECT_EQ(setup.GetLanguageCombo()->GetSelection(), wxNOT_FOUND);
    Shot("setup-69-rtl");
  });
  EXPECT_EQ(GetCurrentLanguage(), "69");

  CFirstStartController firstController(m_settings.get());
  CFirstStartDlg first(&firstController);
  RunModal(first, [&] {
    EXPECT_EQ(first.GetLayoutDirection(), wxLayout_RightToLeft);
    EXPECT_GT(first.GetLanguageCombo()->GetScreenPosition().x, first.GetOkButton()->GetScreenPosition().x);
    Shot("first-start-69-rtl");
  });
  std::filesystem::remove(path);
}

}  // namespace
