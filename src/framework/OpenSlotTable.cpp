#include "framework/OpenSlotTable.h"

#include <algorithm>
#include <functional>

uint32_t COpenSlotTable::HashOf(std::string_view key)
{
  const size_t h = std::hash<std::string_view>{}(key);
  return static_cast<uint32_t>(h ^ (static_cast<uint64_t>(h) >> 32));
}

void COpenSlotTable::Erase(size_t slot)
{
  // Backward shift: every later slot of the probe run that may move up does, so no probe meets a gap.
  const size_t mask = m_slots.size() - 1;
  for (size_t j = (slot + 1) & mask; m_slots[j].entry != kFree; j = (j + 1) & mask) {
    const size_t home = m_slots[j].hash & mask;
    // The entry at j may fill the gap unless its home lies cyclically in (slot, j].
    const bool homeAfterGap = slot <= j ? (home > slot && home <= j) : (home > slot || home <= j);
    if (homeAfterGap) continue;
    m_slots[slot] = m_slots[j];
    slot = j;
  }
  m_slots[slot] = Slot{kFree, 0};
}

void COpenSlotTable::FreeAll() { std::fill(m_slots.begin(), m_slots.end(), Slot{kFree, 0}); }
