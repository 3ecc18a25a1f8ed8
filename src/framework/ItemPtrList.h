#pragma once
// Plain ordered list of pointers that owns nothing.
#include <vector>

class CItemPtrList {
public:
  // Index 0 puts the element first, index == count appends; null or an index outside 0..count is refused.
  bool InsertAt(void* element, int index);
  void* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }

private:
  std::vector<void*> m_items;
};
