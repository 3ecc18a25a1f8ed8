#pragma once
// The document lists own their items: they take them all off at once and delete each.
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

inline bool DeleteItemsOffTheEnd(CKeyedList& list)
{
  for (CKeyedItem* item : list.TakeAll()) delete item;
  return true;
}

// Puts the item first, refusing a duplicate key; a refused item is deleted. True when taken.
inline bool InsertFirstOrDelete(CKeyedList& list, CKeyedItem* item)
{
  if (list.InsertAt(0, item, true)) return true;
  delete item;
  return false;
}

// Appends the item, refusing a duplicate key; a refused item is deleted. True when taken. A loader
// that puts each row first appends instead and turns the list round at its end (Reverse).
inline bool AppendOrDelete(CKeyedList& list, CKeyedItem* item)
{
  if (list.InsertAt(list.GetCount(), item, true)) return true;
  delete item;
  return false;
}
