/*
 * Holds a tree node's alternative clauses and decides whether they fit what the user chose. Items
 * within a set must all hold, while one holding set is enough for the group. The copy constructor,
 * AddSet and the destructor together keep each set owned by exactly one group.
 */
#include "model/ValidityGroup.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"

namespace {

bool IsOpenAnchor(const std::string& anchor) { return UpperAscii(TrimmedRight(anchor)) == "X"; }

}  // namespace

CValidityGroup::CValidityGroup(const std::string& brand, const std::string& infoType, const std::string& hardware,
                               const std::string& variant, const std::string& language, const std::string& anchor)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor)
{}

CValidityGroup::CValidityGroup(const CValidityGroup& other)
    : CTextRecord(other), m_parentId(other.m_parentId), m_nodeId(other.m_nodeId), m_skipRetrofits(other.m_skipRetrofits)
{
  m_sets.reserve(other.m_sets.size());
  // The sets are copied, not shared, because each group deletes its own.
  for (const CValidityItemSet* set : other.m_sets) m_sets.push_back(new CValidityItemSet(*set));
}

CValidityGroup::~CValidityGroup()
{
  for (CValidityItemSet* set : m_sets) delete set;
}

void CValidityGroup::AppendKey(std::string& key) const
{
  // The field order must stay the same as in GetParentKey, or a child's parent key no longer
  // equals its parent's key.
  for (const std::string* part : {&Field5, &Field2, &Field4, &Field3, &Field1, &Field6, &m_nodeId}) key += *part;
}

std::string CValidityGroup::GetParentKey() const
{
  return Field5 + Field2 + Field4 + Field3 + Field1 + Field6 + m_parentId;
}

void CValidityGroup::AddSet(CValidityItemSet* set)
{
  // Keeping nulls out lets the other methods dereference every stored set unchecked.
  if (set) m_sets.push_back(set);
}

CValidityItemSet* CValidityGroup::GetSet(int index) const
{
  if (index < 0 || index >= GetSetCount()) return nullptr;
  return m_sets[static_cast<size_t>(index)];
}

void CValidityGroup::SetInitialFlag(int value)
{
  for (CValidityItemSet* set : m_sets)
    for (int i = 0; i < set->GetCount(); ++i)
      if (CValidityItem* item = set->GetAt(i)) item->SetInitialFlag(value);
}

// Two open anchors match whatever their titles, so one open chosen entry satisfies every open
// item.
bool CValidityGroup::IsChosen(const std::vector<CValidityItem*>& chosen, const CValidityItem& item)
{
  const std::string keyText = item.GetKeyText();
  const bool itemOpen = IsOpenAnchor(item.GetField6());
  for (const CValidityItem* entry : chosen) {
    if (!entry) continue;
    if (entry->GetKeyText() == keyText) return true;
    if (itemOpen && IsOpenAnchor(entry->GetField6())) return true;
  }
  return false;
}

// With sets {A, "NEIN" B} and {C}, choosing A gives true through the first set; choosing A and B
// gives false, and so does choosing B and C. A set without items holds, but a group without sets
// never applies.
bool CValidityGroup::AppliesTo(const std::vector<CValidityItem*>& chosen) const
{
  if (m_sets.empty()) return false;
  bool result = false;
  for (const CValidityItemSet* set : m_sets) {
    bool holds = true;
    for (int i = 0; i < set->GetCount(); ++i) {
      const CValidityItem* item = set->GetAt(i);
      if (!item) {
        holds = false;
        continue;
      }
      // A retrofit passed over neither holds nor fails its set, so the outcome does not depend on
      // where in the set it stands.
      if (m_skipRetrofits == 1 && item->IsRetrofit()) continue;
      const bool isChosen = IsChosen(chosen, *item);
      const bool negated = item->GetNegation() == "NEIN";
      if (negated && isChosen) return false;
      // A chosen negated item has already returned, so this fails the set only for a plain item
      // that was not chosen. The loops run on because a later "NEIN" item can still reject the
      // group.
      if (negated == isChosen) holds = false;
    }
    if (holds) result = true;
  }
  return result;
}
