#include "framework/KeyedList.h"

#include "framework/KeyedItem.h"

#include <algorithm>
#include <cstring>

// The sequence is a vector of blocks of at most kMaxBlock slots: inserting anywhere moves at most one
// block, and while no two neighbours descend the sorted insert position is found by binary search.

namespace {
// The order of CKeyedItem::CompareKeys, on views.
int Compare(std::string_view a, std::string_view b)
{
  const size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameKey(std::string_view a, std::string_view b) { return a.data() == b.data() && a.size() == b.size(); }
}  // namespace

bool CKeyedList::OnInserted(CKeyedItem* /*item*/) { return true; }
bool CKeyedList::CanRemove(CKeyedItem* /*item*/) { return true; }

bool CKeyedList::InsertAt(int index, CKeyedItem* item, bool rejectDuplicates)
{
  if (!Insert(item, rejectDuplicates, false, index)) return false;
  return OnInserted(item);
}

bool CKeyedList::InsertSorted(CKeyedItem* item, bool rejectDuplicates)
{
  return Insert(item, rejectDuplicates, true, 0);
}

bool CKeyedList::Insert(CKeyedItem* item, bool rejectDuplicates, bool sorted, int index)
{
  if (!item) return false;
  // One hash lookup serves the duplicate test and the map entry.
  const auto [it, isNewKey] = m_keys.try_emplace(item->GetKey());
  if (rejectDuplicates && !isNewKey) return false;
  const std::string& key = it->first;

  Pos pos;
  if (sorted)
    pos = m_descents == 0 ? UpperBoundSorted(key) : UpperBoundWalk(key);
  else
    pos = Locate(index < 0 ? 0 : std::min(index, m_count));
  InsertSlot(pos, Slot{item, std::string_view(key)});

  KeyEntry& entry = it->second;
  if (entry.item) entry.others.push_back(entry.item);
  entry.item = item;
  return true;
}

bool CKeyedList::Remove(CKeyedItem* item)
{
  if (!item) return false;
  auto it = m_keys.find(item->GetKey());
  if (it == m_keys.end()) return false;
  KeyEntry& entry = it->second;
  auto other = std::find(entry.others.rbegin(), entry.others.rend(), item);
  if (entry.item != item && other == entry.others.rend()) return false;
  if (!CanRemove(item)) return false;

  Pos pos;
  if (!FindSlot(item, it->first, pos)) return false;
  EraseSlot(pos);

  if (entry.item == item) {
    if (entry.others.empty()) {
      m_keys.erase(it);
    } else {
      entry.item = entry.others.back();
      entry.others.pop_back();
    }
  } else {
    entry.others.erase(std::next(other).base());
  }
  return true;
}

CKeyedItem* CKeyedList::Find(const std::string& key) const
{
  auto it = m_keys.find(key);
  return it == m_keys.end() ? nullptr : it->second.item;
}

CKeyedItem* CKeyedList::GetAt(int index) const
{
  if (index < 0 || index >= m_count) return nullptr;
  const Pos pos = Locate(index);
  return m_blocks[pos.block][pos.offset].item;
}

std::string CKeyedList::KeyAt(int index) const
{
  const CKeyedItem* item = GetAt(index);
  return item ? item->GetKey() : std::string();
}

std::string CKeyedList::KeyOf(const CKeyedItem* item) const { return item ? item->GetKey() : std::string(); }

bool CKeyedList::Contains(const CKeyedItem* item) const { return item && m_keys.find(item->GetKey()) != m_keys.end(); }

bool CKeyedList::Clear()
{
  const bool result = DeleteAll();
  Empty();
  return result;
}

void CKeyedList::Empty()
{
  m_blocks.clear();
  m_lastKeys.clear();
  m_count = 0;
  m_descents = 0;
  m_starts.clear();
  m_startsValid = 0;
  m_keys.clear();
}

size_t CKeyedList::AppendAll(std::vector<CKeyedItem*>& items, bool rejectDuplicates)
{
  std::vector<CKeyedItem*> refused;
  const size_t firstBlock = m_blocks.empty() ? 0 : m_blocks.size() - 1;
  size_t appended = 0;
  m_keys.reserve(m_keys.size() + items.size());
  for (CKeyedItem* item : items) {
    if (!item) {
      refused.push_back(item);
      continue;
    }
    const auto [it, isNewKey] = m_keys.try_emplace(item->GetKey());
    if (rejectDuplicates && !isNewKey) {
      refused.push_back(item);
      continue;
    }
    const Slot slot{item, std::string_view(it->first)};
    if (m_blocks.empty() || m_blocks.back().size() >= kMaxBlock) {
      m_blocks.emplace_back().reserve(kMaxBlock + 1);
      m_lastKeys.emplace_back();
    }
    if (const Slot* prev = Before(Pos{m_blocks.size() - 1, m_blocks.back().size()}))
      m_descents += static_cast<size_t>(Descent(prev, &slot));
    m_blocks.back().push_back(slot);
    m_lastKeys.back() = slot.key;
    ++m_count;
    ++appended;
    KeyEntry& entry = it->second;
    if (entry.item) entry.others.push_back(entry.item);
    entry.item = item;
  }
  InvalidateStartsFrom(firstBlock);
  items.swap(refused);
  return appended;
}

std::vector<CKeyedItem*> CKeyedList::TakeAll()
{
  std::vector<CKeyedItem*> items;
  items.reserve(static_cast<size_t>(m_count));
  for (const Block& block : m_blocks)
    for (const Slot& slot : block) items.push_back(slot.item);
  Empty();
  return items;
}

void CKeyedList::Reverse()
{
  std::reverse(m_blocks.begin(), m_blocks.end());
  for (Block& block : m_blocks) std::reverse(block.begin(), block.end());
  InvalidateStartsFrom(0);
  Recount();
}

void CKeyedList::Recount()
{
  m_descents = 0;
  const Slot* prev = nullptr;
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    for (const Slot& slot : m_blocks[b]) {
      m_descents += static_cast<size_t>(Descent(prev, &slot));
      prev = &slot;
    }
    m_lastKeys[b] = m_blocks[b].back().key;
  }
}

