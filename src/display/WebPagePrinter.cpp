#include "display/WebPagePrinter.h"

#include <algorithm>
#include <cstdio>

#include <gtk/gtk.h>
#include <poppler.h>
#include <unistd.h>
#include <webkit2/webkit2.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "display/PrintBandComposer.h"
#include "storage/TempFolder.h"

namespace {

std::string& OutputFile()
{
  static std::string file;
  return file;
}

std::string FileUri(const std::string& path)
{
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (!uri) {
    if (error) g_error_free(error);
    return std::string();
  }
  std::string result(uri);
  g_free(uri);
  return result;
}

struct SOperationState {
  bool done = false;
  bool failed = false;
  std::string error;
};

void OnFinished(WebKitPrintOperation*, gpointer data) { static_cast<SOperationState*>(data)->done = true; }

void OnFailed(WebKitPrintOperation*, GError* error, gpointer data)
{
  auto* state = static_cast<SOperationState*>(data);
  state->failed = true;
  if (error && error->message) state->error = error->message;
}

// Runs the event loop without user input until the condition holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs)
{
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  while (!condition()) {
    if (wxGetLocalTimeMillis() > end) return false;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
      loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
    else
      g_main_context_iteration(nullptr, FALSE);
    wxMilliSleep(2);
  }
  return true;
}

// A new empty file of ours in the private temporary folder, so two prints never share one; "" when
// none can be made.
std::string MakeScratchFile(const std::string& name)
{
  const std::string folder = GetPrivateTempFolder();
  if (folder.empty()) return std::string();
  std::string path = folder + "/" + name + "-XXXXXX.pdf";
  const int fd = g_mkstemp(path.data());
  if (fd < 0) return std::string();
  close(fd);
  return path;
}

// Removes the scratch file when the print is over, whatever happened.
class CScratchFile {
public:
  explicit CScratchFile(const std::string& name) : m_path(MakeScratchFile(name)) {}
  ~CScratchFile()
  {
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  CScratchFile(const CScratchFile&) = delete;
  CScratchFile& operator=(const CScratchFile&) = delete;
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// Draws one composed page onto the printer's page, scaled to fit it.
void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint pageNumber, gpointer data)
{
  PopplerPage* page = poppler_document_get_page(static_cast<PopplerDocument*>(data), pageNumber);
  if (!page) return;
  double width = 0, height = 0;
  poppler_page_get_size(page, &width, &height);
  if (width > 0 && height > 0) {
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    const double scale =
        std::min(gtk_print_context_get_width(context) / width, gtk_print_context_get_height(context) / height);
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    poppler_page_render_for_printing(page, cr);
    cairo_restore(cr);
  }
  g_object_unref(page);
}

}  // namespace

SPrintBand SPrintBand::FromCodes(const std::string& text)
{
  SPrintBand band;
  const size_t first = text.find("&b");
  if (first == std::string::npos) {
    band.left = text;
    return band;
  }
  band.left = text.substr(0, first);
  const size_t second = text.find("&b", first + 2);
  if (second == std::string::npos) {
    band.right = text.substr(first + 2);
  } else {
    band.center = text.substr(first + 2, second - first - 2);
    band.right = text.substr(second + 2);
  }
  return band;
}

bool SPrintBand::UsesPageNumbers() const
{
  for (const std::string* part : {&left, &center, &right})
    if (part->find("&p") != std::string::npos || part->find("&P") != std::string::npos) return true;
  return false;
}

void CWebPagePrinter::SetOutputFile(const std::string& pdfPath) { OutputFile() = pdfPath; }

const std::string& CWebPagePrinter::GetOutputFile() { return OutputFile(); }

CWebPagePrinter::EResult CWebPagePrinter::PrintToFile(const SWebPrintSetup& setup, const std::string& file,
                                                      std::string& error)
{
  auto* view = static_cast<WebKitWebView*>(m_view->GetNativeBackend());
  if (!view) {
    error = "no web view";
    return EResult::Failed;
  }
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  GtkPageSetup* pageSetup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(pageSetup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(pageSetup, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_left_margin(pageSetup, setup.marginLeft, GTK_UNIT_INCH);
  gtk_page_setup_set_right_margin(pageSetup, setup.marginRight, GTK_UNIT_INCH);
  gtk_page_setup_set_top_margin(pageSetup, setup.marginTop, GTK_UNIT_INCH);
  gtk_page_setup_set_bottom_margin(pageSetup, setup.marginBottom, GTK_UNIT_INCH);
  webkit_print_operation_set_page_setup(operation, pageSetup);
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_paper_size(settings, gtk_page_setup_get_paper_size(pageSetup));
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, FileUri(file).c_str());
  webkit_print_operation_set_print_settings(operation, settings);

  SOperationState state;
  g_signal_connect(operation, "finished", G_CALLBACK(OnFinished), &state);
  g_signal_connect(operation, "failed", G_CALLBACK(OnFailed), &state);
  webkit_print_operation_print(operation);
  // The web process renders the pages after the call has returned.
  if (!WaitFor([&] { return state.done || state.failed; }, 120000)) {
    state.failed = true;
    state.error = "the print did not finish";
  }
  EResult result = EResult::Printed;
  if (state.failed) {
    error = state.error.empty() ? "the page could not be printed" : state.error;
    result = EResult::Failed;
  }
  g_signal_handlers_disconnect_by_data(operation, &state);
  g_object_unref(settings);
  g_object_unref(pageSetup);
  g_object_unref(operation);
  return result;
}

CWebPagePrinter::EResult CWebPagePrinter::RunDialog(const std::string& composedPdf, std::string& error)
{
  PopplerDocument* document = CPrintBandComposer::OpenPdf(composedPdf, error);
  if (!document) return EResult::Failed;
  GtkPrintOperation* operation = gtk_print_operation_new();
  gtk_print_operation_set_n_pages(operation, poppler_document_get_n_pages(document));
  gtk_print_operation_set_use_full_page(operation, TRUE);
  gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
  GtkPageSetup* pageSetup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(pageSetup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(pageSetup, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_print_operation_set_default_page_setup(operation, pageSetup);
  g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), document);

  GtkWindow* parent = nullptr;
  if (auto* view = static_cast<GtkWidget*>(m_view->GetNativeBackend())) {
    GtkWidget* top = gtk_widget_get_toplevel(view);
    if (GTK_IS_WINDOW(top)) parent = GTK_WINDOW(top);
  }
  GError* gerror = nullptr;
  const GtkPrintOperationResult response =
      gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, &gerror);
  EResult result = EResult::Printed;
  if (response == GTK_PRINT_OPERATION_RESULT_CANCEL) {
    result = EResult::Cancelled;
  } else if (response == GTK_PRINT_OPERATION_RESULT_ERROR) {
    error = gerror && gerror->message ? gerror->message : "the printer refused the print";
    result = EResult::Failed;
  }
  if (gerror) g_error_free(gerror);
  g_object_unref(pageSetup);
  g_object_unref(operation);
  g_object_unref(document);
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
  auto* view = static_cast<WebKitWebView*>(m_view->GetNativeBackend());
  WebKitSettings* webSettings = view ? webkit_web_view_get_settings(view) : nullptr;
  std::string oldFont;
  if (webSettings && !setup.fontFamily.empty()) {
    if (const gchar* family = webkit_settings_get_default_font_family(webSettings)) oldFont = family;
    webkit_settings_set_default_font_family(webSettings, setup.fontFamily.c_str());
  }
  // WebKit keeps the bands' room free on every page; the bands are drawn into it afterwards.
  SWebPrintSetup pageSetup = setup;
  pageSetup.marginTop += CPrintBandComposer::BandRoom() / 72.0;
  pageSetup.marginBottom += CPrintBandComposer::BandRoom() / 72.0;
  EResult result = PrintToFile(pageSetup, scratch.Path(), error);
  if (webSettings && !setup.fontFamily.empty()) webkit_settings_set_default_font_family(webSettings, oldFont.c_str());
  if (result != EResult::Printed) return result;

  CPrintBandComposer composer(setup);
  if (!OutputFile().empty()) return composer.Compose(scratch.Path(), OutputFile(), error) ? result : EResult::Failed;
  CScratchFile composed("Printed");
  if (composed.Path().empty()) {
    error = "no private temporary folder for the print";
    return EResult::Failed;
  }
  if (!composer.Compose(scratch.Path(), composed.Path(), error)) return EResult::Failed;
  return RunDialog(composed.Path(), error);
}
