/*
 * Runs a printout through wxPrinter and turns the outcome into a result; the caller's print data
 * takes over the dialog's choices only after a successful print.
 */
#include "print/WxPrintRunner.h"

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/utils.h>

#include "controls/ToolkitLanguage.h"
#include "framework/Log.h"
#include "storage/Language.h"

EPrintResult CWxPrintRunner::Run(wxPrintout& printout, wxPrintData& printData, wxWindow* parent)
{
  const CToolkitLanguage language(GetCurrentLanguage());
  wxPrintDialogData dialogData(printData);
  wxPrinter printer(&dialogData);
  if (printer.Print(parent, &printout, m_showDialog)) {
    printData = printer.GetPrintDialogData().GetPrintData();
    return EPrintResult::Printed;
  }
  // Print returns false for a cancel as well as for an error, and only the error is logged.
  if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED) return EPrintResult::Cancelled;
  LogError("Printing \"" + std::string(printout.GetTitle().utf8_str()) + "\" failed in the print system");
  return EPrintResult::Failed;
}