bool CKeyedList::LoadFrom(std::vector<std::string>& parameters) { return Load(parameters); }

CKeyedList::Pos CKeyedList::Locate(int index) const
{
  if (m_blocks.empty() || index <= 0) return Pos{0, 0};
  if (index >= m_count) return Pos{m_blocks.size() - 1, m_blocks.back().size()};
  EnsureStarts();
  const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), index);
  const size_t block = static_cast<size_t>(next - m_starts.begin()) - 1;
  return Pos{block, static_cast<size_t>(index - m_starts[block])};
}

CKeyedList::Pos CKeyedList::UpperBoundSorted(std::string_view key) const
{
  auto greater = [](std::string_view k, std::string_view other) { return Compare(other, k) > 0; };
  // First block whose last key sorts after the key; the position is inside it.
  const auto last = std::upper_bound(m_lastKeys.begin(), m_lastKeys.end(), key, greater);
  if (last == m_lastKeys.end()) return Locate(m_count);
  const size_t b = static_cast<size_t>(last - m_lastKeys.begin());
  const Block& blk = m_blocks[b];
  const auto slot = std::upper_bound(blk.begin(), blk.end(), key,
                                     [&](std::string_view k, const Slot& s) { return greater(k, s.key); });
  return Pos{b, static_cast<size_t>(slot - blk.begin())};
}

CKeyedList::Pos CKeyedList::UpperBoundWalk(std::string_view key) const
{
  for (size_t b = 0; b < m_blocks.size(); ++b)
    for (size_t i = 0; i < m_blocks[b].size(); ++i)
      if (Compare(m_blocks[b][i].key, key) > 0) return Pos{b, i};
  return Locate(m_count);
}

bool CKeyedList::FindSlot(const CKeyedItem* item, std::string_view key, Pos& pos) const
{
  if (m_descents == 0) {
    // Sorted: the items with this key stand together, all sharing the one view of it.
    auto less = [](std::string_view other, std::string_view k) { return Compare(other, k) < 0; };
    const auto last = std::lower_bound(m_lastKeys.begin(), m_lastKeys.end(), key, less);
    size_t b = static_cast<size_t>(last - m_lastKeys.begin());
    if (b == m_blocks.size()) return false;
    const Block& blk = m_blocks[b];
    size_t i = static_cast<size_t>(std::lower_bound(blk.begin(), blk.end(), key,
                                                    [&](const Slot& s, std::string_view k) { return less(s.key, k); }) -
                                   blk.begin());
    for (; b < m_blocks.size(); ++b, i = 0) {
      for (; i < m_blocks[b].size(); ++i) {
        const Slot& s = m_blocks[b][i];
        if (!SameKey(s.key, key)) return false;
        if (s.item == item) {
          pos = Pos{b, i};
          return true;
        }
      }
    }
    return false;
  }
  // Unsorted: walk from the end, where a list emptied from its end finds the item at once.
  for (size_t b = m_blocks.size(); b-- > 0;)
    for (size_t i = m_blocks[b].size(); i-- > 0;)
      if (m_blocks[b][i].item == item) {
        pos = Pos{b, i};
        return true;
      }
  return false;
}

