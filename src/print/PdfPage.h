#pragma once
// A wx device context drawing through cairo onto a PDF surface, one page of it.
#include <cairo.h>
#include <wx/dc.h>

#include <memory>

class wxGCDC;

class CPdfPage {
public:
  // PDF units are points: 72 to the inch.
  static constexpr int kPointsPerInch = 72;

  // The surface stays the caller's.
  explicit CPdfPage(cairo_surface_t* surface);
  ~CPdfPage();
  CPdfPage(const CPdfPage&) = delete;
  CPdfPage& operator=(const CPdfPage&) = delete;

  wxDC& Dc();
  // Ends the page: what was drawn goes onto the surface's current page, and the next page starts.
  void Show();

private:
  cairo_t* m_cr;
  std::unique_ptr<wxGCDC> m_dc;
};
