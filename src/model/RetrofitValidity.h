#pragma once
// The model behind the retrofit choice dialog: the twin of the vehicle context, made from copies of
// its lists when the user asks for the vehicle-specific documentation of a document with retrofits.
// Its second list box shows only the retrofits, and its match against the vehicle context's tree
// takes the retrofit items into account. Nothing it changes reaches the vehicle context except the
// retrofits TakeRetrofitsInto hands back.
//
// The retrofit dialog attaches itself (SetDialog) and calls FillDialogLists(""), PreselectFlagged,
// then UpdateShowButton (list mode 0) or CheckChoice (list mode 1); it ends at once with OK when
// no line of its second list box is available.
#include "model/ValidityChoiceRules.h"

#include <string>
#include <vector>

class CAppSettings;
class CVehicleValidity;

class CRetrofitValidity {
public:
  // The same owner as the vehicle context's.
  explicit CRetrofitValidity(CAppSettings* owner);
  CRetrofitValidity(const CRetrofitValidity&) = delete;
  CRetrofitValidity& operator=(const CRetrofitValidity&) = delete;
  virtual ~CRetrofitValidity();

  // Copies the vehicle context's list mode, from-viewer flag, lists and chosen entries and points at
  // its validity tree.
  void FillFrom(CVehicleValidity& vehicle);
  // After OK: copies of the chosen retrofits go to the end of the vehicle context's chosen entries
  // (list mode 1) or chosen records (list mode 0).
  void TakeRetrofitsInto(CVehicleValidity& vehicle) const;

  // Members.
  int GetDesign() const { return m_rules.GetDesign(); }
  void SetDialog(CIdentificationDialog* dialog) { m_rules.SetDialog(dialog); }
  CIdentificationDialog* GetDialog() const { return m_rules.GetDialog(); }
  // For the dialog's destructor, as for the vehicle context.
  void DetachDialog();
  void SetListMode(int mode) { m_rules.SetListMode(mode); }
  int GetListMode() const { return m_rules.GetListMode(); }
  void SetDocKind(int kind) { m_rules.SetDocKind(kind); }
  int GetDocKind() const { return m_rules.GetDocKind(); }
  void SetChosenEntry(CValidityRecord* record) { m_rules.SetChosenEntry(record); }
  CValidityRecord* GetChosenEntry() const { return m_rules.GetChosenEntry(); }
  void SetFromViewer(int value) { m_rules.SetFromViewer(value); }
  int GetFromViewer() const { return m_rules.GetFromViewer(); }
  // The vehicle context's tree (not owned).
  void SetValidityTree(CValidityTreeModel* tree) { m_rules.SetTree(tree); }
  CValidityTreeModel* GetValidityTree() const { return m_rules.GetTree(); }

  CValidityClauseList& GetChosenEntries() { return m_rules.GetChosenEntries(); }
  CBuildStateList& GetBuildStateList() { return m_rules.GetBuildStates(); }
  CValidityCriteriaList& GetCriteriaList() { return m_rules.GetCriteria(); }
  CDocFileList& GetBuildStateRecords() { return m_rules.GetBuildStateRecords(); }
  CDocFileList& GetOtherRecords() { return m_rules.GetOtherRecords(); }
  CDocFileList& GetChosenRecords() { return m_rules.GetChosenRecords(); }

  // Dialog filling: as the vehicle context's, with only the retrofit lines in the second list box.
  void FillDialogLists(const std::string& date);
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

private:
  CValidityChoiceRules m_rules;
};
