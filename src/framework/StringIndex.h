#pragma once
// Values by text key in one open-addressed table: a lookup reads a slot array and one entry, where a
// node-based map follows a chain of separately allocated nodes. Inserts and lookups only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

template <typename T>
class CStringIndex {
public:
  // The value of the key, or null.
  const T* Find(std::string_view key) const
  {
    const size_t slot = SlotOf(key, HashOf(key));
    return slot == kNone || m_slots[slot].entry == kFree ? nullptr : &m_entries[m_slots[slot].entry].value;
  }
  // The value of the key, a value-initialised one put in when there is none.
  T& operator[](std::string_view key)
  {
    const uint32_t hash = HashOf(key);
    if ((m_entries.size() + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    const size_t slot = SlotOf(key, hash);
    if (m_slots[slot].entry == kFree) {
      m_slots[slot] = Slot{static_cast<uint32_t>(m_entries.size()), hash};
      m_entries.push_back(Entry{std::string(key), hash, T()});
    }
    return m_entries[m_slots[slot].entry].value;
  }
  void Clear()
  {
    m_entries.clear();
    m_slots.clear();
  }
  size_t Size() const { return m_entries.size(); }

private:
  static constexpr uint32_t kFree = UINT32_MAX;
  static constexpr size_t kNone = SIZE_MAX;
  struct Entry {
    std::string key;
    uint32_t hash;
    T value;
  };
  struct Slot {
    uint32_t entry;
    uint32_t hash;
  };

  static uint32_t HashOf(std::string_view key)
  {
    const size_t h = std::hash<std::string_view>{}(key);
    return static_cast<uint32_t>(h ^ (static_cast<uint64_t>(h) >> 32));
  }
  // The slot holding the key, or the free slot where it would go; kNone for an empty table.
  size_t SlotOf(std::string_view key, uint32_t hash) const
  {
    if (m_slots.empty()) return kNone;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = m_slots[i];
      if (s.entry == kFree || (s.hash == hash && m_entries[s.entry].key == key)) return i;
    }
  }
  void Rehash(size_t slots)
  {
    m_slots.assign(slots, Slot{kFree, 0});
    const size_t mask = slots - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
      size_t i = m_entries[e].hash & mask;
      while (m_slots[i].entry != kFree) i = (i + 1) & mask;
      m_slots[i] = Slot{static_cast<uint32_t>(e), m_entries[e].hash};
    }
  }

  std::vector<Entry> m_entries;
  // Size a power of two (or 0), at most half used.
  std::vector<Slot> m_slots;
};
