#pragma once
// Prints through wx's printing framework: the GTK print dialog, then the chosen CUPS printer.
#include "print/PrintRunner.h"

class CWxPrintRunner : public IPrintRunner {
public:
  // showDialog off prints straight to the printer of the print data (the system default when it names
  // none), as an unattended print does.
  explicit CWxPrintRunner(bool showDialog = true) : m_showDialog(showDialog) {}
  EPrintResult Run(wxPrintout& printout, wxPrintData& printData, wxWindow* parent) override;

private:
  bool m_showDialog;
};
