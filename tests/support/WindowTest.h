#pragma once
// Helpers for window tests: run the event loop until something happened, real input through
// wxUIActionSimulator, screenshots for a person to look at.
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

// Runs events for a while (for the X server to map and paint windows).
inline void RunFor(int ms)
{
  RunUntil([] { return false; }, ms);
}

// Shows the window and waits until it is on the screen and painted.
inline bool ShowAndWait(wxWindow* window, int timeoutMs = 5000)
{
  window->Show();
  window->Raise();
  bool shown = RunUntil([window] { return window->IsShownOnScreen(); }, timeoutMs);
  window->Update();
  RunFor(150);
  return shown;
}

// A real click at a point of the window's client area.
inline void ClickAt(wxWindow* window, const wxPoint& clientPoint, int button = wxMOUSE_BTN_LEFT)
{
  wxUIActionSimulator sim;
  sim.MouseMove(window->ClientToScreen(clientPoint));
  RunFor(50);
  sim.MouseClick(button);
  RunFor(100);
}

inline void DoubleClickAt(wxWindow* window, const wxPoint& clientPoint)
{
  wxUIActionSimulator sim;
  sim.MouseMove(window->ClientToScreen(clientPoint));
  RunFor(50);
  sim.MouseDblClick();
  RunFor(100);
}

// A real key press (with modifiers such as wxMOD_CONTROL) to the window that has the focus.
inline void PressKey(int keyCode, int modifiers = wxMOD_NONE)
{
  wxUIActionSimulator sim;
  sim.Char(keyCode, modifiers);
  RunFor(80);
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
  RunFor(200);
  std::error_code ec;
  std::filesystem::path folder = ArtefactFolder();
  std::filesystem::create_directories(folder, ec);
  std::string file = (folder / (name + ".png")).string();
  std::string command = "/usr/bin/import -window root '" + file + "' >/dev/null 2>&1";
  if (file.find('\'') != std::string::npos || std::system(command.c_str()) != 0) return std::string();
  return file;
}

}  // namespace windowtest
