/*
 * Tests the cursor a query returns: stepping through rows, reading fields by index, and giving up
 * its statement. ExecQuery hands the cursor over already standing on the first row, or at the end
 * when there is none, so loops test Eof first and call NextRow last. A cursor without a statement,
 * whether new, moved from, finalized or failed, answers reads with one fixed error. The count of
 * statements in use shows whether ownership was passed on or given up correctly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"
#include "support/TempDir.h"
#include "SqlTestDb.h"

namespace {

std::string QueryThrownMessage(const std::function<void()>& call)
{
  try {
    call();
  } catch (const CppSQLite3Exception& e) {
    return e.ErrorMessage();
  }
  return "";
}

const char kNoStatement[] = "CPPVDB_ERROR[1000]: Null Virtual Machine pointer";
const char kBadIndex[] = "CPPVDB_ERROR[1000]: Invalid field index requested";

class SqlQueryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string path = m_dir / "q.db3";
    // Row 1 has a value in every column, row 2 has empty values and row 3 has NULLs, so empty and
    // NULL can be told apart. The last id is the smallest 64-bit integer, for which abs()
    // overflows.
    MakeSqlFile(path,
                "create table R(id integer, s text, n integer, f real, b blob);"
                "insert into R values(1, 'one', 10, 1.5, x'0102');"
                "insert into R values(2, '', 0, NULL, x'');"
                "insert into R values(3, NULL, NULL, NULL, NULL);"
                "insert into R values(-9223372036854775808, 'min', 0, 0, NULL);");
    m_db.Open(path, SQLITE_OPEN_READONLY);
  }
  sqlite3* Handle() const { return m_db.GetHandle(); }
  CTempDir m_dir;
  CSqlDb m_db;
};

}  // namespace

TEST_F(SqlQueryTest, WalksRowsInOrder)
{
  // The condition leaves out the row with the smallest integer, which would otherwise come first.
  CSqlQuery q = m_db.ExecQuery("select id, s from R where id > 0 order by id");
  EXPECT_EQ(q.NumFields(), 2);
  std::vector<int> ids;
  while (!q.Eof()) {
    ids.push_back(q.GetIntField(0));
    q.NextRow();
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  // StatementsInUse leaves out statements kept for reuse, so 0 here means that no cursor holds one
  // any more.
  q.Finalize();
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlQueryTest, NoRowsIsAtEndAtOnce)
{
  CSqlQuery q = m_db.ExecQuery("select id from R where id = 99");
  EXPECT_TRUE(q.Eof());
  // The number of columns belongs to the statement, so it is known even without a row.
  EXPECT_EQ(q.NumFields(), 1);
}

TEST_F(SqlQueryTest, StepPastTheEndStaysAtTheEnd)
{
  // sqlite3_step on a finished statement may reset it and run it again, which would bring row 1
  // back. The cursor therefore has to remember that it reached the end.
  CSqlQuery q = m_db.ExecQuery("select id from R where id = 1");
  ASSERT_FALSE(q.Eof());
  q.NextRow();
  EXPECT_TRUE(q.Eof());
  q.NextRow();  // must not start the statement over
  EXPECT_TRUE(q.Eof());
}

TEST_F(SqlQueryTest, NullVersusEmptyAndDefaults)
{
  CSqlQuery q = m_db.ExecQuery("select s, n from R where id = 2");
  EXPECT_STREQ(q.GetStringField(0, ""), "");
  EXPECT_STREQ(q.GetStringField(0, "dflt"), "");  // a stored empty text is not NULL
  EXPECT_EQ(q.GetIntField(1, -1), 0);

  // All defaults apply here because both fields are NULL; without a given default a text reads as
  // "" and a number as 0.
  q = m_db.ExecQuery("select s, n from R where id = 3");
  EXPECT_EQ(q.GetTextField(0), "");
  EXPECT_STREQ(q.GetStringField(0, ""), "");
  EXPECT_STREQ(q.GetStringField(0, "dflt"), "dflt");
  EXPECT_STREQ(q.GetStringField(0), "");
  EXPECT_EQ(q.GetIntField(1, -1), -1);
  EXPECT_EQ(q.GetIntField(1), 0);

  q = m_db.ExecQuery("select s, n, f from R where id = 1");
  EXPECT_EQ(q.GetTextField(0), "one");
  EXPECT_EQ(q.GetTextField(2), "1.5");
  EXPECT_STREQ(q.GetStringField(0, "dflt"), "one");
  EXPECT_EQ(q.GetIntField(1, -1), 10);
  EXPECT_STREQ(q.GetStringField(2), "1.5");

  // A text with a NUL in it reads as far as the pointer does, whichever way it is asked for.
  q = m_db.ExecQuery("select 'ab' || char(0) || 'cd'");
  EXPECT_EQ(q.GetTextField(0), "ab");
  EXPECT_STREQ(q.GetStringField(0), "ab");
}

TEST_F(SqlQueryTest, FieldTypesAndBlobs)
{
  CSqlQuery q = m_db.ExecQuery("select id, f, s, b, n from R where id = 1");
  const int expected[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_INTEGER};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(q.FieldDataType(i), expected[i]) << i;
  // Starting at -1 shows that the call really writes the count, also when it writes 0.
  int count = -1;
  const unsigned char* bytes = q.GetBlobField(3, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);

  q = m_db.ExecQuery("select b from R where id in (2, 3) order by id");
  for (int row = 0; row < 2; ++row, q.NextRow()) {
    count = -1;
    q.GetBlobField(0, count);
    EXPECT_EQ(count, 0) << row;  // empty blob and NULL both give no bytes
  }
  EXPECT_TRUE(q.Eof());
}

TEST_F(SqlQueryTest, FieldIndexOutOfRange)
{
  // Two columns make 0 and 1 the valid indexes, so 2 is the first one past the end.
  CSqlQuery q = m_db.ExecQuery("select id, s from R");
  int count = 0;
  for (int bad : {-1, 2, 1000}) {
    EXPECT_EQ(QueryThrownMessage([&] { q.GetStringField(bad); }), kBadIndex) << bad;
    EXPECT_EQ(QueryThrownMessage([&] { q.GetIntField(bad); }), kBadIndex) << bad;
    EXPECT_EQ(QueryThrownMessage([&] { q.FieldDataType(bad); }), kBadIndex) << bad;
    EXPECT_EQ(QueryThrownMessage([&] { q.GetBlobField(bad, count); }), kBadIndex) << bad;
  }
  // The last valid index works after all the refused ones, and reading the text 'one' as a number
  // does not throw.
  EXPECT_EQ(QueryThrownMessage([&] { q.GetIntField(1); }), "");
}

TEST_F(SqlQueryTest, EmptyCursorHasNoStatement)
{
  CSqlQuery q;
  int count = 0;
  EXPECT_EQ(QueryThrownMessage([&] { q.Eof(); }), kNoStatement);
  EXPECT_EQ(QueryThrownMessage([&] { q.NextRow(); }), kNoStatement);
  EXPECT_EQ(QueryThrownMessage([&] { q.FieldDataType(0); }), kNoStatement);
  EXPECT_EQ(QueryThrownMessage([&] { q.GetStringField(0); }), kNoStatement);
  EXPECT_EQ(QueryThrownMessage([&] { q.GetIntField(0); }), kNoStatement);
  EXPECT_EQ(QueryThrownMessage([&] { q.GetBlobField(0, count); }), kNoStatement);
  // Finalize is the one call here that accepts a cursor without a statement, so it can be called
  // twice.
  EXPECT_NO_THROW(q.Finalize());

  q = m_db.ExecQuery("select id from R");
  q.Finalize();
  EXPECT_EQ(QueryThrownMessage([&] { q.Eof(); }), kNoStatement);
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlQueryTest, OneCursorOwnsTheStatement)
{
  {
    CSqlQuery q;
    q = m_db.ExecQuery("select id from R");
    EXPECT_EQ(StatementsInUse(m_db), 1);

    // The statement changes hands without being copied: the count stays 1 and the source cursor is
    // left empty.
    CSqlQuery moved(std::move(q));
    EXPECT_EQ(QueryThrownMessage([&] { q.Eof(); }), kNoStatement);
    EXPECT_FALSE(moved.Eof());
    EXPECT_EQ(StatementsInUse(m_db), 1);

    // Assigning a new result finalizes the statement held before.
    moved = m_db.ExecQuery("select s from R");
    EXPECT_EQ(StatementsInUse(m_db), 1);
    EXPECT_STREQ(moved.GetStringField(0), "one");

    CSqlQuery second = m_db.ExecQuery("select n from R");
    EXPECT_EQ(StatementsInUse(m_db), 2);
    // Two statements are in use before this; the move gives up the one the target held and takes
    // over the other, which leaves 1.
    moved = std::move(second);
    EXPECT_EQ(StatementsInUse(m_db), 1);
    EXPECT_EQ(moved.GetIntField(0), 10);
  }
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlQueryTest, FailedNextRowDropsTheStatement)
{
  CSqlQuery q = m_db.ExecQuery("select abs(id) from R");
  int rows = 0;
  std::string msg = QueryThrownMessage([&] {
    // Rows 1, 2 and 3 are counted before the step that follows them. The third step reaches the
    // smallest integer and throws, so rows ends at 3.
    while (!q.Eof()) {
      ++rows;
      q.NextRow();
    }
  });
  EXPECT_EQ(msg, "VDB_ERROR[1]: integer overflow");
  EXPECT_EQ(rows, 3);
  // The failing step takes the statement away from the cursor, so asking for Eof afterwards throws
  // and does not report a normal end.
  EXPECT_EQ(QueryThrownMessage([&] { q.Eof(); }), kNoStatement);
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlQueryTest, CursorOutlivingItsConnectionIsSafe)
{
  CSqlQuery q = m_db.ExecQuery("select id from R where id > 0 order by id");
  // SQLite can put off the real end of a closed connection until its last statement is finalized.
  // The cursor relies on this: it still reads its current row and can step to the next.
  m_db.Close();
  EXPECT_EQ(q.GetIntField(0), 1);
  q.NextRow();
  EXPECT_EQ(q.GetIntField(0), 2);
}
