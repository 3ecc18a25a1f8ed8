// The program started in the demo medium: the main window with its models, the state of every
// document-type button per model, keys, help and the selected model kept at the end.
#include <gtest/gtest.h>

#include <map>

#include "AppWindowFixture.h"
#include "app/startup/AboutDlg.h"
#include "app/startup/TessidApp.h"
#include "controls/DocTypeButton.h"
#include "app/main/MainController.h"
#include "controls/DialogTemplate.h"
#include "controls/InfoMessageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/ProgramIcons.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/PixCtrl.h"
#include "framework/TrimText.h"
#include "storage/DataPaths.h"
#include "model/ModelInfo.h"
#include "storage/Language.h"
#include "support/IconPixels.h"

namespace {

using apptest::CProgramRun;

// The buttons in the order of the table rows below.
const int kButtons[] = {2121, 2050, 2000, 2001, 2114, 2002, 2003, 2051, 2025, 2123};

// Enabled state of each button per model (1 enabled), the maintenance plans last.
const std::map<std::string, std::vector<int>>& ButtonTable()
{
  static const std::map<std::string, std::vector<int>> table = {
      {"K101", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"K102", {0, 0, 1, 1, 1, 1, 0, 1, 1, 1}},
      {"K201", {0, 1, 1, 0, 1, 1, 1, 0, 0, 1}}, {"K301", {1, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
      {"K401", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"MODELLE", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
  };
  return table;
}

int LineOf(CKeyedListBox* list, const std::string& typeKey)
{
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* model = dynamic_cast<CModelInfo*>(list->GetItemAt(i));
    if (model && model->GetTypSchl() == typeKey) return i;
  }
  return -1;
}

void ClickLine(CKeyedListBox* list, int line)
{
  const wxRect rect = list->GetItemRect(line);
  windowtest::ClickAt(list, wxPoint(rect.x + 40, rect.y + rect.height / 2));
}

void ExpectButtons(CMainDlg& main, const std::string& model)
{
  const std::vector<int>& expected = ButtonTable().at(model);
  for (size_t i = 0; i < expected.size(); ++i) {
    CDocTypeButton* button = main.GetTypeButton(kButtons[i]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IsEnabled(), expected[i] == 1) << model << " button " << kButtons[i];
    if (kButtons[i] != 2050) {
      EXPECT_EQ(button->GetState(), expected[i] ? 2 : 0) << model << " button " << kButtons[i];
    }
  }
}

}  // namespace

TEST(MainWindow, StartsInTheMediumAndFollowsTheModelsSelected)
{
  CProgramRun run(apptest::DemoMedium(), {});
  CShellRecorder shell;
  const bool ran = run.Run([&](CMainDlg& main) {
    CKeyedListBox* list = main.GetModelListBox();
    ASSERT_EQ(list->GetCount(), 6);
    // The first model after the all-models entry is selected, and the list has the focus.
    auto* selected = main.GetSelectedModel();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetTypSchl(), "K101");
    EXPECT_EQ(wxWindow::FindFocus(), list);
    EXPECT_NE(main.GetTitle().Find("K 1000 R"), wxNOT_FOUND);
    EXPECT_FALSE(main.GetTreeCtrl()->IsShown());
    ExpectButtons(main, "K101");
    EXPECT_EQ(main.GetIconOf(1047), 157);
    // The state icon is the main window's glyph of the number, in the blue it had when drawn here.
    const wxBitmap& repair = main.GetIconButton(1047)->GetIconBitmap();
    EXPECT_EQ(icontest::Difference(repair, wxBitmap(CProgramIcons::GetGlyph(157))), "");
    const wxImage pixels = repair.ConvertToImage();
    EXPECT_EQ(wxColour(pixels.GetRed(3, 10), pixels.GetGreen(3, 10), pixels.GetBlue(3, 10)), wxColour(30, 90, 190));
    // The model picture is decoded on a thread of its own and shows when it is done.
    EXPECT_TRUE(windowtest::RunUntil([&] { return main.GetPictureCtrl()->HasPicture(); }));
    EXPECT_EQ(main.GetController()->GetModelPictureSource(), "K101.jpg");
    EXPECT_FALSE(main.GetController()->GetModelPicture().empty());
    EXPECT_TRUE(main.GetPictureCtrl()->HasPicture());
    EXPECT_TRUE(main.GetPlateCtrl()->IsShown());
    EXPECT_TRUE(main.GetPlateCtrl()->HasPicture());
    windowtest::TakeScreenshot("main-01-plain");

    for (const auto& [model, states] : ButtonTable()) {
      const int line = LineOf(list, model);
      ASSERT_GE(line, 0) << model;
      ClickLine(list, line);
      ASSERT_TRUE(windowtest::RunUntil(
          [&] { return main.GetSelectedModel() && main.GetSelectedModel()->GetTypSchl() == model; }));
      ExpectButtons(main, model);
    }
    // K401 has no picture; K201's is a file in the model-picture folder.
    ClickLine(list, LineOf(list, "K401"));
    EXPECT_TRUE(main.GetController()->GetModelPictureSource().empty());
    EXPECT_FALSE(main.GetPictureCtrl()->HasPicture());
    EXPECT_EQ(main.GetIconOf(1047), CMainController::kUnavailableIcon);
    EXPECT_EQ(icontest::Difference(main.GetIconButton(1047)->GetIconBitmap(),
                                   wxBitmap(CProgramIcons::GetGlyph(CMainController::kUnavailableIcon))),
              "");
    ClickLine(list, LineOf(list, "K201"));
    EXPECT_TRUE(windowtest::RunUntil([&] { return main.GetPictureCtrl()->HasPicture(); }));
    EXPECT_NE(main.GetController()->GetModelPictureSource().find("Mod_Bild/k201.jpg"), std::string::npos);
    EXPECT_TRUE(main.GetPictureCtrl()->HasPicture());
    // Selections in quick succession (keys held down): the picture is read once the list stops,
    // and a picture asked for on the way never stands beside a later model.
    auto select = [&](const char* model) {
      list->SetCurSel(LineOf(list, model));
      main.OnModelSelectionChanged();
    };
    select("K101");
    select("K401");
    EXPECT_FALSE(main.GetPictureCtrl()->HasPicture());
    windowtest::RunFor(200);  // the picture of a model left at once never comes: no decoder answers within this time
    EXPECT_FALSE(main.GetPictureCtrl()->HasPicture());
    EXPECT_TRUE(main.GetController()->GetModelPictureSource().empty());
    ExpectButtons(main, "K401");
    select("K201");
    select("K101");
    EXPECT_TRUE(windowtest::RunUntil([&] { return main.GetPictureCtrl()->HasPicture(); }));
    EXPECT_EQ(main.GetController()->GetModelPictureSource(), "K101.jpg");
    ClickLine(list, LineOf(list, "K101"));
    EXPECT_NE(main.GetTitle().Find("K 1000 R"), wxNOT_FOUND);

    // Escape and Enter on the list leave the window open; an unavailable button does nothing.
    list->SetFocus();
    windowtest::PressKey(WXK_ESCAPE);
    windowtest::PressKey(WXK_RETURN);
    EXPECT_TRUE(main.IsShownOnScreen());
    EXPECT_TRUE(main.IsModal());

    // F1 opens the main window's help page of language 01 through the desktop.
    list->SetFocus();
    windowtest::PressKey(WXK_F1);
    ASSERT_EQ(shell.pages.size(), 1u);
    EXPECT_EQ(shell.pages[0], GetWorkingFolder() + "Help/01/tesd419w.htm");

    windowtest::ClickAt(main.FindWindow(ControlNumberToId(CMainDlg::kExit)), wxPoint(20, 20));
    EXPECT_TRUE(windowtest::RunUntil([&] { return !main.IsModal(); }));
  });
  EXPECT_TRUE(ran);
  const std::string settings = run.SettingsText();
  EXPECT_NE(settings.find("ModelInfo"), std::string::npos);
  EXPECT_NE(settings.find("K101"), std::string::npos);
  EXPECT_EQ(settings.find("K401"), std::string::npos);
}

TEST(MainWindow, DesignedLookInLanguage01)
{
  CProgramRun run(apptest::DemoMedium(), {1, "01"});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    EXPECT_EQ(main.GetDesign(), 1);
    EXPECT_EQ(main.GetTypeButton(2000)->GetColor(3), *wxWHITE);
    EXPECT_TRUE(main.GetTypeButton(2000)->HasFacePicture());
    windowtest::TakeScreenshot("main-01-design");
    // The window menu's about item: the about box with the edition of the database in force.
    std::string edition;
    bool aboutSeen = false;
    wxTimer probe;
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* about = dynamic_cast<CAboutDlg*>(window);
        if (about && about->IsModal()) {
          aboutSeen = true;
          edition = FromWx(about->GetEditionLabel()->GetLabel());
          about->EndModal(wxID_OK);
        }
      }
    });
    probe.Start(200);
    main.OnSysCommand(16);
    probe.Stop();
    EXPECT_TRUE(aboutSeen);
    EXPECT_EQ(edition, CAboutDlg::MakeEditionLine());
    EXPECT_FALSE(edition.empty());
    // The close box ends the window too and keeps the model.
    main.Close();
    EXPECT_TRUE(windowtest::RunUntil([&] { return !main.IsModal(); }));
  }));
  EXPECT_NE(run.SettingsText().find("K101"), std::string::npos);
}

