// Refilling a keyed list box and rebuilding a keyed tree control; needs a display (run under
// xvfb-run when there is none). The list box measures only the rows it shows, so a refill is
// the line texts, their sort and one repaint.
#include <string>

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>

#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/TextItemPainter.h"
#include "controls/TextTreeItemPainter.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"
#include "framework/TreeModel.h"
#include "framework/TreeNode.h"

#include "WxBenchRun.h"

namespace {

// Key('K', 42) gives "K42". The buffer holds the prefix, the longest int (11 characters with its
// sign) and the terminator.
std::string Key(char prefix, int number)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%d", prefix, number);
  return buffer;
}

class CBenchItem : public CKeyedItem {
public:
  explicit CBenchItem(std::string key) : m_key(std::move(key)) {}
  int GetType() const override { return 1; }
  void AppendKey(std::string& key) const override { key += m_key; }

private:
  std::string m_key;
};

class CBenchList : public CKeyedList {
public:
  // 7919 is prime, so for any count that isn't a multiple of it the keys are each number below
  // count once, in scattered order: with 10000 rows they start 0, 7919, 5838. The product stays
  // within int up to i = 271181, which bounds the row count.
  explicit CBenchList(int count)
  {
    for (int i = 0; i < count; ++i) InsertAt(0, new CBenchItem(Key('K', i * 7919 % count)), false);
  }
  // Cleared here because a virtual call made from the base destructor would no longer reach this
  // class's DeleteAll.
  ~CBenchList() override { Clear(); }
  std::string DisplayText(int index) const override { return "Row " + KeyAt(index) + " Bremsanlage"; }
  bool Load(std::vector<std::string>&) override { return false; }
  bool DeleteAll() override
  {
    for (int i = 0; i < GetCount(); ++i) delete GetAt(i);
    return true;
  }
};

class CBenchTree : public CTreeModel {
public:
  explicit CBenchTree(int count)
  {
    auto* root = new CTreeNode(new CBenchItem("N0"), nullptr);
    SetRoot(root);
    std::vector<CTreeNode*> nodes{root};
    for (int i = 1; i < count; ++i) {
      // Eight children to a node: 1 to 8 hang under node 0, 9 to 16 under node 1. The parent's
      // index is below i, so it is already in the vector.
      CTreeNode* parent = nodes[static_cast<size_t>((i - 1) / 8)];
      nodes.push_back(parent->AddChild(i, new CBenchItem(Key('N', i))));
    }
  }
  ~CBenchTree() override { Clear(); }
  bool Load(std::vector<std::string>&) override { return false; }
  bool DeleteAll() override { return true; }
  std::string DisplayText(const CTreeNode* node) const override { return "Node " + KeyOf(node); }
};

wxFrame* Frame()
{
  // Made on the first call and shared by both benchmarks, so that call must come after the toolkit
  // has started.
  static wxFrame* frame = [] {
    auto* f = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(400, 400));
    f->Show();
    return f;
  }();
  return frame;
}

void BM_ListBoxRefill(benchmark::State& state)
{
  CBenchList list(static_cast<int>(state.range(0)));
  CTextItemPainter painter;
  auto* box = new CKeyedListBox(Frame(), wxID_ANY, wxPoint(0, 0), wxSize(380, 380), state.range(1) != 0);
  box->SetList(&list);
  box->SetPainter(&painter);
  painter.InitFonts();
  for (auto _ : state) {
    box->Refill();
    box->Update();  // the one repaint, with the visible rows measured
    wxTheApp->Yield(true);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Destroying a child window deletes it at once, so the box is gone before the list and painter
  // on the stack whose addresses it was given.
  box->Destroy();
}
BENCHMARK(BM_ListBoxRefill)
    ->ArgNames({"rows", "sorted"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_TreeRebuild(benchmark::State& state)
{
  CBenchTree model(static_cast<int>(state.range(0)));
  CTextTreeItemPainter painter;
  auto* tree = new CKeyedTreeCtrl(Frame(), wxID_ANY, wxPoint(0, 0), wxSize(380, 380));
  tree->SetModel(&model);
  tree->SetPainter(&painter);
  for (auto _ : state) {
    tree->Rebuild();
    // The key CBenchTree gives its root; the two must match.
    tree->Expand("N0");
    tree->Update();
    wxTheApp->Yield(true);
  }
  // Counts nodes, so the reported rate is per node: 10 iterations over 10000 nodes are 100000
  // items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  tree->Destroy();
}
BENCHMARK(BM_TreeRebuild)->ArgName("nodes")->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  if (!wxbench::Start(argc, argv, "bench_keyed_controls")) return 0;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A top-level window is only queued for deletion here, so events are handled once more before
  // the toolkit ends. No benchmark may run after this, as Frame() would return the old pointer.
  Frame()->Destroy();
  wxTheApp->Yield(true);
  wxbench::End();
  return 0;
}
