#pragma once
// Dialog 223: the motorcycle models whose documents use one special tool, under a header row, and
// a button that closes it. The rows live in the controller; the dialog is made for one modal run
// after the controller has loaded the tool, and grows with the texts of its language.
#include <memory>
#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CKeyedListBox;
class CModelUsageController;
class CSkinButton;

class CModelUsageDlg : public wxDialog {
public:
  enum {
    kDialogNumber = 223,
    kCloseButton = 1175,
    kHeaderList = 1081,
    kModelList = 1176,
    kCloseIcon = 145,
  };

  // The design setting is read through the controller's settings.
  explicit CModelUsageDlg(CModelUsageController& controller, wxWindow* parent = nullptr);
  ~CModelUsageDlg() override;

  CSkinButton* GetCloseButton() const;
  CKeyedListBox* GetHeaderList() const;
  CKeyedListBox* GetModelList() const;
  int GetDesign() const { return m_design; }

private:
  void BuildControls();
  void ApplyDesign();
  void BindEvents();
  void OnInitDialog(wxInitDialogEvent& event);
  void MakeFonts();
  void ArrangeControls();
  void OnCharHook(wxKeyEvent& event);

  CModelUsageController& m_controller;
  int m_design = 0;
  CSkinBackground m_background;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxFont m_buttonFont;
  std::unique_ptr<CDialogKeys> m_keys;
};
