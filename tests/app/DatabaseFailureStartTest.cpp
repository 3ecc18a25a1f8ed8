// A start whose language database is missing or damaged: the user is told which file and why, the
// failure is logged once, and the main window still opens with its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/timer.h>

#include "AppWindowFixture.h"
#include "app/settings/LanguageCombo.h"
#include "app/settings/SetupDlg.h"
#include "app/startup/FirstStartDlg.h"
#include "controls/InfoMessageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "framework/Log.h"
#include "framework/TrimText.h"
#include "medium/SharedDemoMedium.h"
#include "model/ModelInfo.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "storage/SettingsFile.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"

namespace {

namespace fs = std::filesystem;
using apptest::CProgramRun;

void Overwrite(const fs::path& file, std::uintmax_t from, std::uintmax_t count)
{
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(from));
  for (std::uintmax_t i = 0; i < count; ++i) out.put(static_cast<char>((i * 131 + 7) & 0xFF));
}

struct SCase {
  const char* name;
  // Damages the demo medium's Tessid01.db3; none: the folder holds no database at all.
  std::function<void(const fs::path&)> damage;
  const char* notice;  // the message after the path
  const char* reason;  // SQLite's reason in the log, none for a missing file
};

const SCase kCases[] = {
    {"empty-folder", nullptr, "' dose not exist!", ""},
    {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); },
     "' is not a valid Tessid DataBase!", "malformed"},
    {"not-a-database", [](const fs::path& db) { std::ofstream(db, std::ios::binary) << std::string(5000, 'x'); },
     "' is not a valid Tessid DataBase!", "not a database"},
    {"garbage-after-header", [](const fs::path& db) { Overwrite(db, 100, 32768 - 100); },
     "' is not a valid Tessid DataBase!", "malformed"},
};

}  // namespace

TEST(DatabaseFailureStart, TellsTheUserLogsOnceAndKeepsTheProgramUsable)
{
  // The screenshots go to the build's folder, not to the medium's, which is the working folder.
  apptest::CEnv artefacts("TESSID_ARTEFACTS", fs::absolute(windowtest::ArtefactFolder()).string());
  for (const SCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CTempDir medium;
    if (c.damage) {
      medium::CopySharedDemoMedium(medium.Path().string());
      c.damage(medium.Path() / "Datas" / "Tessid" / "Tessid01.db3");
    } else {
      fs::create_directories(medium.Path() / "Datas" / "Tessid");
    }
    CProgramRun run(fs::canonical(medium.Path()).string(), {});
    const std::string database = CSpracheItem::GetDatabasePath(c.damage ? "01" : "99");

    std::vector<std::string> told;
    apptest::CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& dialog) {
      told.push_back(FromWx(dialog.GetMessageLabel()->GetLabel()));
      windowtest::TakeScreenshot(std::string("start-database-") + c.name);
      dialog.EndModal(wxID_OK);
    });
    CLogCapture log;
    bool settingsOpened = false;
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      EXPECT_TRUE(message.Done()) << "told before the main window";
      // The program-text file stands in for the database's texts where the medium has one.
      if (c.damage) {
        EXPECT_NE(GetProgramText(4031), "???");
      }
      apptest::CWhenShown<CSetupDlg> setup([&](CSetupDlg& dialog) {
        settingsOpened = true;
        dialog.EndModal(wxID_CANCEL);
      });
      main.OnSetup();
    }));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (c.damage ? "'" : "DataBase '") + database + c.notice);
    EXPECT_TRUE(settingsOpened);

    int lines = 0;
    for (const std::string& line : log.Lines()) {
      if (line.find("language database") == std::string::npos) continue;
      ++lines;
      EXPECT_NE(line.find("[error]"), std::string::npos) << line;
      EXPECT_NE(line.find(database), std::string::npos) << line;
      EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
  }
}

