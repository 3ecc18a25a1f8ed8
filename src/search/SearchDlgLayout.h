#pragma once
// The controls of the search dialog (dialog 215) from its template, and their arrangement: sizers
// that give the search text and the result list what the window grows by and never cut a label of
// a longer language, with the two design frames laid behind the type and the choice areas.
#include <vector>

#include <wx/gdicmn.h>

#include "controls/DialogTemplate.h"

class wxSizer;
class wxWindow;

class CSearchDlgLayout {
public:
  // The template in dialog units; its order is the tab order.
  static std::vector<SDialogControl> Template();
  // Makes the controls on the dialog in their program classes.
  static void Build(wxWindow* dialog);
  // Gives the dialog its sizer and its smallest size; remembers the areas of the frames.
  void Arrange(wxWindow* dialog);
  // The frames over their areas again, after every layout.
  void PlaceFrames(wxWindow* dialog) const;

private:
  wxSizer* m_typeArea = nullptr;  // owned by the dialog's sizer
  wxSizer* m_choiceArea = nullptr;
};
