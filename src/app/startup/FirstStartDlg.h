#pragma once
// The first-start dialog (dialog 114): the licence terms of the language in force, the language
// choice and the buttons OK and EXIT. OK (or Enter outside the buttons) ends it with wxID_OK,
// EXIT, Escape and the close box with wxID_CANCEL; a language chosen stays in force either way.
#include <wx/dialog.h>

#include <memory>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CFirstStartController;
class CLanguageCombo;
class CSkinButton;
class CTermsListBox;

class CFirstStartDlg : public wxDialog {
public:
  enum {
    kDialogNumber = 114,
    kTermsList = 3019,
    kLanguageCombo = 3014,
    kOkButton = 2019,
    kExitButton = 2020,
  };

  CFirstStartDlg(CFirstStartController* controller, wxWindow* parent = nullptr);
  ~CFirstStartDlg() override;

  CLanguageCombo* GetLanguageCombo() const { return m_combo; }
  CTermsListBox* GetTermsList() const { return m_terms; }
  CSkinButton* GetOkButton() const { return m_ok; }
  CSkinButton* GetExitButton() const { return m_exit; }
  int GetDesign() const { return m_design; }

  void OnLanguageChange();
  void OnOkButton();

private:
  void OnInitDialog(wxInitDialogEvent& event);
  void ApplyDesign();
  void SetCaptions();

  CFirstStartController* m_controller;
  CSkinBackground m_background;
  int m_design = 0;
  CLanguageCombo* m_combo = nullptr;
  CSkinButton* m_exit = nullptr;
  CSkinButton* m_ok = nullptr;
  CTermsListBox* m_terms = nullptr;
  std::unique_ptr<CDialogKeys> m_keys;
};
