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

class CJobPrintout : public wxPrintout {
public:
  CJobPrintout(CPrintPageSource& source, const SPrinterMetrics& metrics, std::vector<int> pages, int pageNumberOption);
  ~CJobPrintout() override;

  // The wait cursor shows while the pages go to the printer (not while its dialog asks).
  void OnBeginPrinting() override;
  void OnEndPrinting() override;
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  const std::vector<int>& GetChosenPages() const { return m_pages; }

private:
  CPrintPageSource& m_source;
  SPrinterMetrics m_metrics;
  std::vector<int> m_pages;
  int m_pageNumberOption;
  std::unique_ptr<wxBusyCursor> m_busy;
};
