#pragma once
// Stand-ins for the system's printers and print dialog, and a page source that records its pages.
#include <memory>
#include <string>
#include <vector>

#include <wx/dc.h>
#include <wx/print.h>

#include "print/JobPrintout.h"
#include "print/PrintPageSource.h"
#include "print/PrintRunner.h"
#include "print/PrinterDefaults.h"
#include "print/PrinterDirectory.h"

class CFakePrinters : public IPrinterDirectory {
public:
  explicit CFakePrinters(std::string name) : m_name(std::move(name)) {}
  bool GetDefaultPrinter(std::string& name) const override
  {
    name = m_name;
    return !m_name.empty();
  }

private:
  std::string m_name;
};

// Answers as told and remembers the pages the printout announced.
class CAnsweringRunner : public IPrintRunner {
public:
  explicit CAnsweringRunner(EPrintResult answer) : m_answer(answer) {}
  EPrintResult Run(CJobPrintout& printout, wxPrintData&, wxWindow*) override
  {
    int minPage = 0, from = 0;
    printout.GetPageInfo(&minPage, &m_maxPage, &from, &m_to);
    ++m_runs;
    return m_answer;
  }
  int m_runs = 0, m_maxPage = -1, m_to = -1;

private:
  EPrintResult m_answer;
};

struct SDrawnPage {
  int page, left, top, right, bottom, option;
  // Where logical (0, 0) and the page's corner landed on the device.
  wxPoint origin, corner;
};

// A page source of a fixed number of pages that fills each page rectangle blue (when told) and
// records every call.
class CRecordingSource : public CPrintPageSource {
public:
  explicit CRecordingSource(int pages, bool fill = false) : m_pageCount(pages), m_fill(fill) {}
  int GetPageCount() const override { return m_pageCount; }
  void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int option) override
  {
    m_drawn.push_back({page, left, top, right, bottom, option, wxPoint(dc.LogicalToDeviceX(0), dc.LogicalToDeviceY(0)),
                       wxPoint(dc.LogicalToDeviceX(left), dc.LogicalToDeviceY(top))});
    if (m_fill) {
      dc.SetPen(*wxBLUE_PEN);
      dc.SetBrush(*wxBLUE_BRUSH);
      // Beyond the page on every side: what shows of it is what the clipping let through.
      dc.DrawRectangle(left - 500, top - 500, right - left + 1000, bottom - top + 1000);
    }
  }
  int m_pageCount;
  bool m_fill;
  std::vector<SDrawnPage> m_drawn;
};

// Printer defaults with a named printer (or none) and the given way to print.
inline std::unique_ptr<CPrinterDefaults> MakeDefaults(const std::string& printer, std::unique_ptr<IPrintRunner> runner)
{
  return std::make_unique<CPrinterDefaults>(std::make_unique<CFakePrinters>(printer), std::move(runner));
}
