#pragma once
// The state of the full-text search and its run, made once by the main controller and kept for the
// program run: the history of search texts, the model and main-group lists behind the search dialog's
// two choice boxes, the hits of the last search and the painters of these lists. The main window
// fills it before each opening of the search dialog; the dialog binds its controls to it and ends
// each press of its search button in Search.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "controls/EntryPainter.h"
#include "model/ModelList.h"
#include "search/GroupItemPainter.h"
#include "search/SearchGroupList.h"
#include "search/SearchHitList.h"
#include "search/SearchHitPainter.h"

class CAppSettings;
class CContentIndex;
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

  // The trigram index of the open database's content table (not owned; null: the table is scanned).
  // The file of the index given before is let go of by the open database.
  void SetContentIndex(CContentIndex* index);
  CContentIndex* GetContentIndex() const { return m_contentIndex; }

  // The search itself: count is the number of hit rows afterwards, -1 without an open database.
  void Search(const std::string& text, int& count);
  // The last search ended on a database error: it said so, and its hits are those read before it.
  bool HasLastSearchFailed() const { return m_lastSearchFailed; }
  // The information types of the ticked boxes (I-POS also DYN-I-POS); false without an open database.
  bool CollectTypeSet(std::set<std::string>& types) const;
  // The same names, in the order AD, SERVICEDAT, SW, TD, POS, WRKST-POS, R-W-HINWEISE, I-POS, DYN-I-POS, REPSCH.
  void CollectTypeNames(std::vector<std::string>& names) const;

  const std::vector<std::string>& GetHistory() const { return m_history; }
  // After a change of language: the texts of the other language are no use.
  void ClearHistory() { m_history.clear(); }
  CSearchHitList& GetHits() { return m_hits; }
  CSearchGroupList& GetGroups() { return m_groups; }
  CModelList& GetModels() { return m_models; }
  CSearchHitPainter& GetHitPainter() { return m_hitPainter; }

private:
  struct SRowsRead;

  void AddToHistory(const std::string& text);
  // The dialog's choices, padded to 32 characters; "" for all main groups or all model series.
  std::string GetGroupCriterion() const;
  std::string GetVariantCriterion() const;
  bool IsTypeTicked(int index) const;
  bool IsAllSeriesChosen() const;
  // The SearchLimit of the settings; no limit (INT_MAX) when it is empty or a number below 1; 30, with a
  // line in the log, when it does not start with a number.
  int GetHitLimit() const;
  void ApplyTypeChecks();
  void InitGroupChoice();
  void InitSeriesChoice();
  // Reads the full-text rows into hits; a database error ends the reading (logged), and false is the answer.
  bool ReadContentRows(const std::string& term, const std::string& group, const std::string& variant, SRowsRead& read);
  // Puts the header row at the front of the hits.
  void FillResultList();

  CAppSettings* m_settings;
  CContentIndex* m_contentIndex = nullptr;
  bool m_lastSearchFailed = false;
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
