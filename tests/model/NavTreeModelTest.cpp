#include "ModelDbFixture.h"
#include "framework/Log.h"
#include "storage/CppSQLite3Exception.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"
#include "medium/SharedDemoMedium.h"
#include "support/FifoReader.h"
#include "model/NavTreeModel.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

// The node rows as the loader read them until it chose its statement by the database's indexes:
// the reference the chosen statement must match row for row.
const char* const kTodaysNodesSql =
    "select distinct TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, T.description from "
    "((ADR as A inner join NAV_DAT as N on A.adr_id = N.adr_id and A.app_id = N.app_id) inner join TREE as TREE "
    "on A.app_id = TREE.app_id and A.adr_hardware = TREE.id) left join TEXT_HW as T on A.adr_hardware = T.hw and "
    "T.app_id = A.app_id and A.adr_language = T.language where A.app_id = 1 and A.adr_language = ? and TREE.axe "
    "= ? order by 4, 2, 1, 6;";

// Every row as its six columns, NULL apart from "".
std::vector<std::string> Rows(CSqlDb& db, const char* sql, const std::string& language, const std::string& axis)
{
  std::vector<std::string> rows;
  for (CSqlQuery q = db.ExecQuery(sql, {language, axis}); !q.Eof(); q.NextRow()) {
    std::string row;
    for (int c = 0; c < 6; ++c) {
      const char* v = q.GetStringField(c, nullptr);
      row += v ? "'" + std::string(v) + "'|" : "NULL|";
    }
    rows.push_back(row);
  }
  return rows;
}

// Each case runs on a database without and with the medium's indexes (the loader reads the nodes
// by a scan or by seeks in the address index), and with the rows read by the load itself or read
// ahead on a thread of their own.
class NavTreeModelTest : public CModelDbTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
  static bool Indexed() { return std::get<0>(GetParam()); }
  static bool ReadsAhead() { return std::get<1>(GetParam()); }
  // Made at the latest when the database is opened.
  void CreateIndexes()
  {
    if (Indexed() && !m_indexed) Db().CreateIndexes();
    m_indexed = true;
  }
  void Open()
  {
    CreateIndexes();
    CModelDbTest::Open();
  }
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
    if (ReadsAhead() && CAppDatabase::Instance().IsDatabaseOpen())
      m_tree.ReadAhead(CAppDatabase::Instance().GetDb().GetFileName(), "01", "HW");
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
  bool m_indexed = false;
};

}  // namespace

TEST_P(NavTreeModelTest, AncestorsFetchedSiblingsNumericDepthLimited)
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

TEST_P(NavTreeModelTest, OverflowBelowAFetchedDeepNode)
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

TEST_P(NavTreeModelTest, FirstRowBelowTheTopFetchesItsAncestors)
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

TEST_P(NavTreeModelTest, UnreachableTopLeavesTheTreeEmpty)
{
  Node("110", "KG", "100", false);
  Node("1110", "110", "101");
  Node("1120", "110", "102");
  Open();
  EXPECT_TRUE(Load());
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
}

TEST_P(NavTreeModelTest, LoopingParentChainsEnd)
{
  // The first row's chain loops: no root.
  Node("1110", "AA", "101");
  Node("AA", "BB", "900", false);
  Node("BB", "AA", "901", false);
  Open();
  EXPECT_TRUE(Load());
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
}

TEST_P(NavTreeModelTest, LoopBelowAnExistingRootEnds)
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

TEST_P(NavTreeModelTest, ChildBeforeItsParentRowAttachesTheParentOnce)
{
  Node("KG", "Qor", "0", true, "ALLE");
  Node("1110", "11", "050");
  Node("11", "KG", "100");
  Open();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Shape(), "KG(11(1110))");
}

TEST_P(NavTreeModelTest, ParameterCountAndNoDatabase)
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

TEST_P(NavTreeModelTest, LoadNodeTakesMainGroupsOnly)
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

