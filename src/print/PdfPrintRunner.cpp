/*
 * Drives a printout without a wx printer and writes its pages into a PDF file. The printout first
 * gets the resolution and the page and paper sizes, then a device context for the layout, then a
 * new one for each page. One cairo surface carries the whole file and is finished before the
 * result is returned, so errors in writing count as a failed print.
 */
#include "print/PdfPrintRunner.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dc.h>
#include <wx/print.h>

#include <cmath>

#include "framework/Log.h"
#include "print/JobPrintout.h"
#include "print/PdfPage.h"
#include "print/PrinterDefaults.h"

namespace {

constexpr int kPdfPointsPerInch = CPdfPage::kPointsPerInch;

}  // namespace

EPrintResult CPdfPrintRunner::Run(CJobPrintout& printout, wxPrintData& printData, wxWindow* /*parent*/)
{
  // Counted before anything can fail, so failed runs are included.
  ++m_runs;
  int width = 0, height = 0;
  CPrinterDefaults::GetPaperSize(printData, width, height);
  // A width of 2100 tenths of a millimetre gives 2100 * 72 / 254 = 595.3 points, rounded to 595
  // pixels below.
  const double widthPt = width * kPdfPointsPerInch / 254.0, heightPt = height * kPdfPointsPerInch / 254.0;
  cairo_surface_t* surface = cairo_pdf_surface_create(m_path.c_str(), widthPt, heightPt);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    LogError("Printing into \"" + m_path + "\" failed: " + cairo_status_to_string(cairo_surface_status(surface)));
    // Cairo returns a surface object even on failure, and it has to be released all the same.
    cairo_surface_destroy(surface);
    return EPrintResult::Failed;
  }
  EPrintResult result = EPrintResult::Printed;
  const int pixelsX = static_cast<int>(std::lround(widthPt)), pixelsY = static_cast<int>(std::lround(heightPt));
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(kPdfPointsPerInch, kPdfPointsPerInch);
  printout.SetPageSizePixels(pixelsX, pixelsY);
  printout.SetPageSizeMM(width / 10, height / 10);
  // A PDF page has no unprintable margin.
  printout.SetPaperRectPixels(wxRect(0, 0, pixelsX, pixelsY));
  {
    // Every page gets a device context of its own: one kept across pages loses what it draws after
    // the first page break.
    CPdfPage document(surface);
    // This context serves the layout and is never shown, so it ends no page in the file.
    printout.SetDC(&document.Dc());
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnBeginPrinting();
    if (maxPage < 1 || !printout.OnBeginDocument(from, to)) {
      LogError("Printing into \"" + m_path + "\" failed: the printout has no pages or would not start");
      result = EPrintResult::Failed;
    } else {
      for (int page = from; page <= to && printout.HasPage(page); ++page) {
        CPdfPage sheet(surface);
        printout.SetDC(&sheet.Dc());
        if (!printout.OnPrintPage(page)) {
          // The printout has logged why.
          result = EPrintResult::Failed;
          break;
        }
        sheet.Show();
      }
      // The last sheet's dc went with its CPdfPage, so the printout is pointed at a living one
      // again.
      printout.SetDC(&document.Dc());
      printout.OnEndDocument();
    }
    // Runs after a failure as well, to pair with OnBeginPrinting and take the wait cursor away.
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
  }
  // Finishing writes out what is still pending, so the status is read only afterwards. The block
  // above has by then released the contexts drawing on the surface.
  cairo_surface_finish(surface);
  if (result == EPrintResult::Printed && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    LogError("Writing \"" + m_path + "\" failed: " + cairo_status_to_string(cairo_surface_status(surface)));
    result = EPrintResult::Failed;
  }
  cairo_surface_destroy(surface);
  return result;
}
