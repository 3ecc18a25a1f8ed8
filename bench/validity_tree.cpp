// Loading a document's validity tree of 300 groups x 5 clauses and collecting it into the build-state,
// clause and criteria lists, as one identification does.
#include "framework/TreeNode.h"
#include "model/BuildStateList.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityCriteriaList.h"
#include "model/ValidityTreeModel.h"
#include "storage/AppDatabase.h"
#include "support/TempDir.h"
#include "ValidityBenchMedium.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Entries start in January or July 2008; the last clause of a group is negated, some are flagged.
void WriteFixture(const std::string& path)
{
  benchmedium::WriteValidityTree(
      path, [](int e) { return "2008" + std::string(e % 2 ? "01" : "07"); },
      [](int g, int c) {
        return benchmedium::SClause{c == 4 ? "NEIN" : "", (g + c) % 11 == 0 ? "1" : "0"};
      });
}

void BM_LoadAndCollectValidityTree(benchmark::State& state)
{
  CTempDir dir;
  const std::string path = dir / "Tessid01.db3";
  WriteFixture(path);
  std::string error;
  if (!CAppDatabase::Instance().OpenDatabase(path, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    CValidityTreeModel tree;
    std::vector<std::string> p{"Qor-Pelvanor", "POS", "1110", "K101", "01", "0001"};
    tree.LoadFrom(p);
    CBuildStateList states;
    CValidityClauseList clauses;
    CValidityCriteriaList criteria;
    states.CollectFromTree(tree);
    clauses.CollectFromTree(tree);
    criteria.CollectFromTree(tree);
    benchmark::DoNotOptimize(states.GetCount() + clauses.GetCount() + criteria.GetCount());
  }
  // How many groups made it into the tree (all of them: every parent's rows come first).
  CValidityTreeModel tree;
  std::vector<std::string> p{"Qor-Pelvanor", "POS", "1110", "K101", "01", "0001"};
  tree.LoadFrom(p);
  int nodes = 0;
  std::vector<const CTreeNode*> stack{tree.GetRoot()};
  while (!stack.empty()) {
    const CTreeNode* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    ++nodes;
    for (int i = 0; i < node->GetChildCount(); ++i) stack.push_back(node->GetChild(i));
  }
  state.counters["groups"] = nodes - 1;
  CAppDatabase::Instance().Close();
}
BENCHMARK(BM_LoadAndCollectValidityTree)->Unit(benchmark::kMillisecond);

}  // namespace
