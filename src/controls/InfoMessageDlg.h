#pragma once
// The program's own message box: one text, one OK button, the product name as caption and the
// design look of the other dialogs. F1 asks the application's help for help number 139. Its question
// form asks yes or no with two buttons in the program's language, so that every question the program
// asks speaks the user's language and looks like the program, not like the desktop.
#include <wx/dialog.h>

#include <string>

#include "controls/SkinBackground.h"

class CSkinButton;
class CSkinLabel;

class CInfoMessageDlg : public wxDialog {
public:
  enum { kHelpNumber = 139, kLabelNumber = 1038, kOkTextNumber = 2023, kYesNumber = 6, kNoNumber = 7 };
  // A message to acknowledge (OK), or a question (Yes, No: ShowModal gives wxID_YES or wxID_NO).
  enum class EForm { Message, Question };

  // The text is in the code page of the current language; the design value is copied.
  CInfoMessageDlg(const std::string& message, int design, wxWindow* parent = nullptr, EForm form = EForm::Message);
  ~CInfoMessageDlg() override;

  EForm GetForm() const { return m_form; }
  // nullptr in the question form.
  CSkinButton* GetOkButton() const { return m_ok; }
  // nullptr in the message form.
  CSkinButton* GetYesButton() const { return m_yes; }
  CSkinButton* GetNoButton() const { return m_no; }
  CSkinLabel* GetMessageLabel() const { return m_label; }
  int GetDesign() const { return m_design; }

private:
  // Pictures, colours, label and result of one of the dialog's buttons.
  void SetUpButton(CSkinButton* button, const std::string& text, int result);
  void OnCharHook(wxKeyEvent& event);
  void OnHelp(wxHelpEvent& event);

  CSkinBackground m_background;
  std::string m_message;
  int m_design = 0;
  EForm m_form = EForm::Message;
  CSkinButton* m_ok = nullptr;
  CSkinButton* m_yes = nullptr;
  CSkinButton* m_no = nullptr;
  CSkinLabel* m_label = nullptr;
};

// Shows the message modally without a parent and returns when it is closed.
void ShowMessage(const std::string& message, int design);
// Asks the question (code-page text) in the question form, over the parent; true only for Yes.
// Escape, No and closing the window all answer no.
bool AskYesNo(const std::string& question, int design, wxWindow* parent = nullptr);
