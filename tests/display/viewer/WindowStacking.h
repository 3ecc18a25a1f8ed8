#pragma once
// Which of two top-level windows the X server shows above the other.
class wxWindow;

namespace windowtest {

// True when both windows are on the screen and upper stands above lower.
bool IsStackedAbove(const wxWindow* upper, const wxWindow* lower);
// Raises the top-level window above all others, as a window manager does with a window whose dialog
// comes up (the tests run without one).
void RaiseOnScreen(const wxWindow* window);

}  // namespace windowtest
