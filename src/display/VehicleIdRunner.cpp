#include "display/VehicleIdRunner.h"

#include "model/VehicleValidity.h"

bool CVehicleIdRunner::Run(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                           const std::function<void()>& onOk)
{
  (void)context;
  (void)installation;
  (void)basicFlag;
  (void)directTotal;
  (void)onOk;
  return false;
}
