// F1 and Escape in every window of the program, pressed for real on the demo medium: F1 asks once for the
// help page of the window's number, Escape ends the window as its Cancel or Close does (the main window
// stays; the splash ends at any key and asks for no help).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dc.h>

#include "AppWindowFixture.h"
#include "app/identification/RetrofitDlg.h"
#include "app/identification/VehicleIdDlg.h"
#include "app/main/DocChooserDlg.h"
#include "app/main/MainController.h"
#include "app/settings/SetupDlg.h"
#include "app/startup/AboutDlg.h"
#include "app/startup/FirstStartController.h"
#include "app/startup/FirstStartDlg.h"
#include "app/startup/SplashDlg.h"
#include "app/tools/ModelUsageController.h"
#include "app/tools/ModelUsageDlg.h"
#include "controls/DocTypeButton.h"
#include "controls/InfoMessageDlg.h"
#include "display/DocOpener.h"
#include "display/DocViewHost.h"
#include "display/FindDlg.h"
#include "display/ViewerDlg.h"
#include "display/ViewerServices.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/InfoTypePos.h"
#include "model/RetrofitValidity.h"
#include "model/VehicleValidity.h"
#include "print/PrintJob.h"
#include "print/PrintPageSource.h"
#include "print/PrintPreviewDlg.h"
#include "print/PrintSelectDlg.h"
#include "print/PrintSelection.h"
#include "print/PrinterDefaults.h"
#include "search/PhrasesDlg.h"
#include "search/SearchDlg.h"
#include "storage/AppSettingsRef.h"
#include "storage/DataPaths.h"
#include "support/ModalDialog.h"
#include "support/ShellRecorder.h"
#include "tools/SpecialToolsDlg.h"

