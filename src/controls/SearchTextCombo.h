#pragma once
// The keyed combo box of the search dialog: the list of earlier search texts with their keys,
// and a text field that takes text in the current language's code page.
#include "controls/KeyedComboBox.h"
#include "controls/LangEdit.h"

class CSearchTextCombo : public CKeyedComboBox {
public:
  CSearchTextCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, bool sorted = false, long style = 0);
  ~CSearchTextCombo() override;

  CLangEdit& GetEdit() { return m_edit; }
  // The search text as program text.
  std::string GetSearchText() const { return m_edit.GetText(); }
  void SetSearchText(const std::string& text) { m_edit.SetText(text); }

private:
  CLangEdit m_edit;
};
