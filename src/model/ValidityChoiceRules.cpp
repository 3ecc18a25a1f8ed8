/*
 * Keeps the two lists of a choice dialog, the copies of the chosen rows and the show button in
 * step. List mode 0 works on records, the other modes on build states and criteria. In entry mode
 * a choice runs through ChooseBuildState() or ChooseCriterion() to the Apply methods, which put a
 * copy into m_chosenEntries and filter their list by the period the choice leaves.
 * SetImpliedStates() marks further build states from the chosen range, and CheckChoice() reads
 * these marks when it matches the choice against the tree to set the button.
 */
#include "model/ValidityChoiceRules.h"

#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/BuildStateRange.h"
#include "model/IdentificationDialog.h"
#include "model/OwnedItems.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityRecord.h"
#include "model/ValidityText.h"
#include "model/ValidityTreeModel.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"

#include <memory>

namespace {

const char* const kOpenMonth = "999999";
const char* const kEarliest = "000000";
// The text of this number is both the title AddDefaultBuildState() writes and the mark by which
// IsDefaultEntry() knows the entry again.
const int kDefaultEntryText = 3159;

using Dlg = CIdentificationDialog;

// The months an entry's period runs over in the range rules: an empty start or a start of "999999"
// counts from the beginning, an empty end as open, so an entry without a validity text restricts nothing.
std::string StartOf(const std::string& month)
{
  const std::string start = TrimmedRight(month);
  return start.empty() || start == kOpenMonth ? kEarliest : start;
}
std::string EndOf(const std::string& month)
{
  const std::string end = TrimmedRight(month);
  return end.empty() ? kOpenMonth : end;
}
std::string StartOf(const CValidityItem& item) { return StartOf(item.GetBauFrom()); }
std::string EndOf(const CValidityItem& item) { return EndOf(item.GetBauTo()); }

// Year first, then month, as texts.
bool IsLater(const std::string& a, const std::string& b)
{
  const std::string ay = MonthYearPart(a), by = MonthYearPart(b);
  return ay > by || (ay == by && MonthMonthPart(a) > MonthMonthPart(b));
}

bool IsBuildState(const CValidityItem& item) { return TrimmedRight(item.GetKind()) == "BST"; }

// True when the two periods overlap. The third test is for an entry that encloses the range: for
// the range 200301 to 200312 and an entry from 200001 to 200512, neither end of the entry lies
// inside, but the range starts within the entry.
bool Touches(const CBuildStateRange& range, const CValidityItem& item)
{
  const std::string start = StartOf(item), end = EndOf(item);
  return range.Contains(start) || range.Contains(end) || range.StartsWithin(start, end);
}

CValidityItem* ItemAt(const CKeyedList& list, int index) { return dynamic_cast<CValidityItem*>(list.GetAt(index)); }
CValidityRecord* RecordAt(const CKeyedList& list, int index)
{
  return dynamic_cast<CValidityRecord*>(list.GetAt(index));
}

}  // namespace

CValidityChoiceRules::~CValidityChoiceRules() { m_chosenRecord = nullptr; }

int CValidityChoiceRules::GetDesign() const { return m_owner ? m_owner->GetGeneralLayout().GetDesign() : 0; }

bool CValidityChoiceRules::IsDefaultEntry(const CValidityItem& item)
{
  return TrimmedRight(item.GetTitle()) == GetProgramText(kDefaultEntryText);
}

void CValidityChoiceRules::ClearDialogLists()
{
  m_chosenRecord = nullptr;
  m_buildStates.Clear();
  m_criteria.Clear();
  m_buildStateRecords.Clear();
  m_otherRecords.Clear();
  m_chosenEntries.Clear();
  m_chosenRecords.Clear();
}

void CValidityChoiceRules::Redraw(int listBox) const
{
  if (m_dialog) m_dialog->RedrawList(listBox);
}

void CValidityChoiceRules::SetShowButton(int enabled) const
{
  if (m_dialog) m_dialog->SetShowButtonState(enabled);
}

CKeyedItem* CValidityChoiceRules::Selected(int listBox) const
{
  return m_dialog ? m_dialog->GetSelectedItem(listBox) : nullptr;
}

