// One tick and untick of a build state in the identification of a document whose validity tree has
// 300 groups x 5 clauses over 200 entries: range filters, implied states and the tree match each time.
#include "model/DocRecord.h"
#include "model/IdentificationDriver.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"
#include "ValidityBenchMedium.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Entries start month after month from January 2000; no clause is negated or flagged.
void WriteFixture(const std::string& path)
{
  benchmedium::WriteValidityTree(
      path,
      [](int e) {
        char from[16];
        std::snprintf(from, sizeof from, "%04d%02d", 2000 + e / 12, e % 12 + 1);
        return std::string(from);
      },
      [](int, int) {
        return benchmedium::SClause{"", "0"};
      });
}

void BM_TickAndUntickBuildState(benchmark::State& state)
{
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
