// Filling, emptying and searching a keyed list of 100,000 items the ways the loaders and callers do;
// the bulk fill and empty beside the standard library alone doing the same (a vector of the items
// and a hash map from key to item: BM_BareAppendAll, BM_BareTakeAll).
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"
#include "framework/TextRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kItems = 100000;

class CBenchList : public CKeyedList {
public:
  ~CBenchList() override { Clear(); }
  std::string DisplayText(int index) const override { return KeyAt(index); }
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  bool DeleteAll() override
  {
    for (int i = 0; i < GetCount(); ++i) delete GetAt(i);
    return true;
  }
};

// Document addresses with random hardware and anchor, as a document list holds them.
std::vector<CTextRecord*> MakeRecords(unsigned seed)
{
  std::mt19937 rng(seed);
  std::vector<CTextRecord*> records;
  records.reserve(kItems);
  for (int i = 0; i < kItems; ++i)
    records.push_back(new CTextRecord("Qor-Pelvanor", "REPSCH", std::to_string(rng() % 100000000), "K12", "01",
                                      std::to_string(rng())));
  return records;
}

void BM_InsertSortedRandom(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CTextRecord*> records = MakeRecords(1);
    auto* list = new CBenchList;
    state.ResumeTiming();
    for (CTextRecord* r : records) list->InsertSorted(r, false);
    benchmark::DoNotOptimize(list->GetCount());
    state.PauseTiming();
    delete list;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InsertSortedRandom)->Unit(benchmark::kMillisecond);

// arg 0: every item put first, as the loaders do; arg 1: appended.
void BM_InsertAt(benchmark::State& state)
{
  const bool append = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CTextRecord*> records = MakeRecords(2);
    auto* list = new CBenchList;
    state.ResumeTiming();
    for (CTextRecord* r : records) list->InsertAt(append ? list->GetCount() : 0, r, true);
    benchmark::DoNotOptimize(list->GetCount());
    state.PauseTiming();
    delete list;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InsertAt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The loaders' fill: every row appended, the list turned round once at the end.
void BM_AppendAll(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CTextRecord*> records = MakeRecords(2);
    std::vector<CKeyedItem*> items(records.begin(), records.end());
    auto* list = new CBenchList;
    state.ResumeTiming();
    list->AppendAll(items, true);
    list->Reverse();
    benchmark::DoNotOptimize(list->GetCount());
    state.PauseTiming();
    for (CKeyedItem* refused : items) delete refused;
    delete list;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AppendAll)->Unit(benchmark::kMillisecond);

void BM_BareAppendAll(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CTextRecord*> records = MakeRecords(2);
    auto* items = new std::vector<CTextRecord*>;
    auto* keys = new std::unordered_map<std::string, CTextRecord*>;
    state.ResumeTiming();
    keys->reserve(records.size());
    for (CTextRecord* r : records)
      if (keys->try_emplace(r->GetKey(), r).second) items->push_back(r);
    std::reverse(items->begin(), items->end());
    benchmark::DoNotOptimize(items->size());
    state.PauseTiming();
    for (CTextRecord* r : records) delete r;
    delete items;
    delete keys;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_BareAppendAll)->Unit(benchmark::kMillisecond);

// The emptying runs are counted: each makes its 100,000 items and fills a list before it (untimed), some
// 80 ms, for a timed emptying of a few ms, and runs left to fill the minimum time of timed work took
// minutes of set-up.
constexpr int kTakeRuns = 30;

// Emptying a filled list, items not deleted: arg 0 one by one off the end (Remove), arg 1 at once.
void BM_TakeAll(benchmark::State& state)
{
  const bool bulk = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto* list = new CBenchList;
    std::vector<CTextRecord*> records = MakeRecords(6);
    for (CTextRecord* r : records)
      if (!list->InsertAt(list->GetCount(), r, true)) delete r;
    std::vector<CKeyedItem*> taken;
    state.ResumeTiming();
    if (bulk) {
      taken = list->TakeAll();
    } else {
      while (list->GetCount() > 0) {
        CKeyedItem* item = list->GetAt(list->GetCount() - 1);
        list->Remove(item);
        taken.push_back(item);
      }
    }
    benchmark::DoNotOptimize(taken.size());
    state.PauseTiming();
    for (CKeyedItem* item : taken) delete item;
    delete list;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_TakeAll)->Arg(0)->Arg(1)->Iterations(kTakeRuns)->Unit(benchmark::kMillisecond);

void BM_BareTakeAll(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CTextRecord*> records = MakeRecords(6);
    std::vector<CTextRecord*> items;
    std::unordered_map<std::string, CTextRecord*> keys;
    for (CTextRecord* r : records)
      if (keys.try_emplace(r->GetKey(), r).second)
        items.push_back(r);
      else
        delete r;
    state.ResumeTiming();
    std::vector<CTextRecord*> taken(items.begin(), items.end());
    items.clear();
    keys.clear();
    benchmark::DoNotOptimize(taken.size());
    state.PauseTiming();
    for (CTextRecord* r : taken) delete r;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
// The bulk form (arg 1), named as its pair.
BENCHMARK(BM_BareTakeAll)->Arg(1)->Iterations(kTakeRuns)->Unit(benchmark::kMillisecond);

void BM_GetAtAll(benchmark::State& state)
{
  CBenchList list;
  for (CTextRecord* r : MakeRecords(3)) list.InsertAt(0, r, false);
  for (auto _ : state) {
    for (int i = 0; i < list.GetCount(); ++i) benchmark::DoNotOptimize(list.GetAt(i));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_GetAtAll)->Unit(benchmark::kMillisecond);

void BM_Find(benchmark::State& state)
{
  CBenchList list;
  std::vector<std::string> keys;
  for (CTextRecord* r : MakeRecords(4)) {
    keys.push_back(r->GetKey());
    list.InsertSorted(r, false);
  }
  std::shuffle(keys.begin(), keys.end(), std::mt19937(5));
  for (auto _ : state) {
    for (const std::string& key : keys) benchmark::DoNotOptimize(list.Find(key));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);

}  // namespace
