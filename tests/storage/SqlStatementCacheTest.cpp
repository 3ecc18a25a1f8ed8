#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"
#include "storage/SqlStatementCache.h"
#include "support/TempDir.h"
#include "SqlTestDb.h"

namespace {

const char kByGroup[] = "select id, name from R where grp = ? order by id";

class SqlStatementCacheTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_path = m_dir / "c.db3";
    MakeSqlFile(m_path,
                "create table R(id integer, grp integer, name text);"
                "insert into R values(1, 1, 'a'), (2, 2, 'b'), (3, 1, 'c'), (4, 2, 'd'), (5, 1, NULL);");
    m_db.Open(m_path, SQLITE_OPEN_READONLY);
  }
  // The rows of the statement by group, "id:name" each.
  std::vector<std::string> Rows(int group)
  {
    std::vector<std::string> rows;
    for (CSqlQuery q = m_db.ExecQuery(kByGroup, {group}); !q.Eof(); q.NextRow())
      rows.push_back(std::to_string(q.GetIntField(0)) + ":" + q.GetStringField(1, "null"));
    return rows;
  }
  CTempDir m_dir;
  std::string m_path;
  CSqlDb m_db;
};

const std::vector<std::string> kGroup1{"1:a", "3:c", "5:null"};
const std::vector<std::string> kGroup2{"2:b", "4:d"};

}  // namespace

TEST_F(SqlStatementCacheTest, ReusedStatementGivesTheSameRows)
{
  // Read to the end, left half-read, read again with other values: each read is a read of its own.
  EXPECT_EQ(Rows(1), kGroup1);
  EXPECT_EQ(m_db.KeptStatementCount(), 1u);
  {
    CSqlQuery q = m_db.ExecQuery(kByGroup, {2});
    EXPECT_EQ(q.GetIntField(0), 2);
  }
  EXPECT_EQ(Rows(2), kGroup2);
  EXPECT_EQ(Rows(1), kGroup1);
  EXPECT_EQ(Rows(3), std::vector<std::string>{});
  // One statement served all of them.
  EXPECT_EQ(OpenStatements(m_db.GetHandle()), 1);
  EXPECT_EQ(m_db.KeptStatementCount(), 1u);

  // A value bound before is never seen by a later read of the same text.
  EXPECT_EQ(m_db.ExecScalar("select ? is null", {CSqlParam::Null()}), 1);
  EXPECT_EQ(m_db.ExecScalar("select ? is null", {"x"}), 0);
  EXPECT_EQ(m_db.ExecScalar("select ? is null", {CSqlParam::Null()}), 1);
}

TEST_F(SqlStatementCacheTest, StatementStillSteppingIsNeverHandedOutAgain)
{
  std::vector<std::string> outer, inner;
  for (CSqlQuery q = m_db.ExecQuery(kByGroup, {1}); !q.Eof(); q.NextRow()) {
    outer.push_back(std::to_string(q.GetIntField(0)) + ":" + q.GetStringField(1, "null"));
    // The same text while the outer read steps: another statement, its own rows.
    std::vector<std::string> rows = Rows(2);
    inner.insert(inner.end(), rows.begin(), rows.end());
    EXPECT_EQ(StatementsInUse(m_db), 1);
  }
  EXPECT_EQ(outer, kGroup1);
  EXPECT_EQ(inner, (std::vector<std::string>{"2:b", "4:d", "2:b", "4:d", "2:b", "4:d"}));
  // Both are kept now, and two reads at once get the two.
  EXPECT_EQ(m_db.KeptStatementCount(), 2u);
  CSqlQuery a = m_db.ExecQuery(kByGroup, {1});
  CSqlQuery b = m_db.ExecQuery(kByGroup, {2});
  a.NextRow();
  EXPECT_EQ(a.GetIntField(0), 3);
  EXPECT_EQ(b.GetIntField(0), 2);
  EXPECT_EQ(m_db.KeptStatementCount(), 0u);
  EXPECT_EQ(OpenStatements(m_db.GetHandle()), 2);
}

TEST_F(SqlStatementCacheTest, FailedStatementIsNotKept)
{
  const char* overflow = "select abs(case when id = 3 then id - 9223372036854775807 - 4 else id end) from R";
  for (int run = 0; run < 2; ++run) {
    int rows = 0;
    int code = 0;
    try {
      for (CSqlQuery q = m_db.ExecQuery(overflow); !q.Eof(); q.NextRow()) ++rows;
    } catch (const CppSQLite3Exception& e) {
      code = e.ErrorCode();
    }
    EXPECT_EQ(code, SQLITE_ERROR);
    EXPECT_EQ(rows, 2) << "run " << run;
    EXPECT_EQ(OpenStatements(m_db.GetHandle()), 0);
  }
  // A wrong number of values leaves the statement unharmed for the next read.
  EXPECT_THROW(m_db.ExecQuery(kByGroup, {1, 2}), CppSQLite3Exception);
  EXPECT_EQ(Rows(2), kGroup2);
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlStatementCacheTest, KeepsABoundedNumberLastUsedFirst)
{
  const size_t texts = CSqlStatementCache::kMaxKept + 10;
  for (size_t i = 0; i < texts; ++i) EXPECT_EQ(m_db.ExecScalar("select " + std::to_string(i)), static_cast<int>(i));
  EXPECT_EQ(m_db.KeptStatementCount(), CSqlStatementCache::kMaxKept);
  EXPECT_EQ(OpenStatements(m_db.GetHandle()), static_cast<int>(CSqlStatementCache::kMaxKept));
  // The last used stay, the first ones went.
  const int before = OpenStatements(m_db.GetHandle());
  EXPECT_EQ(m_db.ExecScalar("select " + std::to_string(texts - 1)), static_cast<int>(texts - 1));
  EXPECT_EQ(OpenStatements(m_db.GetHandle()), before);

  // Nested reads of one text keep only a few statements of it.
  std::vector<CSqlQuery> open;
  for (size_t i = 0; i < CSqlStatementCache::kMaxKeptPerText + 3; ++i) open.push_back(m_db.ExecQuery(kByGroup, {1}));
  open.clear();
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

// A kept statement would leave the closed connection behind as a zombie holding its memory; a cursor
// alive across the close finalizes its own statement.
TEST_F(SqlStatementCacheTest, ClosingFinalizesTheKeptStatements)
{
  auto cycle = [&](bool cursorAcrossClose) {
    m_db.Open(m_path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(Rows(1), kGroup1);
    EXPECT_EQ(Rows(2), kGroup2);
    EXPECT_EQ(m_db.ExecScalar("select count(*) from R"), 5);
    CSqlQuery q = m_db.ExecQuery(kByGroup, {2});
    if (!cursorAcrossClose) q.Finalize();
    EXPECT_GE(m_db.KeptStatementCount(), 1u);
    m_db.Close();
    EXPECT_EQ(m_db.KeptStatementCount(), 0u);
    if (cursorAcrossClose) {
      EXPECT_EQ(q.GetIntField(0), 2);
      q.NextRow();
      EXPECT_EQ(q.GetIntField(0), 4);
    }
  };
  m_db.Close();
  cycle(false);
  const sqlite3_int64 settled = sqlite3_memory_used();
  for (int i = 0; i < 4; ++i) {
    cycle(i % 2 == 1);
    EXPECT_EQ(sqlite3_memory_used(), settled) << "cycle " << i;
  }
  // A new connection starts with an empty cache.
  m_db.Open(m_path, SQLITE_OPEN_READONLY);
  EXPECT_EQ(m_db.KeptStatementCount(), 0u);
  EXPECT_EQ(Rows(1), kGroup1);
}
