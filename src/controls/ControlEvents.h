#pragma once
// Notices the program's own controls send to their parent window. Each is a wxCommandEvent whose
// id is the wx id of the sending control (see DialogTemplate.h for the mapping to control numbers);
// it is processed synchronously by the parent and does not travel further up.
#include <wx/event.h>

// A keyed list box or keyed combo box got the keyboard focus (WM_USER + 100).
wxDECLARE_EVENT(EVT_KEYED_CONTROL_FOCUSED, wxCommandEvent);
// A radio button of the program got the keyboard focus (WM_USER + 1).
wxDECLARE_EVENT(EVT_RADIO_FOCUSED, wxCommandEvent);
// The selected item of a keyed tree control changed (TVN_SELCHANGED). The string is the new key;
// the int is 1 when the user changed it, 0 when the program did.
wxDECLARE_EVENT(EVT_KEYED_TREE_SELECTION_CHANGED, wxCommandEvent);
// An item of a keyed tree control was activated by double click or Enter (NM_DBLCLK, NM_RETURN).
// The string is the item's key.
wxDECLARE_EVENT(EVT_KEYED_TREE_ITEM_ACTIVATED, wxCommandEvent);

class wxWindow;

// Sends a notice of the control to its parent and answers whether the parent handled it.
bool SendToParent(wxWindow* control, wxEventType type, const wxString& text = wxString(), int value = 0);
