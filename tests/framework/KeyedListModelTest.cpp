// The keyed list against a plain vector walked step by step, over mixed operations.
#include "KeyedListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace {

// The list as the plain algorithms describe it: a vector walked from the head.
struct CReference {
  std::vector<CTestItem*> items;
  // Key -> the item Find must answer, or null when any item with that key will do.
  std::map<std::string, CTestItem*> mapped;

  bool HasKey(const std::string& key) const
  {
    return std::any_of(items.begin(), items.end(), [&](const CTestItem* i) { return i->GetKey() == key; });
  }
  void InsertAt(int index, CTestItem* item)
  {
    const size_t pos = index < 0 ? 0 : std::min<size_t>(static_cast<size_t>(index), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), item);
    mapped[item->GetKey()] = item;
  }
  void InsertSorted(CTestItem* item)
  {
    size_t pos = 0;
    while (pos < items.size() && !items[pos]->IsGreater(*item)) ++pos;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), item);
    mapped[item->GetKey()] = item;
  }
  void Remove(CTestItem* item)
  {
    items.erase(std::find(items.begin(), items.end(), item));
    auto it = mapped.find(item->GetKey());
    if (!HasKey(item->GetKey()))
      mapped.erase(it);
    else if (it->second == item)
      it->second = nullptr;
  }
};

void ExpectSame(const CReference& ref, const CTestList& list, int step)
{
  ASSERT_EQ(static_cast<int>(ref.items.size()), list.GetCount()) << "step " << step;
  for (size_t i = 0; i < ref.items.size(); ++i)
    ASSERT_EQ(ref.items[i], list.GetAt(static_cast<int>(i))) << "step " << step << " index " << i;
  for (const auto& [key, item] : ref.mapped) {
    CKeyedItem* found = list.Find(key);
    ASSERT_NE(nullptr, found) << key;
    if (item)
      ASSERT_EQ(item, found) << key;
    else
      ASSERT_EQ(key, found->GetKey());
  }
}

struct Phase {
  int steps;
  int sortedPercent;  // share of InsertSorted among inserts
  int removePercent;
  int keySpace;
  // Characters put before the number: long keys make the list copy its key texts anew.
  size_t keyPad = 0;
};

void RunPhases(unsigned seed, const std::vector<Phase>& phases)
{
  std::mt19937 rng(seed);
  CTestList list(EDeleteMode::OffTheEnd);
  CReference ref;
  int step = 0;
  for (const Phase& phase : phases) {
    for (int s = 0; s < phase.steps; ++s, ++step) {
      const int roll = static_cast<int>(rng() % 100);
      const std::string key =
          "k" + std::string(phase.keyPad, '-') + std::to_string(rng() % static_cast<unsigned>(phase.keySpace));
      if (roll < phase.removePercent) {
        if (ref.items.empty() || rng() % 8 == 0) {
          CTestItem stranger(key);  // never in the list, maybe a namesake
          ASSERT_FALSE(list.Remove(&stranger));
          continue;
        }
        CTestItem* victim = ref.items[rng() % ref.items.size()];
        ASSERT_TRUE(list.Remove(victim));
        ref.Remove(victim);
        delete victim;
      } else {
        const bool reject = rng() % 4 == 0;
        const bool sorted = static_cast<int>(rng() % 100) < phase.sortedPercent;
        auto item = std::make_unique<CTestItem>(key, step);
        const bool duplicate = ref.mapped.count(key) > 0;
        int index = 0;
        switch (rng() % 4) {
          case 0: index = 0; break;
          case 1: index = static_cast<int>(ref.items.size()); break;
          default: index = static_cast<int>(rng() % (ref.items.size() + 5)) - 2; break;
        }
        const bool taken = sorted ? list.InsertSorted(item.get(), reject) : list.InsertAt(index, item.get(), reject);
        ASSERT_EQ(!(reject && duplicate), taken) << "step " << step;
        if (!taken) continue;  // stays ours, freed by the unique_ptr
        if (sorted)
          ref.InsertSorted(item.get());
        else
          ref.InsertAt(index, item.get());
        item.release();
      }
      if (step % 97 == 0) ExpectSame(ref, list, step);
    }
    ExpectSame(ref, list, step);
  }
  EXPECT_TRUE(list.Clear());
}

}  // namespace

TEST(KeyedListModel, MixedOperationsMatchThePlainWalk)
{
  const std::vector<Phase> phases = {
      {3000, 100, 10, 500},  // sorted filling across several blocks, namesakes included
      {300, 0, 0, 500},      // InsertAt makes it unsorted
      {1500, 60, 30, 200},   // mixed
      {2500, 0, 60, 200},    // mostly removals
      {2000, 100, 5, 50},    // many equal keys
      {1500, 30, 20, 5000},
  };
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    RunPhases(seed, phases);
  }
}

TEST(KeyedListModel, LongKeysRemovedInBulkMatchThePlainWalk)
{
  const std::vector<Phase> phases = {
      {3000, 100, 0, 3000, 200},   // sorted, about 450 KB of key text
      {4000, 20, 80, 3000, 200},   // most of it removed: the texts are copied anew meanwhile
      {2000, 100, 30, 3000, 200},  // sorted inserts and removals after the copies
      {1500, 0, 40, 300, 200},     // unsorted
  };
  for (unsigned seed : {4u, 5u}) {
    SCOPED_TRACE(seed);
    RunPhases(seed, phases);
  }
}

TEST(KeyedListModel, OutOfOrderItemsAndTheirRemovalMatchThePlainWalk)
{
  std::mt19937 rng(7);
  CTestList list;
  CReference ref;
  std::vector<CTestItem*> strays;
  for (int i = 0; i < 2000; ++i) {
    auto* item = new CTestItem("k" + std::to_string(rng() % 1000));
    list.InsertSorted(item, false);
    ref.InsertSorted(item);
    if (i % 200 == 0) {
      auto* stray = new CTestItem("~" + std::to_string(i));  // sorts after every "k" key
      list.InsertAt(0, stray, false);
      ref.InsertAt(0, stray);
      strays.push_back(stray);
    }
  }
  for (CTestItem* stray : strays) {
    ASSERT_TRUE(list.Remove(stray));
    ref.Remove(stray);
    delete stray;
  }
  for (int i = 0; i < 2000; ++i) {
    auto* item = new CTestItem("k" + std::to_string(rng() % 1000));
    list.InsertSorted(item, false);
    ref.InsertSorted(item);
  }
  ExpectSame(ref, list, 0);
}