// A medium whose Datas folder is a symbolic link out of it is not read: the start says so once, in the
// user's language, naming the folder and where it leads, on a button the user can read; a link that
// stays inside the medium is followed as before.
TEST(DatabaseFailureStart, ADataFolderLinkedOutOfTheMediumIsToldOnceInTheUsersLanguage)
{
  apptest::CEnv artefacts("TESSID_ARTEFACTS", fs::absolute(windowtest::ArtefactFolder()).string());
  struct SLinkCase {
    const char* language;
    bool outside;  // the link leads out of the medium, else to a folder beside it inside
  };
  const SLinkCase cases[] = {{"01", true}, {"02", true}, {"08", true}, {"16", true}, {"01", false}};
  for (const SLinkCase& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.outside ? " outside" : " inside"));
    CTempDir medium;
    CTempDir elsewhere;
    const fs::path target = (c.outside ? elsewhere.Path() : medium.Path()) / "Real";
    medium::CopySharedDemoMedium(target.string());
    fs::create_directory_symlink(target / "Datas", medium.Path() / "Datas");
    CProgramRun run(fs::canonical(medium.Path()).string(), {0, c.language});

    std::vector<std::string> told;
    std::vector<std::string> buttons;
    apptest::CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& dialog) {
      told.push_back(FromWx(dialog.GetMessageLabel()->GetLabel()));
      buttons.push_back(FromWx(dialog.GetOkButton()->GetLabel()));
      windowtest::TakeScreenshot(std::string("start-datas-linked-out-") + c.language);
      dialog.EndModal(wxID_OK);
    });
    std::size_t models = 0;
    std::string language;
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      models = main.GetModelListBox()->GetCount();
      language = GetCurrentLanguage();
    }));
    EXPECT_EQ(language, c.language) << "the user's language stays in force";
    if (!c.outside) {
      EXPECT_TRUE(told.empty()) << told.front();
      EXPECT_GT(models, 0u);
      continue;
    }
    EXPECT_EQ(models, 0u) << "the refusal stays";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], COwnTexts::Get(EOwnText::DataFolderOutside, c.language) + "\r\n" +
                           Utf8ToLanguageText((target / "Datas").string(), c.language));
    EXPECT_EQ(told[0].find("Tessid99"), std::string::npos) << told[0];
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0], "OK") << "the medium's texts are not read";
  }
}

// A damaged language chosen later in the settings is told as at start, with its path; the title no
// longer names the model of the language before, whose list is gone.
TEST(DatabaseFailureStart, ADamagedLanguageChosenInTheSettingsIsTold)
{
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  const fs::path damaged = medium.Path() / "Datas" / "Tessid" / "Tessid02.db3";
  fs::resize_file(damaged, fs::file_size(damaged) / 2);
  CProgramRun run(fs::canonical(medium.Path()).string(), {});
  const std::string database = CSpracheItem::GetDatabasePath("02");

  std::vector<std::string> told;
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    ASSERT_NE(main.GetSelectedModel(), nullptr);
    const std::string model = TrimmedRight(main.GetSelectedModel()->GetModellBez());
    ASSERT_FALSE(model.empty());
    ASSERT_NE(FromWx(main.GetTitle()).find(model), std::string::npos) << FromWx(main.GetTitle());
    std::string titleWhileTold;
    apptest::CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& dialog) {
      told.push_back(FromWx(dialog.GetMessageLabel()->GetLabel()));
      titleWhileTold = FromWx(main.GetTitle());
      dialog.EndModal(wxID_OK);
    });
    bool chosen = false;
    apptest::CWhenShown<CSetupDlg> setup([&](CSetupDlg& dialog) {
      chosen = dialog.GetLanguageCombo()->SelectCode("02");
      dialog.OnLanguageChange();
      dialog.OnOkButton();
    });
    main.OnSetup();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(GetCurrentLanguage(), "02");
    windowtest::RunUntil([&] { return message.Done(); }, 3000);
    EXPECT_EQ(main.GetModelListBox()->GetCount(), 0);
    EXPECT_EQ(main.GetSelectedModel(), nullptr);
    EXPECT_EQ(titleWhileTold.find(model), std::string::npos) << titleWhileTold;
    EXPECT_EQ(FromWx(main.GetTitle()).find(model), std::string::npos) << FromWx(main.GetTitle());
  }));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "'" + database + "' is not a valid Tessid DataBase!");
}