void CValidityChoiceRules::RemoveAndDelete(CKeyedList& list, const std::string& key)
{
  CKeyedItem* found = list.Find(key);
  // A row is deleted only once the list has given it up; otherwise the list would be left with a
  // dangling pointer.
  if (!found || !list.Remove(found)) return;
  if (found == m_chosenRecord) m_chosenRecord = nullptr;
  delete found;
}

std::string CValidityChoiceRules::StatusText() const
{
  std::unique_ptr<CBuildStateRange> range(ChosenRange());
  return "EProd = " + range->GetFrom() + " AProd = " + NextMonth(range->GetTo());
}

void CValidityChoiceRules::ShowStatus() const
{
  if (m_dialog) m_dialog->SetStatusText(StatusText());
}

// Dialog filling ------------------------------------------------------------------------------------

void CValidityChoiceRules::FillDialogLists(const std::string& date)
{
  if (m_listMode == 0) {
    if (m_dialog) {
      m_dialog->BindList(Dlg::kFirstList, &m_buildStateRecords, Dlg::kRecordRows);
      m_dialog->BindList(Dlg::kSecondList, &m_otherRecords, Dlg::kRecordRows);
    }
    FilterByDate(date);
  } else {
    if (m_dialog) {
      m_dialog->BindList(Dlg::kFirstList, &m_buildStates, Dlg::kCheckRows);
      m_dialog->BindList(Dlg::kSecondList, &m_criteria, Dlg::kEquipmentRows);
    }
    FilterByDate(date);
    ShowStatus();
    // Added after the date filter, so the filter does not test the default entry's months on this
    // pass.
    AddDefaultBuildState();
  }
  if (m_dialog) {
    m_dialog->RefillList(Dlg::kFirstList);
    m_dialog->RefillList(Dlg::kSecondList);
  }
}

// Refills the second list with the entries that pass the test; the others stay in m_criteria. Each
// line is the display text, the character 1 and the entry's key. Drawing is off in between and
// done once at the end.
void CValidityChoiceRules::RebuildCriteriaLines(const std::function<bool(const CValidityItem&)>& show)
{
  if (!m_dialog) return;
  m_dialog->SetListRedraw(Dlg::kSecondList, false);
  m_dialog->ResetList(Dlg::kSecondList);
  for (int i = 0; i < m_criteria.GetCount(); ++i) {
    const CValidityItem* item = m_criteria.GetItemAt(i);
    if (item && show(*item))
      m_dialog->AddLine(Dlg::kSecondList, m_criteria.DisplayText(i) + '\x01' + m_criteria.KeyAt(i));
  }
  m_dialog->SetListRedraw(Dlg::kSecondList, true);
  m_dialog->RedrawList(Dlg::kSecondList);
}

// m_dialog must not be null here; PreselectFlagged() tests it before calling.
void CValidityChoiceRules::PreselectFlaggedLines(int listBox)
{
  const bool first = listBox == Dlg::kFirstList;
  for (int line = 0; line < m_dialog->GetLineCount(listBox); ++line) {
    CKeyedItem* row = m_dialog->GetItemAt(listBox, line);
    if (m_listMode == 0) {
      auto* record = dynamic_cast<CValidityRecord*>(row);
      if (!record || !record->GetSelected()) continue;
      // Selected first, because ChooseBuildState() takes its row from the dialog's selection;
      // ChooseCriterion() is handed the row.
      m_dialog->SelectLine(listBox, line);
      if (first)
        ChooseBuildState();
      else
        ChooseCriterion(record);
      continue;
    }
    auto* item = dynamic_cast<CValidityItem*>(row);
    // In the first list the default entry is passed over even when flagged; AddDefaultBuildState()
    // decides about it.
    if (!item || !item->IsFlagged() || (first && IsDefaultEntry(*item))) continue;
    m_dialog->SelectLine(listBox, line);
    // Ticked before the choice, because the Apply methods copy the row as it is then, and
    // CheckChoice() counts a chosen build state only with state 1.
    item->SetCheckState(1);
    if (first) {
      ChooseBuildState();
      // ApplyBuildState() filters only the build states, so the criteria are narrowed here; the
      // other branch does the reverse.
      FilterCriteriaBySelection();
    } else {
      ChooseCriterion(item);
      FilterBuildStatesBySelection();
    }
  }
}

