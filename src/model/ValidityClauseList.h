#pragma once
// Validity entries of every kind, as copies owned by the list: a whole tree gathered flat, or the
// entries the user chose. Compares an earlier choice with a document's entries by title.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CValidityItem;
class CValidityTreeModel;

class CValidityClauseList : public CKeyedList {
public:
  CValidityClauseList() = default;
  ~CValidityClauseList() override;

  std::string DisplayText(int /*index*/) const override { return std::string(); }
  // Filled only from a tree or by its owner.
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  bool DeleteAll() override;

  // Adds copies without emptying the list first. TRUE for a tree without a root, else whether some
  // child of the root holds a set.
  bool CollectFromTree(const CValidityTreeModel& tree);
  // Whether every entry of chosen that is not an open entry finds an entry of the same title here,
  // and this list is not smaller than chosen less its open entries. Flags the entries of chosen
  // that found one.
  bool MatchesAllClauses(const CValidityClauseList& chosen) const;
  // Some entry of kind "BST" / of a criterion kind.
  bool HasBuildState() const;
  bool HasCriterion() const;

  CValidityItem* GetItemAt(int index) const;
};
