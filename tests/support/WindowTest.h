#pragma once
// Helpers for window tests: run the event loop until something happened, real input through
// wxUIActionSimulator, screenshots for a person to look at (and for tests that read their pixels).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace windowtest {

// Pixels between the lowest shown control of a window and the bottom edge of its client area
// (negative when a control reaches over it).
inline int BottomGap(const wxWindow* window)
{
  int bottom = 0;
  for (const wxWindow* child : window->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
  return window->GetClientSize().y - bottom;
}

// Set by the guard timer of the test main when a test ran too long; waiting gives up then.
inline bool& GuardFired()
{
  static bool fired = false;
  return fired;
}

// Handles pending events once.
inline void Yield()
{
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_ALL);
  } else if (wxTheApp) {
    wxTheApp->Yield(true);
  }
}

// Runs events until the condition holds; false after the timeout or when the guard fired.
inline bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Yield();
    if (condition()) return true;
    if (GuardFired() || std::chrono::steady_clock::now() >= end) return false;
    wxMilliSleep(5);
  }
}

// Runs events for a while. Only for proving that something does not happen within a time: a test that
// needs something to happen waits on it with RunUntil.
inline void RunFor(int ms)
{
  RunUntil([] { return false; }, ms);
}

// The waits below ask GTK and the X server (WindowTest.cpp); each gives up after its timeout.

// A round trip to the X server: the events it sent before (input, map, expose) have been read.
void SyncWithServer();

// Runs events until the toolkit is idle: nothing left from the X server, GLib or wx, and the idle
// handlers run. False when that did not come within the timeout.
bool Settle(int timeoutMs = 2000);

// Whether the pointer is at the point (screen coordinates).
bool PointerAt(const wxPoint& screenPoint);

// Waits until the X server shows the window's top-level window and its frame clock has painted it.
bool WaitShown(wxWindow* window, int timeoutMs = 5000);

// Waits until every shown top-level window has painted a frame asked for now and the server has drawn it.
bool WaitPainted(int timeoutMs = 2000);

// Writes the whole screen into a PNG file.
bool SaveScreen(const std::string& file);

// Shows the window and waits until it is on the screen and painted.
inline bool ShowAndWait(wxWindow* window, int timeoutMs = 5000)
{
  window->Show();
  window->Raise();
  bool shown = WaitShown(window, timeoutMs);
  window->Update();
  Settle(150);
  return shown;
}

// Moves the pointer to a point of the window's client area and waits until the window has had the motion.
inline void MoveTo(wxUIActionSimulator& sim, wxWindow* window, const wxPoint& clientPoint)
{
  const wxPoint screen = window->ClientToScreen(clientPoint);
  sim.MouseMove(screen);
  RunUntil([&screen] { return PointerAt(screen); }, 50);
  Settle(50);
}

// A real click at a point of the window's client area.
inline void ClickAt(wxWindow* window, const wxPoint& clientPoint, int button = wxMOUSE_BTN_LEFT)
{
  wxUIActionSimulator sim;
  MoveTo(sim, window, clientPoint);
  sim.MouseClick(button);
  Settle(100);
}

inline void DoubleClickAt(wxWindow* window, const wxPoint& clientPoint)
{
  wxUIActionSimulator sim;
  MoveTo(sim, window, clientPoint);
  sim.MouseDblClick();
  Settle(100);
}

// A real key press (with modifiers such as wxMOD_CONTROL) to the window that has the focus.
inline void PressKey(int keyCode, int modifiers = wxMOD_NONE)
{
  wxUIActionSimulator sim;
  sim.Char(keyCode, modifiers);
  Settle(80);
}

// Folder of screenshots: $TESSID_ARTEFACTS, else "artefacts" in the build folder the test runs
// in, else build/artefacts below the current folder. Never the source tree.
inline std::filesystem::path ArtefactFolder()
{
  if (const char* env = std::getenv("TESSID_ARTEFACTS"); env && *env) return env;
  std::error_code ec;
  for (std::filesystem::path p = std::filesystem::current_path(ec); !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p / "CMakeCache.txt", ec)) return p / "artefacts";
    if (p == p.parent_path()) break;
  }
  return std::filesystem::path("build") / "artefacts";
}

// Photographs the whole screen into <artefact folder>/<name>.png; answers the file, "" on failure.
inline std::string TakeScreenshot(const std::string& name)
{
  WaitPainted(200);
  std::error_code ec;
  std::filesystem::path folder = ArtefactFolder();
  std::filesystem::create_directories(folder, ec);
  std::string file = (folder / (name + ".png")).string();
  return SaveScreen(file) ? file : std::string();
}

}  // namespace windowtest
