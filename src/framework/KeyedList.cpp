/*
 * Keeps items in a given or sorted order and finds them by key. Two structures describe the same
 * items: the blocks of slots hold the order, while m_entries, reached through the hash index
 * m_index, holds one entry per distinct key with the item found for it and the others sharing it.
 * Key texts are stored once in chunks; slots, entries and m_lastKeys hold views of them, so equal
 * keys can be told by address. A change has to keep both structures, the count of descents, the
 * last keys and the cached block starts in step, and watchers are told before the slots change.
 */
#include "framework/KeyedList.h"

#include "framework/KeyedItem.h"
#include "framework/KeyedListWatcher.h"
#include "framework/OpenSlotTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>

// The sequence is a vector of blocks of at most kMaxBlock slots: inserting anywhere moves at most one
// block, and while no two neighbours descend the sorted insert position is found by binary search.

namespace {
// The order of CKeyedItem::CompareKeys, on views.
int Compare(std::string_view a, std::string_view b)
{
  const size_t n = std::min(a.size(), b.size());
  // An empty view may have a null data pointer, which memcmp must not be given even for zero
  // bytes.
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Compares addresses, not text, so it holds only between views that came from this list's text
// store; a key in a caller's buffer has to be looked up first.
bool SameKey(std::string_view a, std::string_view b) { return a.data() == b.data() && a.size() == b.size(); }

// The same value as the index's free mark, so LookUp can hand back whatever stands in the slot it
// reached.
constexpr uint32_t kNoEntry = COpenSlotTable::kFree;
// The text of every empty key: all of them share the one view.
constexpr char kEmptyText[] = "";
constexpr size_t kChunkBytes = 16 * 1024;
// A store that grew past this is given back when the list empties.
constexpr size_t kKeptTextBytes = 1024 * 1024;
}  // namespace

std::string_view CKeyedList::KeyBuffer(const CKeyedItem& item)
{
  // The view returned is good only until the next call, which overwrites the buffer; whoever keeps
  // a key must store its text first.
  m_keyBuffer.clear();
  item.AppendKey(m_keyBuffer);
  return m_keyBuffer;
}

CKeyedList::~CKeyedList()
{
  // The loop walks m_watchers itself, so a watcher must not call Watch or Unwatch from OnListGone.
  for (IKeyedListWatcher* watcher : m_watchers) watcher->OnListGone(*this);
}

void CKeyedList::Watch(IKeyedListWatcher* watcher)
{
  if (watcher && std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
    m_watchers.push_back(watcher);
}

void CKeyedList::Unwatch(IKeyedListWatcher* watcher)
{
  m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), watcher), m_watchers.end());
}

void CKeyedList::NotifyChanging()
{
  if (m_watchers.empty()) return;
  // Each is told once; one told may watch again at once, for the change after this one.
  std::vector<IKeyedListWatcher*> told;
  // Swapping empties m_watchers before the calls, so a watcher that registers again lands in the
  // new list and does not disturb this loop.
  told.swap(m_watchers);
  for (IKeyedListWatcher* watcher : told) watcher->OnListChanging(*this);
}

bool CKeyedList::OnInserted(CKeyedItem* /*item*/) { return true; }
bool CKeyedList::CanRemove(CKeyedItem* /*item*/) { return true; }

bool CKeyedList::InsertAt(int index, CKeyedItem* item, bool rejectDuplicates)
{
  if (!Insert(item, rejectDuplicates, false, index)) return false;
  // The item is already listed when OnInserted runs; its answer becomes the result but takes
  // nothing back.
  return OnInserted(item);
}

bool CKeyedList::InsertSorted(CKeyedItem* item, bool rejectDuplicates)
{
  // Goes straight to Insert, so OnInserted is not called on this path.
  return Insert(item, rejectDuplicates, true, 0);
}

bool CKeyedList::Insert(CKeyedItem* item, bool rejectDuplicates, bool sorted, int index)
{
  if (!item) return false;
  // One lookup serves the duplicate test and the entry.
  bool isNewKey = false;
  // A duplicate that is refused below leaves no trace, because EntryFor adds an entry only for a
  // new key.
  const uint32_t e = EntryFor(KeyBuffer(*item), isNewKey);
  if (rejectDuplicates && !isNewKey) return false;
  const std::string_view key = m_entries[e].key;

  Pos pos;
  // Both searches stop at the first greater key, so an item goes behind those with an equal key.
  // Binary search needs a list without descents; otherwise the slots are walked.
  if (sorted)
    pos = m_descents == 0 ? UpperBoundSorted(key) : UpperBoundWalk(key);
  else
    pos = Locate(index < 0 ? 0 : std::min(index, m_count));
  InsertSlot(pos, Slot{item, key});

  KeyEntry& entry = m_entries[e];
  // The newest item is the one Find returns, and older ones wait in others. After x, y and z with
  // one key, item is z and others holds x, y.
  if (entry.item) entry.others.push_back(entry.item);
  entry.item = item;
  return true;
}

