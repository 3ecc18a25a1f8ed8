#pragma once
// The build states (kind "BST") of a document's validity tree, as copies owned by the list; the
// first list box of the identification dialog sorts them by start month.
#include "model/ValidityItemList.h"

#include <string>

class CBuildStateList : public CValidityItemList {
public:
  CBuildStateList() = default;

  // The start month of a build state, "" for any other entry or an index outside the list.
  std::string DisplayText(int index) const override;

  // Adds copies without emptying the list first. TRUE for a tree without a root, else whether the
  // list holds an entry afterwards.
  bool CollectFromTree(const CValidityTreeModel& tree);
};
