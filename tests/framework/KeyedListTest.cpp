/*
 * Pins down the keyed list one operation at a time: the order of keys, where an insert lands,
 * which namesake Find answers, and how the list is emptied and loaded. The test list has switches
 * and counters through which the tests steer and watch its hooks, and a number on an item tells
 * namesakes apart. Ownership runs through it all: an accepted item belongs to the list, unless its
 * mode deletes nothing, while a refused or removed one is the caller's to free.
 */
#include "KeyedListTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using Keys = std::vector<std::string>;

TEST(KeyedItem, KeyOrderIsUnsignedBytesPrefixFirst)
{
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // The rows with 0xE4 and 0x80 need unsigned comparison: as signed chars both are negative and
  // would sort before "z" and 0x7F.
  const Case cases[] = {
      {"A", "a", -1}, {"a", "ab", -1}, {"ab", "a", 1},    {"z", "\xE4", -1}, {"\x7F", "\x80", -1},
      {"", "", 0},    {"", "a", -1},   {"abc", "abc", 0}, {"b", "ab", 1},
  };
  for (const Case& c : cases) {
    CTestItem a(c.a), b(c.b);
    // All three predicates are asked for each pair, so exactly one of them may be true.
    EXPECT_EQ(c.expected < 0, a.IsLess(b)) << c.a << " / " << c.b;
    EXPECT_EQ(c.expected > 0, a.IsGreater(b)) << c.a << " / " << c.b;
    EXPECT_EQ(c.expected == 0, a.IsEqual(b)) << c.a << " / " << c.b;
  }
}

TEST(KeyedList, InsertSortedPutsNewItemAfterEqualKeys)
{
  CTestList list;
  auto* b1 = new CTestItem("b", 1);
  auto* a = new CTestItem("a");
  auto* b2 = new CTestItem("b", 2);
  EXPECT_TRUE(list.InsertSorted(b1, false));
  EXPECT_TRUE(list.InsertSorted(a, false));
  EXPECT_TRUE(list.InsertSorted(b2, false));
  ASSERT_EQ(3, list.GetCount());
  EXPECT_EQ(a, list.GetAt(0));
  EXPECT_EQ(b1, list.GetAt(1));
  EXPECT_EQ(b2, list.GetAt(2));
  EXPECT_EQ(b2, list.Find("b"));
  EXPECT_EQ(0, list.insertedCalls);  // only InsertAt calls the hook
}

TEST(KeyedList, InsertSortedOrdersCaseAndHighBytes)
{
  CTestList list;
  // The keys arrive out of order and must end up by byte value: 0x41, 0x42, 0x61, 0x62, 0xE4, with
  // "a" before the longer "ab".
  for (const char* k : {"\xE4", "ab", "a", "B", "A", "b"}) list.InsertSorted(new CTestItem(k), true);
  EXPECT_EQ((Keys{"A", "B", "a", "ab", "b", "\xE4"}), list.Keys());
}

TEST(KeyedList, InsertAtPositions)
{
  // The list grows as x, x y, w x y, v w x y, v w m x y, v w m x y z.
  CTestList list;
  EXPECT_TRUE(list.InsertAt(0, new CTestItem("x"), false));   // empty list: appends
  EXPECT_TRUE(list.InsertAt(1, new CTestItem("y"), false));   // index == count appends
  EXPECT_TRUE(list.InsertAt(0, new CTestItem("w"), false));   // first
  EXPECT_TRUE(list.InsertAt(-5, new CTestItem("v"), false));  // below 0: first
  EXPECT_TRUE(list.InsertAt(2, new CTestItem("m"), false));   // before the item at 2
  EXPECT_TRUE(list.InsertAt(99, new CTestItem("z"), false));  // beyond the end: appends
  EXPECT_EQ((Keys{"v", "w", "m", "x", "y", "z"}), list.Keys());
  EXPECT_EQ(6, list.insertedCalls);
}

TEST(KeyedList, InsertAtAnswersTheHookAndKeepsTheItem)
{
  CTestList list;
  // The false below is the hook's answer and not a refusal. A caller that frees the item on any
  // false would free one the list still holds.
  list.onInsertedResult = false;
  EXPECT_FALSE(list.InsertAt(0, new CTestItem("a"), false));
  EXPECT_EQ(1, list.GetCount());  // the item is in and the list owns it
  EXPECT_NE(nullptr, list.Find("a"));
}

