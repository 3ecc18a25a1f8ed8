/*
 * Checks how the validity rows of one document become a tree of groups. Each test writes its rows
 * into a fixture database, calls Open and then loads the tree by the document's address. A row's
 * child id names the tree node, its clause number the set inside that node's group, and its entry
 * an item in the set; Shape prints the result as text for comparison. Other tests pin down which
 * rows are dropped, how malformed numbers are read, and how return value and root differ between
 * an empty result and a failure.
 */
#include "DemoBrand.h"
#include "ModelDbFixture.h"
#include "framework/TreeNode.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityTreeModel.h"

#include <string>
#include <vector>

namespace {

// Parent id of the groups directly under the root; the root group carries it as its own node id.
const std::string kTop = "0000000000";

class ValidityTreeModelTest : public CModelDbTest {
protected:
  // A validity entry document with one TEXT_GUL row.
  medium::SAddress Entry(const std::string& id, const std::string& kind, const std::string& title,
                         const std::string& from = "200801", const std::string& to = "999999",
                         const std::string& auNr = "")
  {
    medium::SAddress a{kind, "GUL", "K101", "01", id};
    std::string adr = Db().AddAddress(a);
    Db().AddValidityText(adr, title, "Beschreibung " + id, from, to, auNr, kind, "VIN " + id);
    return a;
  }
  // Writes one row. Rows with the same parent, child and clause fill one set, in the order they
  // are written. The first level is a text because malformed numbers are tested too.
  void Node(const std::string& doc, const medium::SAddress& entry, const std::string& parent, const std::string& child,
            const std::string& clause = "1", const std::string& negation = "", const std::string& firstLevel = "0")
  {
    Db().AddValidityNode(doc, entry, parent, child, clause, negation, firstLevel);
  }
  // Takes the texts by value, so LoadFrom works on a vector of this call's own. Six are expected,
  // from the brand to the anchor.
  bool Load(std::vector<std::string> p) { return m_tree.LoadFrom(p); }
  bool LoadPos(const std::string& anchor = "0001")
  {
    return Load({Pad32(kDemoBrand), Pad32("POS"), Pad32("1110"), Pad32("K101"), Pad32("01"), anchor});
  }

  static const CValidityGroup* GroupOf(const CTreeNode* node)
  {
    return node ? dynamic_cast<const CValidityGroup*>(node->GetItem()) : nullptr;
  }
  // "node: anchor anchor | anchor" of every group, depth-first, children in order, indented by level.
  std::vector<std::string> Shape() const
  {
    std::vector<std::string> out;
    Describe(m_tree.GetRoot(), out);
    return out;
  }
  static void Describe(const CTreeNode* node, std::vector<std::string>& out)
  {
    for (int i = 0; node && i < node->GetChildCount(); ++i) {
      const CTreeNode* child = node->GetChild(i);
      const CValidityGroup* g = GroupOf(child);
      // The root has level 1, so its children at level 2 start at the margin and each further
      // level adds two blanks. A level under 2 would turn negative and wrap in the unsigned cast.
      std::string text = std::string(static_cast<size_t>(child->GetLevel() - 2) * 2, ' ') + g->GetNodeId() + ":";
      for (int s = 0; s < g->GetSetCount(); ++s) {
        if (s) text += " |";
        for (int k = 0; k < g->GetSet(s)->GetCount(); ++k) text += " " + g->GetSet(s)->GetAt(k)->GetField6();
      }
      out.push_back(text);
      Describe(child, out);
    }
  }
  std::string PosDoc(const std::string& anchor = "0001") { return Doc("POS", "1110", "K101", anchor); }

  CValidityTreeModel m_tree;
};

using VS = std::vector<std::string>;

}  // namespace

