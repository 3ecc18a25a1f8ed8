#pragma once
// The state of the full-text search and its run, made once by the main controller and kept for the
// program run: the history of search texts, the model and main-group lists behind the search dialog's
// two choice boxes, the hits of the last search and the painters of these lists. The main window
// fills it before each opening of the search dialog; the dialog binds its controls to it and ends
// each press of its search button in Search.
#include <array>
#include <string>
#include <vector>

#include "controls/EntryPainter.h"
#include "model/ModelList.h"
#include "search/GroupItemPainter.h"
#include "search/SearchGroupList.h"
#include "search/SearchHitList.h"
#include "search/SearchHitPainter.h"

class CAppSettings;
class CModelInfo;
class CNavTreeModel;
class ISearchView;
class wxFont;

class CSearchController {
public:
  // settings: the design flag and the hit limit (not owned, may be null: no design, no limit).
  explicit CSearchController(CAppSettings* settings);
  virtual ~CSearchController();
  CSearchController(const CSearchController&) = delete;
  CSearchController& operator=(const CSearchController&) = delete;

  // Filled by the main window before the dialog opens.
  // The nine type boxes' states in the order of ISearchView.
  void SetTypeChecks(const std::array<int, 9>& checks) { m_typeChecks = checks; }
  const std::array<int, 9>& GetTypeChecks() const { return m_typeChecks; }
  void FillGroupList(const CNavTreeModel& tree);
  // Node id, "[][" and node text of the main group to select at opening ("" none).
  void SetPreselectedGroup(const std::string& key) { m_preselectedGroup = key; }
  // Copies of the list's models but the all-models entry; selected: the main window's model.
  void SetModels(const CModelList& models, const CModelInfo* selected);

  // Called by the search dialog: the open dialog from its initialisation to its end (null: none).
  void SetView(ISearchView* view) { m_view = view; }
  ISearchView* GetView() const { return m_view; }
  void SetFonts(const wxFont* normal, const wxFont* bold);
  void InitDialogControls();
  // Search with the text; the number of hit rows, -1 without an open database.
  int RunSearch(const std::string& text);
  void FillHistoryCombo();
  void ClearGroupCombo();
  // "<id> - <text>" of the first main group with the id, "" when there is none.
  std::string GetGroupLabel(const std::string& nodeId) const;
  int GetDesignFlag() const;

  // The search itself: count is the number of hit rows afterwards, -1 without an open database.
  void Search(const std::string& text, int& count);

  const std::vector<std::string>& GetHistory() const { return m_history; }
  CSearchHitList& GetHits() { return m_hits; }
  CSearchGroupList& GetGroups() { return m_groups; }
  CModelList& GetModels() { return m_models; }
  CSearchHitPainter& GetHitPainter() { return m_hitPainter; }

private:
  CAppSettings* m_settings;
  std::vector<std::string> m_history;
  std::array<int, 9> m_typeChecks{};
  std::string m_preselectedGroup;
  const CModelInfo* m_currentModel = nullptr;
  CModelList m_models;
  CEntryPainter m_seriesPainter;
  CSearchGroupList m_groups;
  CGroupItemPainter m_groupPainter;
  ISearchView* m_view = nullptr;
  CSearchHitList m_hits;
  CSearchHitPainter m_hitPainter;
};