TEST(KeyedList, RejectedDuplicateStaysTheCallers)
{
  CTestList list;
  list.InsertAt(0, new CTestItem("a"), true);
  list.InsertAt(1, new CTestItem("b"), true);
  for (bool sorted : {false, true}) {
    // The unique_ptr keeps ownership and the list sees only the raw pointer, so a refused item is
    // freed at the end of each round.
    auto dup = std::make_unique<CTestItem>("a");
    const bool taken = sorted ? list.InsertSorted(dup.get(), true) : list.InsertAt(0, dup.get(), true);
    EXPECT_FALSE(taken);
    EXPECT_EQ((Keys{"a", "b"}), list.Keys());
    EXPECT_NE(dup.get(), list.Find("a"));
  }
  // The two calls come from the first inserts; a duplicate is turned down without reaching the
  // hook.
  EXPECT_EQ(2, list.insertedCalls);
}

TEST(KeyedList, NullItemIsRefused)
{
  CTestList list;
  EXPECT_FALSE(list.InsertAt(0, nullptr, false));
  EXPECT_FALSE(list.InsertSorted(nullptr, false));
  EXPECT_FALSE(list.Remove(nullptr));
  EXPECT_EQ(0, list.GetCount());
  EXPECT_EQ("", list.KeyOf(nullptr));
  EXPECT_FALSE(list.Contains(nullptr));
}

TEST(KeyedList, OutOfRangeIndexesGiveNullAndEmptyText)
{
  CTestList list;
  // In an empty list even index 0 is out of range.
  for (int i : {-1, 0, 1}) {
    EXPECT_EQ(nullptr, list.GetAt(i));
    EXPECT_EQ("", list.KeyAt(i));
  }
  list.InsertAt(0, new CTestItem("a"), false);
  list.InsertAt(1, new CTestItem("b"), false);
  for (int i : {-1, 2, 1000, -1000}) {
    EXPECT_EQ(nullptr, list.GetAt(i));
    EXPECT_EQ("", list.KeyAt(i));
  }
  EXPECT_EQ("b", list.KeyAt(1));
}

TEST(KeyedList, RemoveUnlinksTheVeryItemAndKeepsItsNamesake)
{
  CTestList list;
  auto* first = new CTestItem("k", 1);
  auto* second = new CTestItem("k", 2);
  list.InsertAt(0, new CTestItem("a"), false);
  list.InsertAt(1, first, false);
  list.InsertAt(2, second, false);
  ASSERT_EQ(second, list.Find("k"));

  // The map points at the second; removing the first must not unlink the second.
  EXPECT_TRUE(list.Remove(first));
  EXPECT_EQ(2, list.GetCount());
  EXPECT_EQ(second, list.GetAt(1));
  EXPECT_EQ(second, list.Find("k"));
  // The key is still listed through the second item, so Remove has to compare the item itself and
  // not just its key. The item is deleted only after this call, since the list may read its key.
  EXPECT_FALSE(list.Remove(first));  // no longer in the list
  delete first;

  // A namesake that never was in the list is refused.
  CTestItem stranger("k");
  EXPECT_FALSE(list.Remove(&stranger));
  EXPECT_EQ(2, list.GetCount());
  EXPECT_TRUE(list.Contains(&stranger));  // by key only

  EXPECT_TRUE(list.Remove(second));
  EXPECT_EQ(nullptr, list.Find("k"));
  EXPECT_FALSE(list.Contains(&stranger));
  delete second;
  EXPECT_EQ((Keys{"a"}), list.Keys());
}

TEST(KeyedList, RemovingTheMappedItemMovesTheMapToARemainingNamesake)
{
  CTestList list;
  auto* first = new CTestItem("k", 1);
  auto* second = new CTestItem("k", 2);
  list.InsertSorted(first, false);
  list.InsertSorted(second, false);
  // Find answered the second item as the later insert. Its key must now lead to the first, or Find
  // would return a pointer to the item deleted below.
  EXPECT_TRUE(list.Remove(second));
  EXPECT_EQ(first, list.Find("k"));
  EXPECT_EQ(first, list.GetAt(0));
  delete second;
}

