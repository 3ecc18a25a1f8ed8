/*
 * Fills a second rule set with copies from the vehicle context, lets the dialog work on it, and
 * carries only the chosen retrofits back. Entries are copied, so both sides own their own, but the
 * validity tree is shared by pointer. FillFrom has to run before FillDialogLists, and
 * TakeRetrofitsInto after the choice; the list mode FillFrom copies decides what the other two do.
 */
#include "model/RetrofitValidity.h"

#include "model/ValidityItem.h"
#include "model/ValidityRecord.h"
#include "model/VehicleValidity.h"

namespace {

// Copies of every entry of one list to the end of another; refused copies are destroyed.
template <class Entry>
void AppendCopies(const CKeyedList& from, CKeyedList& to, bool onlyRetrofits = false)
{
  for (int i = 0; i < from.GetCount(); ++i) {
    // An entry of another type gives null here and is skipped.
    const auto* entry = dynamic_cast<const Entry*>(from.GetAt(i));
    if (!entry || (onlyRetrofits && !IsRetrofitKind(entry->GetKind()))) continue;
    auto* copy = new Entry(*entry);
    // The list takes ownership only of a copy it accepts; one whose key it already holds remains
    // ours to delete.
    if (!to.InsertAt(to.GetCount(), copy, true)) delete copy;
  }
}

}  // namespace

CRetrofitValidity::CRetrofitValidity(CAppSettings* owner) : CValidityContext(owner) { m_rules.SetMatchRetrofits(true); }

CRetrofitValidity::~CRetrofitValidity() = default;

void CRetrofitValidity::FillFrom(CVehicleValidity& vehicle)
{
  SetListMode(vehicle.GetListMode());
  SetFromViewer(vehicle.GetFromViewer());
  AppendCopies<CValidityItem>(vehicle.GetBuildStateList(), m_rules.GetBuildStates());
  AppendCopies<CValidityItem>(vehicle.GetCriteriaList(), m_rules.GetCriteria());
  AppendCopies<CValidityItem>(vehicle.GetChosenEntries(), m_rules.GetChosenEntries());
  AppendCopies<CValidityRecord>(vehicle.GetBuildStateRecords(), m_rules.GetBuildStateRecords());
  AppendCopies<CValidityRecord>(vehicle.GetOtherRecords(), m_rules.GetOtherRecords());
  AppendCopies<CValidityRecord>(vehicle.GetChosenRecords(), m_rules.GetChosenRecords());
  // Not a copy: the vehicle context must outlive every use of the tree here.
  SetValidityTree(&vehicle.GetValidityTree());
}

void CRetrofitValidity::TakeRetrofitsInto(CVehicleValidity& vehicle) const
{
  // The vehicle's earlier choices stay, and a retrofit already among them is not added twice.
  if (GetListMode() == 0)
    AppendCopies<CValidityRecord>(m_rules.GetChosenRecords(), vehicle.GetChosenRecords(), true);
  else
    AppendCopies<CValidityItem>(m_rules.GetChosenEntries(), vehicle.GetChosenEntries(), true);
}

void CRetrofitValidity::FillDialogLists(const std::string& date)
{
  m_rules.FillDialogLists(date);
  // In the other modes the lines stay as the rules filled them.
  if (GetListMode() != 1) return;
  // Only the retrofits are offered; the other criteria still count for the ranges and the match.
  m_rules.RebuildCriteriaLines([](const CValidityItem& item) { return item.IsRetrofit(); });
}
