/*
 * Prints a web page in stages that hand PDF files on to each other. Print has the web engine write
 * the page into a scratch file, and CPrintBandComposer turns that into a second PDF with the
 * bands. This is either the output file set for the whole program, which ends the job, or another
 * scratch file that RunDialog opens and draws page by page through GTK print operations. The
 * scratch files are removed when Print returns, so dialog, preview and printing all run to their
 * end inside it.
 */
#include "display/WebPagePrinter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/toplevel.h>
#include <wx/webview.h>

#include "controls/ToolkitLanguage.h"
#include "display/PagePreviewDlg.h"
#include "display/PrintBandComposer.h"
#include "display/PrintDialogPreview.h"
#include "display/WebEngine.h"
#include "display/WebEngineModule.h"
#include "storage/Language.h"
#include "storage/TempFolder.h"

namespace {

// One path shared by all printer objects: set through the static functions and read by each Print,
// so it stays in force until it is set to "" again.
std::string& OutputFile()
{
  static std::string file;
  return file;
}

// A new empty file of ours in the private temporary folder, so two prints never share one; "" when
// none can be made.
std::string MakeScratchFile(const std::string& name)
{
  const std::string folder = GetPrivateTempFolder();
  if (folder.empty()) return std::string();
  // g_mkstemp replaces the six X in place, which is why it gets the string's own buffer. Unlike
  // plain mkstemp it allows a suffix after them, so the name keeps its ".pdf".
  std::string path = folder + "/" + name + "-XXXXXX.pdf";
  const int fd = g_mkstemp(path.data());
  if (fd < 0) return std::string();
  // The descriptor is needed only to create the file; the later stages open it by its path.
  close(fd);
  return path;
}

// Removes the scratch file when the print is over, whatever happened.
class CScratchFile {
public:
  // The path is empty when no file could be made, so users check Path() before they go on.
  explicit CScratchFile(const std::string& name) : m_path(MakeScratchFile(name)) {}
  ~CScratchFile()
  {
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  // With a copy, the first destructor would remove the file while the other object still names it.
  CScratchFile(const CScratchFile&) = delete;
  CScratchFile& operator=(const CScratchFile&) = delete;
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// Draws one composed page onto the printer's page, scaled to fit it.
void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint pageNumber, gpointer data)
{
  const auto* document = static_cast<const IPdfDocument*>(data);
  double width = 0, height = 0;
  // A page without a usable size is left blank, which also keeps the divisions below from dividing
  // by zero.
  if (document->GetPageSize(pageNumber, width, height) && width > 0 && height > 0) {
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    // The smaller ratio keeps the proportions and fits both directions: a 595 x 842 page on a 595
    // x 800 area gives min(1, 0.95) = 0.95.
    const double scale =
        std::min(gtk_print_context_get_width(context) / width, gtk_print_context_get_height(context) / height);
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    document->RenderForPrinting(pageNumber, cr);
    cairo_restore(cr);
  }
}

}  // namespace

void CWebPagePrinter::SetOutputFile(const std::string& pdfPath) { OutputFile() = pdfPath; }

const std::string& CWebPagePrinter::GetOutputFile() { return OutputFile(); }

std::string CWebPagePrinter::JobName() const
{
  std::string name = m_view->GetCurrentTitle().utf8_string();
  if (!name.empty()) return name;
  std::string url = m_view->GetCurrentURL().utf8_string();
  // Query and fragment are cut first, so a slash inside them is not taken for the last separator:
  // "docs/A.XML?p=x/y" gives "A.XML". Without any slash, npos + 1 is 0 and the whole rest is the
  // name.
  url = url.substr(0, url.find_first_of("?#"));
  return url.substr(url.find_last_of('/') + 1);
}

CWebPagePrinter::EResult CWebPagePrinter::RunDialog(const std::string& composedPdf, std::string& error)
{
  // The draw-page handlers get this document as a bare pointer, so it has to outlive both
  // operations.
  const std::unique_ptr<IPdfDocument> document = CPrintBandComposer::OpenPdf(composedPdf, error);
  if (!document) return EResult::Failed;
  const std::string jobName = JobName();
  // One operation for the dialog, a second for a print from the preview, with what the dialog chose.
  const auto makeOperation = [&](GtkPrintSettings* settings, GtkPageSetup* pageSetup) {
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_n_pages(operation, document->GetPageCount());
    // The composed pages already contain their margins. With the full page, drawing starts at the
    // paper's corner and the printer's margins are not added to them.
    gtk_print_operation_set_use_full_page(operation, TRUE);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_job_name(operation, jobName.c_str());
    if (settings) gtk_print_operation_set_print_settings(operation, settings);
    gtk_print_operation_set_default_page_setup(operation, pageSetup);
    g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), document.get());
    return operation;
  };
  // Any response other than cancel and error counts as printed. error is written only on failure,
  // with a fixed text when GTK gives no message.
  const auto resultOf = [&error](GtkPrintOperationResult response, GError* gerror) {
    if (response == GTK_PRINT_OPERATION_RESULT_CANCEL) return EResult::Cancelled;
    if (response != GTK_PRINT_OPERATION_RESULT_ERROR) return EResult::Printed;
    error = gerror && gerror->message ? gerror->message : "the printer refused the print";
    return EResult::Failed;
  };

  GtkPageSetup* pageSetup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(pageSetup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(pageSetup, GTK_PAGE_ORIENTATION_PORTRAIT);
  GtkPrintOperation* operation = makeOperation(nullptr, pageSetup);
  // The operation keeps its own reference to the page setup.
  g_object_unref(pageSetup);
  const CPrintDialogPreview preview(operation);

  GtkWindow* parent = nullptr;
  // Without a native widget inside a GTK window, parent stays null and the dialog opens without
  // one.
  if (auto* view = static_cast<GtkWidget*>(m_view->GetNativeBackend())) {
    GtkWidget* top = gtk_widget_get_toplevel(view);
    if (GTK_IS_WINDOW(top)) parent = GTK_WINDOW(top);
  }
  GError* gerror = nullptr;
  EResult result = EResult::Cancelled;
  {
    // The scope ends the toolkit language right after the dialog, before the preview is opened.
    const CToolkitLanguage language(GetCurrentLanguage());
    result =
        resultOf(gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, &gerror), gerror);
  }
  // Also sets the pointer back to null, as GLib requires before it is passed to the second run.
  if (gerror) g_clear_error(&gerror);
  if (preview.WasAsked() && result != EResult::Failed) {
    GtkPrintSettings* chosen = gtk_print_operation_get_print_settings(operation);
    // Copies of what the user chose, owned here and released below. settings may be null, which
    // makeOperation accepts.
    GtkPrintSettings* settings = chosen ? gtk_print_settings_copy(chosen) : nullptr;
    GtkPageSetup* chosenSetup = gtk_page_setup_copy(gtk_print_operation_get_default_page_setup(operation));
    CPagePreviewDlg dialog(wxGetTopLevelParent(m_view), *document, preview.GetChosenPages(), m_design);
    // From here the preview decides: closing it without printing gives Cancelled, whatever the
    // first operation reported.
    result = EResult::Cancelled;
    if (dialog.ShowModal() == wxID_PRINT) {
      GtkPrintOperation* print = makeOperation(settings, chosenSetup);
      result = resultOf(gtk_print_operation_run(print, GTK_PRINT_OPERATION_ACTION_PRINT, parent, &gerror), gerror);
      if (gerror) g_clear_error(&gerror);
      g_object_unref(print);
    }
    g_object_unref(chosenSetup);
    if (settings) g_object_unref(settings);
  }
  g_object_unref(operation);
  return result;
}

