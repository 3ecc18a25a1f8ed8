#pragma once
// Dialog 228: which retrofits of the chosen build state the vehicle already has. Run by dialog
// 227 on a retrofit context filled from its own; only the retrofit list is shown. Ends at once
// with OK when no retrofit can be chosen.
#include "app/identification/ValidityDlg.h"
#include "model/RetrofitValidity.h"

class CRetrofitDlg : public CValidityDlg<CRetrofitValidity> {
public:
  enum { kDialogNumber = 228, kWidth = 235, kHeight = 244, kExplanationText = 3225 };

  // The int (the installation flag of dialog 227, always 0 here) is stored and not read.
  CRetrofitDlg(CRetrofitValidity* context, int* installFlag, wxWindow* parent);
  ~CRetrofitDlg() override;

  // The settings object of the vehicle context (the retrofit context does not name it).
  void SetSettings(CAppSettings* settings) { m_settings = settings; }

  static std::vector<SDialogControl> Template();

protected:
  CAppSettings* GetSettings() const override { return m_settings; }
  void InitialiseDialog() override;
  void ShowVehicleDoc() override;

private:
  void SetTexts();

  CAppSettings* m_settings = nullptr;
};
