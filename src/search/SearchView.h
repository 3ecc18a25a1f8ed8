#pragma once
// What the search controller needs of the search dialog: the state of its choices at the moment of
// a search, the controls it binds its lists to, and the window that shows its messages. The search
// dialog implements it and hands itself to the controller while it is open; tests give their own.
#include <string>

class CKeyedComboBox;
class CKeyedListBox;
class wxWindow;

class ISearchView {
public:
  // The nine information-type boxes in the controller's order: R-W-HINWEISE, POS, WRKST-POS, I-POS,
  // REPSCH, TD, AD, SERVICEDAT, SW.
  static constexpr int kTypeCount = 9;
  static constexpr int kSpecialToolsType = 8;

  virtual ~ISearchView() = default;

  virtual bool IsTypeChecked(int index) = 0;
  virtual void SetTypeChecked(int index, bool checked) = 0;
  // All main groups (radio 1134) or one (1137); all model series (1135) or one (1138).
  virtual bool IsAllGroupsChosen() = 0;
  virtual void ChooseAllGroups(bool all) = 0;
  virtual bool IsAllSeriesChosen() = 0;
  virtual void ChooseAllSeries(bool all) = 0;
  // The window texts of the two choice boxes: a data-bound line (sort text, 0x01, the entry's key),
  // "" when nothing is chosen.
  virtual std::string GetGroupChoiceText() = 0;
  virtual std::string GetSeriesChoiceText() = 0;

  // The controls the controller binds its lists and painters to; null in tests without windows.
  virtual CKeyedComboBox* GetGroupCombo() = 0;   // 1146
  virtual CKeyedComboBox* GetSeriesCombo() = 0;  // 1147
  virtual CKeyedComboBox* GetTextCombo() = 0;    // 1119, the history
  virtual CKeyedListBox* GetResultList() = 0;    // 1117

  // The result list shows the controller's hits anew.
  virtual void RefillResultList() = 0;
  // The program's message dialog over the search dialog (the limit message).
  virtual void ShowMessage(const std::string& text) = 0;
};
