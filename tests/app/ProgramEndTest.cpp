// The program as a process, from its start to its end: SIGTERM, SIGINT and SIGHUP end it as its main
// window's close does, so its private temporary folder goes with it instead of waiting for the next
// start; and a run writes nothing outside the program's own folders.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppWindowFixture.h"
#include "BuiltProgram.h"
#include "app/startup/FirstStartDlg.h"
#include "app/startup/SignalEnd.h"
#include "controls/InfoMessageDlg.h"
#include "medium/SharedDemoMedium.h"
#include "storage/SettingsFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until the condition holds or the program has ended; false when it ended first.
template <typename Condition>
bool WaitWhileRunning(pid_t pid, int& status, Condition condition)
{
  // A bound only against a program that hangs; the wait ends on the event.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!condition()) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

struct SProgram {
  pid_t pid = -1;
  std::string log;  // standard output and error
};

// Starts the program of this build in the demo medium with settings that go straight to the main
// window (language "02"), the private temporary folder below runtime.
SProgram StartProgram(const fs::path& config, const fs::path& runtime, const std::vector<std::string>& dropped,
                      const std::vector<std::string>& added)
{
  SProgram run;
  const std::string medium = apptest::DemoMedium();
  const std::string program = BuiltProgramPath();
  fs::create_directories(config / "FENNOX");
  std::ofstream(config / "FENNOX/TessidDB.ini", std::ios::binary)
      << "[2015{}{GeneralLayout]\r\nDesign=0\r\nStartScreen=0\r\nFirstTime=0\r\nDefaultSprache=01\r\n"
         "[2016{}{SpracheItem]\r\nPrgSprache=02\r\nDefaultSprache=01\r\n";
  std::vector<std::string> drop = dropped;
  drop.push_back("XDG_RUNTIME_DIR=");
  std::vector<std::string> add = added;
  add.push_back("XDG_RUNTIME_DIR=" + runtime.string());
  std::vector<std::string> entries = BuiltProgramEnvironment(config.string(), drop, add);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--no-start-notice"), nullptr};
  run.log = (runtime / "output.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, medium.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Waits until the main window is up and idle: the web engine's warm page is then in the private
// folder. False, with the program ended, when it never came.
bool WaitForMainWindow(const SProgram& run, const fs::path& runtime)
{
  const fs::path page = runtime / "Tessid" / std::to_string(run.pid) / "Prewarm.htm";
  int status = 0;
  if (WaitWhileRunning(run.pid, status, [&] { return fs::exists(page); })) return true;
  kill(run.pid, SIGKILL);
  waitpid(run.pid, &status, 0);
  return false;
}

// Ends the program with the signal; its exit status.
int EndWith(const SProgram& run, int signal)
{
  int status = 0;
  if (kill(run.pid, signal) != 0 || waitpid(run.pid, &status, 0) != run.pid) return -1;
  return status;
}

TEST(SignalEnd, EachEndingSignalEndsTheRunAsItsWindowsCloseDoes)
{
  ASSERT_TRUE(fs::exists(BuiltProgramPath())) << BuiltProgramPath();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    CTempDir config;
    CTempDir runtime;
    const SProgram run = StartProgram(config.Path(), runtime.Path(), {}, {});
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(WaitForMainWindow(run, runtime.Path())) << ReadText(run.log).substr(0, 4000);
    const int status = EndWith(run, signal);
    const std::string output = ReadText(run.log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                   << output.substr(0, 4000);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output.substr(0, 4000);
    EXPECT_FALSE(fs::exists(runtime.Path() / "Tessid" / std::to_string(run.pid))) << "the private folder stays";
    // The end that ran is the usual one: the settings of the run are stored.
    EXPECT_NE(ReadText(config / "FENNOX/TessidDB.ini").find("FirstTime=0"), std::string::npos);
  }
}

// The end a signal begins, inside the program: the modal windows end from the innermost out, each as
// its close box would, and the start-up's end runs: with a message up over the main window, the
// settings of the run are stored; in a first start, nothing is, and no settings file is left.
TEST(SignalEnd, TheWindowsEndFromTheInnermostAndTheUsualEndRuns)
{
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  {
    apptest::CProgramRun run(fs::canonical(medium.Path()).string(), {0, "02"});
    bool messageEnded = false;
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      // A setting of the run, which the end stores.
      CTessidApp::Instance().GetSettings()->GetGeneralLayout().SetStartScreen(1);
      main.CallAfter([] { CSignalEnd::Begin(SIGTERM); });
      ShowMessage("over the main window", 0);
      messageEnded = true;
      // Then the main window, as its close box would.
      EXPECT_TRUE(windowtest::RunUntil([&] { return !main.IsModal(); }, 5000));
    }));
    CSignalEnd::Finish();
    EXPECT_TRUE(messageEnded);
    EXPECT_NE(run.SettingsText().find("StartScreen=1"), std::string::npos) << run.SettingsText();
  }
  {
    apptest::CProgramRun run(fs::canonical(medium.Path()).string(), {0, "01", false});
    const std::string file = CSettingsFile::GetSettingsFolder() + "TessidDB.ini";
    bool firstStart = false;
    wxTimer signal;
    signal.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CFirstStartDlg*>(w); dialog && dialog->IsShownOnScreen() && dialog->IsModal()) {
          signal.Stop();
          firstStart = true;
          CSignalEnd::Begin(SIGHUP);
          return;
        }
    });
    signal.Start(100);
    EXPECT_FALSE(run.Run([](CMainDlg&) {})) << "no main window after a first start ended";
    signal.Stop();
    CSignalEnd::Finish();
    EXPECT_TRUE(firstStart);
    EXPECT_FALSE(fs::exists(file));
  }
}

// A home folder that does not exist is not made, nor anything in it, also once the web engine has
// shown a page: the program's settings are where the user put them, all else in its private folder.
TEST(MissingHome, ARunWithAHomeFolderThatIsNotThereMakesNone)
{
  CTempDir config;
  CTempDir runtime;
  CTempDir root;
  const fs::path gone = root / "gone";
  const SProgram run =
      StartProgram(config.Path(), runtime.Path(), {"HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_STATE_HOME="},
                   {"HOME=" + (gone / "home").string()});
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(WaitForMainWindow(run, runtime.Path())) << ReadText(run.log).substr(0, 4000);
  // The web engine has stored what it keeps of its own once its salt of the pages' storage is written:
  // in the private folder, or where WebKit puts it by default.
  const fs::path own = runtime.Path() / "Tessid" / std::to_string(run.pid) / ".webkit/data/storage/salt";
  const fs::path byDefault = gone / "home/.local/share/tessid/storage/salt";
  int status = 0;
  EXPECT_TRUE(WaitWhileRunning(run.pid, status, [&] { return fs::exists(own) || fs::exists(byDefault); }));
  status = EndWith(run, SIGTERM);
  EXPECT_TRUE(WIFEXITED(status)) << ReadText(run.log).substr(0, 4000);
  std::string made;
  if (fs::exists(gone))
    for (const auto& entry : fs::recursive_directory_iterator(gone)) made += entry.path().string() + "\n";
  EXPECT_FALSE(fs::exists(gone)) << made;
}

}  // namespace
