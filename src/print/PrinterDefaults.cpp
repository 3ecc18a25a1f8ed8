/*
 * Keeps one wxPrintData for all prints and answers questions about printer and paper from it. Run
 * hands that same object to the runner, so a choice written back there shows in the next
 * GetPrinterName or ReadMetrics. The printer directory is asked only when the print data names no
 * printer.
 */
#include "print/PrinterDefaults.h"

#include <wx/cmndata.h>
#include <wx/paper.h>

#include <utility>

#include "print/CupsPrinterDirectory.h"
#include "print/GtkPrintRunner.h"

namespace {

// Tenths of a millimetre, portrait.
constexpr int kA4Width = 2100, kA4Height = 2970;

}  // namespace

CPrinterDefaults::CPrinterDefaults()
    : CPrinterDefaults(std::make_unique<CCupsPrinterDirectory>(), std::make_unique<CGtkPrintRunner>())
{}

CPrinterDefaults::CPrinterDefaults(std::unique_ptr<IPrinterDirectory> printers, std::unique_ptr<IPrintRunner> runner)
    : m_printData(std::make_unique<wxPrintData>()), m_printers(std::move(printers)), m_runner(std::move(runner))
{}

CPrinterDefaults::~CPrinterDefaults() = default;

bool CPrinterDefaults::HasDefaultPrinter() const { return !GetPrinterName().empty(); }

std::string CPrinterDefaults::GetPrinterName() const
{
  const wxString chosen = m_printData->GetPrinterName();
  if (!chosen.empty()) return std::string(chosen.utf8_str());
  std::string name;
  return m_printers->GetDefaultPrinter(name) ? name : std::string();
}

SPrinterMetrics CPrinterDefaults::ReadMetrics() const
{
  int width = 0, height = 0;
  GetPaperSize(*m_printData, width, height);
  return SPrinterMetrics::ForPaper(width, height);
}

void CPrinterDefaults::GetPaperSize(const wxPrintData& printData, int& width, int& height)
{
  width = kA4Width;
  height = kA4Height;
  const wxPaperSize id = printData.GetPaperId();
  // An id the paper database does not know leaves the A4 size set above.
  if (id != wxPAPER_NONE && wxThePrintPaperDatabase) {
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(id)) {
      width = paper->GetWidth();
      height = paper->GetHeight();
    }
  } else if (id == wxPAPER_NONE && printData.GetPaperSize().GetWidth() > 0 &&
             printData.GetPaperSize().GetHeight() > 0) {
    // A custom paper from the print dialog, in millimetres.
    width = printData.GetPaperSize().GetWidth() * 10;
    // A custom paper of 100 x 150 mm becomes 1000 x 1500 tenths.
    height = printData.GetPaperSize().GetHeight() * 10;
  }
  // Both sources give the upright size, so the turn comes last: 2100 x 2970 becomes 2970 x 2100.
  if (printData.GetOrientation() == wxLANDSCAPE) std::swap(width, height);
}

EPrintResult CPrinterDefaults::Run(CJobPrintout& printout, wxWindow* parent)
{
  return m_runner->Run(printout, *m_printData, parent);
}
