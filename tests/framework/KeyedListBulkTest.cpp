// The bulk forms against the one-item forms they stand for: same order, same items, same answers of
// Find, and the same results of the one-item forms used on the list afterwards.
#include "KeyedListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

// Keys over several of the list's blocks, some of them repeated.
Keys MakeKeys(size_t count, unsigned seed, bool sorted)
{
  // The generator's sequence is fixed by the C++ standard, so a seed gives the same keys on every
  // run and a failure can be repeated.
  std::mt19937 rng(seed);
  Keys keys;
  // Fewer values than draws make repeats certain: 1300 keys come from 975 numbers. A count of 1
  // must not be passed, since 1 * 3 / 4 is 0 and would be the divisor.
  for (size_t i = 0; i < count; ++i) keys.push_back("k" + std::to_string(rng() % (count * 3 / 4)));
  if (sorted) std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<CKeyedItem*> Items(const CKeyedList& list)
{
  std::vector<CKeyedItem*> items;
  for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetAt(i));
  return items;
}

// Both lists answer alike: items at every index, Find of every key, the sorted insert and removal.
void ExpectSameAnswers(CTestList& bulk, CTestList& single, const Keys& keys, const std::string& what)
{
  // The steps below insert into and remove from both lists, so this must be the last use of a pair
  // whose contents still matter.
  SCOPED_TRACE(what);
  ASSERT_EQ(bulk.GetCount(), single.GetCount());
  EXPECT_EQ(bulk.Keys(), single.Keys());
  for (const std::string& key : keys) {
    CKeyedItem* found = bulk.Find(key);
    ASSERT_NE(found, nullptr) << key;
    // The lists hold separate objects, so pointers cannot be compared. Equal tags show that both
    // lists answer with the same one of several namesakes.
    EXPECT_EQ(static_cast<CTestItem*>(found)->Tag(), static_cast<CTestItem*>(single.Find(key))->Tag()) << key;
  }
  EXPECT_EQ(bulk.Find("absent"), nullptr);
  // The keys "a" and "z" fall before and after all the "k" keys, the others among them. Where an
  // item lands depends on the order the list believes it has, so a bulk form that leaves a wrong
  // idea of it shows up in the later key comparison.
  for (const char* key : {"k0", "k5", "k50", "k500", "k999", "a", "z"}) {
    bulk.InsertSorted(new CTestItem(key, -1), false);
    single.InsertSorted(new CTestItem(key, -1), false);
  }
  for (size_t i = 0; i < keys.size(); i += 7) {
    auto* a = bulk.Find(keys[i]);
    auto* b = single.Find(keys[i]);
    // A repeated key may have lost its last item in an earlier round. Should only the single list
    // still hold one, the key comparison after the loop fails.
    if (!a) continue;
    EXPECT_TRUE(bulk.Remove(a));
    EXPECT_TRUE(single.Remove(b));
    delete a;
    delete b;
  }
  EXPECT_EQ(bulk.Keys(), single.Keys());
  // One more sorted insert, now that the removals may have changed what each list knows about its
  // order.
  bulk.InsertSorted(new CTestItem("k42", -2), false);
  single.InsertSorted(new CTestItem("k42", -2), false);
  EXPECT_EQ(bulk.Keys(), single.Keys());
}

}  // namespace

TEST(KeyedListBulk, AppendAllIsInsertAtTheEndOfEach)
{
  const struct {
    const char* what;
    size_t before;  // items in the list already
    size_t count;
    bool sorted;
    bool rejectDuplicates;
  } cases[] = {
      {"empty list, sorted keys", 0, 1300, true, true},
      {"empty list, sorted keys with namesakes", 0, 1300, true, false},
      {"filled list, mixed keys", 700, 1300, false, true},
      {"filled list, mixed keys with namesakes", 700, 1300, false, false},
      {"few items", 3, 4, false, true},
  };
  for (const auto& c : cases) {
    CTestList bulk(EDeleteMode::WalkIndexes), single(EDeleteMode::WalkIndexes);
    const Keys first = MakeKeys(c.before, 1, c.sorted);
    // Tags here stay below 700 while the later items start at 1000, so a tag also tells an old
    // item from a new one with the same key.
    for (size_t i = 0; i < first.size(); ++i) {
      bulk.InsertAt(bulk.GetCount(), new CTestItem(first[i], static_cast<int>(i)), false);
      single.InsertAt(single.GetCount(), new CTestItem(first[i], static_cast<int>(i)), false);
    }
    Keys keys = MakeKeys(c.count, 2, c.sorted);
    std::vector<CKeyedItem*> items;
    size_t taken = 0;
    // Each key gets two items with the same tag, one per list, because an accepted item belongs to
    // its list. The one-item form decides here how many the bulk form is expected to take.
    for (size_t i = 0; i < keys.size(); ++i) {
      const int tag = static_cast<int>(1000 + i);
      items.push_back(new CTestItem(keys[i], tag));
      auto* one = new CTestItem(keys[i], tag);
      if (single.InsertAt(single.GetCount(), one, c.rejectDuplicates))
        ++taken;
      else
        delete one;
    }
    // A null among the items must be refused without stopping the rest, and it stays in the
    // vector, hence the extra 1 in the size check below.
    items.push_back(nullptr);
    // The InsertAt calls that filled the list have already raised this counter, so only a
    // difference from here on would come from AppendAll.
    const int hookCalls = bulk.insertedCalls;
    const size_t appended = bulk.AppendAll(items, c.rejectDuplicates);
    EXPECT_EQ(appended, taken) << c.what;
    // What was refused is left to the caller: the duplicates and the null.
    EXPECT_EQ(items.size(), keys.size() + 1 - taken) << c.what;
    // AppendAll leaves just the refused items in the vector. They still belong to the test, so
    // they are freed here, after making sure that the list does not answer with them.
    for (CKeyedItem* refused : items) {
      if (!refused) continue;
      EXPECT_NE(bulk.Find(refused->GetKey()), refused) << c.what;
      delete refused;
    }
    EXPECT_EQ(bulk.insertedCalls, hookCalls) << c.what;
    // The keys listed beforehand are searched too, since appending must not lose them.
    keys.insert(keys.end(), first.begin(), first.end());
    ExpectSameAnswers(bulk, single, keys, c.what);
  }
}

