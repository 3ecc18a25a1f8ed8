#pragma once
// The criteria of a document's validity tree other than its build states ("SA", "SZ", "LA", "AS",
// "BU" and the retrofits), as copies owned by the list. The display text is a sort key: by kind,
// the numbered kinds by number, then by title and start month.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CValidityItem;
class CValidityTreeModel;

class CValidityCriteriaList : public CKeyedList {
public:
  CValidityCriteriaList() = default;
  ~CValidityCriteriaList() override;

  // "" for an index outside the list.
  std::string DisplayText(int index) const override;
  // Filled only from a tree or by its owner.
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  bool DeleteAll() override;

  // Adds copies without emptying the list first. TRUE for a tree without a root, else whether the
  // list holds an entry afterwards.
  bool CollectFromTree(const CValidityTreeModel& tree);
  void ClearPreselection();

  CValidityItem* GetItemAt(int index) const;

  // The sort key of one entry.
  static std::string SortKey(const CValidityItem& item);
};