bool CKeyedList::Remove(CKeyedItem* item)
{
  if (!item) return false;
  // The item is found by its present key, so one whose key has changed since it was listed under
  // it is normally not found, and the call returns false.
  const std::string itemKey = item->GetKey();
  size_t slot = 0;
  const uint32_t e = LookUp(itemKey, COpenSlotTable::HashOf(itemKey), slot);
  if (e == kNoEntry) return false;
  KeyEntry& entry = m_entries[e];
  // Searched from the back, so of several listings of the same item the latest in others is taken.
  auto other = std::find(entry.others.rbegin(), entry.others.rend(), item);
  if (entry.item != item && other == entry.others.rend()) return false;
  // Asked only once the item is known to be listed, and before anything is altered, so a refusal
  // leaves the list as it was.
  if (!CanRemove(item)) return false;

  Pos pos;
  // Passes the entry's view and not itemKey: FindSlot compares keys by address, and itemKey is a
  // separate copy of the text.
  if (!FindSlot(item, entry.key, pos)) return false;
  // The slot must go before the entry: DropEntry may compact the texts, and that looks up the key
  // of every slot still listed.
  EraseSlot(pos);

  if (entry.item == item) {
    if (entry.others.empty()) {
      DropEntry(e);
    } else {
      // The next newest item takes over: with z as item and x, y in others, removing z leaves y as
      // item and x in others.
      entry.item = entry.others.back();
      entry.others.pop_back();
    }
  } else {
    // A reverse iterator's base lies one past its element, so it is advanced by one first to erase
    // the element itself.
    entry.others.erase(std::next(other).base());
  }
  return true;
}

