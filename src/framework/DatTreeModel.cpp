/*
 * Picks a node's display text by its item's dynamic type; dynamic_cast of a null item gives null,
 * so a missing node or item ends at the empty string.
 */
#include "framework/DatTreeModel.h"

#include "framework/TextRecord.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"

std::string CDatTreeModel::DisplayText(const CTreeNode* node) const
{
  const CKeyedItem* item = node ? node->GetItem() : nullptr;
  if (const auto* entry = dynamic_cast<const CTreeEntry*>(item)) return entry->GetField6();
  if (const auto* record = dynamic_cast<const CTextRecord*>(item)) return record->GetField6();
  return std::string();
}
