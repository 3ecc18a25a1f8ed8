/*
 * Maps a job's chosen pages onto a device and has the page source draw them. OnPreparePrinting
 * needs the dc, the resolution and the paper rectangle in place, because it lays out the source
 * and settles the page list that HasPage, GetPageInfo and OnPrintPage read. OnPrintPage turns a
 * position in that list into a document page for PrintDocumentPage, which a runner may also call
 * directly. Layout and drawing use the same mapping and page area, so the pages are drawn as they
 * were broken.
 */
#include "print/JobPrintout.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>

#include "framework/Log.h"
#include "print/PrintPageSource.h"

void MapTenthMm(wxDC& dc, int ppiX, int ppiY, const wxPoint& sheetCorner)
{
  dc.SetMapMode(wxMM_TEXT);
  // An inch is 254 tenths of a millimetre: at 72 pixels to the inch, 2540 units come to 720
  // pixels.
  dc.SetUserScale(ppiX / 254.0, ppiY / 254.0);
  dc.SetLogicalOrigin(0, 0);
  dc.SetDeviceOrigin(sheetCorner.x, sheetCorner.y);
}

CJobPrintout::CJobPrintout(CPrintPageSource& source, const SPrinterMetrics& metrics, std::vector<int> pages,
                           int pageNumberOption, bool allPages)
    : wxPrintout("DocName"),
      m_source(source),
      m_metrics(metrics),
      m_pages(std::move(pages)),
      m_pageNumberOption(pageNumberOption),
      m_allPages(allPages)
{}

CJobPrintout::~CJobPrintout() = default;

void CJobPrintout::OnPreparePrinting()
{
  wxDC* dc = GetDC();
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  // Without them OnPrintPage reports the failure.
  if (!dc || ppiX <= 0 || ppiY <= 0) return;
  const wxRect paper = GetPaperRectPixels();
  MapTenthMm(*dc, ppiX, ppiY, wxPoint(paper.x, paper.y));
  int left, top, right, bottom;
  m_metrics.GetPageArea(left, top, right, bottom);
  // Read before the list is rebuilt below: when all pages are chosen, the last entry is the page
  // count from the earlier layout.
  const int counted = m_pages.empty() ? 0 : m_pages.back();
  m_source.LayOutPages(*dc, left, top, right, bottom);
  const int count = m_source.GetPageCount();
  if (m_allPages) {
    m_pages.clear();
    for (int page = 1; page <= count; ++page) m_pages.push_back(page);
  } else {
    // Pages 2, 5, 9 against a new count of 6 leave 2, 5. The list may end up empty, and HasPage is
    // then false for every number.
    std::erase_if(m_pages, [count](int page) { return page > count; });
  }
  if (m_allPages && count != counted)
    LogInfo("Printing: the printer's page breaks give " + std::to_string(count) + " pages where " +
            std::to_string(counted) + " were counted");
}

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
  // An empty list reports 0 in all four values.
  const int count = static_cast<int>(m_pages.size());
  *minPage = count > 0 ? 1 : 0;
  *maxPage = count;
  *pageFrom = *minPage;
  *pageTo = count;
}

int CJobPrintout::GetDocumentPageCount() const { return m_source.GetPageCount(); }

bool CJobPrintout::OnPrintPage(int page)
{
  if (!HasPage(page)) {
    LogError("Printing page " + std::to_string(page) + ": the printout has no such page");
    return false;
  }
  // With pages 2, 5, 9 chosen, page 2 of the printout is page 5 of the document.
  return PrintDocumentPage(m_pages[static_cast<size_t>(page - 1)]);
}

bool CJobPrintout::PrintDocumentPage(int page)
{
  wxDC* dc = GetDC();
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  if (page < 1 || page > m_source.GetPageCount()) {
    LogError("Printing page " + std::to_string(page) + ": the document has " + std::to_string(m_source.GetPageCount()) +
             " pages");
    return false;
  }
  if (!dc || ppiX <= 0 || ppiY <= 0) {
    LogError("Printing page " + std::to_string(page) + ": the printer gave no device context or resolution");
    return false;
  }
  // The paper rectangle lies around the printable area, whose corner is the device's origin.
  const wxRect paper = GetPaperRectPixels();
  // Mapped anew for each page, because the runners set a new dc for each one.
  MapTenthMm(*dc, ppiX, ppiY, wxPoint(paper.x, paper.y));
  int left, top, right, bottom;
  m_metrics.GetPageArea(left, top, right, bottom);
  // The clip is given in tenths of a millimetre, so it has to follow the mapping.
  dc->SetClippingRegion(left, top, right - left, bottom - top);
  m_source.PrintPage(*dc, left, top, right, bottom, page, m_pageNumberOption);
  dc->DestroyClippingRegion();
  return true;
}
