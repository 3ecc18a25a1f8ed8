#pragma once
// Dialog 215, the full-text search: the information types to search, all main groups or one, all
// model series or one, the search text with its history, and the result list, one row per document
// part under a header row. A double click opens a hit's document with the text highlighted, or the
// special-tools catalogue for a special-tools row; a click on a row's count lists its matched phrases.
// Everything but the last search text lives in the search controller, which outlasts the dialog.
#include <array>
#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"
#include "search/SearchDlgLayout.h"
#include "search/SearchView.h"

class CDialogKeys;
class CDocTypeButton;
class CKeyedComboBox;
class CKeyedListBox;
class CIndexProgressLabel;
class CSearchController;
class CSearchHit;
class CSearchTextCombo;
class CSkinButton;
class CSkinLabel;
class CSkinRadioButton;
class ISearchServices;
class wxCheckBox;
class wxMouseEvent;

class CSearchDlg : public wxDialog, public ISearchView {
public:
  enum {
    kDialogNumber = 215,
    kClose = 1113,
    kHelp = 2012,
    kTypeFrame = 1115,
    kChoiceFrame = 1116,
    kTermLabel = 3129,
    kTypesLabel = 3130,
    kGroupLabel = 3131,
    kSeriesLabel = 3137,
    kResultLabel = 3136,
    kRangeLabel = 3215,
    kAllTypes = 2004,
    kNoTypes = 2007,
    kAllGroups = 1134,
    kOneGroup = 1137,
    kGroupCombo = 1146,
    kAllSeries = 1135,
    kOneSeries = 1138,
    kSeriesCombo = 1147,
    kTextCombo = 1119,
    kSearch = 1120,
    kResults = 1117,
    kIndexLabel = 1218,
  };
  // The type boxes and their labels in the controller's order (ISearchView).
  static constexpr std::array<int, kTypeCount> kTypeBoxes = {1152, 1140, 1144, 1141, 1214, 1122, 1123, 1124, 1127};
  static constexpr std::array<int, kTypeCount> kTypeLabels = {1153, 1142, 1145, 1143, 1215, 1128, 1129, 1130, 1133};
  // Icons of the search button: a text to search, none.
  static constexpr int kSearchIcon = 214;
  static constexpr int kNoTextIcon = 230;
  static constexpr int kNotFoundText = 4028;

  // controller and services outlive the dialog.
  CSearchDlg(CSearchController& controller, ISearchServices& services, wxWindow* parent);
  ~CSearchDlg() override;
  CSearchDlg(const CSearchDlg&) = delete;
  CSearchDlg& operator=(const CSearchDlg&) = delete;

  // ISearchView
  bool IsTypeChecked(int index) override;
  void SetTypeChecked(int index, bool checked) override;
  bool IsAllGroupsChosen() override;
  void ChooseAllGroups(bool all) override;
  bool IsAllSeriesChosen() override;
  void ChooseAllSeries(bool all) override;
  std::string GetGroupChoiceText() override;
  std::string GetSeriesChoiceText() override;
  CKeyedComboBox* GetGroupCombo() override;
  CKeyedComboBox* GetSeriesCombo() override;
  CKeyedComboBox* GetTextCombo() override;
  CKeyedListBox* GetResultList() override { return m_results; }
  void RefillResultList() override;
  void ShowMessage(const std::string& text) override;

  void OnSearch();
  // The search button follows the search text: enabled with icon 214 while there is one.
  void UpdateSearchButton();
  // Opens the selected row: its document with the phrase highlighted (the last search text when the
  // phrase is empty), or the special-tools catalogue.
  void OpenSelectedHit(const std::string& phrase);
  // The phrases dialog for the hit of a line; a picked phrase opens the hit.
  void OpenPhrases(int line);
  void OnCloseButton();

  CSearchTextCombo* GetSearchTextCombo() const { return m_text; }
  CDocTypeButton* GetSearchButton() const { return m_search; }
  int GetSearchButtonIcon() const { return m_searchIcon; }
  bool IsTextReady() const { return m_textReady; }
  const std::string& GetLastSearchText() const { return m_lastSearch; }
  CSkinButton* GetButton(int number) const;
  CSkinLabel* GetLabel(int number) const;
  CSkinRadioButton* GetRadio(int number) const;
  // The line that tells how far the text index has come (null before the dialog is built).
  CIndexProgressLabel* GetIndexProgress() const { return m_indexProgress.get(); }
  wxCheckBox* GetTypeBox(int index) const;
  // The hit of a result line, null for the header row and outside the list.
  CSearchHit* HitAt(int line) const;
  // The line whose count (or title) area holds a point of the result list's client area; -1 none.
  int CountAreaLineAt(const wxPoint& point) const;
  int TitleAreaLineAt(const wxPoint& point) const;

private:
  void BindEvents();
  void SetTexts();
  void ApplyDesign();
  void MakeFonts();
  void PlaceOverMainWindow();
  void SetRadio(int number, bool checked);
  bool IsRadio(int number) const;
  void OnOneSeries();
  void OnHistorySelect();
  void OnCharHook(wxKeyEvent& event);
  void OnResultMouse(wxMouseEvent& event);
  void OnResultLeftDown(wxMouseEvent& event);
  void OnResultSelect();
  void OnSizeChanged(wxSizeEvent& event);
  void OpenSpecialTools(const CSearchHit& hit, const std::string& searchText);
  // The line under a point of the result list's client area whose given area holds the point.
  int LineWithAreaAt(const wxPoint& point, bool countArea) const;

  CSearchController& m_controller;
  ISearchServices& m_services;
  int m_design = 0;
  std::string m_lastSearch;
  bool m_textReady = true;
  int m_searchIcon = 0;
  CSkinBackground m_background;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxFont m_textFont;
  std::array<wxCheckBox*, kTypeCount> m_typeBoxes{};
  CSearchTextCombo* m_text = nullptr;
  CDocTypeButton* m_search = nullptr;
  CKeyedComboBox* m_groups = nullptr;
  CKeyedComboBox* m_series = nullptr;
  CKeyedListBox* m_results = nullptr;
  CSearchDlgLayout m_layout;
  std::unique_ptr<CIndexProgressLabel> m_indexProgress;
  std::unique_ptr<CDialogKeys> m_keys;
  // A press in the result list: where it was, for the selection change it causes.
  bool m_pressPending = false;
  wxPoint m_pressPoint;
};
