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
#include "model/ValidityContext.h"
#include "model/ValidityTreeModel.h"

#include <string>

class CAppSettings;
class CKeyedList;
class CTextRecord;
class CValidityGroup;
class CValidityKind;

class CVehicleValidity : public CValidityContext {
public:
  // The owner (not owned) carries the design setting and the default build-state flag.
  explicit CVehicleValidity(CAppSettings* owner);
  ~CVehicleValidity() override;

  CAppSettings* GetOwner() const { return m_rules.GetOwner(); }
  int GetBranchingFlag() const { return m_branching; }

  CValidityTreeModel& GetValidityTree() { return m_tree; }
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
  void FilterBuildStatesBySelection() { m_rules.FilterBuildStatesBySelection(); }

  // Result.
  bool HasChosenBuildState() const;
  // A new group of one set per chosen entry; the caller owns it.
  CValidityGroup* BuildSelection() const;
  // A new kind for the documentation kind (the caller owns it); null for another kind value.
  CValidityKind* CreateValidityKind(int flag) const;

private:
  CValidityTreeModel m_tree;
  int m_branching = 0;
  CDocFileList m_documentFiles;
  CValidityCriteriaList m_retrofits;
};
