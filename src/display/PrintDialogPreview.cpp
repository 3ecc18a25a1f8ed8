#include "display/PrintDialogPreview.h"

#include <gtk/gtk.h>

CPrintDialogPreview::CPrintDialogPreview(GtkPrintOperation* operation)
{
  g_signal_connect(operation, "preview", G_CALLBACK(OnPreview), this);
}

int CPrintDialogPreview::OnPreview(GtkPrintOperation*, GtkPrintOperationPreview* preview, GtkPrintContext* context,
                                   GtkWindow*, void* data)
{
  static_cast<CPrintDialogPreview*>(data)->m_asked = true;
  // GTK lays the pages out on the context before it tells that the preview is ready, and aborts the
  // program when it has none; nothing is drawn on this one.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  gtk_print_context_set_cairo_context(context, cr, 72, 72);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_signal_connect(preview, "ready", G_CALLBACK(OnReady), data);
  return TRUE;
}

void CPrintDialogPreview::OnReady(GtkPrintOperationPreview* preview, GtkPrintContext*, void* data)
{
  auto* self = static_cast<CPrintDialogPreview*>(data);
  int pages = 0;
  g_object_get(preview, "n-pages", &pages, nullptr);
  self->m_chosen.clear();
  for (int page = 0; page < pages; ++page)
    if (gtk_print_operation_preview_is_selected(preview, page)) self->m_chosen.push_back(page);
  // Ends the operation's run: the caller shows the pages.
  gtk_print_operation_preview_end_preview(preview);
}
