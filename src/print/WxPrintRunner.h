#pragma once
// Prints through wx's printing framework: the GTK print dialog, then the chosen CUPS printer.
#include "print/PrintRunner.h"

class CWxPrintRunner : public IPrintRunner {
public:
  EPrintResult Run(wxPrintout& printout, wxPrintData& printData, wxWindow* parent) override;
};
