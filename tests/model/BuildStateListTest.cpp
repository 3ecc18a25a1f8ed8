// The walk of a validity tree into the build-state, clause and criteria lists, on trees built in memory.
#include "DemoBrand.h"
#include "framework/TreeNode.h"
#include "model/BuildStateList.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityCriteriaList.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityTreeModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An entry description: "kind:anchor" with optional "*" (preselected) and "!" (negated "NEIN") or "~" (negation
// "JA") after it, e.g. "BST:B1*".
CValidityItem* Entry(const std::string& desc)
{
  const size_t colon = desc.find(':');
  std::string kind = desc.substr(0, colon);
  std::string anchor = desc.substr(colon + 1);
  int selected = 0;
  std::string negation;
  // The marks come off from the back, so their order does not matter: "L801*!" loses "!" and then
  // "*", which leaves the anchor "L801", selected and with "NEIN".
  while (!anchor.empty() && (anchor.back() == '*' || anchor.back() == '!' || anchor.back() == '~')) {
    if (anchor.back() == '*') selected = 1;
    if (anchor.back() == '!') negation = "NEIN";
    if (anchor.back() == '~') negation = "JA";
    anchor.pop_back();
  }
  // The anchor "X" makes an open entry with "X" in all six constructor arguments. The kind before
  // the colon is dropped, so "BST:X" does not count as a build state.
  CValidityItem* item = anchor == "X" ? new CValidityItem("X", "X", "X", "X", "X", "X")
                                      : new CValidityItem(kDemoBrand, kind, "GUL", "K101", "01", anchor);
  if (anchor != "X") item->SetKind(kind);
  item->SetTitle("T " + anchor);
  // The start month depends on the length of the anchor alone: "B1" gives "201012" and "S507"
  // gives "201014". The title follows the anchor too, so namesakes share both.
  item->SetBauFrom("2010" + std::to_string(10 + anchor.size()));
  item->SetSelected(selected);
  item->SetNegation(negation);
  return item;
}

using SSets = std::vector<std::vector<std::string>>;

// A validity tree built in memory: a root and groups under any node.
class CTestTree : public CValidityTreeModel {
public:
  CTestTree()
  {
    auto* root = new CValidityGroup(kDemoBrand, "POS", "1110", "K101", "01", "0001");
    root->SetNodeId("0000000000");
    SetRoot(new CTreeNode(root, nullptr));
  }
  // The outer vector holds the sets of one new group, each inner vector the entry descriptions of
  // one set. The new node is returned so that a test can hang further groups below it.
  CTreeNode* Add(CTreeNode* parent, const SSets& sets)
  {
    auto* group = new CValidityGroup(kDemoBrand, "POS", "1110", "K101", "01", "0001");
    // Ids count up from 1 within each tree. Apart from its sets, the id is all that tells one
    // added group from another.
    group->SetNodeId(std::to_string(++m_next));
    for (const auto& descs : sets) {
      auto* set = new CValidityItemSet;
      for (const std::string& desc : descs) set->Add(Entry(desc));
      group->AddSet(set);
    }
    return parent->AddChild(0, group);
  }
  CTreeNode* Root() const { return GetRoot(); }
  // Takes away the root made by the constructor, for the test of a walk without one.
  void Drop() { Clear(); }

private:
  int m_next = 0;
};

// "anchor" or "anchor*" of every entry, front to back.
template <class List>
std::vector<std::string> Anchors(const List& list)
{
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CValidityItem* item = list.GetItemAt(i);
    // "NEIN" adds a "!" behind the anchor. "JA" gets no mark, so such an entry reads like one
    // without a negation.
    out.push_back(item->GetField6() + (item->IsSelected() ? "*" : "") + (item->GetNegation() == "NEIN" ? "!" : ""));
  }
  return out;
}

using VS = std::vector<std::string>;

}  // namespace

