/*
 * Gathers a validity tree into a flat list of owned copies and compares it with an earlier choice.
 * The walk and the deletion are left to the collector, with a rule that accepts every kind. The
 * comparison goes by title and marks entries of the other list, not of this one.
 */
#include "model/ValidityClauseList.h"

#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/ValidityCollector.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityText.h"
#include "model/ValidityTreeModel.h"

// Cleared here because a virtual call from the base destructor would no longer reach this class's
// DeleteAll.
CValidityClauseList::~CValidityClauseList() { Clear(); }

bool CValidityClauseList::DeleteAll() { return DeleteValidityItems(*this); }

bool CValidityClauseList::CollectFromTree(const CValidityTreeModel& tree)
{
  const CTreeNode* root = tree.GetRoot();
  if (!root) return true;
  SCollectRules rules;
  rules.accepts = [](const CValidityItem&) { return true; };
  CollectValidityEntries(*this, tree, rules);
  // The answer depends on the root's direct children, not on what the list took: sets found only
  // deeper give false.
  for (int i = 0; i < root->GetChildCount(); ++i) {
    const CTreeNode* child = root->GetChild(i);
    const CValidityGroup* group = child ? dynamic_cast<const CValidityGroup*>(child->GetItem()) : nullptr;
    if (group && group->GetSetCount() > 0) return true;
  }
  return false;
}

bool CValidityClauseList::MatchesAllClauses(const CValidityClauseList& chosen) const
{
  bool answer = true;
  int open = 0;
  // The loop goes on after a miss, so later matches are flagged even when the answer is false.
  for (int g = 0; g < chosen.GetCount(); ++g) {
    CValidityItem* wanted = chosen.GetItemAt(g);
    if (!wanted) continue;
    if (TrimmedRight(wanted->GetField6()) == "X") {
      ++open;
      continue;
    }
    bool found = false;
    for (int i = 0; i < GetCount() && !found; ++i) {
      const CValidityItem* item = GetItemAt(i);
      found = item && item->HasSameTitle(*wanted);
    }
    if (found)
      wanted->SetFlagged(1);
    else
      answer = false;
  }
  // Two chosen entries of one title can both match a single entry here; the count then rejects
  // them, as 1 + 0 < 2.
  if (GetCount() + open < chosen.GetCount()) answer = false;
  return answer;
}

bool CValidityClauseList::HasBuildState() const
{
  for (int i = 0; i < GetCount(); ++i) {
    const CValidityItem* item = GetItemAt(i);
    if (item && TrimmedRight(item->GetKind()) == "BST") return true;
  }
  return false;
}

bool CValidityClauseList::HasCriterion() const
{
  for (int i = 0; i < GetCount(); ++i) {
    const CValidityItem* item = GetItemAt(i);
    if (item && IsCriterionKind(item->GetKind())) return true;
  }
  return false;
}

CValidityItem* CValidityClauseList::GetItemAt(int index) const { return dynamic_cast<CValidityItem*>(GetAt(index)); }
