// Main of the window tests: wx is started once, the tests run inside the GUI event loop, and a
// guard timer fails a test that waits too long (a lost click) instead of letting it hang.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "controls/ToolkitStart.h"
#include "controls/WxLogTarget.h"
#include "support/WindowTest.h"

// GTK, GLib, fontconfig and D-Bus keep caches for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libcairo.so\n"
         "leak:libatk-1.0.so\n"
         "leak:libatk-bridge-2.0.so\n"
         "leak:libX11.so\n"
         "leak:libgdk_pixbuf-2.0.so\n"
         "leak:libjavascriptcoregtk-4.0.so\n"
         "leak:libwebkit2gtk-4.0.so\n";
}

namespace {

// A failed wx assertion fails the test instead of opening a message box.
void OnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
  ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion \"" << cond.utf8_str().data() << "\" failed in "
                                               << func.utf8_str().data() << ": " << msg.utf8_str().data();
}

class CTestApp : public wxApp {
public:
  bool OnInit() override
  {
    SetExitOnFrameDelete(false);  // tests open and close windows; the loop ends after the last test
    return true;                  // no command line of wx's own
  }
};

int GuardSeconds()
{
  const char* env = std::getenv("TESSID_TEST_GUARD_SECONDS");
  int seconds = env ? std::atoi(env) : 0;
  return seconds > 0 ? seconds : 60;
}

// Runs while a test runs; when it fires, the test fails and the modal dialogs are ended, the
// innermost first, so that the test's code gets control back. Only the innermost modal loop can be
// left: a dialog further out that is ended while a loop inside it runs is hidden, but its own loop
// never returns. So one dialog is ended per firing, and the timer fires again until none is left.
class CGuardTimer : public wxTimer {
public:
  void Arm() { StartOnce(GuardSeconds() * 1000); }

  void Notify() override
  {
    if (!windowtest::GuardFired()) {
      windowtest::GuardFired() = true;
      ADD_FAILURE() << "the test waited longer than " << GuardSeconds() << " s (guard timer)";
    }
    // Nested modal dialogs are made just before they run: the newest is the innermost.
    wxDialog* innermost = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) innermost = dialog;
    }
    if (!innermost) return;
    innermost->EndModal(wxID_CANCEL);
    StartOnce(kNextDialogMs);
  }

private:
  static constexpr int kNextDialogMs = 20;
};

class CGuardListener : public testing::EmptyTestEventListener {
public:
  void OnTestStart(const testing::TestInfo&) override
  {
    windowtest::GuardFired() = false;
    m_timer.Arm();
  }
  void OnTestEnd(const testing::TestInfo&) override { m_timer.Stop(); }

private:
  CGuardTimer m_timer;
};

}  // namespace

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  // Test discovery runs without a display.
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  // The accessibility bridge would look for a D-Bus service that a test X server does not have.
  setenv("NO_AT_BRIDGE", "1", 0);
  // GTK starts as in the program.
  PrepareToolkitStart();
  wxApp::SetInstance(new CTestApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "window tests: wx could not start (no display?)\n");
    return 1;
  }
  CWxLogTarget::Install();
  wxSetAssertHandler(OnWxAssert);
  int result = 1;
  if (wxTheApp->CallOnInit()) {
    auto* listener = new CGuardListener;
    testing::UnitTest::GetInstance()->listeners().Append(listener);
    wxTheApp->CallAfter([&result] {
      result = RUN_ALL_TESTS();
      for (wxWindow* window : wxTopLevelWindows) window->Destroy();
      wxTheApp->ExitMainLoop();
    });
    wxTheApp->OnRun();
    // The listener owns a timer: it must go while wx still runs.
    delete testing::UnitTest::GetInstance()->listeners().Release(listener);
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return result;
}
