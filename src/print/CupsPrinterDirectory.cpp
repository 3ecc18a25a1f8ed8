/*
 * Passes the question for the default printer to the CUPS module, whose load result, null
 * included, is kept for later calls.
 */
#include "print/CupsPrinterDirectory.h"

#include "framework/ProgramModule.h"

bool CCupsPrinterDirectory::GetDefaultPrinter(std::string& name) const
{
  static const IPrinterDirectory* const cups =
      CProgramModule::Load<IPrinterDirectory>(kCupsModule, kCupsEntry, "The default printer cannot be asked for");
  return cups && cups->GetDefaultPrinter(name);
}