TEST(KeyedListBulk, AppendNewIsInsertAtTheEndRefusingDuplicates)
{
  for (const size_t before : {size_t{0}, size_t{700}}) {
    const std::string what = before ? "filled list" : "empty list";
    CTestList bulk, single;
    const Keys first = MakeKeys(before, 4, false);
    for (size_t i = 0; i < first.size(); ++i) {
      bulk.InsertAt(bulk.GetCount(), new CTestItem(first[i], static_cast<int>(i)), false);
      single.InsertAt(single.GetCount(), new CTestItem(first[i], static_cast<int>(i)), false);
    }
    Keys keys = MakeKeys(1300, 5, false);
    const int hookCalls = bulk.insertedCalls;
    for (size_t i = 0; i < keys.size(); ++i) {
      const int tag = static_cast<int>(1000 + i);
      auto* one = new CTestItem(keys[i], tag);
      const bool taken = single.InsertAt(single.GetCount(), one, true);
      if (!taken) delete one;
      bool made = false;
      // The callback records that it ran, which shows whether the key was checked before an item
      // was built. It is compared with what the one-item form did for the same key.
      CKeyedItem* appended = bulk.AppendNew(keys[i], [&] {
        made = true;
        return std::make_unique<CTestItem>(keys[i], tag);
      });
      // A listed key makes nothing: the item is never built.
      EXPECT_EQ(made, taken) << what << " " << keys[i];
      EXPECT_EQ(appended != nullptr, taken) << what << " " << keys[i];
      if (appended) {
        EXPECT_EQ(bulk.Find(keys[i]), appended) << what;
      }
    }
    EXPECT_EQ(bulk.insertedCalls, hookCalls) << what;
    keys.insert(keys.end(), first.begin(), first.end());
    ExpectSameAnswers(bulk, single, keys, what);
  }
}

TEST(KeyedListBulk, ReverseIsTheOrderOfInsertAtTheFront)
{
  for (const bool sorted : {true, false}) {
    for (const bool reject : {true, false}) {
      const std::string what = std::string(sorted ? "sorted" : "mixed") + (reject ? "" : " with namesakes");
      CTestList bulk, single;
      const Keys keys = MakeKeys(1500, 3, sorted);
      // Appending everything and reversing once must equal inserting each item at the front: a, b,
      // c becomes c, b, a either way. With duplicates rejected, both ways keep the first item of a
      // key, as the tags confirm.
      for (size_t i = 0; i < keys.size(); ++i) {
        auto* a = new CTestItem(keys[i], static_cast<int>(i));
        if (!bulk.InsertAt(bulk.GetCount(), a, reject)) delete a;
        auto* b = new CTestItem(keys[i], static_cast<int>(i));
        if (!single.InsertAt(0, b, reject)) delete b;
      }
      bulk.Reverse();
      ExpectSameAnswers(bulk, single, keys, what);
    }
  }
  CTestList empty;
  empty.Reverse();
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(KeyedListBulk, TakeAllHandsOverEveryItemInOrder)
{
  // In this mode the list frees nothing, so the items remain the test's to delete.
  CTestList list(EDeleteMode::Nothing);
  const Keys keys = MakeKeys(1200, 4, false);
  // Indexes cycling through 0, 1 and 2 keep inserting near the head, so the resulting order is
  // neither that of the keys nor that of arrival. The snapshot below is therefore taken from the
  // list itself.
  for (size_t i = 0; i < keys.size(); ++i) list.InsertAt(static_cast<int>(i % 3), new CTestItem(keys[i]), false);
  list.canRemove = false;  // a bulk take asks no item
  const std::vector<CKeyedItem*> before = Items(list);
  const std::vector<CKeyedItem*> taken = list.TakeAll();
  EXPECT_EQ(taken, before);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetAt(0), nullptr);
  for (const std::string& key : keys) EXPECT_EQ(list.Find(key), nullptr) << key;
  // Handing the items over must not pass through the deleting hook, or the pointers in taken would
  // be dead in the modes that free items.
  EXPECT_EQ(list.deleteAllCalls, 0);

  // The emptied list fills again as a new one.
  for (const char* key : {"c", "a", "b"}) list.InsertSorted(new CTestItem(key), true);
  EXPECT_EQ(list.Keys(), (Keys{"a", "b", "c"}));
  for (CKeyedItem* item : taken) delete item;
  // canRemove is still false here, yet TakeAll hands over the three new items as well.
  for (CKeyedItem* item : list.TakeAll()) delete item;
}