TEST(MainWindow, Language08WithAndWithoutDesign)
{
  for (int design : {1, 0}) {
    CProgramRun run(apptest::DemoMedium(), {design, "08"});
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      EXPECT_EQ(GetCurrentLanguage(), "08");
      EXPECT_GE(main.GetModelListBox()->GetCount(), 1);
      ASSERT_NE(main.GetSelectedModel(), nullptr);
      EXPECT_EQ(main.GetTypeButton(2000)->GetState(), 2);
      windowtest::TakeScreenshot(design ? "main-08-design" : "main-08-plain");
    }));
  }
}

TEST(MainWindow, WithoutAnyDatabaseTheWindowIsEmpty)
{
  CTempDir medium;
  std::filesystem::create_directories(medium.Path() / "Datas" / "Tessid");
  CProgramRun run(std::filesystem::canonical(medium.Path()).string(), {});
  CShellRecorder shell;
  // Before the main window the user is told that there is no database.
  apptest::CWhenShown<CInfoMessageDlg> told([](CInfoMessageDlg& dialog) {
    EXPECT_NE(FromWx(dialog.GetMessageLabel()->GetLabel()).find("' dose not exist!"), std::string::npos);
    dialog.EndModal(wxID_OK);
  });
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    EXPECT_TRUE(told.Done());
    EXPECT_EQ(main.GetModelListBox()->GetCount(), 0);
    EXPECT_EQ(main.GetSelectedModel(), nullptr);
    for (int button : kButtons) EXPECT_FALSE(main.GetTypeButton(button)->IsEnabled()) << button;
    // No plan folder: the plan button stays hidden for the run.
    EXPECT_FALSE(main.GetTypeButton(2123)->IsShown());
    EXPECT_EQ(main.GetTypeButton(2123)->GetState(), 3);
    windowtest::TakeScreenshot("main-no-database");
    // Help without pages: the message names the missing page; nothing is opened.
    bool messaged = false;
    apptest::CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& dialog) {
      messaged = true;
      dialog.EndModal(wxID_OK);
    });
    main.GetModelListBox()->SetFocus();
    windowtest::PressKey(WXK_F1);
    EXPECT_TRUE(windowtest::RunUntil([&] { return messaged; }));
    EXPECT_TRUE(shell.pages.empty());
  }));
}

// A change of language keeps the model that was chosen, the all-models entry too, by its type key; a
// model the other language lacks gives way to the first one.
TEST(MainWindow, AChangeOfLanguageKeepsTheChosenModel)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    CMainController& controller = *main.GetController();
    auto chosen = [&] {
      const CModelInfo* model = main.GetSelectedModel();
      return model ? TrimmedRight(model->GetTypSchl()) : std::string("none");
    };
    struct SCase {
      std::string model, language, after;
    };
    const std::vector<SCase> cases = {
        {"MODELLE", "02", "MODELLE"}, {"K102", "01", "K102"},
        {"K102", "02", "K102"},       {"K102", "16", "K101"},  // Russian has K101 alone
        {"MODELLE", "01", "MODELLE"},
    };
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.model + " into " + c.language);
      apptest::SelectModel(main, c.model);
      ASSERT_EQ(chosen(), c.model);
      CTessidApp::PutLanguageInForce(*controller.GetSettings(), c.language);
      controller.ReloadForLanguage();
      EXPECT_EQ(GetCurrentLanguage(), c.language);
      EXPECT_EQ(chosen(), c.after);
    }
  }));
}