void CValidityChoiceRules::PreselectFlagged()
{
  if (!m_dialog) return;
  // Build states go first: their choice narrows the criteria, and ApplyCriterion() takes no entry
  // that is unavailable.
  PreselectFlaggedLines(Dlg::kFirstList);
  PreselectFlaggedLines(Dlg::kSecondList);
  Redraw(Dlg::kFirstList);
  Redraw(Dlg::kSecondList);
}

// This is the rule for records, where one chosen record is enough. For entries CheckChoice()
// decides.
void CValidityChoiceRules::UpdateShowButton() { SetShowButton(m_chosenRecords.GetCount() > 0 ? 1 : 0); }

// Reactions ---------------------------------------------------------------------------------------

void CValidityChoiceRules::ChooseRecord(CKeyedItem* item)
{
  auto* record = dynamic_cast<CValidityRecord*>(item);
  // The chosen list gets a copy, so the listed row stays with its own list.
  if (record && record->GetInRange()) InsertFirstOrDelete(m_chosenRecords, new CValidityRecord(*record));
  Redraw(Dlg::kFirstList);
  Redraw(Dlg::kSecondList);
  UpdateShowButton();
}

void CValidityChoiceRules::UnchooseRecord(int listBox)
{
  if (CKeyedItem* selected = Selected(listBox)) RemoveAndDelete(m_chosenRecords, selected->GetKey());
  Redraw(Dlg::kFirstList);
  Redraw(Dlg::kSecondList);
  UpdateShowButton();
}

void CValidityChoiceRules::ChooseBuildState()
{
  CKeyedItem* selected = Selected(Dlg::kFirstList);
  if (m_listMode == 0) {
    ChooseRecord(selected);
    return;
  }
  auto* item = dynamic_cast<CValidityItem*>(selected);
  if (item && item->IsInRange()) ApplyBuildState(item);
}

// Without an entry the selection of the second list is used; preselection passes the row itself.
void CValidityChoiceRules::ChooseCriterion(CKeyedItem* entry)
{
  if (!entry) entry = Selected(Dlg::kSecondList);
  if (m_listMode == 0) {
    ChooseRecord(entry);
    return;
  }
  auto* item = dynamic_cast<CValidityItem*>(entry);
  if (item && item->IsInRange()) ApplyCriterion(item);
}

void CValidityChoiceRules::OnBuildStateUnselect()
{
  if (m_listMode == 0)
    UnchooseRecord(Dlg::kFirstList);
  else
    UnchooseBuildState();
}

void CValidityChoiceRules::OnCriteriaUnselect()
{
  if (m_listMode == 0)
    UnchooseRecord(Dlg::kSecondList);
  else
    UnchooseCriterion();
}

void CValidityChoiceRules::ResetFlags()
{
  for (CDocFileList* list : {&m_buildStateRecords, &m_otherRecords})
    for (int i = 0; i < list->GetCount(); ++i)
      if (CValidityRecord* record = RecordAt(*list, i); record && record->GetCheckState() != 1) record->SetEnabled(0);
}

void CValidityChoiceRules::FlagAll()
{
  for (CDocFileList* list : {&m_buildStateRecords, &m_otherRecords})
    for (int i = 0; i < list->GetCount(); ++i)
      if (CValidityRecord* record = RecordAt(*list, i)) record->SetEnabled(1);
}

// The range comes from the chosen entries of both kinds, so build states and criteria narrow each
// other.
void CValidityChoiceRules::FilterCriteriaBySelection()
{
  std::unique_ptr<CBuildStateRange> range(IntersectRanges(m_chosenEntries));
  FilterByRange(m_criteria, range.get());
}

void CValidityChoiceRules::FilterBuildStatesBySelection()
{
  std::unique_ptr<CBuildStateRange> range(IntersectRanges(m_chosenEntries));
  FilterByRange(m_buildStates, range.get());
}