// Settings that cannot be written are told once, at the start, in the user's language, with their
// folder; the program then runs on them.
TEST(SettingsNotKeptStart, AReadOnlySettingsFolderIsToldOnceInTheUsersLanguage)
{
  apptest::CEnv artefacts("TESSID_ARTEFACTS", fs::absolute(windowtest::ArtefactFolder()).string());
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  for (const std::string language : {"01", "16"}) {
    SCOPED_TRACE(language);
    CProgramRun run(fs::canonical(medium.Path()).string(), {0, language});
    const fs::path folder = fs::path(CSettingsFile::GetSettingsFolder()).parent_path();
    fs::permissions(folder / "TessidDB.ini", fs::perms::owner_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> told;
    apptest::CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& dialog) {
      told.push_back(FromWx(dialog.GetMessageLabel()->GetLabel()));
      windowtest::TakeScreenshot("start-settings-read-only-" + language);
      dialog.EndModal(wxID_OK);
    });
    EXPECT_TRUE(run.Run([&](CMainDlg&) { EXPECT_TRUE(message.Done()) << "told before the main window"; }));
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(told.size(), 1u);
    const std::string expected =
        language == "01" ? "Die Einstellungen können nicht gespeichert werden" : "Настройки нельзя сохранить";
    EXPECT_EQ(told[0].rfind(Utf8ToLanguageText(expected, language), 0), 0u) << told[0];
    EXPECT_NE(told[0].find(folder.string()), std::string::npos) << told[0];
  }
}

// A home folder that is not there is not made: the settings live in memory for the run, which says so
// once at the start, in the user's language, with the home folder.
TEST(SettingsNotKeptStart, AHomeFolderThatIsNotThereIsToldOnceAndNotMade)
{
  apptest::CEnv artefacts("TESSID_ARTEFACTS", fs::absolute(windowtest::ArtefactFolder()).string());
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  CTempDir root;
  const fs::path home = root.Path() / "gone" / "home";
  CProgramRun run(fs::canonical(medium.Path()).string(), {0, "01", false});
  apptest::CEnv homeVar("HOME", home.string());
  ::unsetenv("XDG_CONFIG_HOME");
  // Every message of the run, each answered; the first start that follows is left with EXIT.
  std::vector<std::string> told;
  bool firstStart = false;
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(w);
      if (!dialog || !dialog->IsShownOnScreen() || !dialog->IsModal()) continue;
      if (auto* message = dynamic_cast<CInfoMessageDlg*>(dialog)) {
        told.push_back(FromWx(message->GetMessageLabel()->GetLabel()));
        windowtest::TakeScreenshot("start-settings-no-home");
        message->EndModal(wxID_OK);
      } else if (dynamic_cast<CFirstStartDlg*>(dialog)) {
        firstStart = true;
        dialog->EndModal(wxID_CANCEL);
      }
    }
  });
  answer.Start(100);
  EXPECT_FALSE(run.Run([](CMainDlg&) {}));
  answer.Stop();
  EXPECT_TRUE(firstStart);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], COwnTexts::Get(EOwnText::SettingsNoHome, "01") + "\r\n" + home.string());
  EXPECT_FALSE(fs::exists(root.Path() / "gone"));
}

// Settings that could be written at the start but not at the end (the folder became read-only, as a
// full file system refuses them) are told once, at the end, in the user's language, with the file; the
// file keeps what it held.
TEST(SettingsNotKeptStart, ASaveThatFailsAtTheEndIsToldOnceInTheUsersLanguage)
{
  apptest::CEnv artefacts("TESSID_ARTEFACTS", fs::absolute(windowtest::ArtefactFolder()).string());
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  for (const std::string language : {"02", "08"}) {
    SCOPED_TRACE(language);
    CProgramRun run(fs::canonical(medium.Path()).string(), {0, language});
    const fs::path folder = fs::path(CSettingsFile::GetSettingsFolder()).parent_path();
    const std::string file = (folder / "TessidDB.ini").string();
    const std::string before = run.SettingsText();
    // Every message of the run, each answered.
    std::vector<std::string> told;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<CInfoMessageDlg*>(w);
        if (!dialog || !dialog->IsShownOnScreen() || !dialog->IsModal()) continue;
        told.push_back(FromWx(dialog->GetMessageLabel()->GetLabel()));
        windowtest::TakeScreenshot("end-settings-not-saved-" + language);
        dialog->EndModal(wxID_OK);
      }
    });
    answer.Start(100);
    EXPECT_TRUE(run.Run([&](CMainDlg&) {
      EXPECT_TRUE(told.empty()) << "nothing to tell at the start";
      // A setting changed during the run, which the end has to store.
      CTessidApp::Instance().GetSettings()->GetGeneralLayout().SetStartScreen(1);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }));
    answer.Stop();
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], COwnTexts::Get(EOwnText::SettingsNotSaved, language) + "\r\n" + file);
    EXPECT_EQ(run.SettingsText(), before);
  }
}
