#pragma once
// The program's own message box: one text, one OK button, the product name as caption and the
// design look of the other dialogs. F1 asks the application's help for help number 139.
#include <wx/dialog.h>

#include <string>

#include "controls/SkinBackground.h"

class CSkinButton;
class CSkinLabel;

class CInfoMessageDlg : public wxDialog {
public:
  enum { kHelpNumber = 139, kLabelNumber = 1038, kOkTextNumber = 2023 };

  // The text is in the code page of the current language; the design value is copied.
  CInfoMessageDlg(const std::string& message, int design, wxWindow* parent = nullptr);
  ~CInfoMessageDlg() override;

  CSkinButton* GetOkButton() const { return m_ok; }
  CSkinLabel* GetMessageLabel() const { return m_label; }
  int GetDesign() const { return m_design; }

private:
  void OnCharHook(wxKeyEvent& event);
  void OnHelp(wxHelpEvent& event);

  CSkinBackground m_background;
  std::string m_message;
  int m_design = 0;
  CSkinButton* m_ok = nullptr;
  CSkinLabel* m_label = nullptr;
};

// Shows the message modally without a parent and returns when it is closed.
void ShowMessage(const std::string& message, int design);