TEST_F(ValidityTreeModelTest, ClausesNodesAndEntries)
{
  const std::string doc = PosDoc();
  auto b1 = Entry("B1", "BST", "Baustand bis 12/2009 \xc3\xbc", "200801", "200912");
  auto b2 = Entry("B2", "BST", "Baustand 2", "201001", "201106");
  auto s507 = Entry("S507", "SA", "ABS", "000000", "999999", "507");
  Node(doc, b1, kTop, "0000000001", "1", "", " 12x");
  Node(doc, b2, kTop, "0000000001", "1");
  Node(doc, s507, kTop, "0000000001", "2", "NEIN");
  Node(doc, b2, "0000000001", "0000000002", "1");
  Open();

  ASSERT_TRUE(LoadPos());
  EXPECT_EQ(Shape(), (VS{"0000000001: B1 B2 | S507", "  0000000002: B2"}));

  const CValidityGroup* root = GroupOf(m_tree.GetRoot());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetNodeId(), kTop);
  EXPECT_EQ(root->GetParentId(), "");
  EXPECT_EQ(root->GetSetCount(), 0);
  EXPECT_EQ(root->GetField4(), "1110");
  EXPECT_EQ(root->GetField5(), kDemoBrand);
  EXPECT_EQ(m_tree.DisplayText(m_tree.GetRoot()), "0001");
  EXPECT_EQ(m_tree.DisplayText(nullptr), "");

  const CTreeNode* top = m_tree.GetRoot()->GetChild(0);
  const CValidityGroup* g = GroupOf(top);
  EXPECT_EQ(g->GetParentId(), kTop);
  // The key is the document's address and the node id without separators. The parent is not in it,
  // so groups with one node id under two parents have equal keys.
  EXPECT_EQ(g->GetKey(), kDemoBrand + "POS1110K101010001" + "0000000001");
  EXPECT_EQ(m_tree.FindNode(g->GetKey()), top);

  // The field numbers do not follow the order of the address: the brand is field 5, the kind field
  // 2 and the id field 6.
  const CValidityItem* item = g->GetSet(0)->GetAt(0);
  EXPECT_EQ(item->GetField5(), kDemoBrand);
  EXPECT_EQ(item->GetField2(), "BST");
  EXPECT_EQ(item->GetField4(), "GUL");
  EXPECT_EQ(item->GetField3(), "K101");
  EXPECT_EQ(item->GetField1(), "01");
  EXPECT_EQ(item->GetField6(), "B1");
  EXPECT_EQ(item->GetKind(), "BST");
  EXPECT_EQ(item->GetTitle(), "Baustand bis 12/2009 \xfc");  // in the language's code page
  EXPECT_EQ(item->GetDescription(), "Beschreibung B1");
  EXPECT_EQ(item->GetVinInfo(), "VIN B1");
  EXPECT_EQ(item->GetBauFrom(), "200801");
  EXPECT_EQ(item->GetBauTo(), "200912");
  EXPECT_EQ(item->GetInfoTypeId(), "BST");
  // IsSelected gives the number read from the row, not just 0 or 1: " 12x" counts as 12.
  EXPECT_EQ(item->IsSelected(), 12);
  // The initial flag is the level of the parent node: 1 for groups under the root, 2 for those one
  // level further down.
  EXPECT_EQ(item->GetInitialFlag(), 1);
  EXPECT_EQ(g->GetSet(0)->GetAt(1)->IsSelected(), 0);
  EXPECT_EQ(g->GetSet(1)->GetAt(0)->GetNegation(), "NEIN");
  EXPECT_EQ(g->GetSet(1)->GetAt(0)->GetAuNr(), "507");
  // The last group gets its initial flag like every other.
  EXPECT_EQ(GroupOf(top->GetChild(0))->GetSet(0)->GetAt(0)->GetInitialFlag(), 2);
}

TEST_F(ValidityTreeModelTest, AcceptedAndSkippedKinds)
{
  const std::string doc = PosDoc();
  // Upper and lower case do not matter for acceptance, but the item keeps the spelling of the
  // medium.
  Node(doc, Entry("S1", "sa", "lower"), kTop, "0000000001");
  // Kinds must match as a whole: the trailing blank here and the longer name in the next row get
  // both rows skipped.
  Node(doc, Entry("B1", "BST ", "blank"), kTop, "0000000001");
  Node(doc, Entry("R2", "BST-UPDATE2", "longer retrofit"), kTop, "0000000001");
  Node(doc, Entry("R1", "BST-UPDATE", "retrofit"), kTop, "0000000001");
  // This row turns into the open entry: its whole address is replaced by X, and its dates run from
  // 000000 to 999999 although no text was written for it. The preset 1 is kept.
  Node(doc, {"ZZ", "free", "free", "01", "x"}, kTop, "0000000001", "1", "", "1");
  Node(doc, Entry("Q1", "XYZ", "unknown"), kTop, "0000000001");
  // A skipped row does not start a node: this one stays in the same set.
  Node(doc, Entry("L1", "LA", "la"), kTop, "0000000001");
  Open();

  ASSERT_TRUE(LoadPos());
  EXPECT_EQ(Shape(), (VS{"0000000001: S1 R1 X L1"}));
  const CValidityItem* open = GroupOf(m_tree.GetRoot()->GetChild(0))->GetSet(0)->GetAt(2);
  EXPECT_EQ(open->GetKey(), CValidityItem("X", "X", "X", "X", "X", "X").GetKey());
  EXPECT_EQ(open->GetBauFrom(), "000000");
  EXPECT_EQ(open->GetBauTo(), "999999");
  EXPECT_EQ(open->GetKind(), "");
  EXPECT_EQ(open->GetTitle(), "");
  EXPECT_EQ(open->IsSelected(), 1);
  EXPECT_EQ(GroupOf(m_tree.GetRoot()->GetChild(0))->GetSet(0)->GetAt(0)->GetKind(), "sa");
}

