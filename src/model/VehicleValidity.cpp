/*
 * Takes one document's validity from loading to the chosen documentation kind. LoadForDocument or
 * TakeRecordList fills the build state and criteria lists held by m_rules, FillDialogLists
 * prepares the dialog lists from them, and the preselect methods tick lines there and filter the
 * opposite list after each choice. CheckMultipleChoice sets m_branching, which stops
 * PreselectUnnegated, so it has to run after the tree is loaded and before that preselection.
 * BuildSelection turns the choices into a group, from which CreateValidityKind makes the filter
 * kind.
 */
#include "model/VehicleValidity.h"

#include "framework/AsciiCase.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/FileNameSource.h"
#include "model/FilterDok.h"
#include "model/IdentificationDialog.h"
#include "model/OwnedItems.h"
#include "model/TotalDokText.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityRecord.h"
#include "model/ValidityText.h"
#include "storage/AppSettings.h"
#include "storage/Language.h"

#include <memory>

namespace {

using Dlg = CIdentificationDialog;

// A text that already reaches the width is returned whole, not cut.
std::string PadRight(const std::string& text, size_t width)
{
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

CVehicleValidity::CVehicleValidity(CAppSettings* owner) : CValidityContext(owner) { m_rules.SetTree(&m_tree); }

CVehicleValidity::~CVehicleValidity()
{
  m_rules.ClearDialogLists();
  m_tree.Clear();
}

// Loading --------------------------------------------------------------------------------------------

bool CVehicleValidity::LoadForDocument(const CTextRecord& record)
{
  // The order is brand, information type, hardware, variant, language, anchor. The tree model's
  // Load accepts exactly six texts and trims the padding off again.
  std::vector<std::string> parameters{PadRight(record.GetField5(), 32), PadRight(record.GetField2(), 32),
                                      PadRight(record.GetField4(), 32), PadRight(record.GetField3(), 32),
                                      PadRight(record.GetField1(), 32), PadRight(record.GetField6(), 64)};
  // A document the database does not list also loads successfully, but leaves the tree without a
  // root.
  if (!m_tree.LoadFrom(parameters)) return false;
  // A tree that names no build state or criterion is the total documentation, not a failure.
  m_rules.GetBuildStates().CollectFromTree(m_tree);
  m_rules.GetCriteria().CollectFromTree(m_tree);
  return true;
}

int CVehicleValidity::GetBuildStateCount() const
{
  // Criteria count as well, so a document without build states can still give more than 0.
  return m_rules.GetBuildStates().GetCount() + m_rules.GetCriteria().GetCount();
}

void CVehicleValidity::ClearSelections()
{
  m_rules.GetCriteria().ClearPreselection();
  m_rules.GetBuildStates().ClearPreselection();
}

void CVehicleValidity::ClearBuildStateLists()
{
  m_rules.GetBuildStates().Clear();
  m_rules.GetCriteria().Clear();
}

// Replaces both lists with copies, so the source list keeps its own items. An item whose kind is
// neither "BST" nor a criterion kind is left out.
void CVehicleValidity::TakeRecordList(const CKeyedList& list)
{
  ClearBuildStateLists();
  CBuildStateList& states = m_rules.GetBuildStates();
  CValidityCriteriaList& criteria = m_rules.GetCriteria();
  int taken = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    const auto* item = dynamic_cast<const CValidityItem*>(list.GetAt(i));
    if (!item) continue;
    if (TrimmedRight(item->GetKind()) == "BST") {
      auto* copy = new CValidityItem(*item);
      // The list owns the copy only if InsertAt accepts it; otherwise it has to be deleted here. A
      // refused build state still counts as taken, so the default build state is set only when the
      // source list names none.
      if (!states.InsertAt(states.GetCount(), copy, true)) delete copy;
      ++taken;
    } else if (IsCriterionKind(item->GetKind())) {
      auto* copy = new CValidityItem(*item);
      if (!criteria.InsertAt(criteria.GetCount(), copy, true)) delete copy;
    }
  }
  if (taken == 0 && GetOwner()) GetOwner()->SetDefaultBuildState(1);
}

bool CVehicleValidity::LoadDocumentFiles(const CTextRecord& record)
{
  std::string fileName;
  if (const auto* doc = dynamic_cast<const CDocRecord*>(&record))
    fileName = doc->GetFileText();
  else if (const auto* reference = dynamic_cast<const CDocReference*>(&record))
    fileName = reference->GetFileName();
  else if (const auto* named = dynamic_cast<const CFileNameSource*>(&record))
    fileName = named->GetFileName();

  std::vector<std::string> parameters{PadRight(record.GetField5(), 32), PadRight(record.GetField2(), 32),
                                      PadRight(record.GetField4(), 32), PadRight(record.GetField3(), 32),
                                      PadRight(GetCurrentLanguage(), 32)};
  // The anchor goes in only for files that are not PDFs: "a.pdf" gives six texts, "a.xml" seven. A
  // record of none of the three types above has an empty name and so keeps its anchor. The
  // language is the current one, not the record's.
  if (UpperAscii(fileName).find(".PDF") == std::string::npos) parameters.push_back(PadRight(record.GetField6(), 64));
  parameters.push_back(std::string(6, ' '));
  // A failed load must not leave the files of the previous document to be opened.
  m_documentFiles.Clear();
  return m_documentFiles.LoadByHardware(parameters);
}

CValidityRecord* CVehicleValidity::GetDocumentFile(int index) const
{
  // The list keeps the record, so the pointer must not be deleted or used after the next
  // LoadDocumentFiles, which clears the list.
  return dynamic_cast<CValidityRecord*>(m_documentFiles.GetAt(index));
}

// Adds to both record lists without emptying them first. The copies start in range again, whatever
// the source records say.
void CVehicleValidity::SplitRecords(const CKeyedList& list)
{
  for (int i = 0; i < list.GetCount(); ++i) {
    const auto* record = dynamic_cast<const CValidityRecord*>(list.GetAt(i));
    if (!record) continue;
    const std::string kind = TrimmedRight(record->GetKind());
    if (kind == "BST")
      InsertFirstOrDelete(m_rules.GetBuildStateRecords(), new CValidityRecord(*record));
    else if (IsCriterionKind(kind))
      InsertFirstOrDelete(m_rules.GetOtherRecords(), new CValidityRecord(*record));
  }
}

// Dialog filling and preselection ------------------------------------------------------------------------

void CVehicleValidity::FillDialogLists(const std::string& date)
{
  m_rules.FillDialogLists(date);
  // Emptied before the mode is tested, so that retrofits from an earlier filling do not remain in
  // a mode that collects none.
  m_retrofits.Clear();
  if (GetListMode() != 1) return;
  // The retrofits are chosen in the retrofit dialog, not here.
  m_rules.RebuildCriteriaLines([this](const CValidityItem& item) {
    if (!item.IsRetrofit()) return true;
    InsertFirstOrDelete(m_retrofits, new CValidityItem(item));
    return false;
  });
}

void CVehicleValidity::CheckMultipleChoice()
{
  m_branching = 0;
  const CTreeNode* root = m_tree.GetRoot();
  if (!root || root->GetChildCount() == 0) return;
  // Only the first node below the root is examined. If its rows carry two different clauses, it
  // holds two sets and the flag becomes 1; a single clause leaves it 0.
  const auto* group = dynamic_cast<const CValidityGroup*>(root->GetChild(0)->GetItem());
  if (group && group->GetSetCount() > 1) m_branching = 1;
}

void CVehicleValidity::PreselectUnnegated()
{
  CIdentificationDialog* dialog = GetDialog();
  if (!dialog || m_branching) return;
  // The build states come first, so the criteria are already filtered by them when the second list
  // is walked.
  for (int box : {Dlg::kFirstList, Dlg::kSecondList}) {
    for (int line = 0; line < dialog->GetLineCount(box); ++line) {
      auto* item = dynamic_cast<CValidityItem*>(dialog->GetItemAt(box, line));
      if (!item || !item->IsSelected() || item->GetNegation() == "NEIN") continue;
      item->SetCheckState(1);
      dialog->SelectLine(box, line);
      if (box == Dlg::kFirstList) {
        // Unlike ChooseCriterion, this call is given no item, so the tick and the selected line
        // must be in place before it.
        ChooseBuildState();
        FilterCriteriaBySelection();
      } else {
        ChooseCriterion(item);
        FilterBuildStatesBySelection();
      }
    }
  }
}

void CVehicleValidity::PreselectWorkshopCriteria()
{
  CIdentificationDialog* dialog = GetDialog();
  if (!dialog) return;
  for (int line = 0; line < dialog->GetLineCount(Dlg::kSecondList);) {
    auto* item = dynamic_cast<CValidityItem*>(dialog->GetItemAt(Dlg::kSecondList, line));
    if (!item || UpperAscii(TrimmedBoth(item->GetField2())) != "SZ" || !item->IsSelected()) {
      ++line;
      continue;
    }
    item->SetCheckState(1);
    dialog->SelectLine(Dlg::kSecondList, line);
    ChooseCriterion(item);
    FilterBuildStatesBySelection();
    dialog->DeleteLine(Dlg::kSecondList, line);
  }
}

// Result ----------------------------------------------------------------------------------------------

bool CVehicleValidity::HasChosenBuildState() const
{
  const CBuildStateList& states = m_rules.GetBuildStates();
  for (int i = 0; i < states.GetCount(); ++i) {
    const CValidityItem* item = states.GetItemAt(i);
    // A selected default entry is not a choice, so it alone does not give true; among the criteria
    // below, any selected entry does.
    if (item && item->IsSelected() && !CValidityChoiceRules::IsDefaultEntry(*item)) return true;
  }
  const CValidityCriteriaList& criteria = m_rules.GetCriteria();
  for (int i = 0; i < criteria.GetCount(); ++i)
    if (const CValidityItem* item = criteria.GetItemAt(i); item && item->IsSelected()) return true;
  return false;
}

// The caller owns the returned group, which has no sets if nothing was chosen. Each entry gets a
// set of its own, so three entries make three clauses. The negation is changed on the copy,
// leaving the listed item as it was.
CValidityGroup* CVehicleValidity::BuildSelection() const
{
  auto* group = new CValidityGroup;
  auto add = [group](const CValidityItem& item) {
    auto* copy = new CValidityItem(item);
    copy->SetNegation("JA");
    auto* set = new CValidityItemSet;
    set->Add(copy);
    group->AddSet(set);
  };
  const CValidityClauseList& chosen = m_rules.GetChosenEntries();
  for (int i = 0; i < chosen.GetCount(); ++i)
    if (const CValidityItem* item = chosen.GetItemAt(i); item && !CValidityChoiceRules::IsDefaultEntry(*item))
      add(*item);
  const CBuildStateList& states = m_rules.GetBuildStates();
  // Build states ticked in green are added from their own list, in addition to the chosen entries.
  for (int i = 0; i < states.GetCount(); ++i)
    if (const CValidityItem* item = states.GetItemAt(i); item && item->GetCheckState() == 2) add(*item);
  return group;
}

// The caller owns the result and must allow for null, which comes for a document kind outside 0 to
// 2. The flag matters only for kind 1.
CValidityKind* CVehicleValidity::CreateValidityKind(int flag) const
{
  switch (GetDocKind()) {
    case 0: return new CBasisDok;
    case 1:
      if (flag) return new CTotalDokText(CTotalDokText::STotalInstruction{});
      return new CTotalDok;
    case 2: {
      // The group is freed on return, so CFilterDok must not keep the pointer it is given.
      std::unique_ptr<CValidityGroup> selection(BuildSelection());
      return new CFilterDok(selection.get());
    }
    default: return nullptr;
  }
}