namespace {

using apptest::CWhenShown;

// What Escape leaves: a modal result, or one of these.
constexpr int kStaysOpen = -1;  // the main window
constexpr int kHidden = -2;     // a modeless window

using Check = std::function<void(wxDialog&)>;

// The windows come in three groups, each run in a program of its own.
enum class EGroup { Start, Documents, SearchToolsPrint };

struct SDialogCase {
  EGroup group;
  const char* name;
  unsigned help;  // 0: F1 asks for no help
  unsigned sub;   // 0: the window chooses (the viewer's page kind)
  int escape;     // the modal result Escape gives, or kStaysOpen / kHidden
  // Shows the window over the running main window and runs the check on it while it is up.
  std::function<void(CMainDlg&, const Check&)> show;
};

// A window the test makes itself, run modally.
template <typename T>
void RunOwn(T& dialog, const Check& check)
{
  RunDialogModal(dialog, [&] { check(dialog); });
}

// A window the program opens: the check runs once it is on the screen.
template <typename T>
void WhenShown(const std::function<void()>& open, const Check& check)
{
  CWhenShown<T> shown([&](T& dialog) { check(dialog); });
  open();
  EXPECT_TRUE(windowtest::RunUntil([&] { return shown.Done(); }, 30000));
}

CAppSettings* Settings(CMainDlg& main) { return main.GetController()->GetSettings(); }

// A position of K101 with validity, loaded as the vehicle identification loads it.
bool LoadPosition(CVehicleValidity& context)
{
  CDocRecord record("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", 0);
  record.SetFileName("POS.XML");
  context.SetListMode(1);
  return context.LoadForDocument(record);
}

class COnePage : public CPrintPageSource {
public:
  int GetPageCount() const override { return 1; }
  void PrintPage(wxDC& dc, int left, int top, int, int, int, int) override { dc.DrawText("Seite", left, top); }
};

// The viewer on the first position of K101, opened as the program opens a search hit.
void OpenPositionViewer(CMainDlg& main)
{
  CDocOpener opener(main.GetController()->GetViewerServices(), 0);
  CDocReference row("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "", 0);
  row.SetFileName("POS.XML");
  opener.OpenDocument(CInfoTypePos(), &row, 0, 1);
}

std::vector<SDialogCase> EveryDialog()
{
  return {
      {EGroup::Start, "main window", CMainDlg::kDialogNumber, 1, kStaysOpen,
       [](CMainDlg& main, const Check& check) { check(main); }},
      {EGroup::Start, "first start", CFirstStartDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CFirstStartController controller(Settings(main));
         CFirstStartDlg dialog(&controller, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::Start, "splash", 0, 0, wxID_OK,
       [](CMainDlg& main, const Check& check) {
         CAppSettingsRef holder(Settings(main));
         CSplashDlg dialog(&holder, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::Start, "setup", CSetupDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) { WhenShown<CSetupDlg>([&] { main.OnSetup(); }, check); }},
      {EGroup::Start, "about", CAboutDlg::kDialogNumber, 1, wxID_OK,
       [](CMainDlg& main, const Check& check) { WhenShown<CAboutDlg>([&] { main.OnSysCommand(16); }, check); }},
      {EGroup::Start, "message", CInfoMessageDlg::kHelpNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CInfoMessageDlg dialog("Hinweis", 0, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::Documents, "document chooser", CDocChooserDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         apptest::SelectModel(main, "K101");
         WhenShown<CDocChooserDlg>([&] { apptest::Press(main.GetTypeButton(2000)); }, check);
       }},
      {EGroup::Documents, "vehicle identification", CVehicleIdDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CVehicleValidity context(Settings(main));
         ASSERT_TRUE(LoadPosition(context));
         int installation = 0;
         CVehicleIdDlg dialog(&context, &installation, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::Documents, "retrofit choice", CRetrofitDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CVehicleValidity vehicle(Settings(main));
         ASSERT_TRUE(LoadPosition(vehicle));
         CRetrofitValidity retrofits(Settings(main));
         retrofits.FillFrom(vehicle);
         int installation = 0;
         CRetrofitDlg dialog(&retrofits, &installation, &main);
         dialog.SetSettings(Settings(main));
         RunOwn(dialog, check);
       }},
      {EGroup::Documents, "viewer", CViewerDlg::kDialogNumber, 0, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) { WhenShown<CViewerDlg>([&] { OpenPositionViewer(main); }, check); }},
      {EGroup::Documents, "find window", CFindDlg::kDialogNumber, 1, kHidden,
       [](CMainDlg& main, const Check& check) {
         CWhenShown<CViewerDlg> viewer([&](CViewerDlg& shown) {
           shown.OnFindButton();
           CFindDlg* find = nullptr;
           EXPECT_TRUE(windowtest::RunUntil(
               [&] {
                 find = shown.GetViewHost() ? shown.GetViewHost()->GetFindWindow() : nullptr;
                 return find && find->IsShownOnScreen();
               },
               10000));
           if (find) {
             windowtest::WaitShown(find);
             check(*find);
           }
           shown.EndModal(wxID_CANCEL);
         });
         OpenPositionViewer(main);
         EXPECT_TRUE(viewer.Done());
       }},
      {EGroup::SearchToolsPrint, "search", CSearchDlg::kDialogNumber, 1, wxID_OK,
       [](CMainDlg& main, const Check& check) { WhenShown<CSearchDlg>([&] { main.OnSearch(); }, check); }},
      {EGroup::SearchToolsPrint, "phrases", CPhrasesDlg::kHelpNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         const int design = 0;
         CPhrasesDlg dialog(&design, "Schraube", nullptr, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::SearchToolsPrint, "special tools", CSpecialToolsDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         IViewerServices& services = main.GetController()->GetViewerServices();
         const std::string position = GetProductDataPath() + "Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML";
         WhenShown<CSpecialToolsDlg>([&] { EXPECT_TRUE(services.OpenToolList(position)); }, check);
       }},
      {EGroup::SearchToolsPrint, "model usage", CModelUsageDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CModelUsageController controller(Settings(main));
         CModelUsageDlg dialog(controller, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::SearchToolsPrint, "print preview", CPrintPreviewDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CPrinterDefaults printer;
         CPrintJob job(Settings(main), printer);
         COnePage page;
         job.SetPageSource(&page);
         CPrintPreviewDlg dialog(job, &main);
         RunOwn(dialog, check);
       }},
      {EGroup::SearchToolsPrint, "print selection", CPrintSelectDlg::kDialogNumber, 1, wxID_CANCEL,
       [](CMainDlg& main, const Check& check) {
         CPrintSelection selection(Settings(main));
         CPrintSelectDlg dialog(selection, &main);
         RunOwn(dialog, check);
       }},
  };
}

// Shows each window of the group, presses F1 and Escape for real and checks what they did.
void CheckGroup(EGroup group)
{
  apptest::CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    for (const SDialogCase& c : EveryDialog()) {
      if (c.group != group) continue;
      SCOPED_TRACE(c.name);
      bool checked = false;
      c.show(main, [&](wxDialog& dialog) {
        checked = true;
        const bool modal = dialog.IsModal();
        dialog.Raise();
        windowtest::Settle(150);
        CHelpRecorder help;
        windowtest::PressKey(WXK_F1);
        windowtest::Settle(150);
        if (c.help == 0) {
          EXPECT_TRUE(help.requests.empty());
        } else {
          EXPECT_EQ(help.requests.size(), 1u);
          if (!help.requests.empty()) {
            EXPECT_EQ(help.requests[0].number, c.help);
            if (c.sub) {
              EXPECT_EQ(help.requests[0].sub, c.sub);
            }
          }
        }
        if (dialog.IsShown()) {
          windowtest::PressKey(WXK_ESCAPE);
          windowtest::RunUntil([&] { return !dialog.IsShown(); }, 1000);
        }
        if (c.escape == kStaysOpen) {
          EXPECT_TRUE(dialog.IsModal() && dialog.IsShown());
          return;
        }
        if (c.escape == kHidden) {
          EXPECT_FALSE(modal);
          EXPECT_FALSE(dialog.IsShown());
        } else {
          EXPECT_TRUE(modal);
          EXPECT_FALSE(dialog.IsModal());
          EXPECT_EQ(dialog.GetReturnCode(), c.escape);
        }
        // A window the keys left open is ended, so that the next one can come.
        if (dialog.IsModal())
          dialog.EndModal(wxID_ABORT);
        else
          dialog.Hide();
      });
      EXPECT_TRUE(checked);
    }
  }));
}

TEST(EveryDialog, StartAndSettingsWindowsAnswerF1AndEscape) { CheckGroup(EGroup::Start); }

TEST(EveryDialog, DocumentAndIdentificationWindowsAnswerF1AndEscape) { CheckGroup(EGroup::Documents); }

TEST(EveryDialog, SearchToolsAndPrintWindowsAnswerF1AndEscape) { CheckGroup(EGroup::SearchToolsPrint); }

}  // namespace
