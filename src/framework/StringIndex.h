#pragma once
// Values by text key in one open-addressed table: a lookup reads a slot array and one entry, where a
// node-based map follows a chain of separately allocated nodes. Inserts and lookups only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OpenSlotTable.h"

template <typename T>
class CStringIndex {
public:
  // The value of the key, or null.
  const T* Find(std::string_view key) const
  {
    if (m_slots.IsEmpty()) return nullptr;
    const uint32_t e = m_slots.EntryAt(SlotOf(key, COpenSlotTable::HashOf(key)));
    return e == COpenSlotTable::kFree ? nullptr : &m_entries[e].value;
  }
  // The value of the key, a value-initialised one put in when there is none.
  T& operator[](std::string_view key)
  {
    const uint32_t hash = COpenSlotTable::HashOf(key);
    m_slots.Reserve(m_entries.size() + 1, m_entries.size(), [&](size_t e) { return m_entries[e].hash; });
    const size_t slot = SlotOf(key, hash);
    if (m_slots.EntryAt(slot) == COpenSlotTable::kFree) {
      m_slots.Put(slot, static_cast<uint32_t>(m_entries.size()), hash);
      m_entries.push_back(Entry{std::string(key), hash, T()});
    }
    return m_entries[m_slots.EntryAt(slot)].value;
  }
  void Clear()
  {
    m_entries.clear();
    m_slots.Clear();
  }
  size_t Size() const { return m_entries.size(); }

private:
  struct Entry {
    std::string key;
    uint32_t hash;
    T value;
  };

  // The slot holding the key, or the free slot where it would go.
  size_t SlotOf(std::string_view key, uint32_t hash) const
  {
    return m_slots.Probe(hash, [&](uint32_t e) { return m_entries[e].key == key; });
  }

  std::vector<Entry> m_entries;
  // At most half used.
  COpenSlotTable m_slots;
};
