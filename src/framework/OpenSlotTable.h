#pragma once
// The slot array of an open-addressed index (linear probing) over a vector of entries its owner
// keeps: a slot holds an entry's number and hash, so that a probe compares keys only on equal hashes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class COpenSlotTable {
public:
  static constexpr uint32_t kFree = UINT32_MAX;

  static uint32_t HashOf(std::string_view key);

  bool IsEmpty() const { return m_slots.empty(); }
  uint32_t EntryAt(size_t slot) const { return m_slots[slot].entry; }
  void Put(size_t slot, uint32_t entry, uint32_t hash) { m_slots[slot] = Slot{entry, hash}; }
  void Renumber(size_t slot, uint32_t entry) { m_slots[slot].entry = entry; }

  // The slot of the entry with the hash that `matches` accepts, or the free slot that ends the probe.
  // Not on an empty table.
  template <typename Matches>
  size_t Probe(uint32_t hash, Matches&& matches) const
  {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = m_slots[i];
      if (s.entry == kFree || (s.hash == hash && matches(s.entry))) return i;
    }
  }
  // Room for this many entries with the table at most half used; when it grows, the owner's entries
  // 0 .. count - 1 are indexed anew by their hashes.
  template <typename HashOfEntry>
  void Reserve(size_t entries, size_t count, HashOfEntry&& hashOf)
  {
    if (entries * 2 <= m_slots.size()) return;
    size_t slots = 16;
    while (slots < entries * 2) slots *= 2;
    m_slots.assign(slots, Slot{kFree, 0});
    const size_t mask = slots - 1;
    for (size_t e = 0; e < count; ++e) {
      const uint32_t hash = hashOf(e);
      size_t i = hash & mask;
      while (m_slots[i].entry != kFree) i = (i + 1) & mask;
      m_slots[i] = Slot{static_cast<uint32_t>(e), hash};
    }
  }
  // Frees the slot so that no probe meets a gap.
  void Erase(size_t slot);
  // Every slot free, the room kept.
  void FreeAll();
  void Clear() { m_slots.clear(); }

private:
  struct Slot {
    uint32_t entry;
    uint32_t hash;
  };
  // Size a power of two (or 0).
  std::vector<Slot> m_slots;
};