TEST(ValidityCollect, TreeWithoutRootOrChildren)
{
  CTestTree tree;
  tree.Drop();
  CBuildStateList states;
  CValidityClauseList clauses;
  CValidityCriteriaList criteria;
  // Without a root there is nothing to walk and the answer is still true, while a root without
  // children answers false. A true result therefore does not mean that entries were found.
  EXPECT_TRUE(states.CollectFromTree(tree));
  EXPECT_TRUE(clauses.CollectFromTree(tree));
  EXPECT_TRUE(criteria.CollectFromTree(tree));

  CTestTree bare;
  EXPECT_FALSE(states.CollectFromTree(bare));
  EXPECT_FALSE(clauses.CollectFromTree(bare));
  EXPECT_FALSE(criteria.CollectFromTree(bare));
  EXPECT_EQ(states.GetCount() + clauses.GetCount() + criteria.GetCount(), 0);
}

// Entries go in at the front, so B1, B2 is listed as B2, B1. A preselected entry sets a flag, and
// the next unselected entry that passes the list's filter is kept out and clears it: of B1*, B2,
// B3 only B2 is lost.
TEST(ValidityCollect, WalkCases)
{
  struct SCase {
    const char* name;
    std::vector<SSets> children;  // groups under the root, in order
    // The three lists filter differently, and an entry that is filtered out leaves the flag alone.
    // With B1*, S507, B2 the build-state list skips S507 and loses B2, the clause list loses S507
    // and takes B2, and the criteria list does not see B1* and so keeps S507.
    VS states, clauses, criteria;
  };
  // The braces nest as groups, sets, entries: {{{"a"}, {"b"}}} is one group with two sets,
  // {{{"a"}}, {{"b"}}} is two groups with one set each.
  const std::vector<SCase> cases = {
      {"two build states, second first", {{{"BST:B1", "BST:B2"}}}, {"B2", "B1"}, {"B2", "B1"}, {}},
      {"preselected keeps out the next unselected, the one after comes back",
       {{{"BST:B1*", "BST:B2", "BST:B3"}}},
       {"B3", "B1*"},
       {"B3", "B1*"},
       {}},
      {"flag runs across sets", {{{"BST:B1*"}, {"BST:B2"}, {"BST:B3"}}}, {"B3", "B1*"}, {"B3", "B1*"}, {}},
      {"flag runs across siblings", {{{"BST:B1*"}}, {{"BST:B2"}}, {{"BST:B3"}}}, {"B3", "B1*"}, {"B3", "B1*"}, {}},
      {"filter decides what touches the flag", {{{"BST:B1*", "SA:S507", "BST:B2"}}}, {"B1*"}, {"B2", "B1*"}, {"S507"}},
      {"unselected then preselected namesake: the preselected stays",
       {{{"BST:B1"}, {"BST:B1*"}}},
       {"B1*"},
       {"B1*"},
       {}},
      {"preselected NEIN replaces a preselected namesake",
       {{{"LA:L801*"}}, {{"LA:L801*!"}}},
       {},
       {"L801*!"},
       {"L801*!"}},
      {"preselected JA leaves a preselected namesake", {{{"LA:L801*"}, {"LA:L801*~"}}}, {}, {"L801*"}, {"L801*"}},
      {"unselected does not replace a preselected namesake",
       {{{"SA:S507*"}, {"SA:S519"}, {"SA:S001"}, {"SA:S507"}}},
       {},
       {"S001", "S507*"},
       {"S001", "S507*"}},
      {"unselected replaces an unselected namesake",
       {{{"SA:S507", "SA:S519", "SA:S507"}}},
       {},
       {"S507", "S519"},
       {"S507", "S519"}},
      {"kinds: BST with a blank in, lower-case out",
       {{{"BST :B1", "bst:B2", "sa:S507", " SZ :Z001"}}},
       {"B1"},
       {"Z001", "S507", "B2", "B1"},
       {"Z001", "S507"}},
      {"retrofits and open entries",
       {{{"BST-UPDATE:R01", "BST:X", "BST-UPDATE1:R02"}}},
       {},
       {"R02", "X", "R01"},
       {"R01"}},
      // The namesake rule differs: in the criteria list the flag stays as it was.
      {"preselected namesake of a criterion leaves the flag clear",
       {{{"SA:S507*", "SA:S519"}, {"SA:S507*", "SA:S001"}}},
       {},
       {"S507*"},
       {"S001", "S507*"}},
  };
  // An unselected namesake is replaced and the new entry goes to the front: S507, S519, S507 ends
  // as S507, S519. A preselected one stays against an unselected or "JA" namesake and gives way to
  // a preselected one with "NEIN".
  for (const SCase& c : cases) {
    CTestTree tree;
    for (const SSets& sets : c.children) tree.Add(tree.Root(), sets);
    CBuildStateList states;
    CValidityClauseList clauses;
    CValidityCriteriaList criteria;
    // The build-state and criteria lists answer whether they found entries. The clause list
    // answers true throughout, because each case puts at least one set directly under the root.
    EXPECT_EQ(states.CollectFromTree(tree), !c.states.empty()) << c.name;
    EXPECT_TRUE(clauses.CollectFromTree(tree)) << c.name;
    EXPECT_EQ(criteria.CollectFromTree(tree), !c.criteria.empty()) << c.name;
    EXPECT_EQ(Anchors(states), c.states) << c.name;
    EXPECT_EQ(Anchors(clauses), c.clauses) << c.name;
    // In the last case the second S507* sets the clause list's flag again, which costs it S001.
    // The criteria list leaves the flag clear and takes S001.
    EXPECT_EQ(Anchors(criteria), c.criteria) << c.name;
  }
}

