/*
 * Fills a list with the tree entries that a rule set accepts and resets their preselection;
 * entries of another type come back as null and are passed over.
 */
#include "model/ValidityItemList.h"

#include "model/ValidityCollector.h"
#include "model/ValidityItem.h"
#include "model/ValidityTreeModel.h"

CValidityItemList::~CValidityItemList() { Clear(); }

bool CValidityItemList::DeleteAll() { return DeleteValidityItems(*this); }

void CValidityItemList::ClearPreselection()
{
  for (int i = 0; i < GetCount(); ++i)
    if (CValidityItem* item = GetItemAt(i)) item->SetSelected(0);
}

CValidityItem* CValidityItemList::GetItemAt(int index) const { return dynamic_cast<CValidityItem*>(GetAt(index)); }

bool CValidityItemList::CollectWith(const CValidityTreeModel& tree, const SCollectRules& rules)
{
  if (!tree.GetRoot()) return true;
  CollectValidityEntries(*this, tree, rules);
  // Entries present before the call count too, so true does not prove that this tree added one.
  return GetCount() > 0;
}
