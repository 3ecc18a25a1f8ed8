#include "ModelDbFixture.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"
#include "model/NavTreeModel.h"

namespace {

class NavTreeModelTest : public CModelDbTest {
protected:
  // A node with a document in language 01.
  void Node(const std::string& id, const std::string& parent, const std::string& sort, bool withDocument = true,
            const std::string& definition = "GRP")
  {
    Db().AddTreeNode(id, parent, definition, sort, "Baum " + id);
    if (withDocument) Doc("POS", id, "K101", "0001");
  }
  bool Load(const std::string& maximum = "3")
  {
    m_parameters = {"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", maximum};
    return m_tree.LoadFrom(m_parameters);
  }
  // The tree as "id(child,child(...))".
  std::string Shape(const CTreeNode* node = nullptr) const
  {
    if (!node) node = m_tree.GetRoot();
    if (!node) return "";
    std::string text = m_tree.KeyOf(node);
    if (node->GetChildCount() == 0) return text;
    text += "(";
    for (int i = 0; i < node->GetChildCount(); ++i) text += (i ? "," : "") + Shape(node->GetChild(i));
    return text + ")";
  }
  void Standard()
  {
    Node("KG", "Qor", "0", true, "ALLE");
    Node("11", "KG", "100");
    Node("1110", "11", "101");
    Node("111010", "1110", "103");
    Node("34", "KG", "400", false);
    Node("3410", "34", "401");
    Node("21", "KG", "9");
    Node("22", "KG", "10");
    Db().AddNodeText("11", "01", "Motor");
    Db().AddNodeText("34", "01", "Bremse");
    Db().AddNodeText("1110", "01", "");
    Db().AddNodeText("22", "02", "Other language");
  }

  CNavTreeModel m_tree;
  std::vector<std::string> m_parameters;
};

}  // namespace

TEST_F(NavTreeModelTest, AncestorsFetchedSiblingsNumericDepthLimited)
{
  Standard();
  Db().SetAppId(2);
  Doc("POS", "21", "K101", "0002");
  Db().AddTreeNode("13", "KG", "GRP", "200", "fremd");
  Doc("POS", "13", "K101", "0001");
  Db().SetAppId(1);
  Open();

  ASSERT_TRUE(Load());
  EXPECT_EQ(Shape(), "KG(21,22,11(1110),34(3410))");
  EXPECT_EQ(m_parameters[8], "NO_LEVEL_DEFINED");
  EXPECT_EQ(m_tree.GetNodeText("11"), "Motor");
  EXPECT_EQ(m_tree.GetNodeText("34"), "Bremse");  // fetched, with its language text
  EXPECT_EQ(m_tree.GetNodeText("1110"), "Baum 1110");
  EXPECT_EQ(m_tree.GetNodeText("22"), "Baum 22");
  EXPECT_EQ(m_tree.GetNodeText("nope"), "");
  auto* entry = dynamic_cast<const CTreeEntry*>(m_tree.FindItem("3410"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetField1(), "HW");
  EXPECT_EQ(entry->GetField2(), "34");
  EXPECT_EQ(entry->GetField3(), "GRP");
  EXPECT_EQ(entry->GetField5(), "401");
  EXPECT_EQ(m_tree.DisplayText(m_tree.FindNode("21")), "Baum 21");

  // No limit: nothing dropped, the note stays as given.
  ASSERT_TRUE(Load(""));
  EXPECT_EQ(Shape(), "KG(21,22,11(1110(111010)),34(3410))");
  EXPECT_EQ(m_parameters[8], "");
}

TEST_F(NavTreeModelTest, OverflowBelowAFetchedDeepNode)
{
  Node("KG", "Qor", "0", true, "ALLE");
  Node("11", "KG", "100");
  Node("1110", "11", "101");
  Node("X1", "1110", "102", false);
  Node("X1A", "X1", "103");
  Node("X1B", "X1", "104");
  Open();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Shape(), "KG(11(1110(X1(X1A))))");
  EXPECT_EQ(m_parameters[8], "OVERFLOW_LEVEL");
}

TEST_F(NavTreeModelTest, FirstRowBelowTheTopFetchesItsAncestors)
{
  Node("KG", "Qor", "0", false, "ALLE");
  Node("11", "KG", "100", false);
  Node("1110", "11", "101");
  Node("1120", "11", "102");
  Open();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Shape(), "KG(11(1110,1120))");
  EXPECT_EQ(m_parameters[8], "3");
}

TEST_F(NavTreeModelTest, UnreachableTopLeavesTheTreeEmpty)
{
  Node("110", "KG", "100", false);
  Node("1110", "110", "101");
  Node("1120", "110", "102");
  Open();
  EXPECT_TRUE(Load());
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
}

TEST_F(NavTreeModelTest, LoopingParentChainsEnd)
{
  // The first row's chain loops: no root.
  Node("1110", "AA", "101");
  Node("AA", "BB", "900", false);
  Node("BB", "AA", "901", false);
  Open();
  EXPECT_TRUE(Load());
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
}

TEST_F(NavTreeModelTest, LoopBelowAnExistingRootEnds)
{
  Node("KG", "Qor", "0", true, "ALLE");
  Node("11", "KG", "100");
  Node("ZZZ", "ZA", "500");
  Node("ZA", "ZB", "900", false);
  Node("ZB", "ZA", "901", false);
  Open();
  EXPECT_TRUE(Load());
  EXPECT_EQ(Shape(), "KG(11)");
}

TEST_F(NavTreeModelTest, ChildBeforeItsParentRowAttachesTheParentOnce)
{
  Node("KG", "Qor", "0", true, "ALLE");
  Node("1110", "11", "050");
  Node("11", "KG", "100");
  Open();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Shape(), "KG(11(1110))");
}

TEST_F(NavTreeModelTest, ParameterCountAndNoDatabase)
{
  Standard();
  Open();
  ASSERT_TRUE(Load());
  ASSERT_NE(m_tree.GetRoot(), nullptr);
  std::vector<std::string> eight(8, "");
  EXPECT_FALSE(m_tree.LoadFrom(eight));
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
  EXPECT_EQ(m_tree.GetNodeText("11"), "");
  ASSERT_TRUE(Load());
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(Load());
  EXPECT_EQ(Shape(), "KG(21,22,11(1110),34(3410))");  // the earlier tree stays
  CTreeEntry probe;
  probe.SetField2("34");
  EXPECT_EQ(m_tree.LoadNode(probe, "HW"), nullptr);
}

TEST_F(NavTreeModelTest, LoadNodeTakesMainGroupsOnly)
{
  Standard();
  Db().AddTreeNode("O'K", "KG", "GRP", "700", "Quote");
  Open();
  CTreeEntry probe;
  probe.SetField2("34");
  std::unique_ptr<CTreeEntry> found(m_tree.LoadNode(probe, "HW"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetField4(), "34");
  EXPECT_EQ(found->GetField6(), "Bremse");
  probe.SetField2("1110");
  EXPECT_EQ(m_tree.LoadNode(probe, "HW"), nullptr);
  probe.SetField2("O'K");
  EXPECT_EQ(m_tree.LoadNode(probe, "HW"), nullptr);  // three characters: no main group
  probe.SetField2("34");
  EXPECT_EQ(m_tree.LoadNode(probe, "OTHER"), nullptr);
}

TEST_F(NavTreeModelTest, FailedQueryAnswersFalse)
{
  Standard();
  Db().Exec("DROP TABLE TEXT_HW");
  Open();
  EXPECT_FALSE(Load());
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
}