TEST(ValidityCollect, ChildrenFirstAndOwnFlagPerWalk)
{
  CTestTree tree;
  // first: its own child goes in before it; that child's preselected entry sets the child walk's flag,
  // which must not keep out first's entries. A preselected last entry of first keeps out the
  // unselected first entry of the sibling.
  CTreeNode* first = tree.Add(tree.Root(), {{"BST:B1", "BST:B2*"}});
  tree.Add(first, {{"BST:B0", "BST:B9*"}});
  tree.Add(tree.Root(), {{"BST:B3", "BST:B4"}});
  CBuildStateList states;
  EXPECT_TRUE(states.CollectFromTree(tree));
  // The child gives B0 and B9*, then first adds B1 and B2*. B2* keeps out B3, and B4 goes in last,
  // at the front.
  EXPECT_EQ(Anchors(states), (VS{"B4", "B2*", "B1", "B9*", "B0"}));

  // Not emptied first: a second walk leaves the same entries (the unselected B1 and B4 replaced).
  EXPECT_TRUE(states.CollectFromTree(tree));
  // Five also shows that B2* sets the flag again although its namesake is already listed.
  // Otherwise B3 would come in as a sixth entry.
  EXPECT_EQ(states.GetCount(), 5);

  states.ClearPreselection();
  for (int i = 0; i < states.GetCount(); ++i) EXPECT_EQ(states.GetItemAt(i)->IsSelected(), 0);
  // The tree keeps its own entries.
  const auto* group = dynamic_cast<const CValidityGroup*>(first->GetItem());
  // Entry 1 of the set is B2*. It is still selected, so the list holds copies and clearing them
  // does not reach the tree.
  EXPECT_EQ(group->GetSet(0)->GetAt(1)->IsSelected(), 1);
}

TEST(ValidityCollect, ClauseListAnswersByTheRootsChildren)
{
  CTestTree tree;
  // Empty braces mean a group with no sets at all, unlike the {{}} below, which is one set without
  // entries.
  CTreeNode* empty = tree.Add(tree.Root(), {});
  tree.Add(empty, {{"BST:B1"}});
  CValidityClauseList clauses;
  EXPECT_FALSE(clauses.CollectFromTree(tree));  // the only set is one level down
  // The entry is collected although the answer was false, so a caller must not take false for an
  // empty list.
  EXPECT_EQ(clauses.GetCount(), 1);

  CTestTree withEmptySet;
  withEmptySet.Add(withEmptySet.Root(), {{}});
  CValidityClauseList second;
  // A set directly under the root is enough for true, even when it holds nothing.
  EXPECT_TRUE(second.CollectFromTree(withEmptySet));
  EXPECT_EQ(second.GetCount(), 0);
}

