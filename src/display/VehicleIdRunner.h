#pragma once
// Runs the vehicle identification dialog modally on a validity context that was loaded for one
// document, and answers whether the user confirmed it.
#include <functional>

class CVehicleValidity;

class CVehicleIdRunner {
public:
  // installation: 1 for workshop documents; basicFlag < 0 leaves the dialog's own setting;
  // directTotal: the dialog ends at once with the total documentation. onOk runs after a confirmed
  // dialog while its choice is still in the context (the dialog's end empties it).
  static bool Run(CVehicleValidity& context, int installation, int basicFlag, int directTotal = 0,
                  const std::function<void()>& onOk = {});
};