void CValidityChoiceRules::OnCriteriaSelChange()
{
  // Filtered first, because SetImpliedStates() passes over entries that are not available.
  FilterBuildStatesBySelection();
  std::unique_ptr<CBuildStateRange> chosen(ChosenRange());
  SetImpliedStates(m_buildStates, chosen.get());
  Redraw(Dlg::kFirstList);
  // The implied build states just changed: the show button follows them.
  CheckChoice();
}

// Filters and ranges --------------------------------------------------------------------------------

void CValidityChoiceRules::FilterByDate(const std::string& date)
{
  // Both bounds count. For the date 200306 a period of 200301 to 200312 is in range, one from
  // 200401 with no end is not, and one with neither start nor end is. An empty date lets
  // everything through. The date must have the same six-digit form, as texts are compared.
  auto inRange = [&date](const std::string& from, const std::string& to) {
    if (date.empty()) return true;
    const std::string start = TrimmedRight(from), end = TrimmedRight(to);
    if (start == kOpenMonth && end == kOpenMonth) return true;
    return StartOf(start) <= date && date <= EndOf(end);
  };
  if (m_listMode == 0) {
    for (CDocFileList* list : {&m_buildStateRecords, &m_otherRecords})
      for (int i = 0; i < list->GetCount(); ++i)
        if (CValidityRecord* r = RecordAt(*list, i))
          r->SetInRange(inRange(r->GetStartMonth(), r->GetEndMonth()) ? 1 : 0);
    return;
  }
  for (CKeyedList* list : {static_cast<CKeyedList*>(&m_buildStates), static_cast<CKeyedList*>(&m_criteria)})
    for (int i = 0; i < list->GetCount(); ++i)
      if (CValidityItem* item = ItemAt(*list, i))
        item->SetInRange(inRange(item->GetBauFrom(), item->GetBauTo()) ? 1 : 0);
}

// The latest start and the earliest end win: 200001 to 200512 with 200301 to 999999 gives 200301
// to 200512. Without entries the result is 197001 to 999999. Periods that do not overlap leave a
// start later than the end. The caller owns the new range.
CBuildStateRange* CValidityChoiceRules::IntersectRanges(const CKeyedList& list) const
{
  std::string from = "197001", to = kOpenMonth;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CValidityItem* item = ItemAt(list, i);
    if (!item) continue;
    if (IsLater(StartOf(*item), from)) from = StartOf(*item);
    if (IsLater(to, EndOf(*item))) to = EndOf(*item);
  }
  return new CBuildStateRange(from, to);
}

// An entry that touches the range becomes available again if it is selectable; one that does not
// loses its tick too. That tick does not come back when the range widens.
void CValidityChoiceRules::FilterByRange(CKeyedList& list, const CBuildStateRange* range) const
{
  if (!range) return;
  for (int i = 0; i < list.GetCount(); ++i) {
    CValidityItem* item = ItemAt(list, i);
    if (!item) continue;
    if (Touches(*range, *item)) {
      if (item->IsSelectable()) item->SetAvailable(1);
    } else {
      item->SetAvailable(0);
      item->SetCheckState(0);
    }
  }
}

// Finds the smallest listed start strictly after the date: with starts 200001, 200301 and 200509,
// the date 200301 gives 200509 and the date 200509 gives 999999. Criteria are looked at only when
// the criteria flag is set, build states with either flag.
std::string CValidityChoiceRules::NextStartAfter(const std::string& date, bool buildStates, bool criteria) const
{
  std::string result = kOpenMonth;
  auto look = [&](const CKeyedList& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
      const CValidityItem* item = ItemAt(list, i);
      if (!item) continue;
      const std::string start = StartOf(*item);
      if (start > date && start < result) result = start;
    }
  };
  if (buildStates || criteria) look(m_buildStates);
  if (criteria) look(m_criteria);
  return result;
}

