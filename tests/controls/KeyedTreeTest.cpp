/*
 * Checks a tree of keyed items at two levels: first the item store filled from a model, then the
 * window control that shows it. BuildSample supplies the common tree, in which the key X occurs
 * twice, so a search by key has to choose. The store numbers its items breadth first, and the
 * tests name them by these indices: R 0, B 1, A 2, B1 3, X under B 4, X under A 5. The control's
 * fixture connects model, painter and event handler before Rebuild and collects selection events
 * in m_changes. Tests that paint or use mouse and keys show the frame themselves first.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include "controls/ControlEvents.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/KeyedTreeItems.h"
#include "controls/LineText.h"
#include "controls/TextTreeItemPainter.h"
#include "controls/ControlFixtures.h"
#include "support/WindowTest.h"

namespace {

// Root R with B (order 1) and A (order 2); B has B1 and the shared key X, A has the shared key X.
void BuildSample(CTestTreeModel& model)
{
  CTreeNode* root = model.MakeRoot("R", "Root");
  // A is created before B, yet the second argument places it after B among the children of R: 2
  // against 1.
  CTreeNode* a = CTestTreeModel::Child(root, 2, "A", "Alpha");
  CTreeNode* b = CTestTreeModel::Child(root, 1, "B", "Beta");
  CTestTreeModel::Child(b, 1, "B1", "Beta one");
  CTestTreeModel::Child(b, 2, "X", "shared under B");
  CTestTreeModel::Child(a, 1, "X", "shared under A");
}

TEST(KeyedTreeItems, BuildIsBreadthFirstWithTheRootAloneOnTopAllCollapsed)
{
  CTestTreeModel model;
  BuildSample(model);
  CKeyedTreeItems items;
  items.BuildFrom(model);
  ASSERT_EQ(items.GetCount(), 6);
  std::vector<std::string> order;
  for (int i = 0; i < items.GetCount(); ++i) order.push_back(items.GetKey(i));
  EXPECT_EQ(order, (std::vector<std::string>{"R", "B", "A", "B1", "X", "X"}));
  EXPECT_EQ(items.GetText(1), MakeLineText("Beta", "B"));
  EXPECT_EQ(items.GetTopLevel(), std::vector<int>{0});
  EXPECT_EQ(items.GetChildren(0), (std::vector<int>{1, 2}));
  EXPECT_EQ(items.GetVisibleRows(), std::vector<int>{0});
  // Depth counts from 0 at the root, so B1, reached through R and B, has depth 2.
  EXPECT_EQ(items.GetDepth(3), 2);
  items.SetExpanded(0, true);
  items.SetExpanded(1, true);
  // Rows run depth first although the indices are breadth first: B's children 3 and 4 come between
  // B and A. A is still collapsed, so item 5 has no row and RowOf gives -1.
  EXPECT_EQ(items.GetVisibleRows(), (std::vector<int>{0, 1, 3, 4, 2}));
  EXPECT_EQ(items.RowOf(2), 4);
  EXPECT_EQ(items.RowOf(5), -1);
  EXPECT_FALSE(items.SetExpanded(3, true));  // no children
}

TEST(KeyedTreeItems, FindByKeyLooksAtTheLastChildFirst)
{
  CTestTreeModel model;
  BuildSample(model);
  CKeyedTreeItems items;
  items.BuildFrom(model);
  // Two items match. A is the last child of R, so its X (5) is met before the one under B (4).
  int x = items.FindByKey("X");
  EXPECT_EQ(items.GetParent(x), 2);  // the one under A
  EXPECT_EQ(items.FindByKey("B1"), 3);
  EXPECT_EQ(items.FindByKey("none"), CKeyedTreeItems::kNone);
  // Item 3 is B1: its parent B and the root open, while A, which is not on that path, stays
  // closed.
  items.ExpandAncestors(3);
  EXPECT_TRUE(items.IsExpanded(0));
  EXPECT_TRUE(items.IsExpanded(1));
  EXPECT_FALSE(items.IsExpanded(2));
}

TEST(KeyedTreeItems, ModelWithoutRootGivesNoItems)
{
  CTestTreeModel model;
  CKeyedTreeItems items;
  // An item left from earlier use: BuildFrom has to clear it even when the model has no root to
  // put in its place.
  items.Add(CKeyedTreeItems::kNone, "old");
  items.BuildFrom(model);
  EXPECT_EQ(items.GetCount(), 0);
  EXPECT_TRUE(items.GetVisibleRows().empty());
  EXPECT_EQ(items.FindByKey(""), CKeyedTreeItems::kNone);
}

class KeyedTreeCtrlTest : public testing::Test {
protected:
  void SetUp() override
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(20, 20), wxSize(320, 300));
    m_panel = new wxPanel(m_frame);
    m_tree = new CKeyedTreeCtrl(m_panel, 1500, wxPoint(10, 10), wxSize(250, 200));
    m_tree->SetModel(&m_model);
    m_tree->SetPainter(&m_painter);
    // Bound on the panel because a command event travels up from the control to its parent. Each
    // entry is the key plus the origin, such as "X/program" after SelectByKey or "R/user" after a
    // click.
    m_panel->Bind(EVT_KEYED_TREE_SELECTION_CHANGED, [this](wxCommandEvent& e) {
      m_changes.push_back(e.GetString().ToStdString() + (e.GetInt() ? "/user" : "/program"));
    });
    BuildSample(m_model);
    m_tree->Rebuild();
  }
  void TearDown() override
  {
    // Destroy on a frame defers the deletion to idle time, so the event loop gets time afterwards,
    // while the model and painter the tree points to still exist as fixture members.
    m_frame->Destroy();
    windowtest::Settle(10);
  }
  wxFrame* m_frame = nullptr;
  wxPanel* m_panel = nullptr;
  CKeyedTreeCtrl* m_tree = nullptr;
  CTestTreeModel m_model;
  CTextTreeItemPainter m_painter;
  std::vector<std::string> m_changes;
};

TEST_F(KeyedTreeCtrlTest, SelectByKeyShowsTheItemAndLeavesTheSelectionForUnknownKeys)
{
  EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
  EXPECT_EQ(m_tree->GetItems().GetVisibleRows().size(), 1u);
  m_tree->SelectByKey("X");
  ASSERT_NE(m_tree->GetSelectedItem(), nullptr);
  EXPECT_EQ(static_cast<CRowItem*>(m_tree->GetSelectedItem())->text, "shared under A");
  EXPECT_EQ(m_tree->GetItems().GetParent(m_tree->GetItems().FindByKey(m_tree->GetSelectedKey())), 2);
  EXPECT_TRUE(m_tree->IsExpanded("R"));
  EXPECT_TRUE(m_tree->IsExpanded("A"));
  EXPECT_FALSE(m_tree->IsExpanded("B"));
  m_tree->SelectByKey("none");
  EXPECT_EQ(m_tree->GetSelectedKey(), "X");
  // One entry is expected: the unknown key left the selection alone and reported nothing.
  EXPECT_EQ(m_changes, std::vector<std::string>{"X/program"});
  // Rebuilding forgets selection and expansion.
  m_tree->Rebuild();
  EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
  EXPECT_FALSE(m_tree->IsExpanded("R"));
  // A model without root gives an empty control.
  CTestTreeModel empty;
  // This model is local and dies before TearDown destroys the tree, so the fixture's model is set
  // again at the end.
  m_tree->SetModel(&empty);
  m_tree->Rebuild();
  EXPECT_EQ(m_tree->GetItems().GetCount(), 0);
  m_tree->SetModel(&m_model);
}

class CRecordingTreePainter : public CTextTreeItemPainter {
public:
  // Notes the call whether it draws or measures, with an empty string for a null item, then lets
  // the base class do the work and return its result.
  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override
  {
    painted.push_back(item ? item->GetKey() : std::string());
    // Once false it stays false, so a single call without a valid font is enough to fail the
    // check.
    hadFont = hadFont && GetFont().IsOk();
    if (selected) selectedKey = item ? item->GetKey() : std::string();
    return CTextTreeItemPainter::Paint(dc, item, rect, draw, selected);
  }
  std::vector<std::string> painted;
  std::string selectedKey;
  bool hadFont = true;
};

TEST_F(KeyedTreeCtrlTest, PaintsEveryVisibleRowIncludingThePartlyVisibleOne)
{
  CTestTreeModel big;
  CTreeNode* root = big.MakeRoot("root", "Root");
  // The root takes row 0, so child c0 stands in row 1 and, in general, row n shows the child
  // numbered n - 1.
  for (int i = 0; i < 40; ++i) CTestTreeModel::Child(root, i, "c" + std::to_string(i), "Child " + std::to_string(i));
  CRecordingTreePainter painter;
  m_tree->SetModel(&big);
  m_tree->SetPainter(&painter);
  m_tree->Rebuild();
  m_tree->Expand("root");
  m_tree->SelectByKey("c2");
  ASSERT_TRUE(windowtest::ShowAndWait(m_frame));
  // Calls from the first showing are dropped, so the list starts with the repaint requested here
  // and its index can be read as the row number.
  painter.painted.clear();
  m_tree->Refresh();
  m_tree->Update();
  windowtest::RunUntil([&] { return !painter.painted.empty(); }, 5000);
  ASSERT_FALSE(painter.painted.empty());
  int rowHeight = m_tree->GetItemTextRect("root").height;
  ASSERT_GT(rowHeight, 0);
  int clientHeight = m_tree->GetClientSize().y;
  // Whole division gives the count of full rows, which is also the index of the cut one. With a
  // client height of 200 and rows of 18, rows 0 to 10 fit and row 11 is cut; it shows c10. If the
  // height divides evenly no row is cut, and the check is skipped.
  size_t partlyVisible = static_cast<size_t>(clientHeight / rowHeight);  // the row cut by the bottom edge
  if (clientHeight % rowHeight != 0) {
    ASSERT_GT(painter.painted.size(), partlyVisible);
    EXPECT_EQ(painter.painted[partlyVisible], "c" + std::to_string(partlyVisible - 1));
  }
  EXPECT_EQ(painter.selectedKey, "c2");
  EXPECT_TRUE(painter.hadFont);
  // The font lives only while painting.
  EXPECT_FALSE(painter.GetFont().IsOk());
  // Without a model nothing is painted by the painter.
  painter.painted.clear();
  m_tree->SetModel(nullptr);
  m_tree->Refresh();
  m_tree->Update();
  windowtest::RunFor(100);  // nothing is painted by the painter within this time
  EXPECT_TRUE(painter.painted.empty());
  // The local model and painter end with this test, so the tree goes back to the fixture's own
  // before TearDown.
  m_tree->SetModel(&m_model);
  m_tree->SetPainter(&m_painter);
}

TEST_F(KeyedTreeCtrlTest, MouseAndKeysSelectExpandAndCollapse)
{
  std::vector<std::string> activated;
  m_panel->Bind(EVT_KEYED_TREE_ITEM_ACTIVATED,
                [&activated](wxCommandEvent& e) { activated.push_back(e.GetString().ToStdString()); });
  ASSERT_TRUE(windowtest::ShowAndWait(m_frame));
  wxRect root = m_tree->GetItemTextRect("R");
  windowtest::ClickAt(m_tree, wxPoint(root.x + 10, root.y + root.height / 2));
  ASSERT_TRUE(windowtest::RunUntil([this] { return m_tree->GetSelectedKey() == "R"; }, 3000));
  EXPECT_EQ(m_changes.back(), "R/user");
  windowtest::PressKey(WXK_RIGHT);
  EXPECT_TRUE(windowtest::RunUntil([this] { return m_tree->IsExpanded("R"); }, 2000));
  // B comes first by its order number 1. The second Down goes on to A, since B is collapsed and
  // its children have no rows.
  windowtest::PressKey(WXK_DOWN);
  EXPECT_TRUE(windowtest::RunUntil([this] { return m_tree->GetSelectedKey() == "B"; }, 2000));
  windowtest::PressKey(WXK_DOWN);
  EXPECT_TRUE(windowtest::RunUntil([this] { return m_tree->GetSelectedKey() == "A"; }, 2000));
  // The button of B expands it without selecting it.
  wxRect b = m_tree->GetItemTextRect("B");
  // B has depth 1, so its button lies in the second indent column, from kIndent to twice kIndent;
  // this x is the middle of it.
  windowtest::ClickAt(m_tree, wxPoint(CKeyedTreeCtrl::kIndent + CKeyedTreeCtrl::kIndent / 2, b.y + b.height / 2));
  EXPECT_TRUE(windowtest::RunUntil([this] { return m_tree->IsExpanded("B"); }, 2000));
  EXPECT_EQ(m_tree->GetSelectedKey(), "A");
  // Read after B has opened, because B1 and X push A down from row 2 to row 4.
  wxRect a = m_tree->GetItemTextRect("A");
  windowtest::DoubleClickAt(m_tree, wxPoint(a.x + 10, a.y + a.height / 2));
  EXPECT_TRUE(windowtest::RunUntil([&activated] { return !activated.empty(); }, 2000));
  EXPECT_EQ(activated, std::vector<std::string>{"A"});
  EXPECT_TRUE(m_tree->IsExpanded("A"));
  // Collapsing the root moves the selection up to it.
  windowtest::PressKey(WXK_LEFT);  // A collapses
  windowtest::PressKey(WXK_LEFT);  // to the parent
  EXPECT_TRUE(windowtest::RunUntil([this] { return m_tree->GetSelectedKey() == "R"; }, 2000));
  // The selection already stands on R here, so Left collapses R instead of moving further.
  windowtest::PressKey(WXK_LEFT);
  EXPECT_TRUE(windowtest::RunUntil([this] { return !m_tree->IsExpanded("R"); }, 2000));
}

}  // namespace
