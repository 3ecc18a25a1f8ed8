// The start notice under a window manager: the program, started as a workshop starts it, brings its
// notice up above the main window, transient for it and with the focus, and the notice takes the keys,
// on every start; the main window comes up centred at one size, on the first start too.
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppWindowFixture.h"
#include "BuiltProgram.h"
#include "WindowManagerSession.h"
#include "app/main/MainDlg.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pixels the window manager's frame may shift a centred window's client area.
constexpr int kFrameSlack = 30;

// Polls the condition every 50 ms until it holds; false after the timeout. Nothing of the test's own
// windows needs to run meanwhile: the program is another process.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs)
{
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The program of this build, started in the medium folder with its own settings folder.
class CProgram {
public:
  CProgram(const std::string& medium, const std::string& config, const std::string& log)
  {
    const std::string program = BuiltProgramPath();
    std::vector<std::string> entries = BuiltProgramEnvironment(config, {}, {});
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, medium.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~CProgram()
  {
    if (Running()) kill(m_pid, SIGKILL);
    Wait(0);
  }

  pid_t Pid() const { return m_pid; }
  bool Running()
  {
    Wait(-1);
    return m_pid > 0 && m_status < 0;
  }
  // Waits up to the time for the end (0: at once after a kill); the exit status, -1 while running.
  int Wait(int timeoutMs)
  {
    if (m_pid <= 0 || m_status >= 0) return m_status;
    const auto reaped = [this] {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    };
    if (timeoutMs == 0) {
      int status = 0;
      if (waitpid(m_pid, &status, 0) == m_pid) m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    } else if (timeoutMs > 0) {
      WaitFor(reaped, timeoutMs);
    } else {
      reaped();
    }
    return m_status;
  }

private:
  pid_t m_pid = 0;
  int m_status = -1;
};

std::string Tail(const std::string& file)
{
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

int IndexIn(const std::vector<unsigned long>& order, unsigned long window)
{
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == window) return static_cast<int>(i);
  return -1;
}

class StartNoticeUnderWindowManager : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_manager.WaitUntilRunning(10000)) << m_manager.Error();
    m_medium = apptest::DemoMedium();
  }

  // Starts the program the given number of times: Russian, design and splash on, the settings of an
  // earlier run. The splash is ended by a click, or left to end by itself.
  void StartAndCheck(int starts, bool clickSplash)
  {
    for (int start = 1; start <= starts; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      StartOnce(clickSplash);
      if (HasFatalFailure()) return;
    }
  }

  // A first start shows the terms and the setup before the main window; both are confirmed with Enter.
  void StartOnce(bool clickSplash, bool firstStart = false)
  {
    CTempDir config;
    std::filesystem::create_directories(config.Path() / "FENNOX");
    std::ofstream(config / "FENNOX/TessidDB.ini", std::ios::binary)
        << "[2015{}{GeneralLayout]\r\nDesign=1\r\nStartScreen=1\r\nFirstTime=" << (firstStart ? 1 : 0)
        << "\r\nDefaultSprache=01\r\n"
           "[2016{}{SpracheItem]\r\nPrgSprache=16\r\nDefaultSprache=01\r\n";
    const std::string log = config / "output.log";
    CProgram program(m_medium, config.Path().string(), log);
    ASSERT_GT(program.Pid(), 0) << "the program did not start";

    // The main window and the notice: the one window of the program that is transient for another.
    unsigned long main = 0;
    unsigned long notice = 0;
    bool clicked = !clickSplash;
    // The start-up windows confirmed, and when: Enter lost before the window took the keys is typed again.
    std::vector<unsigned long> confirmed;
    auto confirmedAt = Clock::now();
    const bool up = WaitFor(
        [&] {
          if (!program.Running()) return true;
          const std::vector<unsigned long> windows = wmtest::WindowsOfProcess(program.Pid());
          if (!clicked && windows.size() == 1 && wmtest::HasState(windows[0], "_NET_WM_STATE_ABOVE")) {
            int x = 0;
            int y = 0;
            wmtest::CentreOf(windows[0], x, y);
            wmtest::ClickAt(x, y);
            clicked = true;
          }
          if (firstStart && windows.size() == 1 && !wmtest::HasState(windows[0], "_NET_WM_STATE_ABOVE") &&
              wmtest::ActiveWindow() == windows[0]) {
            const bool again = !confirmed.empty() && confirmed.back() == windows[0];
            if ((!again && confirmed.size() < 2) || (again && Clock::now() - confirmedAt > std::chrono::seconds(3))) {
              if (!again) confirmed.push_back(windows[0]);
              confirmedAt = Clock::now();
              wmtest::PressKey("Return");
            }
          }
          for (unsigned long window : windows)
            for (unsigned long other : windows)
              if (other != window && wmtest::TransientFor(window) == other) {
                notice = window;
                main = other;
                return true;
              }
          return false;
        },
        90000);
    ASSERT_TRUE(up && notice) << "no notice transient for the main window came up; the program's output:\n"
                              << Tail(log);

    const bool onTop = WaitFor(
        [&] {
          const std::vector<unsigned long> order = wmtest::StackingOrder();
          return IndexIn(order, main) >= 0 && IndexIn(order, notice) > IndexIn(order, main) &&
                 wmtest::ActiveWindow() == notice;
        },
        10000);
    ASSERT_TRUE(onTop) << "the notice is not above the main window with the focus: " << wmtest::Describe(main, notice);

    // Placed as on every start: centred on the screen (its frame aside).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    wmtest::CentreOf(main, x, y);
    wmtest::ScreenSize(width, height);
    EXPECT_LE(std::abs(x - width / 2), kFrameSlack) << "main window's centre at " << x << ", " << y;
    EXPECT_LE(std::abs(y - height / 2), kFrameSlack) << "main window's centre at " << x << ", " << y;
    // At its own size: the window manager's frame lies around it, whether the program has framed a window
    // before (the start-up windows of a first start) or not.
    int mainWidth = 0;
    int mainHeight = 0;
    wmtest::SizeOf(main, mainWidth, mainHeight);
    EXPECT_EQ(mainWidth, CMainDlg::kClientWidth);
    EXPECT_EQ(mainHeight, CMainDlg::kClientHeight);
    if (firstStart) {
      EXPECT_EQ(confirmed.size(), 2u) << "the terms and the setup were not both shown";
    }

    // Escape as a user types it, to the window that has the focus: the notice ends.
    wmtest::PressKey("Escape");
    const bool ended = WaitFor([&] { return IndexIn(wmtest::WindowsOfProcess(program.Pid()), notice) < 0; }, 10000);
    ASSERT_TRUE(ended) << "the notice took no key: " << wmtest::Describe(main, notice);
    EXPECT_TRUE(WaitFor([&] { return wmtest::ActiveWindow() == main; }, 10000))
        << "the main window did not get the focus back: " << wmtest::Describe(main, notice);

    // Maximised and restored, it comes back at its size.
    if (firstStart) {
      wmtest::SetMaximised(main, true);
      EXPECT_TRUE(WaitFor([&] { return wmtest::HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT"); }, 10000))
          << "the window manager did not maximise the main window";
      wmtest::SetMaximised(main, false);
      EXPECT_TRUE(WaitFor(
          [&] {
            wmtest::SizeOf(main, mainWidth, mainHeight);
            return !wmtest::HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT") && mainWidth < width;
          },
          10000))
          << "the main window was not restored";
      EXPECT_EQ(mainWidth, CMainDlg::kClientWidth);
      EXPECT_EQ(mainHeight, CMainDlg::kClientHeight);
    }

    wmtest::CloseWindow(main);
    EXPECT_EQ(program.Wait(60000), 0) << "the program did not end through its main window's close; its output:\n"
                                      << Tail(log);
  }

  wmtest::CWindowManager m_manager;
  std::string m_medium;
};

// Both windows run modally, the notice over the main window: were it below, no click would reach it, the
// main window would take no input, and the program could only be killed.
TEST_F(StartNoticeUnderWindowManager, AboveTheMainWindowWithTheFocusAfterASplashEndedByAClick)
{
  const auto begin = Clock::now();
  StartAndCheck(15, true);
  if (!HasFailure()) std::printf("15 starts in %.1f s\n", std::chrono::duration<double>(Clock::now() - begin).count());
}

TEST_F(StartNoticeUnderWindowManager, AboveTheMainWindowWithTheFocusAfterASplashLeftToEndItself)
{
  const auto begin = Clock::now();
  StartAndCheck(5, false);
  if (!HasFailure()) std::printf("5 starts in %.1f s\n", std::chrono::duration<double>(Clock::now() - begin).count());
}

// The first start frames the terms and the setup before the main window, the later ones frame none:
// the main window has its size on both, and again after a maximise and restore.
TEST_F(StartNoticeUnderWindowManager, TheMainWindowHasItsSizeOnTheFirstStartAsOnTheNext)
{
  StartOnce(false, true);
  if (HasFatalFailure()) return;
  StartOnce(false);
}

}  // namespace
