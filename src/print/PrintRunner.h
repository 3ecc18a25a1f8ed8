#pragma once
// What becomes of a printout: the system's print dialog and printer, or (unattended) a PDF file.
class CJobPrintout;
class wxPrintData;
class wxWindow;

enum class EPrintResult { Printed, Cancelled, Failed, NoPages };

class IPrintRunner {
public:
  virtual ~IPrintRunner() = default;
  // Runs the whole printout; the print data is the application's, and a printer or paper the user
  // chooses on the way is written back into it.
  virtual EPrintResult Run(CJobPrintout& printout, wxPrintData& printData, wxWindow* parent) = 0;
};