TEST_P(NavTreeModelTest, FailedQueryAnswersFalse)
{
  Standard();
  CreateIndexes();
  Db().Exec("DROP TABLE TEXT_HW");
  Open();
  CLogCapture log;
  EXPECT_FALSE(Load());
  EXPECT_EQ(m_tree.GetRoot(), nullptr);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("reading the navigation tree of axis HW"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no such table: TEXT_HW"), std::string::npos) << lines[0];
}

TEST_P(NavTreeModelTest, NodeRowsAreTodaysRows)
{
  Standard();
  // Node 61: a document without a file, one with a file in language 02 only.
  Db().AddTreeNode("61", "KG", "GRP", "600", "Sitz");
  Db().AddAddress({"POS", "61", "K101", "01", "0001"});
  Db().AddNavDat(Db().AddAddress({"POS", "61", "K101", "02", "0002"}), "POS.XML");
  // Node 62: the only file belongs to another app.
  Db().AddTreeNode("62", "KG", "GRP", "610", "Rahmen");
  const std::string foreignFile = Db().AddAddress({"POS", "62", "K101", "01", "0001"});
  Db().SetAppId(2);
  Db().AddNavDat(foreignFile, "POS.XML");
  Db().SetAppId(1);
  // Node 71: a document without type; 72: an odd type, two texts, its row twice; 73: another axis.
  Db().AddTreeNode("71", "KG", "GRP", "700", "ohne Typ");
  Db().Exec("UPDATE ADR SET adr_infotype = NULL WHERE adr_id = '" + Doc("POS", "71", "K102", "0001") + "'");
  Db().AddTreeNode("72", "KG", "GRP", "710", "Sonder");
  Db().AddTreeNode("72", "KG", "GRP", "710", "Sonder");
  Doc("ZZZ-TYPE", "72", "K102", "0001");
  Db().AddNodeText("72", "01", "erster Text");
  Db().AddNodeText("72", "01", "zweiter Text");
  Db().AddTreeNode("73", "KG", "GRP", "720", "andere Achse");
  Db().Exec("UPDATE TREE SET axe = 'XX' WHERE id = '73'");
  Doc("POS", "73", "K101", "0001");
  // Node 74: its document of the common type has no file, one of a rare type has (the common types
  // are asked first).
  Db().AddTreeNode("74", "KG", "GRP", "730", "Bremse");
  Db().AddAddress({"POS", "74", "K101", "01", "0001"});
  Doc("TD", "74", "K101", "0001");
  Open();

  CSqlDb& db = CAppDatabase::Instance().GetDb();
  EXPECT_EQ(std::string(CNavTreeModel::NodesSql(db)).starts_with("with recursive"), Indexed());
  for (const char* language : {"01", "02"})
    for (const char* axis : {"HW", "XX"})
      EXPECT_EQ(Rows(db, CNavTreeModel::NodesSql(db), language, axis), Rows(db, kTodaysNodesSql, language, axis))
          << language << " " << axis;
  // The cases are the ones meant: rows of node id n in language 01.
  const auto rows = Rows(db, CNavTreeModel::NodesSql(db), "01", "HW");
  auto count = [&rows](const std::string& id) {
    return std::count_if(rows.begin(), rows.end(),
                         [&](const std::string& r) { return r.find("|'" + id + "'|") == r.find('|'); });
  };
  EXPECT_EQ(count("61"), 0);
  EXPECT_EQ(count("62"), 0);
  EXPECT_EQ(count("71"), 1);
  EXPECT_EQ(count("72"), 2);
  EXPECT_EQ(count("73"), 0);
  EXPECT_EQ(count("74"), 1);
  EXPECT_EQ(Rows(db, CNavTreeModel::NodesSql(db), "02", "HW").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Indexes, NavTreeModelTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "WithIndexes" : "WithoutIndexes") +
                                  (std::get<1>(info.param) ? "ReadAhead" : "");
                         });

namespace {

class NavTreeReadAheadTest : public CModelDbTest {
protected:
  // KG with 11 below it in language 01; 21 only in 02.
  void Nodes(medium::CMediumDb& db)
  {
    db.AddTreeNode("KG", "Qor", "ALLE", "0", "Alle");
    db.AddTreeNode("11", "KG", "GRP", "100", "Motor");
    db.AddTreeNode("21", "KG", "GRP", "200", "Kupplung");
    db.AddNavDat(db.AddAddress({"POS", "KG", "K101", "01", "0001"}), "POS.XML");
    db.AddNavDat(db.AddAddress({"POS", "11", "K101", "01", "0001"}), "POS.XML");
    db.AddNavDat(db.AddAddress({"POS", "21", "K101", "02", "0001"}), "POS.XML");
  }
  bool Load(CNavTreeModel& tree)
  {
    std::vector<std::string> parameters{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
    return tree.LoadFrom(parameters);
  }
  static std::string Children(const CNavTreeModel& tree)
  {
    const CTreeNode* root = tree.GetRoot();
    if (!root) return "";
    std::string text = tree.KeyOf(root) + ":";
    for (int i = 0; i < root->GetChildCount(); ++i) text += " " + tree.KeyOf(root->GetChild(i));
    return text;
  }
  std::string File() const { return CAppDatabase::Instance().GetDb().GetFileName(); }
};

}  // namespace

// A read ahead serves only the load of its own file, language and axis, and only once.
TEST_F(NavTreeReadAheadTest, ServesTheMatchingLoadOnce)
{
  Nodes(Db());
  Open();
  struct SCase {
    const char* name;
    std::string file, language, axis;
  };
  const std::vector<SCase> cases{
      {"same", File(), "01", "HW"},
      {"other language", File(), "02", "HW"},
      {"other axis", File(), "01", "XX"},
      {"other file", m_dir / "Tessid02.db3", "01", "HW"},
  };
  for (const SCase& c : cases) {
    CNavTreeModel tree(c.file, c.language, c.axis);
    EXPECT_TRUE(Load(tree)) << c.name;
    EXPECT_EQ(Children(tree), "KG: 11") << c.name;
    EXPECT_TRUE(Load(tree)) << c.name;  // read by the load itself this time
    EXPECT_EQ(Children(tree), "KG: 11") << c.name;
  }
}

// On the demo medium the tree read ahead is the tree the load reads itself, in every language; an
// empty file name reads nothing ahead.
TEST_F(NavTreeReadAheadTest, DemoTreesAreTheSame)
{
  auto dump = [](const CNavTreeModel& tree) {
    std::string text;
    std::function<void(const CTreeNode*)> walk = [&](const CTreeNode* node) {
      text += std::to_string(node->GetLevel()) + " " + tree.KeyOf(node) + " " + tree.DisplayText(node) + "\n";
      for (int i = 0; i < node->GetChildCount(); ++i) walk(node->GetChild(i));
    };
    if (tree.GetRoot()) walk(tree.GetRoot());
    return text;
  };
  for (const char* language : {"01", "02", "08", "16"}) {
    SetCurrentLanguage(language);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase(language), error)) << error;
    // Each load gets its own: it writes the depth note into them.
    std::vector<std::string> parameters{"0", "150", "NavDat", language, language, "HW", "QorStamm/", "cdinfo/", "3"};
    std::vector<std::string> again = parameters;
    CNavTreeModel itself("", language, "HW"), ahead(File(), language, "HW");
    ASSERT_TRUE(itself.LoadFrom(parameters)) << language;
    ASSERT_TRUE(ahead.LoadFrom(again)) << language;
    EXPECT_EQ(again, parameters) << language;
    EXPECT_GT(itself.GetRoot() ? itself.GetRoot()->GetChildCount() : 0, 1) << language;
    EXPECT_EQ(dump(ahead), dump(itself)) << language;
    CAppDatabase::Instance().Close();
  }
}

