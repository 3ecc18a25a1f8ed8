#pragma once
// Dialog keys as users know them, the same in every dialog: F1 asks for the dialog's help page,
// Escape ends the dialog as its Cancel or Close does, Enter in a list, combo box, check box or edit
// presses the default button. A dialog installs one on itself (it listens to wxEVT_CHAR_HOOK,
// which sees a key before the focused control, and to wxEVT_HELP). The focused control keeps
// Enter when it needs it: a button (it presses itself), a multi-line edit, a combo box with its
// list open, a keyed tree (it opens the item) and any window the dialog names with KeepEnter.
#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/window.h>

class CDialogKeys {
public:
  using Action = std::function<void()>;
  using KeyHandler = std::function<void(wxKeyEvent&)>;

  // Installs the hook on the window (as a rule a wxDialog); F1 asks for the help page of that
  // number with sub-number 1 (0: F1 is passed on). The hook is let go of when the window is
  // destroyed, or when this object goes first.
  CDialogKeys(wxWindow* dialog, unsigned helpNumber);
  ~CDialogKeys();
  CDialogKeys(const CDialogKeys&) = delete;
  CDialogKeys& operator=(const CDialogKeys&) = delete;

  // The button Enter presses; without one the dialog's default item, else its wxID_OK button.
  void SetDefaultButton(wxWindow* button) { m_defaultButton = button; }
  // Runs in place of pressing a button (a dialog whose Enter ends it without a default button).
  void SetEnterAction(Action action) { m_enter = std::move(action); }
  // Runs in place of the normal cancel: pressing the wxID_CANCEL button when there is an enabled
  // one, else ending a modal dialog with wxID_CANCEL, else closing the window.
  void SetEscapeAction(Action action) { m_escape = std::move(action); }
  // Runs in place of the help request of the dialog's number (a window whose page depends on what
  // it shows).
  void SetHelpAction(Action action) { m_help = std::move(action); }
  // The dialog's own keys, seen first; a key the handler does not skip is taken. Enter is then
  // the dialog's own: what the handler skips goes on to the focused control.
  void SetOwnKeys(KeyHandler handler) { m_ownKeys = std::move(handler); }
  // Enter on this window (or inside it) stays with it.
  void KeepEnter(wxWindow* window) { m_keepEnter.push_back(window); }

  // What the keys do, callable by the dialog itself. True when something was done.
  bool PressDefault();
  bool Cancel();
  bool Help();

  // Whether Enter belongs to the focused window rather than to the dialog.
  bool FocusKeepsEnter(wxWindow* focus) const;
  // The button Enter would press now, or null.
  wxWindow* GetDefaultButton() const;

  // Sends a click of the button as the button itself would (wxEVT_BUTTON with its id); false for a
  // missing, hidden or disabled button.
  static bool PressButton(wxWindow* button);

private:
  void OnCharHook(wxKeyEvent& event);
  void OnHelp(wxHelpEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);
  void Release();

  wxWindow* m_dialog;
  unsigned m_helpNumber;
  wxWindow* m_defaultButton = nullptr;
  Action m_enter;
  Action m_escape;
  Action m_help;
  KeyHandler m_ownKeys;
  std::vector<wxWindow*> m_keepEnter;
};
