#pragma once
// The printers of CUPS: the default destination of the user (lpoptions, LPDEST and PRINTER count).
#include "print/PrinterDirectory.h"

class CCupsPrinterDirectory : public IPrinterDirectory {
public:
  bool GetDefaultPrinter(std::string& name) const override;
};
