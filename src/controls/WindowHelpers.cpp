/*
 * Wraps the wx and GTK calls that check, size, place and label windows. A null window or dialog is
 * accepted and leads to no action, false or an empty size, and controls are looked up by id at
 * each call. SetTopLevelClientSize pairs with a show handler that drops the size request as the
 * window appears.
 */
#include "controls/WindowHelpers.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "controls/WxText.h"
#include "storage/TextStore.h"

bool IsMappedOnScreen(const wxWindow* window)
{
  if (!window || !window->IsShownOnScreen()) return false;
  auto* widget = static_cast<GtkWidget*>(window->GetHandle());
  // A widget has no GdkWindow before it is realized, so null here means not on the screen yet.
  GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
  return gdk && gtk_widget_get_mapped(widget) && !(gdk_window_get_state(gdk) & GDK_WINDOW_STATE_WITHDRAWN);
}

namespace {

void LetGoOfSizeOnShow(wxShowEvent& event)
{
  event.Skip();
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  // Shown, the window has the size it was held to: the hold would only keep the user from shrinking it.
  if (event.IsShown() && window && window->m_wxwindow) gtk_widget_set_size_request(window->m_wxwindow, -1, -1);
}

}  // namespace

void SetTopLevelClientSize(wxWindow* window, const wxSize& size)
{
  if (!window) return;
  window->SetClientSize(size);
  GtkWidget* widget = window->GetHandle();
  if (!window->IsTopLevel() || window->IsShown() || !widget || !GTK_IS_WINDOW(widget) ||
      !gtk_window_get_resizable(GTK_WINDOW(widget)))
    return;
  // Unbinding first leaves one handler bound, however often the size is set before the show.
  window->Unbind(wxEVT_SHOW, &LetGoOfSizeOnShow);
  window->Bind(wxEVT_SHOW, &LetGoOfSizeOnShow);
}

wxSize GetWindowSize(const wxWindow* window) { return window ? window->GetSize() : wxSize(0, 0); }

void MoveWindowTo(wxWindow* window, int left, int top, int right, int bottom)
{
  if (!window) return;
  if (window->HasFlag(wxRESIZE_BORDER))
    window->SetSize(left, top, right - left, bottom - top, wxSIZE_ALLOW_MINUS_ONE);
  else
    window->Move(left, top, wxSIZE_ALLOW_MINUS_ONE);
  window->Refresh();
}

void OffsetDlgItemRect(wxWindow* dialog, int id, int dLeft, int dTop, int dRight, int dBottom)
{
  wxWindow* item = dialog ? dialog->FindWindow(id) : nullptr;
  if (!item) return;
  const wxRect r = item->GetRect();
  // The offsets move edges, so the width changes by dRight - dLeft: 5 and 5 shift the control, 0
  // and 5 widen it. The flag makes a coordinate of -1 a real position, not wx's "keep the old
  // one".
  item->SetSize(r.x + dLeft, r.y + dTop, r.width + dRight - dLeft, r.height + dBottom - dTop, wxSIZE_ALLOW_MINUS_ONE);
  item->Refresh();
}

void MoveDlgItemBy(wxWindow* dialog, int id, int dx, int dy)
{
  wxWindow* item = dialog ? dialog->FindWindow(id) : nullptr;
  if (!item) return;
  item->Move(item->GetPosition() + wxPoint(dx, dy), wxSIZE_ALLOW_MINUS_ONE);
  item->Refresh();
}

bool SetDlgItemProgramText(wxWindow* dialog, int id, int number)
{
  wxWindow* item = dialog ? dialog->FindWindow(id) : nullptr;
  if (!item) return false;
  const wxString text = ToWx(GetProgramText(number ? number : id));
  // ChangeValue sets the text without sending a text-changed event, as SetValue would.
  if (auto* entry = dynamic_cast<wxTextEntry*>(item))
    entry->ChangeValue(text);
  else
    item->SetLabel(text);
  return true;
}
