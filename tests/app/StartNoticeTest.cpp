// The start notice over the main window: a close of the main window while it runs, and the notice of a
// medium without its hint pages in the four demo languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <wx/evtloop.h>

#include "AppWindowFixture.h"
#include "app/main/MainDlg.h"
#include "app/startup/TessidApp.h"
#include "controls/InfoMessageDlg.h"
#include "display/ViewerDlg.h"
#include "medium/SharedDemoMedium.h"

namespace {

using apptest::CProgramRun;

template <typename T>
T* FindShown()
{
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w); t && t->IsShownOnScreen()) return t;
  return nullptr;
}

struct SNoticeRun {
  bool noticeShown = false;
  bool mainBackAfterNotice = false;
};

// Runs the program in the folder with its start notice. Once the notice is on the screen, atNotice runs on
// every tick of a timer (from the notice's own loop) until it answers true; the notice is ended then. Each
// step returns to the loop it runs in: nothing waits inside one of the modal loops.
SNoticeRun RunWithStartNotice(const std::string& folder, const apptest::SStart& start,
                              const std::function<bool(CMainDlg&, CViewerDlg&, int)>& atNotice)
{
  CProgramRun run(folder, start);
  CMainDlg::EnableStartNotice(true);
  SNoticeRun result;
  CMainDlg* main = nullptr;
  CViewerDlg* notice = nullptr;
  int step = 0;
  int ticks = 0;
  bool busy = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (busy) return;
    busy = true;
    ++ticks;
    if (step == 0) {
      main = FindShown<CMainDlg>();
      notice = FindShown<CViewerDlg>();
      if (main && notice && notice->IsModal()) {
        result.noticeShown = true;
        step = 1;
        ticks = 0;
      }
    } else if (step == 1) {
      if (atNotice(*main, *notice, ticks)) {
        notice->EndModal(wxID_CANCEL);
        step = 2;
        ticks = 0;
      }
    } else if (step == 2 && ticks >= 5) {
      result.mainBackAfterNotice = main->IsShownOnScreen() && main->IsModal();
      step = 3;
      if (main->IsModal()) {
        main->EndModal(wxID_CANCEL);
      } else if (wxEventLoopBase* left = wxEventLoopBase::GetActive()) {
        // The lost state: the main window's loop runs on without a window; the test ends it.
        left->Exit();
      }
    }
    busy = false;
  });
  timer.Start(100);
  CTessidApp& app = CTessidApp::Instance();
  app.InstallHelpHandler();
  app.InitInstance();
  timer.Stop();
  app.ExitInstance();
  app.Shutdown();
  CMainDlg::EnableStartNotice(false);
  return result;
}

}  // namespace

// The notice runs in a loop of its own over the main window's. A close of the main window from there
// (what GTK does with the window manager's close of an enabled dialog) must not end the main window's
// run, which would hide it and leave the program running without a window: the close is refused, and
// the main window is the program's window afterwards.
TEST(StartNotice, TheMainWindowRefusesToCloseWhileItRuns)
{
  bool keptUnderNotice = false;
  const SNoticeRun run = RunWithStartNotice(apptest::DemoMedium(), {}, [&](CMainDlg& main, CViewerDlg&, int tick) {
    if (tick == 1) main.Close();
    if (tick < 5) return false;
    keptUnderNotice = main.IsShown() && main.IsModal();
    windowtest::TakeScreenshot("start-notice-main-closed");
    return true;
  });
  ASSERT_TRUE(run.noticeShown);
  EXPECT_TRUE(keptUnderNotice);
  EXPECT_TRUE(run.mainBackAfterNotice);
}

// A medium whose databases do not open and that lacks its hint pages: after the message about the
// database the notice says which page it did not find, whole, in each language.
TEST(StartNotice, MissingHintPageInTheFourLanguages)
{
  // The screenshots go to the build's folder, not to the medium's, which is the working folder.
  apptest::CEnv artefacts("TESSID_ARTEFACTS", std::filesystem::absolute(windowtest::ArtefactFolder()).string());
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  std::filesystem::remove_all(medium.Path() / "Datas" / "Hinweis");
  for (const auto& entry : std::filesystem::directory_iterator(medium.Path() / "Datas" / "Tessid"))
    if (entry.path().extension() == ".db3") std::ofstream(entry.path(), std::ios::binary) << std::string(5000, 'x');
  for (const char* language : {"01", "02", "08", "16"}) {
    SCOPED_TRACE(language);
    apptest::CWhenShown<CInfoMessageDlg> told([](CInfoMessageDlg& dialog) { dialog.EndModal(wxID_OK); });
    const SNoticeRun run = RunWithStartNotice(
        std::filesystem::canonical(medium.Path()).string(), {0, language}, [&](CMainDlg&, CViewerDlg&, int tick) {
          if (tick < 50) return false;
          windowtest::TakeScreenshot(std::string("start-notice-missing-") + language);
          return true;
        });
    EXPECT_TRUE(told.Done());
    EXPECT_TRUE(run.noticeShown);
    EXPECT_TRUE(run.mainBackAfterNotice);
  }
}
