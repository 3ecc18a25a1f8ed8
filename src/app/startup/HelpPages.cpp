/*
 * Maps help numbers to page files and a language code to its help folder; joined, folder and page
 * name give the full path.
 */
#include "app/startup/HelpPages.h"

#include "storage/DataPaths.h"
#include "storage/FileSystem.h"

std::string CHelpPages::PageName(unsigned helpNumber, unsigned subNumber)
{
  switch (helpNumber) {
    case 102: return "tesd419w.htm";
    case 114: return "tesd6ika.htm";
    case 152: return "tesd29gn.htm";
    case 153:
      // Only here does the sub-number matter; the other help numbers ignore it.
      switch (subNumber) {
        case 1: return "tesd4bqs.htm";
        case 2: return "tesd_IPOS.htm";
        case 3: return "tesd0h2f.htm";
        case 4: return "tesd7raq.htm";
        case 5: return "tesd_TD.htm";
        case 6: return "tesd_AD.htm";
        case 7: return "tesd_SD.htm";
        case 8: return "tesd_WRKSTPOS.htm";
        case 9: return "tesd_RWHINWEISE.htm";
        default: return "tesd0y79.htm";
      }
    case 201: return "tesd2bn0.htm";
    case 215: return "tesd8g6d.htm";
    case 216: return "tesd7s4n.htm";
    case 227: return "tesd84x3.htm";
    case 228: return "tesd_BSTUPDATE.htm";
    default: return "Inhalt.htm";
  }
}

std::string CHelpPages::HelpFolder(const std::string& language)
{
  std::string folder = GetWorkingFolder() + "Help/" + language;
  // Swaps the last two characters, so a missing "Help/07" becomes "Help/01". This relies on
  // two-character codes, and the fallback folder itself is not checked.
  if (!IsDirectory(folder) && folder.size() >= 2) folder.replace(folder.size() - 2, 2, "01");
  return folder + "/";
}
