/*
 * Keeps unpacked blocks in a ring of owning slots, beside a map from block number to the same
 * block for quick lookup. NewBlock fills both and Evict empties both, so a pointer handed out by
 * NewBlock or Find dies when its slot is reused or the cache is cleared.
 */
#include "storage/BlockCache.h"

CBlockCache::CBlockCache(int slots) { SetCapacity(slots); }

CBlockCache::~CBlockCache() { Clear(); }

void CBlockCache::SetCapacity(int n)
{
  Clear();
  if (n < 1) n = 1;
  m_lastSlotIndex = n - 1;
  m_slots.clear();
  m_slots.resize(static_cast<size_t>(n));
  m_slotKeys.assign(static_cast<size_t>(n), 0);
}

void CBlockCache::Clear()
{
  for (auto& block : m_slots) block.reset();
  m_index.clear();
  m_filledCount = 0;
  m_nextSlot = 0;
}

void CBlockCache::Evict(int slot)
{
  if (slot < 0 || slot > m_lastSlotIndex) return;
  std::unique_ptr<CBitBuffer>& block = m_slots[static_cast<size_t>(slot)];
  if (!block) return;
  // The key counts only behind the null check above: an emptied slot keeps its old number, which
  // another slot may hold by now.
  m_index.erase(m_slotKeys[static_cast<size_t>(slot)]);
  block.reset();
}

CBitBuffer* CBlockCache::NewBlock(uint32_t blockNumber)
{
  // A number already cached must not end up in two slots.
  Remove(blockNumber);
  // Three slots fill as 0, 1, 2, 0; one freed by Remove waits for its turn.
  if (m_nextSlot > m_lastSlotIndex) m_nextSlot = 0;
  const size_t slot = static_cast<size_t>(m_nextSlot);
  Evict(m_nextSlot);
  ++m_filledCount;
  m_slots[slot] = std::make_unique<CBitBuffer>(50, 1.5);
  CBitBuffer* block = m_slots[slot].get();
  m_index[blockNumber] = block;
  m_slotKeys[slot] = blockNumber;
  ++m_nextSlot;
  return block;
}

void CBlockCache::Remove(uint32_t blockNumber)
{
  auto it = m_index.find(blockNumber);
  if (it == m_index.end()) return;
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (m_slots[i].get() == it->second) {
      Evict(static_cast<int>(i));
      return;
    }
  m_index.erase(it);
}

CBitBuffer* CBlockCache::Find(uint32_t blockNumber) const
{
  auto it = m_index.find(blockNumber);
  return it == m_index.end() ? nullptr : it->second;
}
