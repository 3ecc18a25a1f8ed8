#pragma once
// A fixed number of slots for unpacked blocks of a packed file, replaced first in, first out.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "storage/BitBuffer.h"

class CBlockCache {
public:
  explicit CBlockCache(int slots = 20);
  ~CBlockCache();
  CBlockCache(const CBlockCache&) = delete;
  CBlockCache& operator=(const CBlockCache&) = delete;

  // Empties the cache and sizes it to n slots (at least 1).
  void SetCapacity(int n);
  // A new empty block for the block number in the next slot; the block that held the slot is evicted.
  CBitBuffer* NewBlock(uint32_t blockNumber);
  // Deletes the block of the slot and removes its number from the index; the slot becomes free.
  void Evict(int slot);
  // Removes the block of that number, wherever it is.
  void Remove(uint32_t blockNumber);
  // The cached block of that number, or null.
  CBitBuffer* Find(uint32_t blockNumber) const;
  void Clear();

  int GetFilledCount() const { return m_filledCount; }

private:
  int m_filledCount = 0;  // keeps counting after the cache is full
  int m_nextSlot = 0;
  int m_lastSlotIndex = 0;
  std::vector<std::unique_ptr<CBitBuffer>> m_slots;  // the owners; the index points into them
  std::vector<uint32_t> m_slotKeys;
  std::unordered_map<uint32_t, CBitBuffer*> m_index;
};
