#pragma once
// A list of copies of a validity tree's entries, owned by the list: filled only from a tree (or by
// its owner), destroyed with it.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CValidityItem;
class CValidityTreeModel;
struct SCollectRules;

class CValidityItemList : public CKeyedList {
public:
  ~CValidityItemList() override;

  // Filled only from a tree or by its owner.
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  bool DeleteAll() override;

  void ClearPreselection();

  CValidityItem* GetItemAt(int index) const;

protected:
  CValidityItemList() = default;

  // Adds copies of the entries the rules accept without emptying the list first. TRUE for a tree
  // without a root, else whether the list holds an entry afterwards.
  bool CollectWith(const CValidityTreeModel& tree, const SCollectRules& rules);
};
