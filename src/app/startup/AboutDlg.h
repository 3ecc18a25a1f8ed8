#pragma once
// The about box (dialog 100): the brand line and the edition line of the database in force, its
// title and publication date.
#include <wx/dialog.h>

#include <memory>
#include <string>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CMainController;
class CSkinButton;
class CSkinLabel;

class CAboutDlg : public wxDialog {
public:
  enum { kDialogNumber = 100, kBrandLabel = 1058, kEditionLabel = 3025 };

  // The design setting comes from the main controller.
  explicit CAboutDlg(CMainController* controller, wxWindow* parent = nullptr);
  // The same with the design value given.
  explicit CAboutDlg(int design, wxWindow* parent = nullptr);
  ~CAboutDlg() override;

  // Title, program text 3025 and publication date of the open database, blank-separated.
  static std::string MakeEditionLine();

  CSkinLabel* GetBrandLabel() const { return m_brand; }
  CSkinLabel* GetEditionLabel() const { return m_edition; }
  CSkinButton* GetOkButton() const { return m_ok; }
  int GetDesign() const { return m_design; }

private:
  void Build(wxWindow* parent);
  void OnInitDialog(wxInitDialogEvent& event);

  CMainController* m_controller = nullptr;
  CSkinBackground m_background;
  CSkinButton* m_ok = nullptr;
  int m_design = 0;
  CSkinLabel* m_brand = nullptr;
  CSkinLabel* m_edition = nullptr;
  std::unique_ptr<CDialogKeys> m_keys;
};
