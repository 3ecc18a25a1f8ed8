#include "KeyedListTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/KeyedListWatcher.h"

namespace {

// Records what it was told and how many items the list held at that moment.
class CRecordingWatcher : public IKeyedListWatcher {
public:
  void OnListChanging(const CKeyedList& list) override { countsWhenTold.push_back(list.GetCount()); }
  void OnListGone(const CKeyedList& /*list*/) override { ++gone; }
  std::vector<int> countsWhenTold;
  int gone = 0;
};

TEST(KeyedListWatch, EveryKindOfChangeIsToldOnceBeforeItHappens)
{
  struct Case {
    const char* name;
    std::function<void(CTestList&)> change;
  };
  const Case cases[] = {
      {"insert at", [](CTestList& l) { l.InsertAt(0, new CTestItem("n"), false); }},
      {"insert sorted", [](CTestList& l) { l.InsertSorted(new CTestItem("n"), false); }},
      {"remove",
       [](CTestList& l) {
         CKeyedItem* item = l.GetAt(1);
         l.Remove(item);
         delete item;
       }},
      {"clear", [](CTestList& l) { l.Clear(); }},
      {"take all",
       [](CTestList& l) {
         for (CKeyedItem* item : l.TakeAll()) delete item;
       }},
      {"reverse", [](CTestList& l) { l.Reverse(); }},
      {"append all",
       [](CTestList& l) {
         std::vector<CKeyedItem*> items{new CTestItem("n")};
         l.AppendAll(items, true);
       }},
      {"append new", [](CTestList& l) { l.AppendNew("n", [] { return std::make_unique<CTestItem>("n"); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestList list;
    for (const char* key : {"a", "b", "c"}) list.InsertAt(list.GetCount(), new CTestItem(key), false);
    CRecordingWatcher watcher;
    list.Watch(&watcher);
    list.Watch(&watcher);
    c.change(list);
    // Told before: the three items were still listed.
    EXPECT_EQ(watcher.countsWhenTold, std::vector<int>{3});
    // Told once: the next change is not told to a watcher that did not watch again.
    list.InsertAt(0, new CTestItem("m"), false);
    EXPECT_EQ(watcher.countsWhenTold.size(), 1u);
  }
}

// A list that leaves its items to their owner and so ends without emptying itself first.
class CBorrowingList : public CKeyedList {
public:
  std::string DisplayText(int index) const override { return KeyAt(index); }
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  bool DeleteAll() override { return true; }
};

TEST(KeyedListWatch, NoChangeIsNotToldAndTheEndOfTheListIs)
{
  CTestItem a("a"), absent("z");
  CRecordingWatcher watcher, other;
  {
    CBorrowingList list;
    list.InsertAt(0, &a, false);
    list.Watch(&watcher);
    list.Watch(&other);
    list.Unwatch(&other);
    // A refused item, an absent item and an empty append change nothing.
    EXPECT_FALSE(list.InsertAt(0, nullptr, false));
    EXPECT_FALSE(list.Remove(&absent));
    std::vector<CKeyedItem*> none;
    list.AppendAll(none, true);
    EXPECT_TRUE(watcher.countsWhenTold.empty());
  }
  EXPECT_EQ(watcher.gone, 1);
  EXPECT_TRUE(watcher.countsWhenTold.empty());
  EXPECT_EQ(other.gone, 0);
}

}  // namespace
