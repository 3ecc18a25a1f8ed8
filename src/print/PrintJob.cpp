/*
 * Holds the chosen pages and the printer's figures, and sends the page source's pages to the
 * preview or the printer. A source is set first, ReadPrinter fetches the figures, and NumberPages
 * lays out and counts the pages; drawing, toggling and printing build on that. Without usable
 * figures DrawPreviewPage shows just the grey ground and the frame, while NumberPages and Print
 * read figures for themselves.
 */
#include "print/PrintJob.h"

#include <wx/cmndata.h>
#include <wx/pen.h>
#include <wx/window.h>

#include <cmath>
#include <vector>

#include "print/JobPrintout.h"
#include "print/MeasuringPage.h"
#include "print/PageList.h"
#include "print/PrintPageSource.h"
#include "print/PrinterDefaults.h"

CPrintJob::CPrintJob(CAppSettings* settings, CPrinterDefaults& printer) : m_settings(settings), m_printer(printer) {}

void CPrintJob::SetPaperA4() { m_printer.GetPrintData().SetPaperId(wxPAPER_A4); }

// 1 is portrait and 2 landscape; any other value leaves the orientation as it is.
void CPrintJob::SetOrientation(int kind)
{
  if (kind == 1) m_printer.GetPrintData().SetOrientation(wxPORTRAIT);
  if (kind == 2) m_printer.GetPrintData().SetOrientation(wxLANDSCAPE);
}

bool CPrintJob::HasDefaultPrinter() const { return m_printer.HasDefaultPrinter(); }

void CPrintJob::ReadPrinter(wxWindow* nameLabel)
{
  const std::string name = m_printer.GetPrinterName();
  if (nameLabel && !name.empty()) nameLabel->SetLabel(wxString::FromUTF8(name));
  // A snapshot: SetPaperA4 and SetOrientation do not refresh it, so they have to come before this
  // call to show in the preview.
  m_metrics = m_printer.ReadMetrics();
}

int CPrintJob::NumberPages()
{
  m_pages.clear();
  if (m_source) {
    // The preview shows the pages as they break on paper: measured where the unattended print draws.
    const SPrinterMetrics metrics = m_metrics.IsUsable() ? m_metrics : m_printer.ReadMetrics();
    int left, top, right, bottom;
    metrics.GetPageArea(left, top, right, bottom);
    CMeasuringPage page;
    m_source->LayOutPages(page.Dc(), left, top, right, bottom);
  }
  // Asked after the layout, since a source's page count can depend on where its pages break.
  m_pageCount = m_source ? m_source->GetPageCount() : 0;
  // Every page starts out chosen; earlier toggles are lost with each new numbering.
  for (int page = 1; page <= m_pageCount; ++page) m_pages.insert(page);
  return m_pageCount;
}

void CPrintJob::TogglePage(int page)
{
  // erase returns 0 when the page was not in the set, and only then is it added.
  if (!m_pages.erase(page)) m_pages.insert(page);
}

void CPrintJob::SetSourceFonts(const wxFont& normal, const wxFont& bold, const wxFont& smaller, const wxFont& smallest)
{
  if (m_source) m_source->SetFonts(normal, bold, smaller, smallest);
}

std::string CPrintJob::FormatPageList(int last) const { return ::FormatPageList(m_pages, last); }

void CPrintJob::ParsePageList(const std::string& text, int last) { ::ParsePageList(m_pages, text, last); }