TEST_F(ValidityTreeModelTest, GroupsUnderParents)
{
  const std::string doc = PosDoc();
  auto b1 = Entry("B1", "BST", "1");
  auto b2 = Entry("B2", "BST", "2");
  auto b3 = Entry("B3", "BST", "3");
  Node(doc, b1, kTop, "0000000001");
  Node(doc, b2, kTop, "0000000005");
  // One node id under two parents: a group under each.
  Node(doc, b3, "0000000001", "0000000007");
  Node(doc, b3, "0000000005", "0000000007");
  // Below that node id: under the group the search from the root meets first, the one under the last child.
  Node(doc, b1, "0000000007", "0000000010");
  // Parent not in the tree: dropped with its entries.
  Node(doc, b1, "0000000003", "0000000004");
  // 0000000009 hangs under 0000000006, whose own rows (parent 0000000008) come later: dropped too.
  Node(doc, b2, "0000000008", "0000000006");
  Node(doc, b1, "0000000006", "0000000009");
  // Written last but placed early: groups are attached in the order of their parent ids, so 8, a
  // child of the root, is there when 6 looks for it, while 9 looks for 6 before that is attached.
  Node(doc, b3, kTop, "0000000008");
  Open();

  ASSERT_TRUE(LoadPos());
  EXPECT_EQ(Shape(), (VS{"0000000001: B1", "  0000000007: B3", "0000000005: B2", "  0000000007: B3",
                         "    0000000010: B1", "0000000008: B3", "  0000000006: B2"}));
  const CValidityGroup* third = GroupOf(m_tree.GetRoot()->GetChild(1)->GetChild(0)->GetChild(0));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetSet(0)->GetAt(0)->GetInitialFlag(), 3);
}

TEST_F(ValidityTreeModelTest, HardwareCutForTdAndAd)
{
  // The two documents get different node ids, so the node found tells which of them was read.
  const std::string td = Doc("TD", "01", "K101");
  const std::string pos = Doc("POS", "0123", "K101");
  auto b1 = Entry("B1", "BST", "1");
  Node(td, b1, kTop, "0000000001");
  Node(pos, b1, kTop, "0000000002");
  Open();

  struct SCase {
    std::string type, hardware;
    std::string expectedHardware, node;
  };
  // For TD only the first two characters of the hardware count, "0123" becoming "01"; POS keeps
  // all four.
  for (const SCase& c : std::vector<SCase>{{"TD", "0123", "01", "0000000001"},
                                           {"TD", "01", "01", "0000000001"},
                                           {"POS", "0123", "0123", "0000000002"}}) {
    ASSERT_TRUE(Load({kDemoBrand, c.type, Pad32(c.hardware), "K101", "01", ""})) << c.type;
    ASSERT_TRUE(m_tree.GetRoot()) << c.type;
    EXPECT_EQ(GroupOf(m_tree.GetRoot())->GetField4(), c.expectedHardware) << c.type;
    ASSERT_EQ(m_tree.GetRoot()->GetChildCount(), 1) << c.type;
    const CValidityGroup* g = GroupOf(m_tree.GetRoot()->GetChild(0));
    EXPECT_EQ(g->GetField4(), c.expectedHardware) << c.type;
    EXPECT_EQ(g->GetNodeId(), c.node) << c.type;
  }
  // "AD" is cut the same way: no AD document "01" here, so no tree.
  ASSERT_TRUE(Load({kDemoBrand, "AD", "0123", "K101", "01", ""}));
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
}

TEST_F(ValidityTreeModelTest, EmptyResultsAndFailures)
{
  PosDoc("0001");
  // An unescaped quote would end an SQL text literal, so this anchor shows that it reaches the
  // query intact.
  const std::string quoted = PosDoc("0'2");
  const std::string other = PosDoc("0003");
  Node(other, Entry("B1", "BST", "1"), kTop, "0000000001");
  auto b2 = Entry("B2", "BST", "2");
  // Rows of another application are not read.
  Db().SetAppId(2);
  Db().AddValidityNode(quoted, b2, kTop, "0000000001", "1", "", "0");
  Db().SetAppId(1);
  Open();

  // Without validity rows: the root alone.
  ASSERT_TRUE(LoadPos("0001"));
  // A root without children means that the document exists but has no validity rows; a null root
  // with the same true result means that there is no such document.
  ASSERT_TRUE(m_tree.GetRoot());
  EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), 0);
  ASSERT_TRUE(LoadPos("0'2"));
  ASSERT_TRUE(m_tree.GetRoot());
  EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), 0);

  // No such document: no tree at all.
  ASSERT_TRUE(LoadPos("0099"));
  EXPECT_EQ(m_tree.GetRoot(), nullptr);

  // Another count of texts empties the tree; without a database the tree stays as it was.
  ASSERT_TRUE(LoadPos("0003"));
  EXPECT_FALSE(Load({kDemoBrand, "POS", "1110", "K101", "01"}));
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
  // Loaded again, so that there is a tree to keep. The closed database must be noticed before the
  // old tree is deleted.
  ASSERT_TRUE(LoadPos("0003"));
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(LoadPos("0003"));
  ASSERT_TRUE(m_tree.GetRoot());
  EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), 1);
  EXPECT_FALSE(m_tree.DeleteAll());
}

