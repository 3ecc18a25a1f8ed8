#pragma once
// The setup dialog (dialog 152): program language, design, splash window and search limit. OK
// (also Enter outside the help button) stores the values in the settings; the close box and
// Escape store nothing and put back the language in force when the dialog opened.
#include <wx/dialog.h>

#include <memory>
#include <string>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CImageFrame;
class CLanguageCombo;
class CSetupController;
class CSkinButton;
class CSkinLabel;
class wxCheckBox;
class wxTextCtrl;

class CSetupDlg : public wxDialog {
public:
  enum {
    kDialogNumber = 152,
    kGroupFrame = 3024,
    kLanguageLabel = 3016,
    kLanguageCombo = 3014,
    kDesignLabel = 3017,
    kDesignCheck = 3015,
    kSplashLabel = 3012,
    kSplashCheck = 3013,
    kSearchLabel = 3020,
    kSearchEdit = 3011,
    kOkButton = 2023,
    kHelpButton = 2012,
    kHelpIcon = 142,
  };

  CSetupDlg(CSetupController* controller, wxWindow* parent = nullptr);
  ~CSetupDlg() override;

  // The values the controller exchanges with the settings.
  int GetDesignValue() const { return m_design; }
  void SetDesignValue(int value) { m_design = value; }
  int GetSplashValue() const { return m_splash; }
  void SetSplashValue(int value) { m_splash = value; }
  const std::string& GetSearchLimitText() const { return m_searchLimit; }
  void SetSearchLimitText(const std::string& text) { m_searchLimit = text; }

  CLanguageCombo* GetLanguageCombo() const { return m_combo; }
  CSkinButton* GetOkButton() const { return m_ok; }
  CSkinButton* GetHelpButton() const { return m_help; }
  wxCheckBox* GetDesignCheck() const { return m_designCheck; }
  wxCheckBox* GetSplashCheck() const { return m_splashCheck; }
  wxTextCtrl* GetSearchEdit() const { return m_searchEdit; }
  CImageFrame* GetGroupFrame() const { return m_frame; }

  void OnOkButton();
  void OnDesignClicked();
  void OnLanguageChange();
  // The close box and Escape: nothing stored, the language of the dialog's start back in force.
  void OnCancel();

  // The member values into the controls, and back.
  void ValuesToControls();
  void ControlsToValues();

private:
  void OnInitDialog(wxInitDialogEvent& event);
  void ApplyDesign();
  void SetCaptions();
  // Places the frame's rows so that none reaches into the next; grows the frame and the dialog.
  void ArrangeRows();

  CSetupController* m_controller;
  wxWindow* m_parent;
  CSkinBackground m_background;
  CSkinButton* m_help = nullptr;
  CSkinButton* m_ok = nullptr;
  CImageFrame* m_frame = nullptr;
  CSkinLabel* m_searchLabel = nullptr;
  CSkinLabel* m_languageLabel = nullptr;
  CSkinLabel* m_splashLabel = nullptr;
  CSkinLabel* m_designLabel = nullptr;
  CLanguageCombo* m_combo = nullptr;
  wxCheckBox* m_designCheck = nullptr;
  wxCheckBox* m_splashCheck = nullptr;
  wxTextCtrl* m_searchEdit = nullptr;
  int m_design = 0;
  int m_splash = 0;
  std::string m_searchLimit;
  bool m_exchanging = false;
  std::unique_ptr<CDialogKeys> m_keys;
};
