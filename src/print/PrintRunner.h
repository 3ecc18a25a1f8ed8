#pragma once
// What becomes of a printout: the system's print dialog and printer, or (unattended) a PDF file.
class CJobPrintout;
class wxPrintData;
class wxWindow;

// Previewed: the user pressed the print dialog's Preview button; nothing was printed, and the
// program's own preview, which started the print, is the preview.
enum class EPrintResult { Printed, Cancelled, Failed, NoPages, Previewed };

class IPrintRunner {
public:
  virtual ~IPrintRunner() = default;
  // Runs the whole printout; the print data is the application's, and a printer or paper the user
  // chooses on the way is written back into it.
  virtual EPrintResult Run(CJobPrintout& printout, wxPrintData& printData, wxWindow* parent) = 0;
};
