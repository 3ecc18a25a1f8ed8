/*
 * Picks the entries of kind "BST" out of a validity tree and shows their start months; the kind is
 * compared without trailing white space, so "BST " counts too.
 */
#include "model/BuildStateList.h"

#include "framework/TrimText.h"
#include "model/ValidityCollector.h"
#include "model/ValidityItem.h"
#include "model/ValidityTreeModel.h"

std::string CBuildStateList::DisplayText(int index) const
{
  const CValidityItem* item = GetItemAt(index);
  if (!item || TrimmedRight(item->GetKind()) != "BST") return std::string();
  return item->GetBauFrom();
}

bool CBuildStateList::CollectFromTree(const CValidityTreeModel& tree)
{
  SCollectRules rules;
  rules.accepts = [](const CValidityItem& item) { return TrimmedRight(item.GetKind()) == "BST"; };
  return CollectWith(tree, rules);
}
