#pragma once
// The printout of a print job: it announces pages 1 to k for the k chosen pages (wx's own loop
// would stop at the first page that is not chosen) and draws page i as the i-th chosen page, in
// tenths of a millimetre from the sheet's physical corner, clipped to the printable area.
#include <wx/print.h>

#include <memory>
#include <vector>

#include "print/PrinterMetrics.h"

class CPrintPageSource;
class wxBusyCursor;

// Logical units of the dc become tenths of a millimetre for a device of that resolution, logical
// (0, 0) landing on the device point of the sheet's physical corner.
void MapTenthMm(wxDC& dc, int ppiX, int ppiY, const wxPoint& sheetCorner);

class CJobPrintout : public wxPrintout {
public:
  // allPages: the pages are every page of the source, however many the printer's device breaks it into.
  CJobPrintout(CPrintPageSource& source, const SPrinterMetrics& metrics, std::vector<int> pages, int pageNumberOption,
               bool allPages = false);
  ~CJobPrintout() override;

  // The source lays its pages out on the printer's device; when they break otherwise than they were
  // counted, all pages stay all pages and a page choice keeps the pages that still exist.
  void OnPreparePrinting() override;
  // The wait cursor shows while the pages go to the printer (not while its dialog asks).
  void OnBeginPrinting() override;
  void OnEndPrinting() override;
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  const std::vector<int>& GetChosenPages() const { return m_pages; }
  bool IsAllPages() const { return m_allPages; }

  // The pages in their own numbers, for a printer that takes the page choice itself: how many the
  // source has as laid out last, and page p of them drawn as OnPrintPage draws a chosen one.
  int GetDocumentPageCount() const;
  bool PrintDocumentPage(int page);

private:
  CPrintPageSource& m_source;
  SPrinterMetrics m_metrics;
  std::vector<int> m_pages;
  int m_pageNumberOption;
  bool m_allPages;
  std::unique_ptr<wxBusyCursor> m_busy;
};
