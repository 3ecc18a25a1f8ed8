/*
 * Asks CUPS for its destinations and copies out the default one's name, with "/instance" added
 * when it has one.
 */
#include "cups/CupsDestinations.h"

#include <cups/cups.h>

bool CCupsDestinations::GetDefaultPrinter(std::string& name) const
{
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests(&dests);
  const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
  const bool found = dest && dest->name;
  if (found) {
    name = dest->name;
    if (dest->instance) name += std::string("/") + dest->instance;
  }
  // The name was copied above, because this frees the strings that dest points to.
  cupsFreeDests(count, dests);
  return found;
}

extern "C" __attribute__((visibility("default"))) IPrinterDirectory* TessidCupsPrinters()
{
  static CCupsDestinations printers;
  return &printers;
}
