// The validity scenarios of the demo medium's language database 01, as the medium describes them.
#include "framework/TreeNode.h"
#include "model/DemoDatabaseFixture.h"
#include "model/BuildStateList.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityCriteriaList.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityTreeModel.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

// Loads validity trees from the demo database and turns them into short texts that a test can
// compare at a glance. The tree is a member, so a test may load several times, and each load
// replaces the groups of the one before.
class ValidityDemoMediumTest : public CDemoDatabaseTest {
protected:
  // Builds the six-part address from the three parts that vary. A true result does not mean that
  // groups were found: POS 1120/0001 loads successfully and leaves a tree without any.
  bool Load(const std::string& type, const std::string& hardware, const std::string& anchor)
  {
    std::vector<std::string> p{"Qor-Pelvanor", type, hardware, "K101", "01", anchor};
    return m_tree.LoadFrom(p);
  }

  // "node(parent): anchors | anchors" of every group, depth-first.
  VS Shape() const
  {
    VS out;
    // The root is used without a null check, so callers must first make sure that the tree has
    // one.
    std::vector<const CTreeNode*> stack{m_tree.GetRoot()};
    while (!stack.empty()) {
      const CTreeNode* node = stack.back();
      stack.pop_back();
      // Children go on the stack last to first so that the first is popped first. With 01 and 03
      // below the root and 02 below 01, the output order is 01, 02, 03.
      for (int i = node->GetChildCount() - 1; i >= 0; --i) stack.push_back(node->GetChild(i));
      // The root is skipped only after its children are stacked; skipping it sooner would end the
      // walk at once.
      if (node == m_tree.GetRoot()) continue;
      const auto* g = dynamic_cast<const CValidityGroup*>(node->GetItem());
      // Ids need at least eight characters, or substr throws. A ten-digit id such as "0000000001"
      // is shortened to "01".
      std::string text = g->GetNodeId().substr(8) + "(" + g->GetParentId().substr(8) + "):";
      for (int s = 0; s < g->GetSetCount(); ++s) {
        if (s) text += " |";
        for (int k = 0; k < g->GetSet(s)->GetCount(); ++k) {
          const CValidityItem* item = g->GetSet(s)->GetAt(k);
          // "*" marks a selected item and "!" one whose negation is exactly "NEIN", so "L801!" is
          // a negated L801.
          text +=
              " " + item->GetField6() + (item->IsSelected() ? "*" : "") + (item->GetNegation() == "NEIN" ? "!" : "");
        }
      }
      out.push_back(text);
    }
    return out;
  }

  // Works for both list classes, as it needs only GetCount and GetItemAt. It keeps the list's own
  // order, which makes that order part of what is tested.
  template <class List>
  static VS Anchors(const List& list)
  {
    VS out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetItemAt(i)->GetField6());
    return out;
  }

  CValidityTreeModel m_tree;
};

}  // namespace

TEST_F(ValidityDemoMediumTest, ScenarioTrees)
{
  struct SCase {
    std::string type, hardware, anchor;
    VS shape, states, criteria;
  };
  // Both lists come out in the reverse of the tree's order: B1, B2, B3 are collected as B3, B2,
  // B1. Repeated entries appear once, as B3 in nodes 01 and 03 or Z001 in two sets, and the open
  // entry "X" is in neither list.
  const std::vector<SCase> cases = {
      {"POS", "1120", "0001", {}, {}, {}},
      {"AD", "11", "", {}, {}, {}},
      {"POS",
       "1110",
       "0001",
       {"01(00): B1 | B2 | B3", "02(01): S507 | X", "03(00): B3 R01"},
       {"B3", "B2", "B1"},
       {"R01", "S507"}},
      {"POS", "1110", "0002", {"01(00): B2"}, {"B2"}, {}},
      {"POS", "1110", "0003", {"01(00): S519"}, {}, {"S519"}},
      {"POS", "3410", "0001", {"01(00): B2* L801!"}, {"B2"}, {"L801"}},
      {"WRKST-POS", "3410", "0001", {"01(00): Z001* B1 | Z001* B2"}, {"B2", "B1"}, {"Z001"}},
      {"POS", "6110", "0001", {"01(00): B1 A01 | B2 U01 | B3 L801"}, {"B3", "B2", "B1"}, {"L801", "U01", "A01"}},
      {"TD", "1110", "", {"01(00): B1 | B2"}, {"B2", "B1"}, {}},  // hardware cut to "11"
  };
  for (const SCase& c : cases) {
    const std::string name = c.type + "/" + c.hardware + "/" + c.anchor;
    ASSERT_TRUE(Load(c.type, c.hardware, c.anchor)) << name;
    // Stops the test here, since Shape would otherwise follow a null root.
    ASSERT_TRUE(m_tree.GetRoot()) << name;
    EXPECT_EQ(Shape(), c.shape) << name;
    CBuildStateList states;
    CValidityCriteriaList criteria;
    // The return value tells whether anything was collected, so a tree without build states gives
    // false with an empty list.
    EXPECT_EQ(states.CollectFromTree(m_tree), !c.states.empty()) << name;
    EXPECT_EQ(criteria.CollectFromTree(m_tree), !c.criteria.empty()) << name;
    EXPECT_EQ(Anchors(states), c.states) << name;
    EXPECT_EQ(Anchors(criteria), c.criteria) << name;
  }
}

