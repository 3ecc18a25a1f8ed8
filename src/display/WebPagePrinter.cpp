#include "display/WebPagePrinter.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "storage/TempFolder.h"

namespace {

std::string& OutputFile()
{
  static std::string file;
  return file;
}

// A text as a JavaScript string literal.
std::string JsString(const std::string& text)
{
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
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

// Pages of a PDF file that cairo wrote: the "/Type /Page" objects.
int CountPdfPages(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  for (size_t pos = bytes.find("/Type /Page"); pos != std::string::npos; pos = bytes.find("/Type /Page", pos + 1)) {
    const size_t next = pos + 11;
    if (next >= bytes.size() || bytes[next] != 's') ++pages;
  }
  return pages;
}

struct SOperationState {
  bool done = false;
  bool failed = false;
  std::string error;
};

void OnFinished(WebKitPrintOperation*, gpointer data)
{
  static_cast<SOperationState*>(data)->done = true;
}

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

// Bands 16 px high at the top and the bottom of every page. WebKit keeps no room for them (it repeats
// neither fixed elements nor a table's head on printed pages), so the body gets room on the first and
// the last page only; elsewhere a band may stand over the page's first or last line.
const char kBandStyle[] =
    "@media screen { #tessid-print-bands { display: none !important; } }"
    "@media print {"
    " #tessid-print-bands .tp-band { position: absolute; left: 0; right: 0; height: 16px; box-sizing: border-box; display: flex;"
    "   align-items: center; font: 11px Helvetica, Arial, sans-serif; color: #000; z-index: 2147483647; }"
    " #tessid-print-bands .tp-fixed { position: fixed; }"
    " #tessid-print-bands .tp-band span { flex: 1 1 0; white-space: nowrap; overflow: hidden; }"
    " #tessid-print-bands .tp-band .tp-c { text-align: center; }"
    " #tessid-print-bands .tp-band .tp-r { text-align: right; }"
    " #tessid-print-bands .tp-head { border-bottom: 1px solid #000; }"
    " #tessid-print-bands .tp-foot { border-top: 1px solid #000; }"
    " body { padding-top: 22px !important; padding-bottom: 22px !important; }"
    "}";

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

void CWebPagePrinter::SetOutputFile(const std::string& pdfPath)
{
  OutputFile() = pdfPath;
}

const std::string& CWebPagePrinter::GetOutputFile()
{
  return OutputFile();
}

double CWebPagePrinter::PageHeightPx(const SWebPrintSetup& setup) const
{
  // WebKit lays the page out 1.25 times as wide as the printable width in points and cuts it into
  // slices of the printable area's proportions.
  GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  const double width = gtk_paper_size_get_width(paper, GTK_UNIT_POINTS) - (setup.marginLeft + setup.marginRight) * 72.0;
  const double height = gtk_paper_size_get_height(paper, GTK_UNIT_POINTS) - (setup.marginTop + setup.marginBottom) * 72.0;
  gtk_paper_size_free(paper);
  if (width <= 0 || height <= 0) return 0;
  return std::floor(width * 1.25 * height / width);
}

std::string CWebPagePrinter::BandScript(const SWebPrintSetup& setup, int pageCount, double pageHeightPx)
{
  const SPrintBand head = SPrintBand::FromCodes(setup.header);
  const SPrintBand foot = SPrintBand::FromCodes(setup.footer);
  auto texts = [](const SPrintBand& b) {
    std::string list("[");
    list += JsString(b.left);
    list += ", ";
    list += JsString(b.center);
    list += ", ";
    list += JsString(b.right);
    list += "]";
    return list;
  };
  std::string js =
      "(function () {"
      " var old = document.getElementById('tessid-print-bands'); if (old) old.remove();"
      " var root = document.createElement('div'); root.id = 'tessid-print-bands';"
      " var style = document.createElement('style'); style.textContent = " + JsString(kBandStyle) + ";"
      " root.appendChild(style);"
      " var count = " + std::to_string(pageCount) + ", h = " + std::to_string(pageHeightPx) + ";"
      " function fill(t, page) { if (!count) return t.indexOf('&p') >= 0 || t.indexOf('&P') >= 0 ? '' : t;"
      "   return t.split('&P').join(String(count)).split('&p').join(String(page)); }"
      " function band(cls, parts, page, css) { var b = document.createElement('div'); b.className = 'tp-band ' + cls;"
      "   for (var k in css) b.style[k] = css[k];"
      "   ['tp-l', 'tp-c', 'tp-r'].forEach(function (c, i) { var s = document.createElement('span');"
      "     s.className = c; s.textContent = fill(parts[i], page); b.appendChild(s); }); root.appendChild(b); }"
      " var head = " + texts(head) + ", foot = " + texts(foot) + ";"
      " if (count > 0 && h > 0) {"
      "   for (var i = 0; i < count; ++i) {"
      "     band('tp-head', head, i + 1, {top: (i * h) + 'px'});"
      "     band('tp-foot', foot, i + 1, {top: ((i + 1) * h - 18) + 'px'}); } }"
      " else { band('tp-head tp-fixed', head, 0, {top: '0'}); band('tp-foot tp-fixed', foot, 0, {bottom: '0'}); }"
      " document.body.appendChild(root); return 1; })()";
  return js;
}

std::string CWebPagePrinter::RemoveBandScript()
{
  return "(function () { var old = document.getElementById('tessid-print-bands'); if (old) old.remove(); return 1; })()";
}

bool CWebPagePrinter::RunScript(const std::string& script, std::string* result)
{
  wxString out;
  const bool ok = m_view->RunScript(wxString::FromUTF8(script), &out);
  if (result) *result = std::string(out.utf8_str());
  return ok;
}

CWebPagePrinter::EResult CWebPagePrinter::RunOperation(const SWebPrintSetup& setup, const std::string& file,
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
  if (!file.empty()) {
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, FileUri(file).c_str());
  }
  webkit_print_operation_set_print_settings(operation, settings);

  SOperationState state;
  g_signal_connect(operation, "finished", G_CALLBACK(OnFinished), &state);
  g_signal_connect(operation, "failed", G_CALLBACK(OnFailed), &state);
  EResult result = EResult::Printed;
  if (file.empty()) {
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    const auto response =
        webkit_print_operation_run_dialog(operation, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    if (response != WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) result = EResult::Cancelled;
  } else {
    webkit_print_operation_print(operation);
  }
  if (result == EResult::Printed) {
    // The web process renders the pages after the call has returned.
    if (!WaitFor([&] { return state.done || state.failed; }, 120000)) {
      state.failed = true;
      state.error = "the print did not finish";
    }
    if (state.failed) {
      error = state.error;
      result = EResult::Failed;
    }
  }
  g_signal_handlers_disconnect_by_data(operation, &state);
  g_object_unref(settings);
  g_object_unref(pageSetup);
  g_object_unref(operation);
  return result;
}

CWebPagePrinter::EResult CWebPagePrinter::Print(const SWebPrintSetup& setup, std::string& error)
{
  if (!m_view) {
    error = "no web view";
    return EResult::Failed;
  }
  auto* view = static_cast<WebKitWebView*>(m_view->GetNativeBackend());
  WebKitSettings* webSettings = view ? webkit_web_view_get_settings(view) : nullptr;
  std::string oldFont;
  if (webSettings && !setup.fontFamily.empty()) {
    if (const gchar* family = webkit_settings_get_default_font_family(webSettings)) oldFont = family;
    webkit_settings_set_default_font_family(webSettings, setup.fontFamily.c_str());
  }

  const double pageHeight = PageHeightPx(setup);
  int pageCount = 0;
  const SPrintBand foot = SPrintBand::FromCodes(setup.footer);
  // WebKit gives no page count to the page: a first run into a scratch file counts the pages.
  if (foot.UsesPageNumbers()) {
    const std::string folder = GetPrivateTempFolder();
    if (!folder.empty()) {
      const std::string scratch = folder + "/PageCount.pdf";
      std::string countError;
      RunScript(BandScript(setup, 0, pageHeight));
      if (RunOperation(setup, scratch, countError) == EResult::Printed) pageCount = CountPdfPages(scratch);
      std::remove(scratch.c_str());
    }
  }
  RunScript(BandScript(setup, pageCount, pageHeight));
  const EResult result = RunOperation(setup, OutputFile(), error);
  RunScript(RemoveBandScript());
  if (webSettings && !setup.fontFamily.empty()) webkit_settings_set_default_font_family(webSettings, oldFont.c_str());
  return result;
}
