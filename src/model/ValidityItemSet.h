#pragma once
// One clause of a validity node: criteria that must all hold. Owns its items, kept in adding order.
#include "framework/KeyedItem.h"

#include <string>
#include <vector>

class CValidityItem;

class CValidityItemSet : public CKeyedItem {
public:
  static constexpr int kTypeId = 2020;

  CValidityItemSet() = default;
  // A copy of every item, in order.
  CValidityItemSet(const CValidityItemSet& other);
  CValidityItemSet& operator=(const CValidityItemSet&) = delete;
  ~CValidityItemSet() override;

  int GetType() const override { return kTypeId; }
  // Every item's key text followed by "[][", joined; "" for an empty set.
  void AppendKey(std::string& key) const override;

  // Takes the item over; a null item is ignored.
  void Add(CValidityItem* item);
  // Null outside 0 .. count - 1.
  CValidityItem* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }

private:
  std::vector<CValidityItem*> m_items;
};
