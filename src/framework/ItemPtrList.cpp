/*
 * Checks each index against the count before use: inserting accepts the count itself, while
 * reading stops one short of it.
 */
#include "framework/ItemPtrList.h"

#include <cstddef>

bool CItemPtrList::InsertAt(void* element, int index)
{
  if (!element || index < 0 || index > GetCount()) return false;
  m_items.insert(m_items.begin() + index, element);
  return true;
}

void* CItemPtrList::GetAt(int index) const
{
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(index)];
}
