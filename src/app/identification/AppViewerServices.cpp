/*
 * Answers the document display's requests by running the application's own dialogs and creating
 * its picture-sheet printer.
 */
#include "app/identification/AppViewerServices.h"

#include "app/identification/VehicleIdDlg.h"
#include "controls/InfoMessageDlg.h"
#include "print/PictureSheetPrinter.h"

bool CAppViewerServices::IdentifyVehicle(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                                         const std::function<void()>& onOk)
{
  // The dialog gets the address of this local copy, which outlives it.
  int installFlag = installation;
  CVehicleIdDlg dialog(&context, &installFlag, nullptr);
  // A negative flag means that the dialog keeps its own setting.
  if (basicFlag >= 0) dialog.SetBasicFlag(basicFlag);
  dialog.SetDirectTotal(directTotal);
  if (dialog.ShowModal() != wxID_OK) return false;
  // The choice is read while the dialog exists: its end empties the context's lists.
  if (onOk) onOk();
  return true;
}

// The leading :: picks the free function; without it the method would call itself.
void CAppViewerServices::ShowMessage(const std::string& text, int design) { ::ShowMessage(text, design); }

std::unique_ptr<IPictureSheetPrinter> CAppViewerServices::MakePictureSheetPrinter(CAppSettings* settings)
{
  return std::make_unique<CPictureSheetPrinter>(settings, m_printer);
}