// Unlike IntersectRanges() this takes the end from the next start in the lists, not from the
// chosen entries' own ends. With one build state from 200301 chosen and another listed from
// 200509, the range is 200301 to 200509. The end is worked out again in each round, because it
// depends on the start reached so far. An empty choice keeps 197001 to 999999.
CBuildStateRange* CValidityChoiceRules::ChosenRange() const
{
  std::string from = "197001", to = kOpenMonth;
  const bool buildStates = m_chosenEntries.HasBuildState(), criteria = m_chosenEntries.HasCriterion();
  for (int i = 0; i < m_chosenEntries.GetCount(); ++i) {
    const CValidityItem* item = m_chosenEntries.GetItemAt(i);
    if (!item) continue;
    if (IsLater(StartOf(*item), from)) from = StartOf(*item);
    to = NextStartAfter(from, buildStates, criteria);
  }
  return new CBuildStateRange(from, to);
}

// Check state 2 marks an implied entry, 1 a chosen one. An available build state that touches the
// chosen range gets 2, one that does not gets 0, and a chosen one is left at 1. Without a chosen
// build state nothing is implied, and old marks are removed.
void CValidityChoiceRules::SetImpliedStates(CKeyedList& list, const CBuildStateRange* range) const
{
  if (!range) return;
  auto clearImplied = [&list] {
    for (int i = 0; i < list.GetCount(); ++i)
      if (CValidityItem* item = ItemAt(list, i); item && item->GetCheckState() == 2) item->SetCheckState(0);
  };
  if (!m_chosenEntries.HasBuildState()) {
    clearImplied();
    return;
  }
  bool unrestricted = false;
  for (int i = 0; i < list.GetCount(); ++i) {
    CValidityItem* item = ItemAt(list, i);
    if (!item || !item->IsAvailable() || item->GetCheckState() == 1) continue;
    // An unrestricted range singles out no build state, so the marks are cleared after the loop
    // instead of being set.
    if (range->IsUnrestricted()) {
      unrestricted = true;
      continue;
    }
    item->SetCheckState(Touches(*range, *item) ? 2 : 0);
  }
  if (unrestricted) clearImplied();
}

// Matching the tree -----------------------------------------------------------------------------------

bool CValidityChoiceRules::TakesPart(const CTreeNode* child, const std::vector<CValidityItem*>& chosen) const
{
  auto* group = child ? dynamic_cast<CValidityGroup*>(child->GetItem()) : nullptr;
  if (!group || group->GetNodeId() == "0000000000") return false;
  if (!m_matchRetrofits) return group->AppliesTo(chosen);
  // The skip flag is lowered for this one test and is 1 afterwards, whatever it was before.
  group->SetSkipFlag(0);
  const bool applies = group->AppliesTo(chosen);
  group->SetSkipFlag(1);
  return applies;
}

