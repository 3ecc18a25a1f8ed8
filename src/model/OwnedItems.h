#pragma once
// The document lists own their items: they take them off the end one by one and delete each.
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

inline bool DeleteItemsOffTheEnd(CKeyedList& list)
{
  while (list.GetCount() > 0) {
    CKeyedItem* item = list.GetAt(list.GetCount() - 1);
    if (!item || !list.Remove(item)) break;
    delete item;
  }
  return list.GetCount() == 0;
}

// Puts the item first, refusing a duplicate key; a refused item is deleted. True when taken.
inline bool InsertFirstOrDelete(CKeyedList& list, CKeyedItem* item)
{
  if (list.InsertAt(0, item, true)) return true;
  delete item;
  return false;
}
