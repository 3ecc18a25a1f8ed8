/*
 * Pairs a cairo context on the given surface with a wx device context that draws through it.
 */
#include "print/PdfPage.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>

CPdfPage::CPdfPage(cairo_surface_t* surface) : m_cr(cairo_create(surface))
{
  m_dc = std::make_unique<wxGCDC>(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_cr));
}

CPdfPage::~CPdfPage()
{
  // The dc goes first, as it draws through the cairo context destroyed next.
  m_dc.reset();
  cairo_destroy(m_cr);
}

wxDC& CPdfPage::Dc() { return *m_dc; }

void CPdfPage::Show()
{
  // No dc is left after this, so Dc() must not be called again.
  m_dc.reset();
  cairo_show_page(m_cr);
}
