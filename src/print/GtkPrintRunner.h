#pragma once
// Prints through GTK's own print operation: its print dialog, then the chosen CUPS printer. The dialog
// starts with the preview's page choice as its page range, in the pages' own numbers, and lays the
// pages on the preview's paper (GtkPrintSetup.h): there is one page choice, and nothing is cut.
// GTK takes the pages from its range itself, so a range the user changes in the dialog is what prints.
// The dialog's Preview button prints nothing and answers Previewed: the print came from the program's
// own preview, which shows the pages.
#include "print/PrintRunner.h"

class CGtkPrintRunner : public IPrintRunner {
public:
  // showDialog off prints straight to the printer of the print data (the system default when it names
  // none), as an unattended print does.
  explicit CGtkPrintRunner(bool showDialog = true) : m_showDialog(showDialog) {}
  EPrintResult Run(CJobPrintout& printout, wxPrintData& printData, wxWindow* parent) override;

private:
  bool m_showDialog;
};
