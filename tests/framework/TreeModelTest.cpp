/*
 * Checks the tree nodes and the model that holds them: child order, levels, search by key, loading
 * and teardown. LoadFrom passes text lines to the test loader, which sets a root and hangs each
 * further entry under a parent found by key. The entries' destructors append to the shared
 * g_deleted, so a test empties it before the step it measures. Items handed to a model's tree are
 * deleted with that tree, not by the test.
 */
#include "framework/DatTreeModel.h"
#include "framework/TextRecord.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Keys in the order of deletion, shared by the tests of this process.
std::vector<std::string> g_deleted;

// An entry that notes when it is deleted, to check the order of teardown.
class CLoggedEntry : public CTreeEntry {
public:
  CLoggedEntry(const std::string& id, const std::string& text)
  {
    // Field4 is the key that FindNode compares; Field6 is the text shown.
    SetField4(id);
    SetField6(text);
  }
  // GetKey still works here because the base part, which holds the fields, is destroyed only after
  // this body.
  ~CLoggedEntry() override { g_deleted.push_back(GetKey()); }
};

// Loader: first text the root id; then "parent order id text" lines.
class CTestTreeModel : public CDatTreeModel {
public:
  bool Load(std::vector<std::string>& parameters) override
  {
    Clear();
    if (parameters.empty()) return false;
    auto* root = new CTreeNode(new CLoggedEntry(parameters[0], "root"), nullptr);
    // The root must be in place before the loop, whose FindNode starts from it.
    SetRoot(root);
    for (size_t i = 1; i < parameters.size(); ++i) {
      std::istringstream line(parameters[i]);
      std::string parent, id, text;
      int order = 0;
      // Splits at white space, so ids and texts must be single words: "R 2 B b" puts B under R
      // with order number 2.
      line >> parent >> order >> id >> text;
      // A parent must stand on an earlier line than its children.
      CTreeNode* node = FindNode(parent);
      if (!node) {
        // The reason goes back in the caller's own vector, in place of the line that failed. Nodes
        // added so far stay.
        parameters[i] = "NO_PARENT";
        return false;
      }
      node->AddChild(order, new CLoggedEntry(id, text));
    }
    return true;
  }
};

class CDeletingModel : public CTestTreeModel {
public:
  // Deletes nothing; only the answer differs, so a test can see that Clear passes it on.
  bool DeleteAll() override { return true; }
};

}  // namespace

TEST(TreeNode, ChildrenInOrderNumberOrderEqualOnesAsAdded)
{
  CTreeNode root(new CTreeEntry, nullptr);
  CTreeNode* first5 = root.AddChild(5, new CTreeEntry);
  CTreeNode* three = root.AddChild(3, new CTreeEntry);
  CTreeNode* second5 = root.AddChild(5, new CTreeEntry);
  CTreeNode* one = root.AddChild(1, new CTreeEntry);
  // Added as 5, 3, 5, 1 and listed as 1, 3, 5, 5, with the earlier 5 in front.
  ASSERT_EQ(4, root.GetChildCount());
  EXPECT_EQ(one, root.GetChild(0));
  EXPECT_EQ(three, root.GetChild(1));
  EXPECT_EQ(first5, root.GetChild(2));
  EXPECT_EQ(second5, root.GetChild(3));
  // An index past either end gives null.
  EXPECT_EQ(nullptr, root.GetChild(4));
  EXPECT_EQ(nullptr, root.GetChild(-1));
  EXPECT_EQ(&root, one->GetParent());
  CTreeNode* negative = root.AddChild(-7, new CTreeEntry);
  EXPECT_EQ(negative, root.GetChild(0));
}

TEST(TreeNode, LevelsCountFromTheRoot)
{
  CTreeNode root(new CTreeEntry, nullptr);
  CTreeNode* child = root.AddChild(0, new CTreeEntry);
  // A node may have no item.
  CTreeNode* grandchild = child->AddChild(0, nullptr);
  EXPECT_EQ(1, root.GetLevel());
  EXPECT_EQ(2, child->GetLevel());
  EXPECT_EQ(3, grandchild->GetLevel());
  EXPECT_EQ(0, root.GetChild(0)->GetOrder());
}

TEST(TreeModel, RootAlone)
{
  CTestTreeModel model;
  std::vector<std::string> params{"R"};
  ASSERT_TRUE(model.LoadFrom(params));
  CTreeNode* root = model.GetRoot();
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(1, root->GetLevel());
  EXPECT_EQ(root, model.FindNode("R"));
  EXPECT_EQ(root->GetItem(), model.FindItem("R"));
  EXPECT_EQ(nullptr, root->GetChild(0));
  EXPECT_EQ("R", model.KeyOf(root));
  EXPECT_EQ("root", model.DisplayText(root));
}

