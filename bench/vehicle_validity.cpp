// One tick and untick of a build state in the identification of a document whose validity tree has
// 300 groups x 5 clauses over 200 entries: range filters, implied states and the tree match each time.
#include "medium/MediumDb.h"
#include "model/DocRecord.h"
#include "model/IdentificationDriver.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kGroups = 300;
constexpr int kClauses = 5;
constexpr int kEntries = 200;

std::string NodeId(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%010d", n);
  return buffer;
}

void WriteFixture(const std::string& path) {
  medium::CMediumDb db(path);
  db.AddApp("Bench", "2024-05", "1.0");
  const std::string doc = db.AddDocument({"POS", "1110", "K101", "01", "0001"}, "POS.XML", "");
  const char* const kinds[] = {"BST", "SA", "SZ", "LA", "AS", "BU"};
  std::vector<medium::SAddress> entries;
  for (int e = 0; e < kEntries; ++e) {
    const std::string kind = e % 50 == 49 ? "BST-UPDATE" : kinds[e % 6];
    medium::SAddress a{kind, "GUL", "K101", "01", "E" + std::to_string(e)};
    char from[8];
    std::snprintf(from, sizeof from, "%04d%02d", 2000 + e / 12, e % 12 + 1);
    db.AddValidityText(db.AddAddress(a), "Eintrag " + std::to_string(e), "", from, "999999",
                       std::to_string(100 + e), kind, "");
    entries.push_back(a);
  }
  for (int g = 1; g <= kGroups; ++g) {
    const std::string parent = g <= kGroups / 3 ? NodeId(0) : NodeId(g / 3);
    for (int c = 0; c < kClauses; ++c)
      db.AddValidityNode(doc, entries[static_cast<size_t>((g * 7 + c * 13) % kEntries)], parent, NodeId(g),
                         std::to_string(c + 1), "", "0");
  }
  db.CreateIndexes();
  db.Close();
}

void BM_TickAndUntickBuildState(benchmark::State& state) {
  CTempDir dir;
  const std::string path = dir / "Tessid01.db3";
  WriteFixture(path);
  SetCurrentLanguage("01");
  InstallValidityTexts();
  std::string error;
  if (!CAppDatabase::Instance().OpenDatabase(path, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  CVehicleValidity context(nullptr);
  context.SetListMode(1);
  context.LoadForDocument(CDocRecord("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", 0));
  CRecordingDialog dialog;
  CVehicleIdRun run(context, dialog, nullptr);
  run.Init();
  const int line = dialog.GetLineCount(CIdentificationDialog::kFirstList) / 2;
  for (auto _ : state) {
    run.ClickFirst(line);
    run.ClickFirst(line);
    benchmark::DoNotOptimize(dialog.showState);
  }
  state.counters["build states"] = context.GetBuildStateList().GetCount();
  run.Destroy();
  CAppDatabase::Instance().Close();
}
BENCHMARK(BM_TickAndUntickBuildState)->Unit(benchmark::kMicrosecond);

}  // namespace