void CPrintJob::DrawPreviewPage(bool greyUnselected, int page, wxDC& dc, const wxRect& item)
{
  const wxBrush oldBrush = dc.GetBrush();
  const wxPen oldPen = dc.GetPen();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(0x80, 0x80, 0x80)));
  dc.DrawRectangle(item);

  const SPrinterMetrics& m = m_metrics;
  const int w = item.width, h = item.height;
  if (m.IsUsable() && w > 0 && h > 0) {
    // The printable area fitted into 85 % of the item, the paper around it by the margins.
    const double factor = static_cast<double>(m.horzRes) / m.vertRes < static_cast<double>(w) / h
                              ? 0.85 * h / m.vertRes
                              : 0.85 * w / m.horzRes;
    // With a printable area of 2800 x 2000 in an item of 620 x 410, 1.4 is below 1.51, so the
    // height decides: the factor is 0.17425 and the area 487 x 348, placed at (66, 31) in the
    // item.
    const int pw = static_cast<int>(m.horzRes * factor), ph = static_cast<int>(m.vertRes * factor);
    const wxRect printable(item.x + (w - pw) / 2, item.y + (h - ph) / 2, pw, ph);
    const int mx = static_cast<int>(m.offsetX * factor), my = static_cast<int>(m.offsetY * factor);
    const wxRect sheet = wxRect(printable).Inflate(mx, my);
    const wxBrush paper = greyUnselected && !IsPageChosen(page) ? wxBrush(wxColour(0xC0, 0xC0, 0xC0)) : *wxWHITE_BRUSH;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(sheet);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(paper);
    dc.DrawRectangle(sheet);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(printable);

    // An item so small that a side rounds down to 0 would give a scale of 0.
    if (m_source && pw > 0 && ph > 0) {
      double oldScaleX, oldScaleY;
      dc.GetUserScale(&oldScaleX, &oldScaleY);
      const wxPoint oldLogical = dc.GetLogicalOrigin(), oldDevice = dc.GetDeviceOrigin();
      int left, top, right, bottom;
      m.GetPageArea(left, top, right, bottom);
      // Logical units are tenths of a millimetre; the printable area's corner lands on its place.
      dc.SetClippingRegion(printable);
      // Set after the clipping region, whose rectangle is in the item's coordinates and would
      // otherwise be scaled too.
      dc.SetUserScale(static_cast<double>(pw) / (right - left), static_cast<double>(ph) / (bottom - top));
      dc.SetLogicalOrigin(left, top);
      dc.SetDeviceOrigin(printable.x, printable.y);
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      m_source->PrintPage(dc, left, top, right, bottom, page, m_pageNumberOption);
      // The caller's mapping has to be back before the frame is drawn, as that uses the item's
      // coordinates again.
      dc.SetUserScale(oldScaleX, oldScaleY);
      dc.SetLogicalOrigin(oldLogical.x, oldLogical.y);
      dc.SetDeviceOrigin(oldDevice.x, oldDevice.y);
      dc.DestroyClippingRegion();
    }
  }

  // A sunken frame: black top and left, white bottom and right (filled: crisp on an antialiasing dc).
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawRectangle(item.x, item.y, item.width, 1);
  dc.DrawRectangle(item.x, item.y, 1, item.height);
  dc.SetBrush(*wxWHITE_BRUSH);
  // Starts one pixel in, so the corner keeps the black of the left edge.
  dc.DrawRectangle(item.x + 1, item.GetBottom(), item.width - 1, 1);
  dc.DrawRectangle(item.GetRight(), item.y + 1, 1, item.height - 1);
  dc.SetPen(oldPen);
  dc.SetBrush(oldBrush);
}

EPrintResult CPrintJob::Print(bool allPagesChosen, wxWindow* parent)
{
  std::vector<int> pages;
  // Runs over the counted pages, so the list is ascending, and a chosen number beyond the count is
  // dropped. Before NumberPages the count gives no pages to print.
  for (int page = 1; page <= m_pageCount; ++page)
    if (allPagesChosen || IsPageChosen(page)) pages.push_back(page);
  if (!m_source || pages.empty()) return EPrintResult::NoPages;
  // The figures the preview showed; a job that never read them lays out by the paper in force.
  const SPrinterMetrics metrics = m_metrics.IsUsable() ? m_metrics : m_printer.ReadMetrics();
  // The printout is local and is given the source itself, so the source must stay alive until Run
  // returns.
  CJobPrintout printout(*m_source, metrics, std::move(pages), m_pageNumberOption, allPagesChosen);
  return m_printer.Run(printout, parent);
}