TEST(KeyedList, RemoveAskesCanRemoveAndRefusesAbsentKeys)
{
  CTestList list;
  auto* a = new CTestItem("a");
  list.InsertAt(0, a, false);
  CTestItem absent("zz");
  EXPECT_FALSE(list.Remove(&absent));
  // With the hook refusing, the item must stay both listed and findable; the same call succeeds
  // once the hook agrees.
  list.canRemove = false;
  EXPECT_FALSE(list.Remove(a));
  EXPECT_EQ(a, list.Find("a"));
  list.canRemove = true;
  EXPECT_TRUE(list.Remove(a));
  EXPECT_EQ(0, list.GetCount());
  delete a;
}

TEST(KeyedList, ClearGoesThroughEachDeleteAllForm)
{
  struct Case {
    EDeleteMode mode;
    bool expected;
  };
  for (const Case c :
       {Case{EDeleteMode::WalkIndexes, true}, Case{EDeleteMode::OffTheEnd, true}, Case{EDeleteMode::Nothing, false}}) {
    // Declared before the list so that it is destroyed after it: the items outlive the list that
    // points at them.
    std::vector<std::unique_ptr<CTestItem>> keep;  // what a list that deletes nothing leaves to its owner
    CTestList list(c.mode);
    for (int i = 0; i < 1500; ++i) {  // several blocks
      // 1500 items share 700 keys, so each key occurs at least twice. Even rounds insert at the
      // front and odd ones by order, which mixes both ways of filling.
      auto* item = new CTestItem("k" + std::to_string(i % 700));
      if (c.mode == EDeleteMode::Nothing) keep.emplace_back(item);
      if (i % 2)
        list.InsertSorted(item, false);
      else
        list.InsertAt(0, item, false);
    }
    // Clear reports false when the items were not deleted, but the list must be empty and usable
    // in every mode.
    EXPECT_EQ(c.expected, list.Clear());
    EXPECT_EQ(1, list.deleteAllCalls);
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(nullptr, list.Find("k1"));
    EXPECT_EQ(nullptr, list.GetAt(0));
    // Usable again afterwards.
    auto* again = new CTestItem("k1");
    if (c.mode == EDeleteMode::Nothing) keep.emplace_back(again);
    EXPECT_TRUE(list.InsertSorted(again, true));
    EXPECT_EQ(again, list.Find("k1"));
  }
}

TEST(KeyedList, LoadFromPassesTheCallersOwnList)
{
  CTestList list;
  // The first element is a slot for the loader's answer and the names follow it. Of the four names
  // the second x adds nothing, which leaves three items, listed in reverse of the order given.
  std::vector<std::string> params{"", "x", "y", "x", "z"};
  EXPECT_TRUE(list.LoadFrom(params));
  EXPECT_EQ("3", params[0]);  // written back by the loader
  EXPECT_EQ((Keys{"z", "y", "x"}), list.Keys());
  EXPECT_EQ("Az", list.DisplayText(0));

  std::vector<std::string> none;
  // A failed load does not keep the three earlier items.
  EXPECT_FALSE(list.LoadFrom(none));
  EXPECT_EQ(0, list.GetCount());  // what the loader left
}

TEST(KeyedList, SortedStateIsRegainedWhenTheOutOfOrderItemLeaves)
{
  CTestList list;
  for (const char* k : {"b", "d", "f"}) list.InsertSorted(new CTestItem(k), true);
  auto* front = new CTestItem("z");
  list.InsertAt(0, front, true);  // unsorted: z b d f
  list.InsertSorted(new CTestItem("c"), true);
  EXPECT_EQ((Keys{"c", "z", "b", "d", "f"}), list.Keys());  // walk: before the first greater key
  // What remains is c b d f, still out of order because c stands before b. Losing z alone must not
  // make the list count as sorted.
  EXPECT_TRUE(list.Remove(front));
  delete front;
  auto* stray = new CTestItem("a");
  list.InsertAt(list.GetCount(), stray, true);  // c b d f a
  // The walk passes c, b and d and stops at f, the first greater key, so e lands before f although
  // a smaller key stands at the end.
  list.InsertSorted(new CTestItem("e"), true);
  EXPECT_EQ((Keys{"c", "b", "d", "e", "f", "a"}), list.Keys());
  auto* c = list.Find("c");
  // Removing c and then the stray a takes away both breaks in the order, c before b and f before
  // a. The remaining b d e f is sorted, so the new c belongs between b and d.
  EXPECT_TRUE(list.Remove(c));
  delete c;
  EXPECT_TRUE(list.Remove(stray));
  delete stray;
  list.InsertSorted(new CTestItem("c"), true);
  EXPECT_EQ((Keys{"b", "c", "d", "e", "f"}), list.Keys());
}
