/*
 * Holds the criteria of one clause by owning pointer; copying a set clones each item, so no two
 * sets delete the same one.
 */
#include "model/ValidityItemSet.h"

#include "model/ValidityItem.h"

CValidityItemSet::CValidityItemSet(const CValidityItemSet& other) : CKeyedItem(other)
{
  m_items.reserve(other.m_items.size());
  for (const CValidityItem* item : other.m_items) m_items.push_back(new CValidityItem(*item));
}

CValidityItemSet::~CValidityItemSet()
{
  for (CValidityItem* item : m_items) delete item;
}

void CValidityItemSet::AppendKey(std::string& key) const
{
  for (const CValidityItem* item : m_items) {
    key += item->GetKeyText();
    key += "[][";
  }
}

void CValidityItemSet::Add(CValidityItem* item)
{
  // From here on the set deletes the item, so the caller must neither delete it nor add it to a
  // second set.
  if (item) m_items.push_back(item);
}

CValidityItem* CValidityItemSet::GetAt(int index) const
{
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(index)];
}
