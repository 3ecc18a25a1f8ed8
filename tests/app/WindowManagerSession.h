#pragma once
// A window manager on the test's X server, and what it tells about the program's windows: which is
// above which, which is active, whose transient a window is. A bare X server stacks windows in the
// order they were mapped and gives no window the focus; faults of stacking and focus show only under
// a window manager that honours the hints the program sets.
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace wmtest {

// Starts openbox on the display; ends it when destroyed.
class CWindowManager {
public:
  CWindowManager();
  ~CWindowManager();
  CWindowManager(const CWindowManager&) = delete;
  CWindowManager& operator=(const CWindowManager&) = delete;

  // True once the window manager has taken the display (within the timeout).
  bool WaitUntilRunning(int timeoutMs);
  const std::string& Error() const { return m_error; }

private:
  CTempDir m_home;
  pid_t m_pid = 0;
  std::string m_error;
};

// The windows of a process that the window manager manages (by _NET_WM_PID), bottom to top.
std::vector<unsigned long> WindowsOfProcess(pid_t pid);
// True when the window manager has set the state (e.g. "_NET_WM_STATE_ABOVE") on the window.
bool HasState(unsigned long window, const char* state);
// The window's centre on the screen, and the screen's size.
void CentreOf(unsigned long window, int& x, int& y);
// The size of the window's own area, inside the window manager's frame.
void SizeOf(unsigned long window, int& width, int& height);
void ScreenSize(int& width, int& height);
// Real input through the X server (XTest), to whichever window is there or has the focus.
void ClickAt(int x, int y);
void PressKey(const char* keyName);
// Asks the window manager to close the window, as its close button does.
void CloseWindow(unsigned long window);
// Asks the window manager to maximise the window or to restore it, as its title bar's button does.
void SetMaximised(unsigned long window, bool maximised);
// The windows the window manager manages, from the bottom to the top.
std::vector<unsigned long> StackingOrder();
// The window manager's active window; 0 when none.
unsigned long ActiveWindow();
// The window a window is transient for (WM_TRANSIENT_FOR); 0 when none.
unsigned long TransientFor(unsigned long window);
// The window's type as the window manager reads it (the atom's name, "" when none is set).
std::string WindowType(unsigned long window);
// A line for a failure message: the stacking, the active window and the two windows' ids.
std::string Describe(unsigned long main, unsigned long notice);

}  // namespace wmtest