TEST(ValidityCollect, DisplayTextsAndKindTests)
{
  CTestTree tree;
  tree.Add(tree.Root(), {{"BST:B1", "SA:S507"}});
  CBuildStateList states;
  CValidityClauseList clauses;
  states.CollectFromTree(tree);
  clauses.CollectFromTree(tree);
  ASSERT_EQ(states.GetCount(), 1);
  EXPECT_EQ(states.DisplayText(0), states.GetItemAt(0)->GetBauFrom());
  EXPECT_EQ(states.DisplayText(1), "");
  EXPECT_EQ(states.DisplayText(-1), "");
  EXPECT_EQ(clauses.DisplayText(0), "");
  EXPECT_TRUE(clauses.HasBuildState());
  EXPECT_TRUE(clauses.HasCriterion());

  // An "SA" entry that reaches the build-state list by its owner's hand shows no month.
  auto* sa = new CValidityItem(*clauses.GetItemAt(0));
  ASSERT_EQ(sa->GetKind(), "SA");
  ASSERT_TRUE(states.InsertAt(0, sa, true));
  EXPECT_EQ(states.DisplayText(0), "");

  CTestTree onlyStates;
  onlyStates.Add(onlyStates.Root(), {{"BST :B1", "BST:X"}});
  CValidityClauseList noCriteria;
  noCriteria.CollectFromTree(onlyStates);
  EXPECT_TRUE(noCriteria.HasBuildState());
  EXPECT_FALSE(noCriteria.HasCriterion());
  CValidityClauseList none;
  EXPECT_FALSE(none.HasBuildState());
}

TEST(ValidityCollect, MatchesAllClauses)
{
  auto fill = [](CValidityClauseList& list, const std::vector<std::pair<std::string, std::string>>& rows) {
    // Each row gets its own number, so rows with the same anchor, such as two "X" rows, still
    // differ in one field. Appending at the end keeps the list in row order, which the flag
    // comparison relies on.
    int n = 0;
    for (const auto& [anchor, title] : rows) {
      auto* item = new CValidityItem(kDemoBrand, "BST", "GUL", std::to_string(++n), "01", anchor);
      item->SetTitle(title);
      // A failed ASSERT leaves only this lambda, not the test that called it. It also requires the
      // lambda to return void.
      ASSERT_TRUE(list.InsertAt(list.GetCount(), item, true));
    }
  };
  struct SCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> document, chosen;
    bool expected;
    // The flags alone do not give the answer. Open entries stay at 0 in a match, while three
    // chosen "T" against two in the document are all flagged and still fail.
    std::vector<int> flagged;  // of chosen, in order
  };
  const std::vector<SCase> cases = {
      {"empty choice", {{"B1", "Baustand 1"}}, {}, true, {}},
      {"only open entries, empty document", {}, {{"X", ""}, {"X", "Offen"}}, true, {0, 0}},
      {"all titles found",
       {{"B1", "Baustand 1"}, {"S507", "ABS"}},
       {{"B9", "ABS"}, {"B8", "Baustand 1"}},
       true,
       {1, 1}},
      {"one title missing", {{"B1", "Baustand 1"}}, {{"B1", "Baustand 1"}, {"S507", "ABS"}}, false, {1, 0}},
      {"titles compare exactly", {{"B1", "abs"}}, {{"S507", "ABS"}}, false, {0}},
      {"open entry counts toward the size", {{"B1", "Baustand 1"}}, {{"X", ""}, {"B1", "Baustand 1"}}, true, {0, 1}},
      {"two of one title against three",
       {{"A", "T"}, {"B", "T"}},
       {{"C", "T"}, {"D", "T"}, {"E", "T"}},
       false,
       {1, 1, 1}},
  };
  for (const SCase& c : cases) {
    CValidityClauseList document, chosen;
    fill(document, c.document);
    fill(chosen, c.chosen);
    EXPECT_EQ(document.MatchesAllClauses(chosen), c.expected) << c.name;
    std::vector<int> flagged;
    // The call marks the entries of its argument whose title it found, and the marks stay when the
    // answer is false, as in {1, 0}. The document's own entries stay unmarked.
    for (int i = 0; i < chosen.GetCount(); ++i) flagged.push_back(chosen.GetItemAt(i)->IsFlagged());
    EXPECT_EQ(flagged, c.flagged) << c.name;
    for (int i = 0; i < document.GetCount(); ++i) EXPECT_EQ(document.GetItemAt(i)->IsFlagged(), 0) << c.name;
  }
}

