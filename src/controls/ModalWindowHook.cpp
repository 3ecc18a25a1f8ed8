#include "controls/ModalWindowHook.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace {

gboolean OnMapped(GtkWidget* widget, GdkEvent*, gpointer)
{
  // On the screen now: raised over its owner, with the focus.
  gtk_window_present(GTK_WINDOW(widget));
  return FALSE;
}

CModalWindowHook*& InstalledHook()
{
  static CModalWindowHook* hook = nullptr;
  return hook;
}

}  // namespace

void CModalWindowHook::Install()
{
  static CModalWindowHook hook;
  if (InstalledHook()) return;
  hook.Register();
  InstalledHook() = &hook;
}

bool CModalWindowHook::IsInstalled() { return InstalledHook() != nullptr; }

wxDialog* CModalWindowHook::Innermost()
{
  const CModalWindowHook* hook = InstalledHook();
  return hook && !hook->m_running.empty() ? hook->m_running.back().dialog : nullptr;
}

int CModalWindowHook::Enter(wxDialog* dialog)
{
  auto* widget = static_cast<GtkWidget*>(dialog ? dialog->GetHandle() : nullptr);
  // wx's message box makes its GTK window inside its modal run, and places it itself.
  if (!widget || !GTK_IS_WINDOW(widget)) return wxID_NONE;
  GtkWindow* window = GTK_WINDOW(widget);
  // The owner wx makes the window transient for when it runs it; none for the program's first windows.
  if (!dialog->GetParentForModalDialog() && gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_DIALOG)
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
  // A realised window is mapped as soon as it is shown, at the position it was given.
  if (!gtk_widget_get_realized(widget)) gtk_widget_realize(widget);
  const gulong handler = g_signal_connect(widget, "map-event", G_CALLBACK(OnMapped), nullptr);
  SRunning running{dialog, handler, {}};
  for (wxWindow* below : wxTopLevelWindows)
    if (below != dialog) SilenceTooltips(below, running.silenced);
  m_running.push_back(std::move(running));
  return wxID_NONE;
}

void CModalWindowHook::SilenceTooltips(wxWindow* window, std::vector<wxWeakRef<wxWindow>>& silenced)
{
  if (window->GetToolTip()) {
    GtkWidget* widget = window->GetConnectWidget();
    if (widget && gtk_widget_get_has_tooltip(widget)) {
      gtk_widget_set_has_tooltip(widget, FALSE);
      // A tooltip on the screen goes: the query finds none under the pointer now.
      gtk_widget_trigger_tooltip_query(widget);
      silenced.emplace_back(window);
    }
  }
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) SilenceTooltips(child, silenced);
}

void CModalWindowHook::Exit(wxDialog* dialog)
{
  const auto it =
      std::find_if(m_running.begin(), m_running.end(), [dialog](const SRunning& r) { return r.dialog == dialog; });
  if (it == m_running.end()) return;
  if (auto* widget = static_cast<GtkWidget*>(dialog->GetHandle()); widget && it->mapHandler)
    g_signal_handler_disconnect(widget, it->mapHandler);
  for (wxWindow* window : it->silenced)
    if (window && window->GetToolTip())
      if (GtkWidget* widget = window->GetConnectWidget()) gtk_widget_set_has_tooltip(widget, TRUE);
  m_running.erase(it);
}
