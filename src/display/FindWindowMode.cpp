/*
 * Turns a mode number into wx show, hide and iconize calls, reporting the earlier visibility.
 */
#include "display/FindWindowMode.h"

#include <wx/toplevel.h>
#include <wx/window.h>

int ApplyFindWindowMode(wxWindow* window, int mode)
{
  if (!window) return 0;
  // Negative modes pass this test, match no case and only report visibility.
  if (mode > 4) return mode;
  // Taken first, because the switch changes it.
  const int wasVisible = window->IsShown() ? 1 : 0;
  auto* top = dynamic_cast<wxTopLevelWindow*>(window);
  switch (mode) {
    case 0:
      if (top && top->IsIconized()) top->Iconize(false);
      window->Show();
      window->Raise();
      break;
    case 1:
      if (top) top->Iconize(true);
      break;
    case 2:
    case 4:
      if (top && mode == 2 && top->IsIconized()) top->Iconize(false);
      top ? top->ShowWithoutActivating() : static_cast<void>(window->Show());
      break;
    case 3: window->Hide(); break;
  }
  return wasVisible;
}
