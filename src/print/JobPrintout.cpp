#include "print/JobPrintout.h"

#include <wx/app.h>
#include <wx/utils.h>

#include "framework/Log.h"
#include "print/PrintPageSource.h"

CJobPrintout::CJobPrintout(CPrintPageSource& source, const SPrinterMetrics& metrics, std::vector<int> pages,
                           int pageNumberOption)
    : wxPrintout("DocName"),
      m_source(source),
      m_metrics(metrics),
      m_pages(std::move(pages)),
      m_pageNumberOption(pageNumberOption)
{}

CJobPrintout::~CJobPrintout() = default;

void CJobPrintout::OnBeginPrinting()
{
  // A program without windows (an unattended print) has no cursor to change.
  const wxAppConsole* app = wxAppConsole::GetInstance();
  if (app && app->IsGUI()) m_busy = std::make_unique<wxBusyCursor>();
}

void CJobPrintout::OnEndPrinting() { m_busy.reset(); }

bool CJobPrintout::HasPage(int page) { return page >= 1 && page <= static_cast<int>(m_pages.size()); }

void CJobPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
  const int count = static_cast<int>(m_pages.size());
  *minPage = count > 0 ? 1 : 0;
  *maxPage = count;
  *pageFrom = *minPage;
  *pageTo = count;
}

bool CJobPrintout::OnPrintPage(int page)
{
  wxDC* dc = GetDC();
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  if (!dc || !HasPage(page) || ppiX <= 0 || ppiY <= 0) {
    LogError("Printing page " + std::to_string(page) + ": the printer gave no device context or resolution");
    return false;
  }
  // The paper rectangle lies around the printable area, whose corner is the device's origin.
  const wxRect paper = GetPaperRectPixels();
  dc->SetMapMode(wxMM_TEXT);
  dc->SetUserScale(ppiX / 254.0, ppiY / 254.0);
  dc->SetLogicalOrigin(0, 0);
  dc->SetDeviceOrigin(paper.x, paper.y);
  int left, top, right, bottom;
  m_metrics.GetPageArea(left, top, right, bottom);
  dc->SetClippingRegion(left, top, right - left, bottom - top);
  m_source.PrintPage(*dc, left, top, right, bottom, m_pages[static_cast<size_t>(page - 1)], m_pageNumberOption);
  dc->DestroyClippingRegion();
  return true;
}
