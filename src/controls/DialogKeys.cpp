/*
 * Turns F1, Escape and Enter into actions of the dialog it is bound to. A key reaches OnCharHook
 * first, which offers it to the dialog's own handler, then tries Help, Cancel or PressDefault, and
 * skips the event when none of them took it. Each action prefers the callback set for it and falls
 * back to a button or a standard step. The bindings last until the window or this object goes,
 * whichever is first.
 */
#include "controls/DialogKeys.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "controls/HelpRequest.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/StyledButton.h"

CDialogKeys::CDialogKeys(wxWindow* dialog, unsigned helpNumber) : m_dialog(dialog), m_helpNumber(helpNumber)
{
  if (!m_dialog) return;
  m_dialog->Bind(wxEVT_CHAR_HOOK, &CDialogKeys::OnCharHook, this);
  m_dialog->Bind(wxEVT_HELP, &CDialogKeys::OnHelp, this);
  m_dialog->Bind(wxEVT_DESTROY, &CDialogKeys::OnDestroy, this);
}

CDialogKeys::~CDialogKeys() { Release(); }

// Clearing m_dialog makes a second call harmless, so the destructor may follow OnDestroy. Cancel
// and Help also test the pointer and then do nothing.
void CDialogKeys::Release()
{
  if (!m_dialog) return;
  m_dialog->Unbind(wxEVT_CHAR_HOOK, &CDialogKeys::OnCharHook, this);
  m_dialog->Unbind(wxEVT_HELP, &CDialogKeys::OnHelp, this);
  m_dialog->Unbind(wxEVT_DESTROY, &CDialogKeys::OnDestroy, this);
  m_dialog = nullptr;
}

void CDialogKeys::OnDestroy(wxWindowDestroyEvent& event)
{
  // Destroy events travel up from child windows as well, so only the dialog's own may remove the
  // hook.
  if (event.GetEventObject() == m_dialog) Release();
  event.Skip();
}

// Walks from the focused window up to the dialog, because the focus may sit in an inner window of
// a composite control. The nearest window that decides wins, and the KeepEnter list is asked first
// at each step, so it can even claim a check box.
bool CDialogKeys::FocusKeepsEnter(wxWindow* focus) const
{
  for (wxWindow* w = focus; w && w != m_dialog; w = w->GetParent()) {
    if (std::find(m_keepEnter.begin(), m_keepEnter.end(), w) != m_keepEnter.end()) return true;
    // Enter on a check box is the dialog's (its default button), not a second Space.
    if (dynamic_cast<wxCheckBox*>(w)) return false;
    if (dynamic_cast<wxAnyButton*>(w) || dynamic_cast<CStyledButton*>(w)) return true;
    if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && text->IsMultiLine()) return true;
    if (auto* combo = dynamic_cast<wxComboCtrl*>(w); combo && combo->IsPopupShown()) return true;
    if (dynamic_cast<CKeyedTreeCtrl*>(w)) return true;
    if (w->IsTopLevel()) break;
  }
  return false;
}

wxWindow* CDialogKeys::GetDefaultButton() const
{
  if (m_defaultButton) return m_defaultButton;
  if (!m_dialog) return nullptr;
  if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(m_dialog))
    if (wxWindow* item = tlw->GetDefaultItem()) return item;
  return m_dialog->FindWindow(wxID_OK);
}

bool CDialogKeys::PressButton(wxWindow* button)
{
  if (!button || !button->IsShown() || !button->IsEnabled()) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  return true;
}

bool CDialogKeys::PressDefault()
{
  if (m_enter) {
    m_enter();
    return true;
  }
  return PressButton(GetDefaultButton());
}

bool CDialogKeys::Cancel()
{
  if (!m_dialog) return false;
  if (m_escape) {
    m_escape();
    return true;
  }
  // A hidden or disabled Cancel button does not count as pressed, and the steps below then end the
  // dialog.
  if (PressButton(m_dialog->FindWindow(wxID_CANCEL))) return true;
  if (auto* dialog = dynamic_cast<wxDialog*>(m_dialog); dialog && dialog->IsModal()) {
    dialog->EndModal(wxID_CANCEL);
    return true;
  }
  return m_dialog->Close();
}

bool CDialogKeys::Help()
{
  if (!m_dialog) return false;
  if (m_help) {
    m_help();
    return true;
  }
  if (m_helpNumber == 0) return false;
  RequestHelp(m_helpNumber, 1);
  return true;
}

void CDialogKeys::OnHelp(wxHelpEvent& event)
{
  if (!Help()) event.Skip();
}

void CDialogKeys::OnCharHook(wxKeyEvent& event)
{
  if (m_ownKeys) {
    // The skip flag is cleared beforehand so that afterwards it tells only what the handler
    // decided; it is cleared again before the dialog's standard keys get their turn.
    event.Skip(false);
    m_ownKeys(event);
    if (!event.GetSkipped()) return;
    event.Skip(false);
  }
  const int key = event.GetKeyCode();
  // Shift+Escape and Shift+Enter act like the bare keys, while Ctrl or Alt leaves them to the
  // focused control.
  const bool plain = event.GetModifiers() == wxMOD_NONE || event.GetModifiers() == wxMOD_SHIFT;
  if (key == WXK_F1 && event.GetModifiers() == wxMOD_NONE) {
    if (Help()) return;
  } else if (plain && key == WXK_ESCAPE) {
    // An open drop-down list closes first, as the combo box itself does it.
    wxWindow* focus = wxWindow::FindFocus();
    for (wxWindow* w = focus; w && w != m_dialog; w = w->GetParent())
      if (auto* combo = dynamic_cast<wxComboCtrl*>(w); combo && combo->IsPopupShown()) {
        combo->Dismiss();
        return;
      }
    if (Cancel()) return;
  } else if (plain && !m_ownKeys && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    if (!FocusKeepsEnter(wxWindow::FindFocus()) && PressDefault()) return;
  }
  event.Skip();
}