TEST(ValidityCollect, CriteriaSortKeys)
{
  auto item = [](const std::string& kind, const std::string& auNr, const std::string& title, const std::string& from) {
    CValidityItem i;
    i.SetKind(kind);
    i.SetAuNr(auNr);
    i.SetTitle(title);
    i.SetBauFrom(from);
    return i;
  };
  const std::string pad148(148, ' ');
  struct SCase {
    CValidityItem item;
    std::string expected;
  };
  // The key is a kind digit, a code filled to 4 characters, the title filled to 150 and the start
  // month; "BST" puts the month before the title. The widths are minimums: "80123" and a title of
  // 160 characters are not cut. Some kinds get "9999" whatever their number, so "SZ" with "12"
  // gives "29999".
  const std::vector<SCase> cases = {
      {item("SA", "507", "AB", "201001"), "1507 AB" + pad148 + "201001"},
      {item("BU", "", "AB", "201001"), "5    AB" + pad148 + "201001"},
      {item("LA", "80123", "AB", "201001"), "380123AB" + pad148 + "201001"},
      {item("SZ", "12", "AB", "201001"), "29999AB" + pad148 + "201001"},
      {item("AS", "", "AB", "201001"), "49999AB" + pad148 + "201001"},
      {item("BST-UPDATE", "", "AB", "201101"), "09999AB" + pad148 + "201101"},
      {item("sa", "507", "AB", "201001"), "09999AB" + pad148 + "201001"},
      {item(" SA ", "507", "AB", "201001"), "1507 AB" + pad148 + "201001"},
      {item("BST", "", "AB", "201001"), "09999201001AB" + pad148},
      {item("SA", " 7", "AB", "201001"), "1 7  AB" + pad148 + "201001"},
      {item("SA", "1", std::string(150, 't'), "201001"), "11   " + std::string(150, 't') + "201001"},
      {item("SA", "1", std::string(160, 't'), "201001"), "11   " + std::string(160, 't') + "201001"},
  };
  for (const SCase& c : cases) EXPECT_EQ(CValidityCriteriaList::SortKey(c.item), c.expected) << c.item.GetKind();

  // Equal codes order by title first, by start month only between equal titles.
  EXPECT_LT(CValidityCriteriaList::SortKey(item("SA", "507", "ABS", "201101")),
            CValidityCriteriaList::SortKey(item("SA", "507", "ABT", "200001")));
  EXPECT_LT(CValidityCriteriaList::SortKey(item("SA", "507", "ABS", "200001")),
            CValidityCriteriaList::SortKey(item("SA", "507", "ABS", "201101")));

  CTestTree tree;
  tree.Add(tree.Root(), {{"SA:S507"}});
  CValidityCriteriaList list;
  list.CollectFromTree(tree);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.DisplayText(0), CValidityCriteriaList::SortKey(*list.GetItemAt(0)));
  EXPECT_EQ(list.DisplayText(1), "");
  // The collected S507 is unselected, so it is selected by hand first. Otherwise the clearing
  // would have nothing to change.
  list.GetItemAt(0)->SetSelected(1);
  list.ClearPreselection();
  EXPECT_EQ(list.GetItemAt(0)->IsSelected(), 0);
}
