#pragma once
// The printers of CUPS: the default destination of the user (lpoptions, LPDEST and PRINTER count).
// CUPS is asked through a module of its own (tessid_cups), loaded the first time a printer is asked
// for, so that a start never loads CUPS and the libraries it pulls in; without the module there is
// no default printer.
#include "print/PrinterDirectory.h"

class CCupsPrinterDirectory : public IPrinterDirectory {
public:
  bool GetDefaultPrinter(std::string& name) const override;
};

// The module's file and its entry: an extern "C" function of this name returning its printer
// directory, which lives as long as the program.
constexpr const char kCupsModule[] = "tessid_cups.so";
constexpr const char kCupsEntry[] = "TessidCupsPrinters";
