#pragma once
// The criteria of a document's validity tree other than its build states ("SA", "SZ", "LA", "AS",
// "BU" and the retrofits), as copies owned by the list. The display text is a sort key: by kind,
// the numbered kinds by number, then by title and start month.
#include "model/ValidityItemList.h"

#include <string>

class CValidityCriteriaList : public CValidityItemList {
public:
  CValidityCriteriaList() = default;

  // "" for an index outside the list.
  std::string DisplayText(int index) const override;

  // Adds copies without emptying the list first. TRUE for a tree without a root, else whether the
  // list holds an entry afterwards.
  bool CollectFromTree(const CValidityTreeModel& tree);

  // The sort key of one entry.
  static std::string SortKey(const CValidityItem& item);
};
