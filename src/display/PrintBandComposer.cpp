/*
 * Copies a PDF page by page onto a cairo PDF surface and draws a header and a footer, each with a
 * rule, over every copied page. Compose runs the whole path: OpenPdf supplies the source, all page
 * sizes are checked, then each page is rendered and gets its bands through DrawBand and DrawRule.
 * DrawBand has FillPageNumbers put in the numbers and leaves each part to DrawPart. The drawing
 * helpers work in points from the page's top left corner. Failures come back as false or nullptr
 * with a message in error.
 */
#include "display/PrintBandComposer.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include "framework/ProgramModule.h"

namespace {

// Band text in points, the band's height from its outer edge to the rule, and the gap from the rule
// to the page's text.
constexpr double kFontSize = 8.5;
constexpr double kBandHeight = 13.0;
constexpr double kBandGap = 7.0;
constexpr double kRuleWidth = 0.5;
// PDF's own limit on a page side (200 inches).
constexpr double kMaxPageSide = 14400.0;

struct SCairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// Pango expects valid UTF-8, so invalid bytes are replaced rather than handed on. The repaired
// copy belongs to GLib and is freed once it is in the string.
std::string Utf8Text(const std::string& text)
{
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

enum class EAlign { Left, Center, Right };

// One part of a band within [x, x + width], its top at y (or its bottom at y when fromBottom).
void DrawPart(cairo_t* cr, const PangoFontDescription* font, const std::string& text, double x, double width, double y,
              bool fromBottom, EAlign align)
{
  // Pango takes a negative width as no limit at all, which would switch the ellipsis off.
  if (text.empty() || width <= 0) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_font_description(layout, font);
  const std::string utf8 = Utf8Text(text);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  // Keeps a text with line breaks on one line, so that it cannot grow past the band's height.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, align == EAlign::Left    ? PANGO_ALIGN_LEFT
                                     : align == EAlign::Right ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_CENTER);
  int layoutWidth = 0, layoutHeight = 0;
  // The height depends on the font found, so a footer is measured before it is placed: with its
  // bottom at 806 and a height of 10 it starts at 796.
  pango_layout_get_size(layout, &layoutWidth, &layoutHeight);
  const double height = static_cast<double>(layoutHeight) / PANGO_SCALE;
  cairo_move_to(cr, x, fromBottom ? y - height : y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

// The three parts of a band between the left and right edges; a part left empty gives its room to
// the others.
void DrawBand(cairo_t* cr, const PangoFontDescription* font, const SPrintBand& band, int page, int count, double left,
              double right, double y, bool fromBottom)
{
  const double width = right - left;
  if (width <= 0) return;
  const std::string l = CPrintBandComposer::FillPageNumbers(band.left, page, count);
  const std::string c = CPrintBandComposer::FillPageNumbers(band.center, page, count);
  const std::string r = CPrintBandComposer::FillPageNumbers(band.right, page, count);
  // With a width of 480, a centre text limits every part to 160; left and right without a centre
  // get 240 each; a single side text keeps all 480.
  double leftWidth = width, rightWidth = width;
  if (!c.empty()) {
    leftWidth = rightWidth = width / 3;
  } else if (!l.empty() && !r.empty()) {
    leftWidth = rightWidth = width / 2;
  }
  DrawPart(cr, font, l, left, leftWidth, y, fromBottom, EAlign::Left);
  DrawPart(cr, font, c, left + width / 3, width / 3, y, fromBottom, EAlign::Center);
  DrawPart(cr, font, r, right - rightWidth, rightWidth, y, fromBottom, EAlign::Right);
}

void DrawRule(cairo_t* cr, double left, double right, double y)
{
  // Margins that use up the page's width leave no rule to draw.
  if (right <= left) return;
  cairo_set_line_width(cr, kRuleWidth);
  cairo_move_to(cr, left, y);
  cairo_line_to(cr, right, y);
  cairo_stroke(cr);
}

}  // namespace

CPrintBandComposer::CPrintBandComposer(const SWebPrintSetup& setup)
    : m_setup(setup), m_header(SPrintBand::FromCodes(setup.header)), m_footer(SPrintBand::FromCodes(setup.footer))
{}

// 13 + 7 = 20 points for each band. The page layout must keep exactly this room free, or the text
// runs into the rules.
double CPrintBandComposer::BandRoom() { return kBandHeight + kBandGap; }

// One pass from left to right: "&p/&P" on page 3 of 12 gives "3/12". An ampersand before another
// character, or at the end, is copied as it stands, so "&&p" gives "&3".
std::string CPrintBandComposer::FillPageNumbers(const std::string& text, int page, int count)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && (text[i + 1] == 'p' || text[i + 1] == 'P')) {
      out += std::to_string(text[i + 1] == 'p' ? page : count);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::unique_ptr<IPdfDocument> CPrintBandComposer::OpenPdf(const std::string& path, std::string& error)
{
  // Loaded at the first call and kept for the program's run; a failed load is kept too and not
  // tried again.
  static const IPdfReader* const reader =
      CProgramModule::Load<IPdfReader>(kPdfReaderModule, kPdfReaderEntry, "No PDF file can be read for printing");
  if (!reader) {
    error = "the printed pages cannot be read: no PDF reader";
    return nullptr;
  }
  std::string reason;
  std::unique_ptr<IPdfDocument> document = reader->Open(path, reason);
  if (!document) {
    error = "the printed pages cannot be read";
    if (!reason.empty()) error += ": " + reason;
    return nullptr;
  }
  if (document->GetPageCount() <= 0) {
    error = "the print has no pages";
    return nullptr;
  }
  return document;
}

bool CPrintBandComposer::Compose(const std::string& sourcePdf, const std::string& outputPdf, std::string& error)
{
  // After a failed run the count is 0, not that of an earlier one.
  m_pageCount = 0;
  const std::unique_ptr<IPdfDocument> document = OpenPdf(sourcePdf, error);
  if (!document) return false;
  const int count = document->GetPageCount();
  // Every page size is checked before the output is made, so a damaged source leaves no file behind.
  for (int i = 0; i < count; ++i) {
    double width = 0, height = 0;
    const bool read = document->GetPageSize(i, width, height);
    // NaN compares false with everything and would pass the range tests, hence the separate
    // isfinite checks.
    if (!read || !std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0 || width > kMaxPageSide ||
        height > kMaxPageSide) {
      error = "page " + std::to_string(i + 1) + " of the print cannot be read";
      return false;
    }
  }

  // The size given here is only a start; each page sets its own before it is drawn.
  std::unique_ptr<cairo_surface_t, SCairoDestroy> surface(cairo_pdf_surface_create(outputPdf.c_str(), 595, 842));
  // cairo returns a surface object even on failure, so the status is tested and not the pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + outputPdf + ": " + cairo_status_to_string(cairo_surface_status(surface.get()));
    return false;
  }
  std::unique_ptr<cairo_t, SCairoDestroy> cr(cairo_create(surface.get()));
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  // An absolute size is in the surface's units, here points, and does not depend on a screen
  // resolution.
  pango_font_description_set_absolute_size(font, kFontSize * PANGO_SCALE);

  const double left = m_setup.marginLeft * 72.0, right = m_setup.marginRight * 72.0;
  const double top = m_setup.marginTop * 72.0, bottom = m_setup.marginBottom * 72.0;
  for (int i = 0; i < count; ++i) {
    double width = 0, height = 0;
    document->GetPageSize(i, width, height);
    // cairo accepts a new size only before anything is drawn on the current page.
    cairo_pdf_surface_set_size(surface.get(), width, height);
    // Keeps any transformation, clip or colour set by the page's rendering away from the bands.
    cairo_save(cr.get());
    document->RenderForPrinting(i, cr.get());
    cairo_restore(cr.get());

    cairo_save(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    // On a page 842 high with margins of 36, the header starts at 36 with its rule at 49; the
    // footer's rule is at 793 and its text ends at 806.
    DrawBand(cr.get(), font, m_header, i + 1, count, left, width - right, top, false);
    DrawRule(cr.get(), left, width - right, top + kBandHeight);
    DrawRule(cr.get(), left, width - right, height - bottom - kBandHeight);
    DrawBand(cr.get(), font, m_footer, i + 1, count, left, width - right, height - bottom, true);
    cairo_restore(cr.get());
    cairo_show_page(cr.get());
  }
  pango_font_description_free(font);

  // An error stays in the cairo context once it has occurred, so one check after the loop covers
  // all pages. It must be read before the context is released.
  cairo_status_t status = cairo_status(cr.get());
  cr.reset();
  // Finishing writes out what is still pending, so a write error may show only now, in the
  // surface's status.
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  surface.reset();
  if (status != CAIRO_STATUS_SUCCESS) {
    std::remove(outputPdf.c_str());
    error = "cannot write " + outputPdf + ": " + cairo_status_to_string(status);
    return false;
  }
  m_pageCount = count;
  return true;
}