CKeyedItem* CKeyedList::Find(const std::string& key) const
{
  size_t slot = 0;
  const uint32_t e = LookUp(key, COpenSlotTable::HashOf(key), slot);
  return e == kNoEntry ? nullptr : m_entries[e].item;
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

bool CKeyedList::Contains(const CKeyedItem* item) const
{
  if (!item) return false;
  const std::string key = item->GetKey();
  size_t slot = 0;
  // The answer goes by key alone: an item that is not listed itself counts as contained when a
  // listed one has the same key.
  return LookUp(key, COpenSlotTable::HashOf(key), slot) != kNoEntry;
}

bool CKeyedList::Clear()
{
  // Before DeleteAll, which may delete the items while they are still listed.
  NotifyChanging();
  const bool result = DeleteAll();
  Empty();
  return result;
}

void CKeyedList::Empty()
{
  NotifyChanging();
  m_blocks.clear();
  m_lastKeys.clear();
  m_count = 0;
  m_descents = 0;
  m_starts.clear();
  m_startsValid = 0;
  m_entries.clear();
  // The index and the text store keep their room for the next fill.
  m_index.FreeAll();
  size_t kept = 0;
  for (const TextChunk& chunk : m_chunks) kept += chunk.size;
  // A store of up to 1 MB is kept and overwritten from its first chunk; views taken before this
  // point must not be used afterwards.
  if (kept > kKeptTextBytes) m_chunks.clear();
  m_chunk = 0;
  m_chunkUsed = 0;
  m_textLive = 0;
  m_textDropped = 0;
}

size_t CKeyedList::AppendAll(std::vector<CKeyedItem*>& items, bool rejectDuplicates)
{
  if (!items.empty()) NotifyChanging();
  std::vector<CKeyedItem*> refused;
  // Only the last block can grow and new ones follow it, so the starts of the blocks before it
  // stay right.
  const size_t firstBlock = m_blocks.empty() ? 0 : m_blocks.size() - 1;
  size_t appended = 0;
  ReserveKeys(m_entries.size() + items.size());
  // Growing to at least double keeps many small appends from copying the entries each time.
  if (const size_t keys = m_entries.size() + items.size(); keys > m_entries.capacity())
    m_entries.reserve(std::max(keys, 2 * m_entries.capacity()));
  for (CKeyedItem* item : items) {
    if (!item) {
      refused.push_back(item);
      continue;
    }
    bool isNewKey = false;
    const uint32_t e = EntryFor(KeyBuffer(*item), isNewKey);
    if (rejectDuplicates && !isNewKey) {
      refused.push_back(item);
      continue;
    }
    const Slot slot{item, m_entries[e].key};
    if (m_blocks.empty() || m_blocks.back().size() >= kMaxBlock) {
      // One slot more than the limit, because InsertSlot inserts first and splits afterwards.
      m_blocks.emplace_back().reserve(kMaxBlock + 1);
      m_lastKeys.emplace_back();
    }
    // For a block just added, Before steps back to the last slot of the previous block, so the
    // pair across the border is counted too.
    if (const Slot* prev = Before(Pos{m_blocks.size() - 1, m_blocks.back().size()}))
      m_descents += static_cast<size_t>(Descent(prev, &slot));
    m_blocks.back().push_back(slot);
    m_lastKeys.back() = slot.key;
    ++m_count;
    ++appended;
    KeyEntry& entry = m_entries[e];
    if (entry.item) entry.others.push_back(entry.item);
    entry.item = item;
  }
  InvalidateStartsFrom(firstBlock);
  // The caller gets back the nulls and refused duplicates in their old order; the accepted items
  // are gone from its vector.
  items.swap(refused);
  return appended;
}

std::vector<CKeyedItem*> CKeyedList::TakeAll()
{
  std::vector<CKeyedItem*> items;
  items.reserve(static_cast<size_t>(m_count));
  for (const Block& block : m_blocks)
    for (const Slot& slot : block) items.push_back(slot.item);
  // The items are collected first, since emptying drops the slots that name them.
  Empty();
  return items;
}

void CKeyedList::Reverse()
{
  NotifyChanging();
  // Every neighbour pair turns round: the pairs that ascended descend now. Equal keys share one view,
  // so no key text is read.
  size_t pairs = 0, equal = 0;
  const Slot* prev = nullptr;
  for (const Block& block : m_blocks) {
    for (const Slot& slot : block) {
      if (prev) {
        ++pairs;
        if (SameKey(prev->key, slot.key)) ++equal;
      }
      prev = &slot;
    }
  }
  // For A B B C A there are 4 pairs, 1 equal and 1 descending; reversed, A C B B A has 4 - 1 - 1 =
  // 2 descents.
  const size_t descents = pairs - equal - m_descents;
  std::reverse(m_blocks.begin(), m_blocks.end());
  for (Block& block : m_blocks) std::reverse(block.begin(), block.end());
  for (size_t b = 0; b < m_blocks.size(); ++b) m_lastKeys[b] = m_blocks[b].back().key;
  InvalidateStartsFrom(0);
  m_descents = descents;
}

bool CKeyedList::LoadFrom(std::vector<std::string>& parameters) { return Load(parameters); }

CKeyedList::Pos CKeyedList::Locate(int index) const
{
  if (m_blocks.empty() || index <= 0) return Pos{0, 0};
  if (index >= m_count) return Pos{m_blocks.size() - 1, m_blocks.back().size()};
  EnsureStarts();
  // Takes the last block starting at or before the index. Blocks of 5, 3 and 4 items start at 0, 5
  // and 8, so index 6 lies in block 1 at offset 1.
  const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), index);
  const size_t block = static_cast<size_t>(next - m_starts.begin()) - 1;
  return Pos{block, static_cast<size_t>(index - m_starts[block])};
}

CKeyedList::Pos CKeyedList::UpperBoundSorted(std::string_view key) const
{
  auto greater = [](std::string_view k, std::string_view other) { return Compare(other, k) > 0; };
  // First block whose last key sorts after the key; the position is inside it.
  const auto last = std::upper_bound(m_lastKeys.begin(), m_lastKeys.end(), key, greater);
  // No key is greater, so the item goes to the very end; for an empty list that is block 0, offset
  // 0.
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
    // Finds the first block whose last key is not less than the key, which is where a run of equal
    // keys must begin.
    const auto last = std::lower_bound(m_lastKeys.begin(), m_lastKeys.end(), key, less);
    size_t b = static_cast<size_t>(last - m_lastKeys.begin());
    if (b == m_blocks.size()) return false;
    const Block& blk = m_blocks[b];
    size_t i = static_cast<size_t>(std::lower_bound(blk.begin(), blk.end(), key,
                                                    [&](const Slot& s, std::string_view k) { return less(s.key, k); }) -
                                   blk.begin());
    // A run of equal keys may cross into following blocks, so each further block is read from its
    // first slot.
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
  // A position at the end of a block means the first slot of the next one; this relies on no block
  // ever being left empty.
  if (pos.block + 1 < m_blocks.size()) return &m_blocks[pos.block + 1].front();
  return nullptr;
}

