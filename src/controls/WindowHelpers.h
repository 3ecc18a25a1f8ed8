#pragma once
// Moving and sizing windows and dialog controls, and labelling controls from the program texts.
// Positions are in the parent's client coordinates (screen coordinates for top-level windows).
#include <wx/gdicmn.h>
#include <wx/window.h>

// True once the window is really on the screen (the window manager has mapped it): wx counts a
// top-level window shown as soon as it was asked to show, before GTK has mapped it.
bool IsMappedOnScreen(const wxWindow* window);
// Gives a top-level window its client size. wx holds a resizable one not yet shown to that size and
// lets go only at an idle time after the show, which lays the window out and draws it whole once more
// just after it came up; here it lets go as the window is shown, so that it comes up in one frame.
void SetTopLevelClientSize(wxWindow* window, const wxSize& size);
// Width and height of the window (0 x 0 for none).
wxSize GetWindowSize(const wxWindow* window);
// A resizable window takes all four edges; any other keeps its size and only moves to left, top.
void MoveWindowTo(wxWindow* window, int left, int top, int right, int bottom);
// Adds the offsets to the control's four edges; nothing when the control is missing.
void OffsetDlgItemRect(wxWindow* dialog, int id, int dLeft, int dTop, int dRight, int dBottom);
// Moves the control by dx, dy, keeping its size.
void MoveDlgItemBy(wxWindow* dialog, int id, int dx, int dy);
// The control's text becomes program text number (the control id when number is 0); false when
// the dialog or the control is missing.
bool SetDlgItemProgramText(wxWindow* dialog, int id, int number = 0);