bool CValidityChoiceRules::MatchTree(const CTreeNode* node, const std::vector<CValidityItem*>& chosen) const
{
  // The root is not tested itself; a missing tree or one without children counts as a match.
  if (!node || node->GetChildCount() == 0) return true;
  // Without recursion: a tree from the medium may be arbitrarily deep. Each frame is a node whose
  // children are tried in order; a taking-part leaf matches, and with it every node on the way to it;
  // a node whose children are all tried fails, and its parent goes on with its next child.
  struct SFrame {
    const CTreeNode* node;
    int next;
  };
  std::vector<SFrame> stack{{node, 0}};
  while (!stack.empty()) {
    SFrame& top = stack.back();
    if (top.next >= top.node->GetChildCount()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before the child is tried, so after a failed branch the frame goes on
    // with the next sibling. If A's only child takes no part and B is a leaf that does, A is
    // pushed and popped, then B gives true.
    const CTreeNode* child = top.node->GetChild(top.next++);
    if (!TakesPart(child, chosen)) continue;
    if (child->GetChildCount() == 0) return true;
    // push_back may move the frames, so top must not be used after it.
    stack.push_back({child, 0});
  }
  return false;
}

void CValidityChoiceRules::CheckChoice()
{
  // The open entry stands in the choice, so every open item of the tree counts as chosen.
  auto* open = new CValidityItem("X", "X", "X", "X", "X", "X");
  open->SetCheckState(1);
  const bool inserted = m_chosenEntries.InsertAt(0, open, true);
  if (!inserted) delete open;

  // These are borrowed pointers, and the open entry among them is deleted at the end, so the
  // vector must not outlive the call.
  std::vector<CValidityItem*> collected;
  bool holdsBuildState = false;
  for (int i = 0; i < m_chosenEntries.GetCount(); ++i) {
    CValidityItem* item = m_chosenEntries.GetItemAt(i);
    if (!item) continue;
    collected.push_back(item);
    if (item->GetCheckState() == 1 && IsBuildState(*item)) holdsBuildState = true;
  }
  // Implied build states count like chosen ones, unless an entry already collected stands for
  // them.
  for (int i = 0; i < m_buildStates.GetCount(); ++i) {
    CValidityItem* item = m_buildStates.GetItemAt(i);
    if (!item || item->GetCheckState() != 2 || CValidityGroup::IsChosen(collected, *item)) continue;
    collected.push_back(item);
    holdsBuildState = true;
  }

  // Without a chosen or implied build state the button goes off and the tree is not asked. With
  // one but without a tree the button stays as it was.
  if (!holdsBuildState)
    SetShowButton(0);
  else if (m_tree && m_tree->GetRoot())
    SetShowButton(MatchTree(m_tree->GetRoot(), collected) ? 1 : 0);

  if (inserted && m_chosenEntries.Remove(open)) delete open;
}

// The default build-state entry -------------------------------------------------------------------------

bool CValidityChoiceRules::HasBuildStateEntry() const
{
  for (int i = 0; i < m_buildStates.GetCount(); ++i)
    if (const CValidityItem* item = m_buildStates.GetItemAt(i); item && IsBuildState(*item)) return true;
  return m_chosenEntries.HasBuildState();
}

std::string CValidityChoiceRules::EarliestBuildStart() const
{
  // An entry without a start counts from 000000, which tells AddDefaultBuildState() that no
  // earlier month is left.
  std::string earliest = kOpenMonth;
  for (int i = 0; i < m_buildStates.GetCount(); ++i) {
    const CValidityItem* item = m_buildStates.GetItemAt(i);
    if (item && IsBuildState(*item) && StartOf(*item) < earliest) earliest = StartOf(*item);
  }
  return earliest;
}

void CValidityChoiceRules::AddDefaultBuildState()
{
  const bool hasBuildState = HasBuildStateEntry();
  const std::string earliest = hasBuildState ? EarliestBuildStart() : std::string(kOpenMonth);
  // The first listed entry serves as a pattern for the fields not set below; with both lists empty
  // no default entry is made.
  CValidityItem* source = m_buildStates.GetItemAt(0);
  if (!source) source = m_criteria.GetItemAt(0);
  // A build state listed from the very beginning leaves no month before it for a default entry.
  CValidityItem* entry = nullptr;
  if (source && !(hasBuildState && earliest == kEarliest)) {
    const std::string text = GetProgramText(kDefaultEntryText);
    entry = new CValidityItem(*source);
    entry->SetBauFrom("197001");
    // The default entry covers the time before the first listed build state: with the earliest
    // start 200301 it ends in the month before. With no build state it stays open.
    entry->SetBauTo(hasBuildState ? PreviousMonth(earliest) : std::string(kOpenMonth));
    entry->SetTitle(text);
    entry->SetVinInfo("");
    entry->SetDescription("");
    entry->SetField6(text);
    entry->SetSelected(0);
    entry->SetAvailable(1);
    entry->SetKind("BST");
    entry->SetNegation("JA");
    if (hasBuildState) {
      if (!m_buildStates.InsertAt(0, entry, true)) {
        delete entry;
        // A refused entry must become null, so that the code below treats it as not made.
        entry = nullptr;
      }
    } else {
      // Without any build state the default entry is the vehicle's build state.
      entry->SetSelected(1);
      entry->SetCheckState(1);
      InsertFirstOrDelete(m_chosenEntries, new CValidityItem(*entry));
      if (!m_buildStates.InsertAt(0, entry, true)) {
        delete entry;
        entry = nullptr;
      }
      SetShowButton(1);
    }
  }

  // With no default entry, a single listed build state is the only choice: it is ticked, made
  // unselectable and chosen at once.
  if (!entry) {
    if (m_buildStates.GetCount() == 1) {
      CValidityItem* only = m_buildStates.GetItemAt(0);
      only->SetCheckState(1);
      only->SetSelectable(0);
      Redraw(Dlg::kFirstList);
      InsertFirstOrDelete(m_chosenEntries, new CValidityItem(*only));
    }
    return;
  }
  // Outside the viewer the state set above stands. In the viewer the owner's setting decides, and
  // may untick an entry that was ticked above for want of a build state.
  if (!m_fromViewer) return;
  if (m_owner && m_owner->GetDefaultBuildState()) {
    entry->SetCheckState(1);
    Redraw(Dlg::kFirstList);
    InsertFirstOrDelete(m_chosenEntries, new CValidityItem(*entry));
  } else {
    entry->SetCheckState(0);
    RemoveAndDelete(m_chosenEntries, entry->GetKey());
    Redraw(Dlg::kFirstList);
  }
}

// Choosing and unchoosing -----------------------------------------------------------------------------

void CValidityChoiceRules::ApplyBuildState(CValidityItem* entry)
{
  if (!entry || !entry->IsAvailable()) {
    Redraw(Dlg::kFirstList);
    return;
  }
  // An entry is chosen only if its key text matches a listed one; the tick itself is not set here.
  bool found = false;
  for (int i = 0; i < m_buildStates.GetCount(); ++i) {
    const CValidityItem* item = m_buildStates.GetItemAt(i);
    if (item && item->HasSameKeyText(*entry)) {
      InsertFirstOrDelete(m_chosenEntries, new CValidityItem(*entry));
      found = true;
      break;
    }
  }
  // The order counts: the filter settles which entries are available, SetImpliedStates() marks
  // among those, and CheckChoice() reads the marks.
  FilterBuildStatesBySelection();
  std::unique_ptr<CBuildStateRange> chosen(ChosenRange());
  ShowStatus();
  SetImpliedStates(m_buildStates, chosen.get());
  if (found) CheckChoice();
  Redraw(Dlg::kFirstList);
}

void CValidityChoiceRules::ApplyCriterion(CValidityItem* entry)
{
  if (!entry || !entry->IsAvailable()) {
    Redraw(Dlg::kSecondList);
    return;
  }
  for (int i = 0; i < m_criteria.GetCount(); ++i) {
    const CValidityItem* item = m_criteria.GetItemAt(i);
    if (item && item->HasSameKeyText(*entry)) {
      InsertFirstOrDelete(m_chosenEntries, new CValidityItem(*entry));
      // This reads the implied marks as they stand; OnCriteriaSelChange() works them out anew and
      // checks again. The filter below changes only the listed criteria, which the check does not
      // read.
      CheckChoice();
      break;
    }
  }
  FilterCriteriaBySelection();
  ShowStatus();
  Redraw(Dlg::kSecondList);
}

void CValidityChoiceRules::UnchooseBuildState()
{
  CKeyedItem* selected = Selected(Dlg::kFirstList);
  if (!selected) return;
  // The copy goes first, so that the ranges below are taken from the remaining choice.
  RemoveAndDelete(m_chosenEntries, selected->GetKey());
  Redraw(Dlg::kFirstList);
  FilterBuildStatesBySelection();
  std::unique_ptr<CBuildStateRange> chosen(ChosenRange());
  ShowStatus();
  SetImpliedStates(m_buildStates, chosen.get());
  CheckChoice();
}

void CValidityChoiceRules::UnchooseCriterion()
{
  CKeyedItem* selected = Selected(Dlg::kSecondList);
  if (!selected) return;
  RemoveAndDelete(m_chosenEntries, selected->GetKey());
  Redraw(Dlg::kSecondList);
  FilterCriteriaBySelection();
  std::unique_ptr<CBuildStateRange> chosen(ChosenRange());
  ShowStatus();
  // A criterion shapes the chosen range as well, so the build-state marks are renewed here before
  // the choice is checked.
  SetImpliedStates(m_buildStates, chosen.get());
  CheckChoice();
}