int CKeyedList::Descent(const Slot* a, const Slot* b)
{
  // A missing neighbour at either end of the list counts as no descent, and neither do equal keys.
  if (!a || !b || SameKey(a->key, b->key)) return 0;
  return Compare(a->key, b->key) > 0 ? 1 : 0;
}

void CKeyedList::InsertSlot(Pos pos, Slot slot)
{
  NotifyChanging();
  const Slot* prev = Before(pos);
  const Slot* next = At(pos);
  // The pair prev-next is replaced by two new pairs. Putting D between A and C adds the descent
  // D-C, so 0 becomes 1. It is worked out before the insertion, which may move the slots prev and
  // next point at.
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
  // This block still starts where it did; only the ones after it have shifted.
  InvalidateStartsFrom(pos.block + 1);

  if (block.size() > kMaxBlock) {
    const auto half = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    Block tail;
    tail.reserve(kMaxBlock + 1);
    tail.assign(half, block.end());
    block.erase(half, block.end());
    const auto at = static_cast<std::ptrdiff_t>(pos.block + 1);
    // Done before the new block is inserted below, because that may reallocate m_blocks and leave
    // the reference block dangling.
    m_lastKeys[pos.block] = block.back().key;
    m_lastKeys.insert(m_lastKeys.begin() + at, tail.back().key);
    m_blocks.insert(m_blocks.begin() + at, std::move(tail));
  }
}

void CKeyedList::EraseSlot(Pos pos)
{
  NotifyChanging();
  const Slot* prev = Before(pos);
  const Slot* cur = &m_blocks[pos.block][pos.offset];
  const Slot* next = At(Pos{pos.block, pos.offset + 1});
  // The two pairs around the slot give way to one: taking C out of A C B removes the descent C-B,
  // and A-B adds none.
  m_descents = m_descents - Descent(prev, cur) - Descent(cur, next) + Descent(prev, next);

  Block& block = m_blocks[pos.block];
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(pos.offset));
  --m_count;
  if (block.empty()) {
    // An emptied block is removed at once, since Before, At and the last keys take the front or
    // back of a block without a test.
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
    // The items were copied into this block above, so the following one can now go.
    EraseBlock(pos.block + 1);
  }
}

void CKeyedList::EraseBlock(size_t block)
{
  m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(block));
  m_lastKeys.erase(m_lastKeys.begin() + static_cast<std::ptrdiff_t>(block));
  InvalidateStartsFrom(block);
}

// m_startsValid counts the leading blocks whose start is right, so it may only be lowered here;
// EnsureStarts raises it again.
void CKeyedList::InvalidateStartsFrom(size_t block) { m_startsValid = std::min(m_startsValid, block); }

void CKeyedList::EnsureStarts() const
{
  m_starts.resize(m_blocks.size());
  // Resumes at the first stale start, each being the previous start plus the previous block's
  // size. This runs from const calls too, so even GetAt can write to the cache.
  for (size_t b = m_startsValid; b < m_blocks.size(); ++b)
    m_starts[b] = b == 0 ? 0 : m_starts[b - 1] + static_cast<int>(m_blocks[b - 1].size());
  m_startsValid = m_blocks.size();
}

uint32_t CKeyedList::LookUp(std::string_view key, uint32_t hash, size_t& slot) const
{
  slot = 0;
  if (m_index.IsEmpty()) return kNoEntry;
  // When the key is absent, slot is left at the place where Put can enter it.
  slot = m_index.Probe(hash, [&](uint32_t e) { return m_entries[e].key == key; });
  return m_index.EntryAt(slot);
}

size_t CKeyedList::FreeSlotFor(std::string_view key, uint32_t hash)
{
  // Room is made before the lookup, so the slot returned can be filled later without growing the
  // index. It holds only as long as no other key is added or removed in between.
  ReserveKeys(m_entries.size() + 1);
  size_t slot = 0;
  return LookUp(key, hash, slot) == kNoEntry ? slot : kNoKeySlot;
}

void CKeyedList::AppendWithNewKey(CKeyedItem* item, std::string_view key, uint32_t hash, size_t slot)
{
  assert(item && item->GetKey() == key);
  // Room first, so that nothing is half entered when the memory runs out.
  if (m_entries.size() == m_entries.capacity()) m_entries.reserve(std::max<size_t>(16, 2 * m_entries.size()));
  const std::string_view stored = StoreText(key);
  // Goes through InsertSlot, so watchers are told and a key lower than the last one is counted as
  // a descent.
  InsertSlot(Locate(m_count), Slot{item, stored});
  const auto e = static_cast<uint32_t>(m_entries.size());
  KeyEntry& entry = m_entries.emplace_back();
  entry.key = stored;
  entry.hash = hash;
  entry.item = item;
  m_index.Put(slot, e, hash);
}

