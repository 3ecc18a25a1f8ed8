#pragma once
// The application's side of what the document display calls up: the vehicle identification dialog
// and the program's message dialog. The main controller owns one and hands it to every opener.
#include "display/ViewerServices.h"

class CAppViewerServices : public IViewerServices {
public:
  bool IdentifyVehicle(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                       const std::function<void()>& onOk) override;
  void ShowMessage(const std::string& text, int design) override;
};
