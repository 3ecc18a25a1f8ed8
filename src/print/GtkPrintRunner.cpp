#include "print/GtkPrintRunner.h"

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/ToolkitLanguage.h"
#include "display/PrintDialogPreview.h"
#include "framework/Log.h"
#include "print/GtkPrintSetup.h"
#include "print/JobPrintout.h"
#include "storage/Language.h"

namespace {

// GTK's context is laid out in points: 72 to the inch, from the paper's corner (full page).
constexpr int kPointsPerInch = 72;

struct SPrintRun {
  CJobPrintout& printout;
  bool failed = false;
};

// A device context on the context's cairo for one step: one kept across pages loses what it draws
// after the first page break.
std::unique_ptr<wxGCDC> DcOn(GtkPrintContext* context)
{
  cairo_t* cr = gtk_print_context_get_cairo_context(context);
  return std::make_unique<wxGCDC>(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
}

void OnBeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data)
{
  auto* run = static_cast<SPrintRun*>(data);
  CJobPrintout& printout = run->printout;
  const double width = gtk_print_context_get_width(context), height = gtk_print_context_get_height(context);
  const int pixelsX = static_cast<int>(std::lround(width)), pixelsY = static_cast<int>(std::lround(height));
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(kPointsPerInch, kPointsPerInch);
  printout.SetPageSizePixels(pixelsX, pixelsY);
  printout.SetPageSizeMM(static_cast<int>(width * 25.4 / kPointsPerInch),
                         static_cast<int>(height * 25.4 / kPointsPerInch));
  printout.SetPaperRectPixels(wxRect(0, 0, pixelsX, pixelsY));
  std::unique_ptr<wxGCDC> dc = DcOn(context);
  printout.SetDC(dc.get());
  // The pages break on this paper as they did in the preview; GTK needs their count before it draws.
  printout.OnPreparePrinting();
  printout.SetDC(nullptr);
  gtk_print_operation_set_n_pages(operation, std::max(1, printout.GetDocumentPageCount()));
  printout.OnBeginPrinting();
}

void OnDrawPage(GtkPrintOperation* operation, GtkPrintContext* context, gint pageFromZero, gpointer data)
{
  auto* run = static_cast<SPrintRun*>(data);
  std::unique_ptr<wxGCDC> dc = DcOn(context);
  run->printout.SetDC(dc.get());
  // The printout has logged why.
  if (!run->printout.PrintDocumentPage(pageFromZero + 1)) {
    run->failed = true;
    gtk_print_operation_cancel(operation);
  }
  run->printout.SetDC(nullptr);
}

void OnEndPrint(GtkPrintOperation*, GtkPrintContext*, gpointer data)
{
  static_cast<SPrintRun*>(data)->printout.OnEndPrinting();
}

}  // namespace

EPrintResult CGtkPrintRunner::Run(CJobPrintout& printout, wxPrintData& printData, wxWindow* parent)
{
  // GTK's dialog speaks the program's language while it is up.
  const CToolkitLanguage language(GetCurrentLanguage());
  GtkPrintOperation* operation = gtk_print_operation_new();
  GtkPrintSettings* settings = MakeGtkPrintSettings(printData, printout.GetChosenPages(), printout.IsAllPages());
  GtkPageSetup* setup = MakeGtkPageSetup(printData);
  gtk_print_operation_set_print_settings(operation, settings);
  gtk_print_operation_set_default_page_setup(operation, setup);
  g_object_unref(settings);
  g_object_unref(setup);
  gtk_print_operation_set_use_full_page(operation, TRUE);
  gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
  // The range the dialog offers is checked against the pages as the preview counted them.
  gtk_print_operation_set_n_pages(operation, std::max(1, printout.GetDocumentPageCount()));
  gtk_print_operation_set_job_name(operation, printout.GetTitle().utf8_str());

  SPrintRun run{printout};
  const CPrintDialogPreview preview(operation);
  g_signal_connect(operation, "begin-print", G_CALLBACK(OnBeginPrint), &run);
  g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), &run);
  g_signal_connect(operation, "end-print", G_CALLBACK(OnEndPrint), &run);

  GtkWidget* widget = parent ? parent->GetHandle() : nullptr;
  GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  GError* error = nullptr;
  const GtkPrintOperationResult result = gtk_print_operation_run(
      operation, m_showDialog ? GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG : GTK_PRINT_OPERATION_ACTION_PRINT,
      top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr, &error);

  EPrintResult answer = EPrintResult::Printed;
  if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
    LogError("Printing \"" + std::string(printout.GetTitle().utf8_str()) +
             "\" failed in the print system: " + (error ? error->message : "no reason given"));
    answer = EPrintResult::Failed;
  } else if (run.failed) {
    LogError("Printing \"" + std::string(printout.GetTitle().utf8_str()) + "\" stopped at a page it could not draw");
    answer = EPrintResult::Failed;
  } else if (result == GTK_PRINT_OPERATION_RESULT_CANCEL) {
    answer = EPrintResult::Cancelled;
  } else if (preview.WasAsked()) {
    answer = EPrintResult::Previewed;
  } else if (GtkPrintSettings* chosen = gtk_print_operation_get_print_settings(operation)) {
    // The printer chosen in the dialog is the one the next print starts with.
    if (const char* name = gtk_print_settings_get_printer(chosen)) printData.SetPrinterName(wxString::FromUTF8(name));
  }
  if (error) g_error_free(error);
  g_object_unref(operation);
  return answer;
}
