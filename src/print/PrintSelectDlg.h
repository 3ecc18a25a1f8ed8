#pragma once
// Dialog 154: which picture sections of the shown document go on picture sheets. A list of the
// sections with tick boxes (a click, Space or Enter ticks or unticks the current row), Select All,
// and OK, which stays disabled while nothing is ticked.
#include <memory>
#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CKeyedListBox;
class CPrintSelection;
class CSkinButton;
class CSkinLabel;

class CPrintSelectDlg : public wxDialog {
public:
  enum {
    kDialogNumber = 154,
    kPromptLabel = 3212,
    kSectionList = 1081,
    kSelectAll = 2115,
    kOk = 2023,
    kCancel = 2043,
  };

  // The selection holds the loaded sections; not owned, outlives the dialog.
  CPrintSelectDlg(CPrintSelection& selection, wxWindow* parent);
  ~CPrintSelectDlg() override;

  CKeyedListBox* GetSectionList() const { return m_list; }
  CSkinButton* GetButton(int number) const;
  CSkinLabel* GetPrompt() const { return m_prompt; }

  // What a click on a row, Space or Enter does: the current row's tick flips, it alone is
  // highlighted, and OK follows the ticks.
  void OnSelectionChange();
  void OnSelectAll();
  // Makes the row above (-1) or below (+1) the current one the current and only highlighted row.
  void MoveCurrent(int step);

private:
  void BuildControls();
  void SetTexts();
  void SetLook();
  void MakeFonts();
  void ArrangeControls();
  void BindEvents();
  void UpdateOk();
  void OnCharHook(wxKeyEvent& event);
  void OnListClick(wxMouseEvent& event);

  CPrintSelection& m_selection;
  int m_design = 0;
  CSkinBackground m_background;
  wxFont m_plainFont;
  wxFont m_boldFont;
  wxFont m_okFont;
  CKeyedListBox* m_list = nullptr;
  CSkinLabel* m_prompt = nullptr;
  std::unique_ptr<CDialogKeys> m_keys;
};
