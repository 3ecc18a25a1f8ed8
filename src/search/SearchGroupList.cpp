/*
 * Reduces each entry to the letter "A" or "B" by its key, and in DeleteAll takes items out of the
 * list before deleting them.
 */
#include "search/SearchGroupList.h"

#include "storage/KeyValueItem.h"

CSearchGroupList::~CSearchGroupList() { Clear(); }

std::string CSearchGroupList::DisplayText(int index) const
{
  const CKeyValueItem* item = GetGroupAt(index);
  if (!item) return std::string();
  return item->GetKeyText().find("KG") != std::string::npos ? "A" : "B";
}

bool CSearchGroupList::DeleteAll()
{
  // From the end, so that a removal leaves the indexes still to visit unchanged.
  for (int i = GetCount() - 1; i >= 0; --i) {
    CKeyedItem* item = GetAt(i);
    if (item && Remove(item)) delete item;
  }
  return GetCount() == 0;
}

CKeyValueItem* CSearchGroupList::GetGroupAt(int index) const { return dynamic_cast<CKeyValueItem*>(GetAt(index)); }
