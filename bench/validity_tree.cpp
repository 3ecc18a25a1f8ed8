// Loading a document's validity tree of 300 groups x 5 clauses and collecting it into the build-state,
// clause and criteria lists, as one identification does.
#include "framework/TreeNode.h"
#include "medium/MediumDb.h"
#include "model/BuildStateList.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityCriteriaList.h"
#include "model/ValidityTreeModel.h"
#include "storage/AppDatabase.h"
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

// A third of the groups at the top, the rest under an earlier group, so the tree has some depth.
void WriteFixture(const std::string& path) {
  medium::CMediumDb db(path);
  db.AddApp("Bench", "2024-05", "1.0");
  const std::string doc = db.AddDocument({"POS", "1110", "K101", "01", "0001"}, "POS.XML", "");
  const char* const kinds[] = {"BST", "SA", "SZ", "LA", "AS", "BU"};
  std::vector<medium::SAddress> entries;
  for (int e = 0; e < kEntries; ++e) {
    const std::string kind = e % 50 == 49 ? "BST-UPDATE" : kinds[e % 6];
    medium::SAddress a{kind, "GUL", "K101", "01", "E" + std::to_string(e)};
    const std::string id = db.AddAddress(a);
    db.AddValidityText(id, "Eintrag " + std::to_string(e), "", "2008" + std::string(e % 2 ? "01" : "07"), "999999",
                       std::to_string(100 + e), kind, "");
    entries.push_back(a);
  }
  for (int g = 1; g <= kGroups; ++g) {
    const std::string parent = g <= kGroups / 3 ? NodeId(0) : NodeId(g / 3);
    for (int c = 0; c < kClauses; ++c) {
      const medium::SAddress& entry = entries[static_cast<size_t>((g * 7 + c * 13) % kEntries)];
      db.AddValidityNode(doc, entry, parent, NodeId(g), std::to_string(c + 1), c == 4 ? "NEIN" : "",
                         (g + c) % 11 == 0 ? "1" : "0");
    }
  }
  db.CreateIndexes();
  db.Close();
}

void BM_LoadAndCollectValidityTree(benchmark::State& state) {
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