// A read that fails (no such file) is reported by the load that takes it, once; a read ahead never
// taken ends with its owner, also while it still runs on the demo medium.
TEST_F(NavTreeReadAheadTest, FailureAndEarlyEnd)
{
  {
    CNavTreeRowFetch fetch(m_dir / "missing.db3", "01", "HW");
    EXPECT_THROW(fetch.Take(), CppSQLite3Exception);
  }
  {
    CNavTreeRowFetch fetch(m_dir / "missing.db3", "01", "HW");
    EXPECT_TRUE(fetch.IsFor(m_dir / "missing.db3", "01", "HW"));
    EXPECT_FALSE(fetch.IsFor(m_dir / "missing.db3", "01", "HW "));
  }
  for (int i = 0; i < 3; ++i) CNavTreeModel tree(medium::SharedDemoDatabase("01"), "01", "HW");
  CNavTreeRowFetch fetch(medium::SharedDemoDatabase("01"), "01", "HW");
  EXPECT_FALSE(fetch.Take().empty());
  EXPECT_TRUE(fetch.Take().empty());  // handed over once
}

// The medium changes under the program while it starts: the read ahead's own connection finds a FIFO
// (or another database) under the name of the file the window's connection holds. It never waits on
// it, refuses it, and the load reads the tree on the window's connection from the file it opened.
TEST_F(NavTreeReadAheadTest, AFileSwappedUnderTheNameIsNeverWaitedFor)
{
  Nodes(Db());
  Open();
  const std::string file = File();
  std::filesystem::rename(file, m_dir / "Moved.db3");
  for (const char* put : {"fifo", "another database"}) {
    std::filesystem::remove(file);
    if (put == std::string("fifo")) {
      ASSERT_TRUE(MakeFifo(file));
    } else {
      medium::CMediumDb other(file);
      other.AddApp("Titel", "2024-05", "1.0");
      other.AddTreeNode("KG", "Qor", "ALLE", "0", "Alle");
      other.AddTreeNode("99", "KG", "GRP", "100", "Fremd");
      other.AddNavDat(other.AddAddress({"POS", "99", "K101", "01", "0001"}), "POS.XML");
      other.Close();
    }
    std::string message;
    EXPECT_TRUE(EndsWithoutAWriter(file, [&] {
      CNavTreeRowFetch fetch(file, "01", "HW");
      try {
        fetch.Take();
      } catch (const CppSQLite3Exception& e) {
        message = e.ErrorMessage();
      }
    })) << put;
    EXPECT_NE(message, "") << put;
    CLogCapture log;
    bool loaded = false;
    EXPECT_TRUE(EndsWithoutAWriter(file, [&] {
      CNavTreeModel tree(file, "01", "HW");
      loaded = Load(tree);
      EXPECT_EQ(Children(tree), "KG: 11") << put;
    })) << put;
    EXPECT_TRUE(loaded) << put;
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  }
}

// On the demo medium (with its indexes) the rows of every language are today's.
TEST(NavTreeModelDemoTest, NodeRowsAreTodaysRowsInEveryLanguage)
{
  for (const char* language : {"01", "02", "08", "16"}) {
    SetCurrentLanguage(language);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase(language), error)) << error;
    CSqlDb& db = CAppDatabase::Instance().GetDb();
    const auto today = Rows(db, kTodaysNodesSql, language, "HW");
    EXPECT_FALSE(today.empty()) << language;
    EXPECT_EQ(Rows(db, CNavTreeModel::NodesSql(db), language, "HW"), today) << language;
    CAppDatabase::Instance().Close();
  }
  SetCurrentLanguage("01");
}