const CKeyedList::Slot* CKeyedList::Before(Pos pos) const
{
  if (pos.offset > 0) return &m_blocks[pos.block][pos.offset - 1];
  if (pos.block > 0) return &m_blocks[pos.block - 1].back();
  return nullptr;
}

const CKeyedList::Slot* CKeyedList::At(Pos pos) const
{
  if (pos.block < m_blocks.size() && pos.offset < m_blocks[pos.block].size()) return &m_blocks[pos.block][pos.offset];
  if (pos.block + 1 < m_blocks.size()) return &m_blocks[pos.block + 1].front();
  return nullptr;
}

int CKeyedList::Descent(const Slot* a, const Slot* b)
{
  if (!a || !b || SameKey(a->key, b->key)) return 0;
  return Compare(a->key, b->key) > 0 ? 1 : 0;
}

void CKeyedList::InsertSlot(Pos pos, Slot slot)
{
  const Slot* prev = Before(pos);
  const Slot* next = At(pos);
  m_descents = m_descents - Descent(prev, next) + Descent(prev, &slot) + Descent(&slot, next);

  // An item appended to a full last block starts a new one: splitting it would leave a half-empty
  // block behind every kMaxBlock / 2 appends.
  if (m_blocks.empty() || (pos.block + 1 == m_blocks.size() && pos.offset >= kMaxBlock)) {
    m_blocks.emplace_back().reserve(kMaxBlock + 1);
    m_lastKeys.emplace_back();
    pos = Pos{m_blocks.size() - 1, 0};
  }
  Block& block = m_blocks[pos.block];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(pos.offset), slot);
  m_lastKeys[pos.block] = block.back().key;
  ++m_count;
  InvalidateStartsFrom(pos.block + 1);

  if (block.size() > kMaxBlock) {
    const auto half = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    Block tail;
    tail.reserve(kMaxBlock + 1);
    tail.assign(half, block.end());
    block.erase(half, block.end());
    const auto at = static_cast<std::ptrdiff_t>(pos.block + 1);
    m_lastKeys[pos.block] = block.back().key;
    m_lastKeys.insert(m_lastKeys.begin() + at, tail.back().key);
    m_blocks.insert(m_blocks.begin() + at, std::move(tail));
  }
}

void CKeyedList::EraseSlot(Pos pos)
{
  const Slot* prev = Before(pos);
  const Slot* cur = &m_blocks[pos.block][pos.offset];
  const Slot* next = At(Pos{pos.block, pos.offset + 1});
  m_descents = m_descents - Descent(prev, cur) - Descent(cur, next) + Descent(prev, next);

  Block& block = m_blocks[pos.block];
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(pos.offset));
  --m_count;
  if (block.empty()) {
    EraseBlock(pos.block);
    return;
  }
  m_lastKeys[pos.block] = block.back().key;
  InvalidateStartsFrom(pos.block + 1);
  // Keep blocks from thinning out, so that locating an index stays cheap.
  if (block.size() < kMaxBlock / 4 && pos.block + 1 < m_blocks.size() &&
      block.size() + m_blocks[pos.block + 1].size() <= kMaxBlock / 2) {
    Block& following = m_blocks[pos.block + 1];
    block.insert(block.end(), following.begin(), following.end());
    m_lastKeys[pos.block] = block.back().key;
    EraseBlock(pos.block + 1);
  }
}

void CKeyedList::EraseBlock(size_t block)
{
  m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(block));
  m_lastKeys.erase(m_lastKeys.begin() + static_cast<std::ptrdiff_t>(block));
  InvalidateStartsFrom(block);
}

void CKeyedList::InvalidateStartsFrom(size_t block) { m_startsValid = std::min(m_startsValid, block); }

void CKeyedList::EnsureStarts() const
{
  m_starts.resize(m_blocks.size());
  for (size_t b = m_startsValid; b < m_blocks.size(); ++b)
    m_starts[b] = b == 0 ? 0 : m_starts[b - 1] + static_cast<int>(m_blocks[b - 1].size());
  m_startsValid = m_blocks.size();
}
