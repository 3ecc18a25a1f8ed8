#pragma once
// Prints unattended into a PDF file, one PDF page per printed page on the paper of the print data,
// through the same printout the printer gets (no print dialog: wxPrinter without one hangs on GTK).
#include <string>

#include "print/PrintRunner.h"

class CPdfPrintRunner : public IPrintRunner {
public:
  explicit CPdfPrintRunner(std::string path) : m_path(std::move(path)) {}

  EPrintResult Run(CJobPrintout& printout, wxPrintData& printData, wxWindow* parent) override;

  const std::string& GetPath() const { return m_path; }
  // How many printouts ran into the file (each replaces the one before).
  int GetRunCount() const { return m_runs; }

private:
  std::string m_path;
  int m_runs = 0;
};