TEST_F(ValidityDemoMediumTest, EntryTextsAndCriteriaOrder)
{
  ASSERT_TRUE(Load("POS", "6110", "0001"));
  CValidityCriteriaList criteria;
  criteria.CollectFromTree(m_tree);
  std::vector<std::pair<std::string, std::string>> keyed;
  // Pairs each display text with its anchor, so that sorting by text shows the order of the
  // anchors. Collection order alone would be L801, U01, A01.
  for (int i = 0; i < criteria.GetCount(); ++i)
    keyed.emplace_back(criteria.DisplayText(i), criteria.GetItemAt(i)->GetField6());
  std::sort(keyed.begin(), keyed.end());
  VS shown;
  for (const auto& k : keyed) shown.push_back(k.second);
  // LA 801, then AS "9999", then BU U1.
  EXPECT_EQ(shown, (VS{"L801", "A01", "U01"}));

  ASSERT_TRUE(Load("POS", "1110", "0001"));
  const auto* n1 = dynamic_cast<const CValidityGroup*>(m_tree.GetRoot()->GetChild(0)->GetItem());
  const CValidityItem* b1 = n1->GetSet(0)->GetAt(0);
  EXPECT_EQ(b1->GetTitle(), "Baustand bis 12/2009");
  EXPECT_EQ(b1->GetBauFrom(), "200801");
  EXPECT_EQ(b1->GetBauTo(), "200912");
  EXPECT_EQ(b1->GetKind(), "BST");
  EXPECT_EQ(b1->GetInitialFlag(), 1);
  // The literal is split after \x96 because a hex escape takes in every hex digit that follows;
  // written in one piece, the "06" would become part of the escape.
  EXPECT_EQ(n1->GetSet(1)->GetAt(0)->GetTitle(),
            "Baustand 01/2010\x96"
            "06/2011");  // en dash in CP1252
  // The first child of the first group is node 02. Its entry carries initial flag 2, whereas the
  // entry checked in node 01 carries 1.
  const auto* n2 = dynamic_cast<const CValidityGroup*>(m_tree.GetRoot()->GetChild(0)->GetChild(0)->GetItem());
  EXPECT_EQ(n2->GetSet(0)->GetAt(0)->GetAuNr(), "507");
  EXPECT_EQ(n2->GetSet(0)->GetAt(0)->GetInitialFlag(), 2);
}

TEST_F(ValidityDemoMediumTest, SavedChoiceAgainstWorkSteps)
{
  // The user chose B2 on POS 1110/0001; ZERL 1110/0001 asks only for B2, POS-AD for all three states.
  ASSERT_TRUE(Load("POS", "1110", "0001"));
  CValidityClauseList all;
  all.CollectFromTree(m_tree);
  CValidityClauseList remembered;
  for (int i = 0; i < all.GetCount(); ++i) {
    if (all.GetItemAt(i)->GetField6() == "B2") {
      // A copy is stored, so the remembered choice does not depend on the tree, which is loaded
      // again below.
      ASSERT_TRUE(remembered.InsertAt(0, new CValidityItem(*all.GetItemAt(i)), true));
    }
  }
  ASSERT_EQ(remembered.GetCount(), 1);

  struct SCase {
    std::string type;
    bool covered;
  };
  for (const SCase& c : std::vector<SCase>{{"ZERL", true}, {"POS-AD", false}}) {
    ASSERT_TRUE(Load(c.type, "1110", "0001")) << c.type;
    // A new list for each type keeps the clauses of one document out of the next comparison.
    CValidityClauseList document;
    EXPECT_TRUE(document.CollectFromTree(m_tree)) << c.type;
    // The direction matters: the document's clauses must be found among the remembered ones. B2
    // alone covers ZERL, but POS-AD also asks for B1 and B3, so it is not covered.
    EXPECT_EQ(remembered.MatchesAllClauses(document), c.covered) << c.type;
  }
}
