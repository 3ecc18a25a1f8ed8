#include "print/MeasuringPage.h"

#include <cairo-pdf.h>

#include "framework/Log.h"
#include "print/JobPrintout.h"
#include "print/PdfPage.h"

namespace {

// A4 in points; nothing is drawn, so the size only has to be a page's.
constexpr double kWidthPt = 595.0, kHeightPt = 842.0;

}  // namespace

CMeasuringPage::CMeasuringPage()
    : m_surface(cairo_pdf_surface_create_for_stream(nullptr, nullptr, kWidthPt, kHeightPt)),
      m_page(std::make_unique<CPdfPage>(m_surface))
{
  // Text then measures nothing and pages break by their row limit alone.
  if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
    LogError(std::string("Measuring printed pages: no PDF page to measure on: ") +
             cairo_status_to_string(cairo_surface_status(m_surface)));
  MapTenthMm(m_page->Dc(), CPdfPage::kPointsPerInch, CPdfPage::kPointsPerInch, wxPoint(0, 0));
}

CMeasuringPage::~CMeasuringPage()
{
  m_page.reset();
  cairo_surface_destroy(m_surface);
}

wxDC& CMeasuringPage::Dc() { return m_page->Dc(); }
