#pragma once
// Where the system's printers are known: the default printer's name.
#include <string>

class IPrinterDirectory {
public:
  virtual ~IPrinterDirectory() = default;
  // The default printer's name (UTF-8); false when there is none.
  virtual bool GetDefaultPrinter(std::string& name) const = 0;
};
