#pragma once
// The model behind the vehicle identification dialog. List mode 1: a document's validity tree with
// its build states, criteria and retrofits, the choice rules while the user ticks entries, and the
// documentation kind that results. List mode 0: the choice of one of a document's files by the
// build-state validity of each.
//
// One use: set the list mode, load (LoadForDocument, or LoadDocumentFiles and SplitRecords), make
// the dialog, which attaches itself (SetDialog) and calls in this order: FillDialogLists(""),
// CheckMultipleChoice, PreselectUnnegated (only when its option flag is 0), PreselectWorkshopCriteria
// (only with its workshop flag), PreselectFlagged, then UpdateShowButton (list mode 0) or CheckChoice
// (list mode 1). After OK read CreateValidityKind or GetChosenEntry; the dialog's destructor calls
// DetachDialog.
#include "model/ValidityChoiceRules.h"
#include "model/ValidityTreeModel.h"

#include <string>
#include <vector>

class CAppSettings;
class CKeyedList;
class CTextRecord;
class CValidityGroup;
class CValidityKind;

class CVehicleValidity {
public:
  // The owner (not owned) carries the design setting and the default build-state flag.
  explicit CVehicleValidity(CAppSettings* owner);
  CVehicleValidity(const CVehicleValidity&) = delete;
  CVehicleValidity& operator=(const CVehicleValidity&) = delete;
  virtual ~CVehicleValidity();

  // Members.
  int GetDesign() const { return m_rules.GetDesign(); }
  CAppSettings* GetOwner() const { return m_rules.GetOwner(); }
  void SetDialog(CIdentificationDialog* dialog) { m_rules.SetDialog(dialog); }
  CIdentificationDialog* GetDialog() const { return m_rules.GetDialog(); }
  // For the dialog's destructor: empties the lists it showed and what was chosen (the chosen record
  // with them), clears the from-viewer flag and forgets the dialog.
  void DetachDialog();
  void SetListMode(int mode) { m_rules.SetListMode(mode); }
  int GetListMode() const { return m_rules.GetListMode(); }
  // 0 basis, 1 total, 2 vehicle-specific.
  void SetDocKind(int kind) { m_rules.SetDocKind(kind); }
  int GetDocKind() const { return m_rules.GetDocKind(); }
  void SetChosenEntry(CValidityRecord* record) { m_rules.SetChosenEntry(record); }
  CValidityRecord* GetChosenEntry() const { return m_rules.GetChosenEntry(); }
  void SetFromViewer(int value) { m_rules.SetFromViewer(value); }
  int GetFromViewer() const { return m_rules.GetFromViewer(); }
  int GetBranchingFlag() const { return m_branching; }

  CValidityTreeModel& GetValidityTree() { return m_tree; }
  CValidityClauseList& GetChosenEntries() { return m_rules.GetChosenEntries(); }
  CBuildStateList& GetBuildStateList() { return m_rules.GetBuildStates(); }
  CValidityCriteriaList& GetCriteriaList() { return m_rules.GetCriteria(); }
  CDocFileList& GetBuildStateRecords() { return m_rules.GetBuildStateRecords(); }
  CDocFileList& GetOtherRecords() { return m_rules.GetOtherRecords(); }
  CDocFileList& GetChosenRecords() { return m_rules.GetChosenRecords(); }
  CValidityCriteriaList& GetRetrofitList() { return m_retrofits; }

  // Loading.
  // False only when the validity tree cannot be loaded; adds the tree's build states and criteria.
  bool LoadForDocument(const CTextRecord& record);
  int GetBuildStateCount() const;
  void ClearSelections();
  void ClearBuildStateLists();
  // Replaces the build states and criteria by copies of a saved selection.
  void TakeRecordList(const CKeyedList& list);
  // The files of the record's document with their build-state validity; false when none loads.
  bool LoadDocumentFiles(const CTextRecord& record);
  int GetDocumentFileCount() const { return m_documentFiles.GetCount(); }
  // Null past the end.
  CValidityRecord* GetDocumentFile(int index) const;
  CDocFileList& GetDocumentFiles() { return m_documentFiles; }
  // Copies the build-state records and the other records of a list of validity records.
  void SplitRecords(const CKeyedList& list);

  // Dialog filling and preselection.
  void FillDialogLists(const std::string& date);
  void CheckMultipleChoice();
  void PreselectUnnegated();
  // Ticks and chooses every preselected "SZ" criterion of the second list box and removes its line.
  void PreselectWorkshopCriteria();
  void PreselectFlagged() { m_rules.PreselectFlagged(); }
  void UpdateShowButton() { m_rules.UpdateShowButton(); }
  void CheckChoice() { m_rules.CheckChoice(); }

  // Reactions to the user.
  void ChooseBuildState() { m_rules.ChooseBuildState(); }
  void ChooseCriterion(CKeyedItem* entry) { m_rules.ChooseCriterion(entry); }
  void OnBuildStateUnselect() { m_rules.OnBuildStateUnselect(); }
  void OnCriteriaUnselect() { m_rules.OnCriteriaUnselect(); }
  void ResetFlags() { m_rules.ResetFlags(); }
  void FlagAll() { m_rules.FlagAll(); }
  void FilterCriteriaBySelection() { m_rules.FilterCriteriaBySelection(); }
  void FilterBuildStatesBySelection() { m_rules.FilterBuildStatesBySelection(); }
  void OnCriteriaSelChange() { m_rules.OnCriteriaSelChange(); }

  // The choice rules.
  void FilterByDate(const std::string& date) { m_rules.FilterByDate(date); }
  CBuildStateRange* IntersectRanges(const CKeyedList& list) const { return m_rules.IntersectRanges(list); }
  void FilterByRange(CKeyedList& list, const CBuildStateRange* range) const { m_rules.FilterByRange(list, range); }
  std::string NextStartAfter(const std::string& date, bool buildStates, bool criteria) const {
    return m_rules.NextStartAfter(date, buildStates, criteria);
  }
  CBuildStateRange* ChosenRange() const { return m_rules.ChosenRange(); }
  void SetImpliedStates(CKeyedList& list, const CBuildStateRange* range) const { m_rules.SetImpliedStates(list, range); }
  bool MatchTree(const CTreeNode* node, const std::vector<CValidityItem*>& chosen) const {
    return m_rules.MatchTree(node, chosen);
  }
  bool HasBuildStateEntry() const { return m_rules.HasBuildStateEntry(); }
  std::string EarliestBuildStart() const { return m_rules.EarliestBuildStart(); }
  void AddDefaultBuildState() { m_rules.AddDefaultBuildState(); }
  void ApplyBuildState(CValidityItem* entry) { m_rules.ApplyBuildState(entry); }
  void ApplyCriterion(CValidityItem* entry) { m_rules.ApplyCriterion(entry); }
  void UnchooseBuildState() { m_rules.UnchooseBuildState(); }
  void UnchooseCriterion() { m_rules.UnchooseCriterion(); }

  // Result.
  bool HasChosenBuildState() const;
  // A new group of one set per chosen entry; the caller owns it.
  CValidityGroup* BuildSelection() const;
  // A new kind for the documentation kind (the caller owns it); null for another kind value.
  CValidityKind* CreateValidityKind(int flag) const;

private:
  CValidityTreeModel m_tree;
  int m_branching = 0;
  CValidityChoiceRules m_rules;
  CDocFileList m_documentFiles;
  CValidityCriteriaList m_retrofits;
};
