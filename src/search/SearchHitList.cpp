#include "search/SearchHitList.h"

#include "search/SearchHit.h"

CSearchHitList::~CSearchHitList() { Clear(); }

std::string CSearchHitList::DisplayText(int index) const
{
  const CSearchHit* hit = GetHitAt(index);
  if (!hit) return std::string();
  if (hit->IsHeader()) return "A";
  return "B" + hit->GetLineText();
}

bool CSearchHitList::DeleteAll()
{
  while (GetCount() > 0) {
    CKeyedItem* item = GetAt(0);
    if (!item || !Remove(item)) break;
    delete item;
  }
  return GetCount() == 0;
}

CSearchHit* CSearchHitList::GetHitAt(int index) const { return dynamic_cast<CSearchHit*>(GetAt(index)); }
