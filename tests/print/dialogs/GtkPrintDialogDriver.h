#pragma once
// Drives GTK's print dialog as a user does: waits until it has found the private CUPS queue and
// clicks its buttons with the pointer. Called from timers or steps while the dialog runs its loop.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <wx/uiaction.h>

#include <algorithm>
#include <string>

#include "print/dialogs/PrivateCups.h"
#include "support/PdfText.h"

namespace printdialog {

// GTK's print dialog on the screen once it has found the private queue, selected it and read its
// details, or null.
inline GtkPrintUnixDialog* WithQueue()
{
  GList* windows = gtk_window_list_toplevels();
  GtkPrintUnixDialog* dialog = nullptr;
  for (GList* item = windows; item; item = item->next)
    if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
      dialog = GTK_PRINT_UNIX_DIALOG(item->data);
  g_list_free(windows);
  GtkPrinter* printer = dialog ? gtk_print_unix_dialog_get_selected_printer(dialog) : nullptr;
  // The dialog lays itself out anew once the printer's details have come.
  return printer && std::string(gtk_printer_get_name(printer)) == CPrivateCups::kQueue &&
                 gtk_printer_has_details(printer)
             ? dialog
             : nullptr;
}

// A real click on the dialog's button of the response ("Drucken" OK, "Vorschau" APPLY): the pointer
// goes to the button, and clicks once GTK shows the button under it (the dialog lays its buttons out
// anew when the printer's abilities come in, so a place read early may be stale). False until then.
inline bool ClickButton(GtkPrintUnixDialog* dialog, GtkResponseType response)
{
  GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
  if (!button || !gtk_widget_get_mapped(button) || !gtk_widget_is_sensitive(button)) return false;
  wxUIActionSimulator sim;
  if (gtk_widget_get_state_flags(button) & GTK_STATE_FLAG_PRELIGHT) {
    sim.MouseClick();
    return true;
  }
  GtkAllocation allocation;
  gtk_widget_get_allocation(button, &allocation);
  GtkWidget* top = gtk_widget_get_toplevel(button);
  int x = 0, y = 0, originX = 0, originY = 0;
  if (gtk_widget_translate_coordinates(button, top, allocation.width / 2, allocation.height / 2, &x, &y)) {
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    sim.MouseMove(originX + x, originY + y);
  }
  return false;
}

// Jobs the private queue has finished.
inline int CompletedJobs()
{
  const std::string list =
      pdftext::RunCommand(std::string("/usr/bin/lpstat -W completed -o ") + CPrivateCups::kQueue + " 2>/dev/null");
  return static_cast<int>(std::count(list.begin(), list.end(), '\n'));
}

}  // namespace printdialog
