#pragma once
// Ordered list of keyed items with a map from key to item, filled by the concrete class's loader.
// The base class never deletes an item; the concrete class's DeleteAll decides (called through Clear).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OpenSlotTable.h"

class CKeyedItem;
class IKeyedListWatcher;

class CKeyedList {
public:
  CKeyedList() = default;
  CKeyedList(const CKeyedList&) = delete;
  CKeyedList& operator=(const CKeyedList&) = delete;

  // Called by InsertAt after the item is in; its result is InsertAt's.
  virtual bool OnInserted(CKeyedItem* item);
  // Asked by Remove before anything is unlinked.
  virtual bool CanRemove(CKeyedItem* item);
  // Index below 0 puts the item first, index >= count appends. A refused item stays the caller's.
  virtual bool InsertAt(int index, CKeyedItem* item, bool rejectDuplicates);
  // Ascending by key, after the items with an equal key. OnInserted is not called.
  virtual bool InsertSorted(CKeyedItem* item, bool rejectDuplicates);
  // Unlinks this very item (not deleted; it is the caller's afterwards). FALSE when it is not in the list.
  virtual bool Remove(CKeyedItem* item);
  virtual ~CKeyedList();
  // The item inserted last with this key that is still in the list, or null.
  virtual CKeyedItem* Find(const std::string& key) const;
  virtual std::string DisplayText(int index) const = 0;
  // Gets the caller's own list: a loader may write results into it.
  virtual bool Load(std::vector<std::string>& parameters) = 0;
  virtual bool DeleteAll() = 0;

  int GetCount() const { return m_count; }
  CKeyedItem* GetAt(int index) const;
  std::string KeyAt(int index) const;
  std::string KeyOf(const CKeyedItem* item) const;
  // Some item with the item's key is in the list (not necessarily this one).
  bool Contains(const CKeyedItem* item) const;
  // DeleteAll, then empty; answers DeleteAll's result.
  bool Clear();

  // Bulk forms for loaders that fill or empty a whole list at once.
  // Appends the items in their order as InsertAt(GetCount(), item, rejectDuplicates) each would (a
  // duplicate of an item listed or appended before it is refused); OnInserted is not called. The
  // refused items are left in items, still the caller's; answers how many were appended.
  size_t AppendAll(std::vector<CKeyedItem*>& items, bool rejectDuplicates);
  // For a loader that refuses duplicates and can tell an item's key before it makes the item: when no
  // item with the key is listed, appends the item make() answers (a std::unique_ptr to it; its key must
  // be this key) as InsertAt(GetCount(), item, true) would, OnInserted not called, and answers it, now the
  // caller's to delete again; else answers null and make is not called. make must not change the list.
  template <typename Make>
  auto AppendNew(std::string_view key, Make&& make) -> decltype(make().release());
  // Unlinks every item at once, CanRemove not asked, and hands them over in list order (not deleted).
  std::vector<CKeyedItem*> TakeAll();
  // Turns the order of the items round; Find answers the same items as before.
  void Reverse();
  bool LoadFrom(std::vector<std::string>& parameters);

  // Tells the watcher once, before the list's next change (items put in, taken out, turned round,
  // emptied), and when the list ends. A watcher already told of nothing yet is not added twice.
  void Watch(IKeyedListWatcher* watcher);
  void Unwatch(IKeyedListWatcher* watcher);

private:
  // Every item with one key; `item` is the one Find answers (the last inserted of those still in).
  // The key's text is in the list's key store, where it stays put while any item with the key is listed.
  struct KeyEntry {
    std::string_view key;
    uint32_t hash = 0;
    CKeyedItem* item = nullptr;
    std::vector<CKeyedItem*> others;
  };
  struct TextChunk {
    std::unique_ptr<char[]> bytes;
    size_t size;
  };

  // The key views the text of its key entry; items with equal keys therefore share one view, and the
  // sorted search reads no item.
  struct Slot {
    CKeyedItem* item;
    std::string_view key;
  };
  using Block = std::vector<Slot>;

  struct Pos {
    size_t block;
    size_t offset;
  };

  static constexpr size_t kMaxBlock = 512;

  // Position of an index 0..count (count = end of the last block).
  Pos Locate(int index) const;
  Pos UpperBoundSorted(std::string_view key) const;
  Pos UpperBoundWalk(std::string_view key) const;
  bool FindSlot(const CKeyedItem* item, std::string_view key, Pos& pos) const;
  const Slot* Before(Pos pos) const;
  const Slot* At(Pos pos) const;
  static int Descent(const Slot* a, const Slot* b);
  void InsertSlot(Pos pos, Slot slot);
  void EraseSlot(Pos pos);
  void EraseBlock(size_t block);
  void InvalidateStartsFrom(size_t block);
  void EnsureStarts() const;
  // Forgets every item.
  void Empty();
  // AppendNew's parts: the slot of the index where the key would go, kNoKeySlot when it is listed; then the
  // new key's entry put there and the item appended with it.
  static constexpr size_t kNoKeySlot = SIZE_MAX;
  size_t FreeSlotFor(std::string_view key, uint32_t hash);
  void AppendWithNewKey(CKeyedItem* item, std::string_view key, uint32_t hash, size_t slot);
  // The item's key, made in m_keyBuffer: valid until the next call.
  std::string_view KeyBuffer(const CKeyedItem& item);
  // Common part of both inserts; false when refused.
  bool Insert(CKeyedItem* item, bool rejectDuplicates, bool sorted, int index);

  // The entry with the key, or kNoEntry; `slot` is where it is indexed, or the free slot that ends the probe.
  uint32_t LookUp(std::string_view key, uint32_t hash, size_t& slot) const;
  // The entry with the key, made (its text stored) when there is none; isNew tells which.
  uint32_t EntryFor(std::string_view key, bool& isNew);
  // Forgets the entry of a key no item is listed with any more.
  void DropEntry(uint32_t entry);
  // Room in the index for this many keys.
  void ReserveKeys(size_t keys);
  std::string_view StoreText(std::string_view text);
  // Copies the texts of the listed keys into a fresh store once the dropped ones outweigh them.
  void CompactTexts();

  std::vector<Block> m_blocks;
  // The last key of every block, side by side, for the binary search over the blocks.
  std::vector<std::string_view> m_lastKeys;
  int m_count = 0;
  // Adjacent pairs whose keys descend; 0 means the sequence is sorted and can be binary-searched.
  size_t m_descents = 0;
  // m_starts[b] is the index of the first item of block b, valid for b < m_startsValid.
  mutable std::vector<int> m_starts;
  mutable size_t m_startsValid = 0;

  // One entry per distinct key listed, in no order.
  std::vector<KeyEntry> m_entries;
  // At most half used.
  COpenSlotTable m_index;
  // The key texts: chunks filled in turn; m_chunk is the one being filled, those after it are spare.
  std::vector<TextChunk> m_chunks;
  size_t m_chunk = 0;
  size_t m_chunkUsed = 0;
  size_t m_textLive = 0;
  size_t m_textDropped = 0;
  // Where the key of the item being inserted is made; keeps its room.
  std::string m_keyBuffer;
  std::vector<IKeyedListWatcher*> m_watchers;

  void NotifyChanging();
};

template <typename Make>
auto CKeyedList::AppendNew(std::string_view key, Make&& make) -> decltype(make().release())
{
  const uint32_t hash = COpenSlotTable::HashOf(key);
  const size_t slot = FreeSlotFor(key, hash);
  if (slot == kNoKeySlot) return nullptr;
  auto item = make();
  AppendWithNewKey(item.get(), key, hash, slot);
  return item.release();
}
