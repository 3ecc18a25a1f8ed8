#pragma once
// The main groups offered in the search dialog's main-group combo box, as key/value items (node id,
// node text) owned by the list. The whole-vehicle groups ("KG") sort first.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CKeyValueItem;

class CSearchGroupList : public CKeyedList {
public:
  CSearchGroupList() = default;
  ~CSearchGroupList() override;

  // "" outside the list, "A" when the node id holds "KG", else "B".
  std::string DisplayText(int index) const override;
  // The search controller fills the list; it loads nothing.
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  // Deletes every item; true when the list is empty afterwards.
  bool DeleteAll() override;

  CKeyValueItem* GetGroupAt(int index) const;
};
