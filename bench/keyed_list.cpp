// Filling and searching a keyed list of 100,000 items the ways the loaders and callers do.
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"
#include "framework/TextRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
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
