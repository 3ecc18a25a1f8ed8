#include "controls/SearchTextCombo.h"

#include <wx/textctrl.h>

CSearchTextCombo::CSearchTextCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool sorted,
                                   long style)
    : CKeyedComboBox(parent, id, pos, size, sorted, true, style)
{
  m_edit.Attach(GetTextCtrl());
}

CSearchTextCombo::~CSearchTextCombo()
{
  // Released before the combo box destroys its text field.
  m_edit.Detach();
}
