#pragma once
// The document chooser: the documents of one information type for the main window's model and
// node; OK or a double click opens the selected one and the chooser stays open for the next.
#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CDocChoiceModel;
class CInfoType;
class CKeyedListBox;
class CMainDlg;
class CSkinButton;

class CDocChooserDlg : public wxDialog {
public:
  enum { kDialogNumber = 201, kOk = 2052, kCancel = 2053, kList = 3003, kHelp = 2012 };

  CDocChooserDlg(const CInfoType& key, CMainDlg* main, CDocChoiceModel* model, wxWindow* parent);
  // Empties the model's lists.
  ~CDocChooserDlg() override;

  // Binds the list, fills it and preselects; called by ShowModal.
  int ShowModal() override;

  int GetDesign() const { return m_design; }
  CMainDlg* GetMainDlg() const { return m_main; }
  CKeyedListBox* GetListBox() const { return m_list; }
  CSkinButton* GetOkButton() const { return m_ok; }
  void EnableOk(bool enable);
  void RefreshSelection() { OnSelChange(); }
  // The key the navigation tree selects afterwards: "KG" in this edition.
  std::string GetChosenText();
  const std::string& GetSelectionText() const { return m_selection; }

private:
  void SetCaption();
  void ApplyDesign();
  void OnSelChange();
  void OpenChosen();
  // The special-tools dialog of the chosen row's main group, through the main window.
  void OpenSpecialTools(const class CDocRecord* row);
  void OnCharHook(wxKeyEvent& event);

  CDocChoiceModel* m_model;
  int m_design = 0;
  CSkinBackground m_background;
  const CInfoType& m_key;
  std::string m_selection;
  CMainDlg* m_main;
  CSkinButton* m_help = nullptr;
  CKeyedListBox* m_list = nullptr;
  CSkinButton* m_ok = nullptr;
  CSkinButton* m_cancel = nullptr;
  wxFont m_normal, m_bold, m_languageFont;
  bool m_initialised = false;
  std::unique_ptr<CDialogKeys> m_keys;
};
