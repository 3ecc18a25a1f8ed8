/*
 * Runs the SQLite connection class against real database files in temporary folders and checks
 * results, exact error texts and error codes. The fixture builds a small table with the bare C
 * API, then opens it read-only, so what the tests read was not written by the class under test.
 * Failures are turned into strings by one helper, which lets a test compare the whole message.
 * After many calls the tests also count the statements still in use, because an exception must not
 * leave one behind. Tests that write, or that need a closed connection, make their own connection
 * object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <thread>

#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"
#include "storage/SqlQuote.h"
#include "support/TempDir.h"
#include "SqlTestDb.h"

namespace {

// Runs the call and returns the message it throws ("" when it does not throw).
std::string ThrownMessage(const std::function<void()>& call, int* code = nullptr)
{
  // Other exception types pass through and fail the test. The code is written only on a throw, so
  // a caller that reuses the variable must reset it first.
  try {
    call();
  } catch (const CppSQLite3Exception& e) {
    if (code) *code = e.ErrorCode();
    return e.ErrorMessage();
  }
  return "";
}

// Members are destroyed in reverse order, so the connection goes before the temporary folder that
// holds its file.
class SqlDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_path = m_dir / "t.db3";
    // The rows cover a plain name, a name with a quote, a row of NULLs, and text that starts with
    // a blank and a sign for the number conversion.
    MakeSqlFile(m_path,
                "create table T(name text, num integer);"
                "insert into T values('a', 1), ('O''Neil', 2), (NULL, NULL), (' -42x', 3);");
    m_db.Open(m_path, SQLITE_OPEN_READONLY);
  }
  CTempDir m_dir;
  std::string m_path;
  CSqlDb m_db;
};

}  // namespace

TEST(SqlDbClosedTest, EveryCallNeedsAnOpenConnection)
{
  CSqlDb db;
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.GetBusyTimeout(), 60000);
  // 1000 is the code for errors raised by the wrapper itself; SQLite's own errors carry SQLite's
  // number.
  const std::string expected = "CPPVDB_ERROR[1000]: Database not open";
  EXPECT_EQ(ThrownMessage([&] { db.ExecDml("select 1"); }), expected);
  EXPECT_EQ(ThrownMessage([&] { db.ExecQuery("select 1"); }), expected);
  EXPECT_EQ(ThrownMessage([&] { db.ExecScalar("select 1"); }), expected);
  EXPECT_EQ(ThrownMessage([&] { db.TableExists("APP"); }), expected);
  db.Close();  // closing a closed connection is harmless
}

TEST(SqlDbClosedTest, FailedOpenLeavesNoConnection)
{
  CTempDir dir;
  CSqlDb db;
  int code = 0;
  // Without SQLITE_OPEN_CREATE SQLite does not make the missing file, which the last check
  // confirms.
  std::string msg = ThrownMessage([&] { db.Open(dir / "missing.db3", SQLITE_OPEN_READONLY); }, &code);
  EXPECT_EQ(code, SQLITE_CANTOPEN);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // wording after it open.
  EXPECT_EQ(msg.rfind("VDB_CANTOPEN[14]: ", 0), 0u) << msg;
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.db3"));
}

TEST_F(SqlDbTest, BadAndEmptyStatements)
{
  int code = 0;
  std::string msg = ThrownMessage([&] { m_db.ExecQuery("selec name from T"); }, &code);
  EXPECT_EQ(code, SQLITE_ERROR);
  EXPECT_EQ(msg, "VDB_ERROR[1]: near \"selec\": syntax error");
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecQuery("select x from Nope"); }), "VDB_ERROR[1]: no such table: Nope");

  // SQLite prepares such texts without an error but yields no statement, so the wrapper has to
  // report the case itself, with code 1000.
  for (const char* empty : {"", "   ", " ; ", "-- only a comment"}) {
    code = 0;
    EXPECT_EQ(ThrownMessage([&] { m_db.ExecQuery(empty); }, &code), "CPPVDB_ERROR[1000]: Empty SQL statement")
        << '"' << empty << '"';
    EXPECT_EQ(code, 1000);
  }
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlDbTest, FailingFirstStepThrowsAndFinalizes)
{
  int code = 0;
  // For the first row num is 1: 1 - 9223372036854775807 - 2 is -9223372036854775808, whose
  // absolute value does not fit in 64 bits. The statement prepares well and fails only when
  // stepped, and ExecQuery already takes that first step.
  std::string msg = ThrownMessage([&] { m_db.ExecQuery("select abs(num - 9223372036854775807 - 2) from T"); }, &code);
  EXPECT_EQ(code, SQLITE_ERROR);
  EXPECT_EQ(msg, "VDB_ERROR[1]: integer overflow");
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlDbTest, Scalar)
{
  EXPECT_EQ(m_db.ExecScalar("select count(*) from T"), 4);
  EXPECT_EQ(m_db.ExecScalar("select num from T where name = ?", {"O'Neil"}), 2);
  // Read as text and converted like atoi: blanks, sign, leading digits; NULL and no digits give 0.
  EXPECT_EQ(m_db.ExecScalar("select name from T where num = 3"), -42);
  EXPECT_EQ(m_db.ExecScalar("select name from T where num is null"), 0);
  EXPECT_EQ(m_db.ExecScalar("select 'abc'"), 0);
  EXPECT_EQ(m_db.ExecScalar("select '99999999999999'"), INT_MAX);
  EXPECT_EQ(m_db.ExecScalar("select '-99999999999999'"), INT_MIN);
  // A result without rows is an error, unlike a row holding NULL, which gives 0.
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecScalar("select num from T where num > 100"); }),
            "CPPVDB_ERROR[1000]: Invalid scalar query");
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlDbTest, TableExistsBindsTheName)
{
  EXPECT_TRUE(m_db.TableExists("T"));
  EXPECT_FALSE(m_db.TableExists("APP"));
  // Pasted into the SQL text, this name would make the condition true for every row; as a bound
  // value it is just a name no table has.
  EXPECT_FALSE(m_db.TableExists("x' or '1'='1"));
  EXPECT_FALSE(m_db.TableExists(std::string(5000, 'n')));
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlDbTest, BoundParametersKeepEveryByte)
{
  // The value with a NUL inside needs its explicit length, since building a string from a bare
  // pointer would stop after "a".
  const std::string values[] = {"", "O'Neil", "''", "a\"b", "\x01\x06\x7f\xc4\xff", std::string("a\0b", 3), "%s?;--"};
  for (const std::string& v : values) {
    // length() of a text counts characters and stops at a NUL; the cast to blob makes it count
    // bytes, so the second column shows what SQLite really received.
    CSqlQuery q = m_db.ExecQuery("select ?, length(cast(? as blob))", {v, v});
    ASSERT_FALSE(q.Eof());
    int count = 0;
    const unsigned char* bytes = q.GetBlobField(0, count);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), count), v);
    EXPECT_EQ(q.GetIntField(1), static_cast<int>(v.size()));
  }
  CSqlQuery q = m_db.ExecQuery("select ? + ?, ? is null", {40, 2LL, CSqlParam::Null()});
  EXPECT_EQ(q.GetIntField(0), 42);
  EXPECT_EQ(q.GetIntField(1), 1);
  // A null char pointer is bound as SQL NULL, not as an empty text.
  q = m_db.ExecQuery("select ?", {static_cast<const char*>(nullptr)});
  EXPECT_EQ(q.FieldDataType(0), SQLITE_NULL);

  std::vector<CSqlParam> list{CSqlParam("O'Neil")};
  EXPECT_EQ(m_db.ExecQuery("select num from T where name = ?", list).GetIntField(0), 2);
}

TEST_F(SqlDbTest, ParameterCountMustMatch)
{
  // SQLite would read an unbound parameter as NULL without complaint, so the count is checked
  // before the query runs. The three calls give too few values, too many, and none.
  const std::string expected = "CPPVDB_ERROR[1000]: Wrong number of query parameters";
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecQuery("select ?, ?", {1}); }), expected);
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecQuery("select 1", {1}); }), expected);
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecQuery("select ?"); }), expected);
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST(SqlQuoteTest, QuotesAndDoubles)
{
  // Two quotes become six: each is doubled, and a pair encloses them. The five-byte input with a
  // NUL ends at the NUL, so the quote after it never reaches the output.
  const struct {
    std::string in, out;
  } cases[] = {
      {"", "''"},       {"abc", "'abc'"},           {"O'Neil", "'O''Neil'"},
      {"''", "''''''"}, {"\x01\xff", "'\x01\xff'"}, {std::string("ab\0'c", 5), "'ab'"},
  };
  for (const auto& c : cases) EXPECT_EQ(SqlQuote(c.in), c.out) << c.in;
}

TEST_F(SqlDbTest, QuotedValueFindsItsRow)
{
  EXPECT_EQ(m_db.ExecScalar("select num from T where name = " + SqlQuote("O'Neil")), 2);
  EXPECT_EQ(m_db.ExecScalar("select count(*) from T where name = " + SqlQuote("x' or '1'='1")), 0);
}

TEST(SqlDbDmlTest, ExecDmlRunsEveryStatementAndCountsChanges)
{
  CTempDir dir;
  CSqlDb db;
  db.Open(dir / "w.db3", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Creating the table adds nothing to the count; the three inserted rows give 3. The update then
  // matches 2 and 3, so it gives 2.
  EXPECT_EQ(db.ExecDml("create table W(a); insert into W values(1),(2),(3);"), 3);
  EXPECT_EQ(db.ExecDml("update W set a = 0 where a > 1"), 2);
  EXPECT_EQ(ThrownMessage([&] { db.ExecDml("drop table Nope"); }), "VDB_ERROR[1]: no such table: Nope");
  // The failed statement before this must leave the connection usable.
  EXPECT_EQ(ThrownMessage([&] { db.ExecDml("insert into W values(1)"); }), "");

  // Read-only connections refuse every write.
  CSqlDb ro;
  // The first connection is still open, but its finished statements hold no lock, so the refusal
  // is for read-only access and not for a busy file.
  ro.Open(dir / "w.db3", SQLITE_OPEN_READONLY);
  int code = 0;
  std::string msg = ThrownMessage([&] { ro.ExecDml("insert into W values(9)"); }, &code);
  EXPECT_EQ(code, SQLITE_READONLY);
  EXPECT_EQ(msg, "VDB_READONLY[8]: attempt to write a readonly database");
}

TEST_F(SqlDbTest, OpenAgainReplacesTheConnection)
{
  CTempDir other;
  MakeSqlFile(other / "o.db3", "create table O(x);");
  m_db.Open(other / "o.db3", SQLITE_OPEN_READONLY);
  EXPECT_TRUE(m_db.TableExists("O"));
  EXPECT_FALSE(m_db.TableExists("T"));
}

TEST_F(SqlDbTest, LockedDatabaseEndsInBusyErrorWithinTheTimeout)
{
  CExclusiveLock lock(m_path);
  ASSERT_TRUE(lock.Held());
  // The default of 60000 ms would make each blocked call wait for a minute.
  m_db.SetBusyTimeout(50);
  EXPECT_EQ(m_db.GetBusyTimeout(), 50);
  auto start = std::chrono::steady_clock::now();
  int code = 0;
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecQuery("select * from T"); }, &code), "VDB_BUSY[5]: database is locked");
  EXPECT_EQ(code, SQLITE_BUSY);
  EXPECT_EQ(ThrownMessage([&] { m_db.ExecDml("select * from T"); }), "VDB_BUSY[5]: database is locked");
  // Two waits of about 50 ms fit well within this limit, which leaves room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(StatementsInUse(m_db), 0);
}

TEST_F(SqlDbTest, LockReleasedWhileWaitingIsRead)
{
  CExclusiveLock lock(m_path);
  ASSERT_TRUE(lock.Held());
  // The wait must clearly outlast the 100 ms after which the thread gives the lock up.
  m_db.SetBusyTimeout(5000);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    lock.Release();
  });
  int count = -1;
  // The macro catches an exception, so join is still reached; destroying a thread that was not
  // joined would end the whole program.
  EXPECT_NO_THROW(count = m_db.ExecScalar("select count(*) from T"));
  release.join();
  EXPECT_EQ(count, 4);
}