TEST_F(ValidityTreeModelTest, DatabaseErrorKeepsTheRoot)
{
  const std::string doc = PosDoc();
  Node(doc, Entry("B1", "BST", "1"), kTop, "0000000001");
  // The document is still found and gives the root, then reading the entries fails on the missing
  // table. A root alone is therefore no sign of success; the return value has to be checked.
  Db().Exec("DROP TABLE TEXT_GUL");
  Open();
  EXPECT_FALSE(LoadPos());
  ASSERT_TRUE(m_tree.GetRoot());
  EXPECT_EQ(m_tree.GetRoot()->GetChildCount(), 0);
}

TEST_F(ValidityTreeModelTest, EntryWithTwoTextsGivesTwoItemsInStoredOrder)
{
  const std::string doc = PosDoc();
  medium::SAddress b1{"BST", "GUL", "K101", "01", "B1"};
  const std::string adr = Db().AddAddress(b1);
  Db().AddValidityText(adr, "zweiter Text", "", "201001", "999999", "", "BST", "");
  Db().AddValidityText(adr, "erster Text", "", "200801", "200912", "", "BST", "");
  // One row for an entry with two texts gives two items. The later period was written first and
  // stays first, so the dates do not sort them.
  Node(doc, b1, kTop, "0000000001");
  // An entry without its own document row: empty texts.
  Node(doc, {"SA", "GUL", "K101", "01", "S999"}, kTop, "0000000001", "2");
  Open();

  ASSERT_TRUE(LoadPos());
  const CValidityGroup* g = GroupOf(m_tree.GetRoot()->GetChild(0));
  ASSERT_EQ(g->GetSetCount(), 2);
  ASSERT_EQ(g->GetSet(0)->GetCount(), 2);
  EXPECT_EQ(g->GetSet(0)->GetAt(0)->GetTitle(), "zweiter Text");
  EXPECT_EQ(g->GetSet(0)->GetAt(1)->GetTitle(), "erster Text");
  EXPECT_EQ(g->GetSet(1)->GetAt(0)->GetTitle(), "");
  // Without a text row the dates stay empty, unlike those of the open entry, while the kind is
  // still known from the entry's address.
  EXPECT_EQ(g->GetSet(1)->GetAt(0)->GetBauFrom(), "");
  EXPECT_EQ(g->GetSet(1)->GetAt(0)->GetKind(), "SA");
}

TEST_F(ValidityTreeModelTest, NumbersFromTheMediumStayInRange)
{
  const std::string doc = PosDoc();
  struct SCase {
    std::string firstLevel;
    int selected;
  };
  // Blanks and a sign may lead, the number ends at the first character that is no digit, and no
  // digits give 0. Values beyond int stop at its limits; the lowest is written as a subtraction
  // because 2147483648 does not fit an int.
  const std::vector<SCase> cases = {
      {"", 0}, {"abc", 0}, {"  -7", -7}, {"+3x", 3}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  // Nine zeros and one digit keep the node ids ten characters long, which holds for at most nine
  // cases.
  for (size_t i = 0; i < cases.size(); ++i)
    Node(doc, Entry("B" + std::to_string(i), "BST", "t"), kTop, "000000000" + std::to_string(i + 1), "1", "",
         cases[i].firstLevel);
  Open();

  // A brand of digits makes the groups' order numbers huge; they are held in range and keep row order.
  ASSERT_TRUE(Load({"98765432109876543210", "POS", "1110", "K101", "01", "0001"}));
  ASSERT_EQ(m_tree.GetRoot()->GetChildCount(), static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    const CValidityGroup* g = GroupOf(m_tree.GetRoot()->GetChild(static_cast<int>(i)));
    EXPECT_EQ(g->GetNodeId(), "000000000" + std::to_string(i + 1));
    EXPECT_EQ(g->GetSet(0)->GetAt(0)->IsSelected(), cases[i].selected) << "'" << cases[i].firstLevel << "'";
  }
}
