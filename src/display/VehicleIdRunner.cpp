#include "display/VehicleIdRunner.h"

#include "app/identification/VehicleIdDlg.h"
#include "model/VehicleValidity.h"

bool CVehicleIdRunner::Run(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                           const std::function<void()>& onOk)
{
  int installFlag = installation;
  CVehicleIdDlg dialog(&context, &installFlag, nullptr);
  if (basicFlag >= 0) dialog.SetBasicFlag(basicFlag);
  dialog.SetDirectTotal(directTotal);
  if (dialog.ShowModal() != wxID_OK) return false;
  // The choice is read while the dialog exists: its end empties the context's lists.
  if (onOk) onOk();
  return true;
}