uint32_t CKeyedList::EntryFor(std::string_view key, bool& isNew)
{
  const uint32_t hash = COpenSlotTable::HashOf(key);
  // Has to precede LookUp, as the slot found is the one Put fills further down.
  ReserveKeys(m_entries.size() + 1);
  size_t slot = 0;
  const uint32_t found = LookUp(key, hash, slot);
  isNew = found == kNoEntry;
  if (!isNew) return found;
  const auto e = static_cast<uint32_t>(m_entries.size());
  // The new entry has no item yet; the caller must set one, and tells a new entry from a shared
  // key by that.
  KeyEntry& entry = m_entries.emplace_back();
  entry.key = StoreText(key);
  entry.hash = hash;
  m_index.Put(slot, e, hash);
  return e;
}

void CKeyedList::DropEntry(uint32_t e)
{
  size_t slot = 0;
  LookUp(m_entries[e].key, m_entries[e].hash, slot);
  m_index.Erase(slot);
  m_textLive -= m_entries[e].key.size();
  // The text itself stays in its chunk; only the tallies change until the store is compacted.
  m_textDropped += m_entries[e].key.size();
  const auto last = static_cast<uint32_t>(m_entries.size() - 1);
  if (e != last) {
    // The last entry fills the gap so that entry numbers stay dense. With five entries, dropping
    // number 1 moves number 4 there, and its index slot must say 1. It is looked up anew after the
    // erase and before the move, while its key is still in place.
    LookUp(m_entries[last].key, m_entries[last].hash, slot);
    m_index.Renumber(slot, e);
    m_entries[e] = std::move(m_entries[last]);
  }
  m_entries.pop_back();
  // Waits for more than 64 KB of dropped text that also outweighs the live text, so a compaction
  // copies less than has been dropped: 70,000 bytes dropped against 50,000 live starts one,
  // against 90,000 live does not.
  if (m_textDropped > 4 * kChunkBytes && m_textDropped > m_textLive) CompactTexts();
}

void CKeyedList::ReserveKeys(size_t keys)
{
  m_index.Reserve(keys, m_entries.size(), [&](size_t e) { return m_entries[e].hash; });
}

std::string_view CKeyedList::StoreText(std::string_view text)
{
  // Every empty key gets the same address, which SameKey needs to see them as equal.
  if (text.empty()) return std::string_view(kEmptyText, 0);
  // A text is never split over chunks: with 4 bytes left, a key of 10 moves on to the next chunk
  // and the 4 stay unused.
  while (m_chunk < m_chunks.size() && m_chunks[m_chunk].size - m_chunkUsed < text.size()) {
    ++m_chunk;
    m_chunkUsed = 0;
  }
  if (m_chunk == m_chunks.size()) {
    // A key longer than a normal chunk gets one of its own size.
    const size_t size = std::max(kChunkBytes, text.size());
    m_chunks.push_back(TextChunk{std::unique_ptr<char[]>(new char[size]), size});
    m_chunkUsed = 0;
  }
  // The bytes sit in separately allocated arrays, so views stay good when the vector m_chunks
  // grows.
  char* at = m_chunks[m_chunk].bytes.get() + m_chunkUsed;
  std::memcpy(at, text.data(), text.size());
  m_chunkUsed += text.size();
  m_textLive += text.size();
  return std::string_view(at, text.size());
}

void CKeyedList::CompactTexts()
{
  std::vector<TextChunk> old;
  // The old chunks move to a local that lives until the return, and StoreText starts on an empty
  // store.
  old.swap(m_chunks);
  m_chunk = 0;
  m_chunkUsed = 0;
  m_textLive = 0;
  m_textDropped = 0;
  // The old texts stay readable until the end: the slots find their entries by them.
  for (KeyEntry& entry : m_entries) entry.key = StoreText(entry.key);
  for (Block& block : m_blocks) {
    for (Slot& s : block) {
      size_t slot = 0;
      // Found by text, since the slot's old view and the entry's new one differ in address.
      // Afterwards slots and entries share one view per key again, as SameKey requires.
      s.key = m_entries[LookUp(s.key, COpenSlotTable::HashOf(s.key), slot)].key;
    }
  }
  for (size_t b = 0; b < m_blocks.size(); ++b) m_lastKeys[b] = m_blocks[b].back().key;
}
