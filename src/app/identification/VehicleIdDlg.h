#pragma once
// Dialog 227: asks which vehicle a document is read for. List mode 1: the document's build states
// (left) and other criteria (right) are ticked and the vehicle-specific documentation asked for;
// list mode 0: one of the document's files is picked by its validity. When the document has
// retrofits, the retrofit choice (dialog 228) follows the show button. The outcome stays in the
// context (kind, chosen entry, chosen lists) and is read there while the dialog still exists: the
// dialog's destruction empties the context's lists.
#include "app/identification/ValidityDlg.h"
#include "model/VehicleValidity.h"

class CVehicleIdDlg : public CValidityDlg<CVehicleValidity> {
public:
  enum { kDialogNumber = 227, kWidth = 445, kHeight = 244 };

  // The installation flag (read once): 1 for a workshop-position document.
  CVehicleIdDlg(CVehicleValidity* context, int* installFlag, wxWindow* parent);
  ~CVehicleIdDlg() override;

  static std::vector<SDialogControl> Template();

protected:
  CAppSettings* GetSettings() const override;
  void InitialiseDialog() override;
  void ShowVehicleDoc() override;

private:
  void SetTexts();
};