CWebPagePrinter::EResult CWebPagePrinter::Print(const SWebPrintSetup& setup, std::string& error)
{
  if (!m_view) {
    error = "no web view";
    return EResult::Failed;
  }
  CScratchFile scratch("Print");
  if (scratch.Path().empty()) {
    error = "no private temporary folder for the print";
    return EResult::Failed;
  }
  IWebEngine* engine = CWebEngineModule::Get();
  if (!engine) {
    error = "no web engine";
    return EResult::Failed;
  }
  // WebKit keeps the bands' room free on every page; the bands are drawn into it afterwards.
  SWebPrintSetup pageSetup = setup;
  // BandRoom is in points and the margins are in inches, 72 points each: a room of 36 would turn
  // 0.75 into 1.25. Only the copy is widened; the composer below gets the caller's setup.
  pageSetup.marginTop += CPrintBandComposer::BandRoom() / 72.0;
  pageSetup.marginBottom += CPrintBandComposer::BandRoom() / 72.0;
  const EResult result =
      engine->PrintToPdf(m_view, pageSetup, scratch.Path(), error) ? EResult::Printed : EResult::Failed;
  if (result != EResult::Printed) return result;

  CPrintBandComposer composer(setup);
  if (!OutputFile().empty()) return composer.Compose(scratch.Path(), OutputFile(), error) ? result : EResult::Failed;
  // Has to stay in this scope until RunDialog returns, since its destructor removes the file being
  // printed.
  CScratchFile composed("Printed");
  if (composed.Path().empty()) {
    error = "no private temporary folder for the print";
    return EResult::Failed;
  }
  if (!composer.Compose(scratch.Path(), composed.Path(), error)) return EResult::Failed;
  return RunDialog(composed.Path(), error);
}
