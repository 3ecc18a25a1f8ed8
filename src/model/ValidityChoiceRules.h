#pragma once
// The state and rules both validity contexts share while the user identifies a vehicle: the lists
// the identification dialog shows, what the user chose, the date and range filters, the implied
// build states, the default build-state entry and the match against the document's validity tree.
// The vehicle context and its retrofit twin each own one and pass their operations on to it.
#include "model/BuildStateList.h"
#include "model/DocFileList.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityCriteriaList.h"

#include <functional>
#include <string>
#include <vector>

class CAppSettings;
class CBuildStateRange;
class CIdentificationDialog;
class CKeyedItem;
class CTreeNode;
class CValidityItem;
class CValidityRecord;
class CValidityTreeModel;

class CValidityChoiceRules {
public:
  explicit CValidityChoiceRules(CAppSettings* owner) : m_owner(owner) {}
  CValidityChoiceRules(const CValidityChoiceRules&) = delete;
  CValidityChoiceRules& operator=(const CValidityChoiceRules&) = delete;
  ~CValidityChoiceRules();

  // Members.
  CAppSettings* GetOwner() const { return m_owner; }
  // The design setting of the owner; 0 without one.
  int GetDesign() const;
  void SetDialog(CIdentificationDialog* dialog) { m_dialog = dialog; }
  CIdentificationDialog* GetDialog() const { return m_dialog; }
  void SetListMode(int mode) { m_listMode = mode; }
  int GetListMode() const { return m_listMode; }
  void SetDocKind(int kind) { m_docKind = kind; }
  int GetDocKind() const { return m_docKind; }
  void SetChosenEntry(CValidityRecord* record) { m_chosenRecord = record; }
  CValidityRecord* GetChosenEntry() const { return m_chosenRecord; }
  void SetFromViewer(int value) { m_fromViewer = value; }
  int GetFromViewer() const { return m_fromViewer; }
  // The tree the choice is matched against (not owned); the retrofit twin's is its vehicle context's.
  void SetTree(CValidityTreeModel* tree) { m_tree = tree; }
  CValidityTreeModel* GetTree() const { return m_tree; }
  // Whether the match takes the retrofit items of the tree into account (the twin) or passes them over.
  void SetMatchRetrofits(bool value) { m_matchRetrofits = value; }

  CBuildStateList& GetBuildStates() { return m_buildStates; }
  CValidityCriteriaList& GetCriteria() { return m_criteria; }
  CValidityClauseList& GetChosenEntries() { return m_chosenEntries; }
  CDocFileList& GetBuildStateRecords() { return m_buildStateRecords; }
  CDocFileList& GetOtherRecords() { return m_otherRecords; }
  CDocFileList& GetChosenRecords() { return m_chosenRecords; }
  const CBuildStateList& GetBuildStates() const { return m_buildStates; }
  const CValidityCriteriaList& GetCriteria() const { return m_criteria; }
  const CValidityClauseList& GetChosenEntries() const { return m_chosenEntries; }
  const CDocFileList& GetChosenRecords() const { return m_chosenRecords; }

  // Empties the lists the dialog showed and what was chosen; the chosen record goes with them.
  void ClearDialogLists();

  // Dialog filling: binds both list boxes for the list mode, filters by the date, in list mode 1
  // writes the status text and adds the default build-state entry, then refills both list boxes.
  void FillDialogLists(const std::string& date);
  // List mode 1: rebuilds the second list box from the criteria for which show is true.
  void RebuildCriteriaLines(const std::function<bool(const CValidityItem&)>& show);
  void PreselectFlagged();
  void UpdateShowButton();

  // Reactions to the user.
  void ChooseBuildState();
  // Null: the selected entry of the second list box.
  void ChooseCriterion(CKeyedItem* entry);
  void OnBuildStateUnselect();
  void OnCriteriaUnselect();
  void ResetFlags();
  void FlagAll();
  void FilterCriteriaBySelection();
  void FilterBuildStatesBySelection();
  void OnCriteriaSelChange();

  // The rules.
  void FilterByDate(const std::string& date);
  // The caller owns the range.
  CBuildStateRange* IntersectRanges(const CKeyedList& list) const;
  void FilterByRange(CKeyedList& list, const CBuildStateRange* range) const;
  std::string NextStartAfter(const std::string& date, bool buildStates, bool criteria) const;
  // The caller owns the range.
  CBuildStateRange* ChosenRange() const;
  void SetImpliedStates(CKeyedList& list, const CBuildStateRange* range) const;
  bool MatchTree(const CTreeNode* node, const std::vector<CValidityItem*>& chosen) const;
  void CheckChoice();
  bool HasBuildStateEntry() const;
  std::string EarliestBuildStart() const;
  void AddDefaultBuildState();
  void ApplyBuildState(CValidityItem* entry);
  void ApplyCriterion(CValidityItem* entry);
  void UnchooseBuildState();
  void UnchooseCriterion();

  // "EProd = <from> AProd = <month after to>" of the chosen range.
  std::string StatusText() const;
  // The entry is the default build-state entry: its title is program text 3159.
  static bool IsDefaultEntry(const CValidityItem& item);

private:
  void ShowStatus() const;
  void Redraw(int listBox) const;
  void SetShowButton(int enabled) const;
  // Removes the entry with the key from the list and destroys it; forgets the chosen record if it was that.
  void RemoveAndDelete(CKeyedList& list, const std::string& key);
  CKeyedItem* Selected(int listBox) const;
  void ChooseRecord(CKeyedItem* item);
  void UnchooseRecord(int listBox);
  void PreselectFlaggedLines(int listBox);
  // The child's group takes part in the match: it exists, is not the document's own and applies to
  // the chosen entries (the twin lets the retrofit items count).
  bool TakesPart(const CTreeNode* child, const std::vector<CValidityItem*>& chosen) const;

  CAppSettings* m_owner;
  CIdentificationDialog* m_dialog = nullptr;
  CValidityTreeModel* m_tree = nullptr;
  CValidityRecord* m_chosenRecord = nullptr;
  int m_fromViewer = 0;
  int m_listMode = 0;
  int m_docKind = 0;
  bool m_matchRetrofits = false;
  CDocFileList m_buildStateRecords;
  CDocFileList m_otherRecords;
  CBuildStateList m_buildStates;
  CValidityCriteriaList m_criteria;
  CDocFileList m_chosenRecords;
  CValidityClauseList m_chosenEntries;
};
