/*
 * Defines the event types of the controls' notices and delivers such a notice to the control's
 * parent window.
 */
#include "controls/ControlEvents.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_KEYED_CONTROL_FOCUSED, wxCommandEvent);
wxDEFINE_EVENT(EVT_RADIO_FOCUSED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KEYED_TREE_SELECTION_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KEYED_TREE_ITEM_ACTIVATED, wxCommandEvent);

bool SendToParent(wxWindow* control, wxEventType type, const wxString& text, int value)
{
  if (!control) return false;
  wxWindow* parent = control->GetParent();
  if (!parent) return false;
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetString(text);
  event.SetInt(value);
  // Like a window message to the parent: handled there or not at all.
  event.StopPropagation();
  // Going through GetEventHandler lets handlers pushed onto the parent see the notice too;
  // ProcessEvent returns only after they have run.
  return parent->GetEventHandler()->ProcessEvent(event);
}