TEST(TreeModel, FindNodeSearchesTheLastChildFirst)
{
  CTestTreeModel model;
  // Two nodes "X": one under the first child, one under the last child; "Y" deep under the first child.
  std::vector<std::string> params{"R",       "R 1 A a", "R 2 B b",     "R 3 C c", "A 1 X underA",
                                  "A 2 D d", "D 1 Y y", "C 1 X underC"};
  ASSERT_TRUE(model.LoadFrom(params));
  // C has the highest order number, so its "X" is found before the one under A.
  EXPECT_EQ("underC", model.DisplayText(model.FindNode("X")));
  // The path is R, A, D, Y, and the root counts as level 1.
  EXPECT_EQ(4, model.FindNode("Y")->GetLevel());
  EXPECT_EQ(nullptr, model.FindNode("missing"));
  EXPECT_EQ(nullptr, model.FindItem("missing"));
  EXPECT_EQ(nullptr, model.FindNode("x"));  // keys are case-sensitive
  EXPECT_EQ("", model.KeyOf(nullptr));
}

TEST(TreeModel, FailedLoadKeepsWhatItBuiltAndReportsThroughTheList)
{
  CTestTreeModel model;
  // No node "Q" exists, so the third text fails after A was added.
  std::vector<std::string> params{"R", "R 1 A a", "Q 1 B b"};
  EXPECT_FALSE(model.LoadFrom(params));
  EXPECT_EQ("NO_PARENT", params[2]);
  EXPECT_NE(nullptr, model.FindNode("A"));
}

TEST(TreeModel, ClearDeletesItemsBeforeChildrenAndAnswersTheHook)
{
  struct Case {
    bool deleting;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    std::unique_ptr<CTestTreeModel> model(c.deleting ? new CDeletingModel : new CTestTreeModel);
    EXPECT_EQ(c.deleting, model->Clear());  // empty model: only the hook
    // B is added before A but has the higher order number, so A comes first in the tree.
    std::vector<std::string> params{"R", "R 2 B b", "R 1 A a", "A 1 A1 a1", "B 1 B1 b1"};
    ASSERT_TRUE(model->LoadFrom(params));
    g_deleted.clear();
    EXPECT_EQ(c.deleting, model->Clear());
    // Each node's item goes before those of its children, and the children go in list order: R,
    // then A with A1, then B with B1. The tree is deleted whatever DeleteAll answers.
    EXPECT_EQ((std::vector<std::string>{"R", "A", "A1", "B", "B1"}), g_deleted);
    EXPECT_EQ(nullptr, model->GetRoot());
    EXPECT_EQ(nullptr, model->FindNode("A"));
  }
}

TEST(TreeModel, ReloadAndDestructionDeleteTheTree)
{
  g_deleted.clear();
  {
    CTestTreeModel model;
    std::vector<std::string> first{"R", "R 1 A a"};
    ASSERT_TRUE(model.LoadFrom(first));
    std::vector<std::string> second{"S", "S 1 B b"};
    ASSERT_TRUE(model.LoadFrom(second));  // the loader clears first
    // Only the first tree is gone; S and B follow when the model leaves its scope.
    EXPECT_EQ((std::vector<std::string>{"R", "A"}), g_deleted);
    EXPECT_EQ(nullptr, model.FindNode("A"));
  }
  EXPECT_EQ((std::vector<std::string>{"R", "A", "S", "B"}), g_deleted);
}

TEST(TreeModel, VeryDeepTreeIsSearchedAndDeletedWithoutRecursion)
{
  CTestTreeModel model;
  std::vector<std::string> params{"R"};
  ASSERT_TRUE(model.LoadFrom(params));
  CTreeNode* node = model.GetRoot();
  const int depth = 200000;
  // Builds a chain of single children. A recursive walk would need a stack frame per level and
  // could exhaust the stack. Only the last node has an item, so search and teardown must also pass
  // nodes without one.
  for (int i = 0; i < depth; ++i) node = node->AddChild(0, i == depth - 1 ? new CTreeEntry : nullptr);
  EXPECT_EQ(depth + 1, node->GetLevel());
  // A missing key forces the search through the whole chain.
  EXPECT_EQ(nullptr, model.FindNode("missing"));
  g_deleted.clear();
  model.Clear();
  // Just the root's entry is a logged one; the item at the bottom is a plain CTreeEntry.
  EXPECT_EQ(1u, g_deleted.size());
}

TEST(DatTreeModel, DisplayTextIsTheSixthField)
{
  CTestTreeModel model;
  EXPECT_EQ("", model.DisplayText(nullptr));
  // A node without an item shows an empty text, as a null node does.
  CTreeNode noItem(nullptr, nullptr);
  EXPECT_EQ("", model.DisplayText(&noItem));
  CTreeNode record(new CTextRecord("B", "I", "H", "V", "01", "anchor"), nullptr);
  EXPECT_EQ("anchor", model.DisplayText(&record));
  CTreeEntry* entry = new CTreeEntry;
  entry->SetField6("Frame");
  CTreeNode entryNode(entry, nullptr);
  EXPECT_EQ("Frame", model.DisplayText(&entryNode));
  // The model's own DeleteAll answers false, which is why Clear gives false for CTestTreeModel.
  EXPECT_FALSE(model.DeleteAll());
}
