/*
 * Keeps two lists for the whole program behind free functions. Kinds are added and removed at the
 * end as viewers nest, so each add needs its matching remove; selections are copied item by item,
 * appended, and dropped only all together.
 */
#include "display/ViewerLists.h"

#include <memory>
#include <vector>

#include "model/ValidityClauseList.h"
#include "model/ValidityItem.h"

namespace {

std::vector<CValidityKind*>& Kinds()
{
  static std::vector<CValidityKind*> kinds;
  return kinds;
}

std::vector<std::unique_ptr<CValidityClauseList>>& Selections()
{
  static std::vector<std::unique_ptr<CValidityClauseList>> selections;
  return selections;
}

}  // namespace

void AddViewerKind(CValidityKind* kind)
{
  // Null is not stored, so a null current kind means an empty list.
  if (kind) Kinds().push_back(kind);
}

CValidityKind* GetCurrentViewerKind() { return Kinds().empty() ? nullptr : Kinds().back(); }

void RemoveLastViewerKind()
{
  if (!Kinds().empty()) Kinds().pop_back();
}

int GetViewerKindCount() { return static_cast<int>(Kinds().size()); }

void ClearViewerKindList() { Kinds().clear(); }

void AddViewerContext(const CValidityClauseList& selection)
{
  auto copy = std::make_unique<CValidityClauseList>();
  for (int i = 0; i < selection.GetCount(); ++i) {
    if (const CValidityItem* item = selection.GetItemAt(i)) {
      auto* clone = new CValidityItem(*item);
      // A clone the list refuses still belongs to this function; an accepted one is left to the
      // copy.
      if (!copy->InsertAt(copy->GetCount(), clone, false)) delete clone;
    }
  }
  Selections().push_back(std::move(copy));
}

const CValidityClauseList* GetLastViewerContext() { return Selections().empty() ? nullptr : Selections().back().get(); }

int GetViewerContextCount() { return static_cast<int>(Selections().size()); }

void ClearViewerContextList() { Selections().clear(); }
