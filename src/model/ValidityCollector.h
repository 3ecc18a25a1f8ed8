#pragma once
// The walk that gathers copies of a validity tree's entries into a flat keyed list: children before
// their parent's turn, each child's sets and items in order, copies put first. A per-walk flag
// remembers that a preselected entry was just taken, so that the entries after it that are not
// preselected stay out until one passes again.
#include <functional>

class CKeyedList;
class CValidityItem;
class CValidityTreeModel;

struct SCollectRules {
  // Which entries the list takes.
  std::function<bool(const CValidityItem&)> accepts;
  // Whether a preselected entry that meets a preselected namesake sets the flag (it always takes nothing).
  bool namesakeSetsFlag = true;
};

// Nothing happens for a tree without a root. The list owns the copies; replaced entries are deleted.
void CollectValidityEntries(CKeyedList& list, const CValidityTreeModel& tree, const SCollectRules& rules);

// Deletes every entry of a list of owned validity items, leaving them in the sequence for Clear.
bool DeleteValidityItems(CKeyedList& list);
