#include "model/BuildStateList.h"

#include "model/ValidityCollector.h"
#include "model/ValidityItem.h"
#include "model/ValidityText.h"
#include "model/ValidityTreeModel.h"

CBuildStateList::~CBuildStateList() { Clear(); }

std::string CBuildStateList::DisplayText(int index) const {
  const CValidityItem* item = GetItemAt(index);
  if (!item || TrimmedRight(item->GetKind()) != "BST") return std::string();
  return item->GetBauFrom();
}

bool CBuildStateList::DeleteAll() { return DeleteValidityItems(*this); }

bool CBuildStateList::CollectFromTree(const CValidityTreeModel& tree) {
  if (!tree.GetRoot()) return true;
  SCollectRules rules;
  rules.accepts = [](const CValidityItem& item) { return TrimmedRight(item.GetKind()) == "BST"; };
  CollectValidityEntries(*this, tree, rules);
  return GetCount() > 0;
}

void CBuildStateList::ClearPreselection() {
  for (int i = 0; i < GetCount(); ++i)
    if (CValidityItem* item = GetItemAt(i)) item->SetSelected(0);
}

CValidityItem* CBuildStateList::GetItemAt(int index) const { return dynamic_cast<CValidityItem*>(GetAt(index)); }
