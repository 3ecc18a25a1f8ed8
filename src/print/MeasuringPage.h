#pragma once
// Where pages are measured before a printer device exists (GTK makes one only inside a print job): a
// PDF page without output, mapped to tenths of a millimetre as the printout maps a printer's page, so
// text measures as the unattended print draws it.
#include <cairo.h>
#include <wx/dc.h>

#include <memory>

class CPdfPage;

class CMeasuringPage {
public:
  CMeasuringPage();
  ~CMeasuringPage();
  CMeasuringPage(const CMeasuringPage&) = delete;
  CMeasuringPage& operator=(const CMeasuringPage&) = delete;

  wxDC& Dc();

private:
  cairo_surface_t* m_surface;
  std::unique_ptr<CPdfPage> m_page;
};
