#pragma once
// The default destination of CUPS: the one part of the program that links CUPS. Built as the module
// tessid_cups, which the program loads when it first asks for a printer.
#include "print/PrinterDirectory.h"

class CCupsDestinations : public IPrinterDirectory {
public:
  bool GetDefaultPrinter(std::string& name) const override;
};
