#pragma once
// What the vehicle context and its retrofit twin have in common: the choice rules they both run,
// with the members, the reactions to the user and the rules themselves handed straight on.
#include "model/ValidityChoiceRules.h"

#include <string>
#include <vector>

class CAppSettings;

class CValidityContext {
public:
  CValidityContext(const CValidityContext&) = delete;
  CValidityContext& operator=(const CValidityContext&) = delete;
  virtual ~CValidityContext();

  // Members.
  int GetDesign() const { return m_rules.GetDesign(); }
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

  CValidityClauseList& GetChosenEntries() { return m_rules.GetChosenEntries(); }
  CBuildStateList& GetBuildStateList() { return m_rules.GetBuildStates(); }
  CValidityCriteriaList& GetCriteriaList() { return m_rules.GetCriteria(); }
  CDocFileList& GetBuildStateRecords() { return m_rules.GetBuildStateRecords(); }
  CDocFileList& GetOtherRecords() { return m_rules.GetOtherRecords(); }
  CDocFileList& GetChosenRecords() { return m_rules.GetChosenRecords(); }

  // Dialog filling.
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
  void OnCriteriaSelChange() { m_rules.OnCriteriaSelChange(); }

  // The choice rules.
  void FilterByDate(const std::string& date) { m_rules.FilterByDate(date); }
  CBuildStateRange* IntersectRanges(const CKeyedList& list) const { return m_rules.IntersectRanges(list); }
  void FilterByRange(CKeyedList& list, const CBuildStateRange* range) const { m_rules.FilterByRange(list, range); }
  std::string NextStartAfter(const std::string& date, bool buildStates, bool criteria) const
  {
    return m_rules.NextStartAfter(date, buildStates, criteria);
  }
  CBuildStateRange* ChosenRange() const { return m_rules.ChosenRange(); }
  void SetImpliedStates(CKeyedList& list, const CBuildStateRange* range) const
  {
    m_rules.SetImpliedStates(list, range);
  }
  bool MatchTree(const CTreeNode* node, const std::vector<CValidityItem*>& chosen) const
  {
    return m_rules.MatchTree(node, chosen);
  }
  bool HasBuildStateEntry() const { return m_rules.HasBuildStateEntry(); }
  std::string EarliestBuildStart() const { return m_rules.EarliestBuildStart(); }
  void AddDefaultBuildState() { m_rules.AddDefaultBuildState(); }
  void ApplyBuildState(CValidityItem* entry) { m_rules.ApplyBuildState(entry); }
  void ApplyCriterion(CValidityItem* entry) { m_rules.ApplyCriterion(entry); }
  void UnchooseBuildState() { m_rules.UnchooseBuildState(); }
  void UnchooseCriterion() { m_rules.UnchooseCriterion(); }

protected:
  // The owner (not owned) carries the design setting and the default build-state flag.
  explicit CValidityContext(CAppSettings* owner) : m_rules(owner) {}

  CValidityChoiceRules m_rules;
};
