#pragma once
// The application's printer defaults, made once and kept for the program run: the one wxPrintData
// (paper, orientation, the printer chosen in the print dialog), the system's default printer and
// the way a printout reaches the printer. Paper and orientation written here stay in force for
// every later print.
#include <memory>
#include <string>

#include "print/PrintRunner.h"
#include "print/PrinterDirectory.h"
#include "print/PrinterMetrics.h"

class CPrinterDefaults {
public:
  // The printers of CUPS, printing through the GTK print dialog.
  CPrinterDefaults();
  CPrinterDefaults(std::unique_ptr<IPrinterDirectory> printers, std::unique_ptr<IPrintRunner> runner);
  ~CPrinterDefaults();
  CPrinterDefaults(const CPrinterDefaults&) = delete;
  CPrinterDefaults& operator=(const CPrinterDefaults&) = delete;

  wxPrintData& GetPrintData() { return *m_printData; }
  const wxPrintData& GetPrintData() const { return *m_printData; }

  // A printer is known: the one last chosen in the print dialog, else the system's default.
  bool HasDefaultPrinter() const;
  // Its name (UTF-8); "" without one.
  std::string GetPrinterName() const;

  // The metrics of the paper and orientation in force; a paper not set counts as A4.
  SPrinterMetrics ReadMetrics() const;

  EPrintResult Run(CJobPrintout& printout, wxWindow* parent);

  // The paper of the print data in tenths of a millimetre, turned for landscape; A4 when none is set.
  static void GetPaperSize(const wxPrintData& printData, int& width, int& height);

private:
  std::unique_ptr<wxPrintData> m_printData;
  std::unique_ptr<IPrinterDirectory> m_printers;
  std::unique_ptr<IPrintRunner> m_runner;
};
