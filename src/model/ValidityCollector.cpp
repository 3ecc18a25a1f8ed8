/*
 * Flattens a validity tree into a keyed list of copies. The walk keeps its own stack and hands
 * each finished node to its parent's turn, where the node's group is unpacked entry by entry. For
 * each accepted entry, the list's entry of the same key and the parent's flag decide whether a
 * copy goes in, replaces the old one or is dropped.
 */
#include "model/ValidityCollector.h"

#include "framework/KeyedList.h"
#include "framework/TreeNode.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityTreeModel.h"

#include <vector>

namespace {

void InsertCopyFirst(CKeyedList& list, const CValidityItem& entry)
{
  CValidityItem* copy = new CValidityItem(entry);
  // A copy the list refuses still belongs to this function and would leak.
  if (!list.InsertAt(0, copy, true)) delete copy;
}

void RemoveAndDelete(CKeyedList& list, CKeyedItem* item)
{
  if (item && list.Remove(item)) delete item;
}

// The flag holds back just one entry. With new keys, preselected P followed by plain a and b
// gives: P taken and flag set, a dropped and flag cleared, b taken; the list then reads b, P. A
// plain entry never replaces a preselected one, but a preselected "NEIN" entry replaces whatever
// has its key.
void TakeEntry(CKeyedList& list, const CValidityItem& entry, const SCollectRules& rules, bool& flag)
{
  CKeyedItem* found = list.Find(entry.GetKey());
  const CValidityItem* existing = dynamic_cast<const CValidityItem*>(found);
  const bool existingPreselected = existing && existing->IsSelected() != 0;

  if (entry.IsSelected() != 0) {
    if (entry.GetNegation() == "NEIN") {
      RemoveAndDelete(list, found);
      InsertCopyFirst(list, entry);
      flag = true;
    } else if (existingPreselected) {
      if (rules.namesakeSetsFlag) flag = true;
    } else {
      RemoveAndDelete(list, found);
      InsertCopyFirst(list, entry);
      flag = true;
    }
    return;
  }
  if (!flag) {
    if (!found) {
      InsertCopyFirst(list, entry);
    } else if (!existingPreselected) {
      RemoveAndDelete(list, found);
      InsertCopyFirst(list, entry);
    }
  }
  flag = false;
}

void TakeGroup(CKeyedList& list, const CTreeNode* node, const SCollectRules& rules, bool& flag)
{
  const CValidityGroup* group = dynamic_cast<const CValidityGroup*>(node->GetItem());
  if (!group) return;
  for (int s = 0; s < group->GetSetCount(); ++s) {
    const CValidityItemSet* set = group->GetSet(s);
    if (!set) continue;
    for (int i = 0; i < set->GetCount(); ++i) {
      const CValidityItem* entry = set->GetAt(i);
      if (entry && rules.accepts(*entry)) TakeEntry(list, *entry, rules, flag);
    }
  }
}

}  // namespace

void CollectValidityEntries(CKeyedList& list, const CValidityTreeModel& tree, const SCollectRules& rules)
{
  const CTreeNode* root = tree.GetRoot();
  if (!root) return;
  // Without recursion: a tree from the medium may be arbitrarily deep. Each frame is one walk of a
  // node with its own flag; a child is taken into its parent's walk once its own walk is done.
  struct SFrame {
    const CTreeNode* node;
    int next;
    bool flag;
  };
  std::vector<SFrame> stack{{root, 0, false}};
  while (!stack.empty()) {
    SFrame& top = stack.back();
    if (top.next < top.node->GetChildCount()) {
      const CTreeNode* child = top.node->GetChild(top.next);
      if (!child) {
        ++top.next;
        continue;
      }
      // The push may move the frames, so top must not be used after it; next still points at this
      // child.
      stack.push_back({child, 0, false});
      continue;
    }
    const CTreeNode* done = top.node;
    stack.pop_back();
    // The root has no parent turn, so its own group is never taken.
    if (stack.empty()) break;
    SFrame& parent = stack.back();
    TakeGroup(list, done, rules, parent.flag);
    ++parent.next;
  }
}

// The deleted pointers stay in the list, so no entry may be read through it before it is emptied.
bool DeleteValidityItems(CKeyedList& list)
{
  for (int i = 0; i < list.GetCount(); ++i) delete list.GetAt(i);
  return true;
}
