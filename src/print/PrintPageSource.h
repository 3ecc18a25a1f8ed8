#pragma once
// What a print job prints: a source of pages, each drawn on a device context whose logical units
// are tenths of a millimetre, into a page rectangle in those units. The preview and the printer
// draw through the same PrintPage.
#include <wx/dc.h>
#include <wx/font.h>

#include <string>

class CKeyedListBox;
class CLayoutBox;

class CPrintPageSource {
public:
  CPrintPageSource() = default;
  virtual ~CPrintPageSource() = default;
  CPrintPageSource(const CPrintPageSource&) = delete;
  CPrintPageSource& operator=(const CPrintPageSource&) = delete;

  virtual int GetPageCount() const = 0;
  // Page is 1-based; the option tells whether the page number is printed.
  virtual void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int pageNumberOption) = 0;
  // Breaks the pages for the device that prints them, on its dc in tenths of a millimetre: a source
  // whose pages hold what fits measures here, and GetPageCount and PrintPage follow the last layout.
  // The job lays out before it counts pages, the printout again on the printer's own device.
  virtual void LayOutPages(wxDC& /*dc*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}

  // Stored at the start of every PrintPage.
  void SetDrawContext(wxDC* dc, int left, int top, int right, int bottom, int option, int page);
  void SetCurrentPage(int page) { m_currentPage = page; }
  int GetCurrentPage() const { return m_currentPage; }
  // The list whose shown rows a tool-list source prints (not owned).
  void SetListBox(CKeyedListBox* listBox) { m_listBox = listBox; }
  // The preview's fonts, made from its dialog font: normal, bold, one and two steps smaller.
  void SetFonts(const wxFont& normal, const wxFont& bold, const wxFont& smaller, const wxFont& smallest);

  // For sources that lay out with a layout box: 1 mm down, a line from 15 mm right of the page's
  // left to its right with the current pen at the box's used bottom, 1 mm down again. Measuring
  // (draw false) only moves the box.
  void DrawSeparatorLine(CLayoutBox& box, bool draw = true) const;

  // Makes the font's cell height on the device context the given number of logical units: how large
  // a point is in logical units differs between device contexts (screen, cairo PDF, printer).
  static void FitFontHeight(wxDC& dc, wxFont& font, int height);

protected:
  wxDC* m_dc = nullptr;
  int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  int m_currentPage = 0;
  int m_pageNumberOption = 0;
  int m_rowsPerPage = 0;
  CKeyedListBox* m_listBox = nullptr;
  wxFont m_normalFont, m_boldFont, m_smallerFont, m_smallestFont;
};
