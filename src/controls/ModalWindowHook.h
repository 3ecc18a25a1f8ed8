#pragma once
// The one place every modal window of the program passes when it is shown (wx's modal dialog hook).
// Under a window manager a modal window must come up above the window it runs over and take the focus:
// - it is mapped at once, in the order the program shows its windows: wx holds back the first map of a
//   window until the window manager has told the frame's size, and a window shown meanwhile (the start
//   notice over the main window) would overtake it and end up below it; GTK also drops the position
//   asked for on that road;
// - a window that runs over another one stays transient for it (wx's parent of the modal run), is
//   raised and takes the focus when it is on the screen;
// - a window that runs over none (the main window, the start-up windows) is a top-level window of its
//   own: as a dialog without an owner the window manager would keep it above every other window of the
//   program, its own modal windows included;
// - the windows below show no tooltips while it runs: GTK shows the tooltip of a control in a window the
//   modal run has disabled, and nothing takes it away until the run ends.
#include <vector>

#include <wx/modalhook.h>
#include <wx/weakref.h>

class wxDialog;
class wxWindow;

class CModalWindowHook : public wxModalDialogHook {
public:
  // Registers the program's hook; later calls do nothing.
  static void Install();
  static bool IsInstalled();
  // The window of the innermost modal run that passed the hook; null when none runs.
  static wxDialog* Innermost();

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

private:
  struct SRunning {
    wxDialog* dialog;
    unsigned long mapHandler;
    // The controls below whose tooltips the run has switched off, to switch on again at its end.
    std::vector<wxWeakRef<wxWindow>> silenced;
  };
  static void SilenceTooltips(wxWindow* window, std::vector<wxWeakRef<wxWindow>>& silenced);
  std::vector<SRunning> m_running;
};
