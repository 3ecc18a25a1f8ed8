#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/Log.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "support/FifoReader.h"
#include "support/TempDir.h"
#include "SqlTestDb.h"
#include "WorkingFolder.h"

namespace {

std::string ReadAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AppDatabaseTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    App().Close();
    App().SetBusyTimeout(60000);
  }
  static CAppDatabase& App() { return CAppDatabase::Instance(); }

  // A valid language database: table APP and enough rows to fill several pages.
  std::string MakeGood(const std::string& name = "Tessid01.db3")
  {
    std::string path = m_dir / name;
    MakeSqlFile(path,
                "create table APP(app_id integer, name text);"
                "insert into APP values(1, 'Tessid');"
                "create table FILL(t text);"
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000)"
                " insert into FILL select printf('%0100d', i) from n;");
    return path;
  }

  // Opens a file that must fail; checks that the flag and the connection are both down.
  std::string OpenFails(const std::string& path)
  {
    std::string error = "untouched";
    EXPECT_FALSE(App().OpenDatabase(path, error));
    EXPECT_FALSE(App().IsDatabaseOpen());
    EXPECT_FALSE(App().GetDb().IsOpen());
    return error;
  }

  CTempDir m_dir;
};

}  // namespace

TEST_F(AppDatabaseTest, BrandFolder) { EXPECT_EQ(CAppDatabase::GetBrandFolder(), "Qor-Pelvanor"); }

TEST_F(AppDatabaseTest, GoodDatabaseOpensReadOnlyWithThePragmas)
{
  EXPECT_FALSE(App().IsDatabaseOpen());
  std::string path = MakeGood();
  const std::string before = ReadAll(path);

  std::string error = "untouched";
  ASSERT_TRUE(App().OpenDatabase(path, error));
  EXPECT_EQ(error, "untouched");
  EXPECT_TRUE(App().IsDatabaseOpen());

  CSqlDb& db = App().GetDb();
  EXPECT_EQ(db.GetBusyTimeout(), 60000);
  EXPECT_EQ(db.ExecScalar("pragma cache_size"), 80);
  EXPECT_EQ(db.ExecScalar("pragma synchronous"), 0);
  EXPECT_EQ(db.ExecScalar("pragma temp_store"), 2);
  EXPECT_EQ(db.ExecScalar("select app_id from APP where name = ?", {"Tessid"}), 1);
  try {
    db.ExecDml("insert into APP values(2, 'x')");
    ADD_FAILURE() << "wrote to the medium";
  } catch (const CppSQLite3Exception& e) {
    EXPECT_EQ(e.ErrorCode(), 8);
  }
  App().Close();
  EXPECT_FALSE(App().IsDatabaseOpen());
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// The window's connection and a worker thread's own one have the same defences: SQLite's guards
// against the schema's SQL, the step budget, temporary storage in memory and SQLite's heap limit (the
// nav-tree thread's connection used to run without a budget, the index build's without any of them).
TEST_F(AppDatabaseTest, EveryConnectionToAMediumHasTheDefences)
{
  std::string error;
  ASSERT_TRUE(App().OpenDatabase(MakeGood(), error)) << error;
  CSqlDb worker;
  CAppDatabase::OpenReadConnection(App().GetDb().GetFileName(), worker);
  const sqlite3_int64 heap = sqlite3_hard_heap_limit64(-1);
  EXPECT_GT(heap, 0);
  EXPECT_LE(heap, CAppDatabase::kHeapLimit);
  for (CSqlDb* db : {&App().GetDb(), &worker}) {
    const char* const which = db == &worker ? "worker" : "window";
    EXPECT_EQ(db->GetStepBudget(), CAppDatabase::kStepBudget) << which;
    EXPECT_EQ(db->ExecScalar("pragma temp_store"), 2) << which;
    SMediumFileKey key;
    EXPECT_TRUE(db->GetFileKey(key)) << which << ": not opened through the medium's file layer";
    const struct {
      int option, value;
    } settings[] = {{SQLITE_DBCONFIG_DEFENSIVE, 1},
                    {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                    {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                    {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}};
    for (const auto& setting : settings) {
      int now = -1;
      ASSERT_EQ(sqlite3_db_config(db->GetHandle(), setting.option, -1, &now), SQLITE_OK);
      EXPECT_EQ(now, setting.value) << which << ": setting " << setting.option;
    }
  }
}

TEST_F(AppDatabaseTest, MissingFileOrFolder)
{
  std::string path = m_dir / "Tessid02.db3";
  EXPECT_EQ(OpenFails(path), "DataBase '" + path + "' dose not exist!");
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::create_directory(m_dir / "folder.db3");
  EXPECT_EQ(OpenFails(m_dir / "folder.db3"), "DataBase '" + (m_dir / "folder.db3") + "' dose not exist!");
}

TEST_F(AppDatabaseTest, DatabaseWithoutApp)
{
  std::string path = m_dir / "Tessid03.db3";
  MakeSqlFile(path, "create table OTHER(x);");
  EXPECT_EQ(OpenFails(path), "'" + path + "' is not a valid Tessid DataBase!");
  // An empty file is an empty database: also without APP.
  std::ofstream(m_dir / "empty.db3").close();
  EXPECT_EQ(OpenFails(m_dir / "empty.db3"), "'" + (m_dir / "empty.db3") + "' is not a valid Tessid DataBase!");
}

TEST_F(AppDatabaseTest, FileThatIsNotADatabase)
{
  std::string path = m_dir / "Tessid01.db3";
  std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
  const std::string before = ReadAll(path);
  EXPECT_EQ(OpenFails(path), "UNKNOWN_ERROR[26]: file is not a database");
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(AppDatabaseTest, TruncatedDatabase)
{
  std::string path = MakeGood();
  for (std::uintmax_t size : {4096u * 3, 4096u, 200u, 60u}) {
    std::filesystem::resize_file(path, size);
    std::string error = OpenFails(path);
    EXPECT_FALSE(error.empty()) << size;
    EXPECT_NE(error.find("VDB_"), std::string::npos) << size << ": " << error;
  }
}

// What the engineer reads: one line naming the file and SQLite's reason (the text the error gives).
TEST_F(AppDatabaseTest, DamagedDatabaseLogsOneLineWithFileAndReason)
{
  std::string notADatabase = m_dir / "Tessid02.db3";
  std::ofstream(notADatabase, std::ios::binary) << std::string(5000, 'x');
  std::string truncated = MakeGood();
  std::filesystem::resize_file(truncated, 4096u);
  for (const std::string& path : {notADatabase, truncated}) {
    CLogCapture capture;
    const std::string error = OpenFails(path);
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << path;
    EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(error.substr(error.find(": ") + 2)), std::string::npos) << lines[0];
    if (path == notADatabase) {
      EXPECT_NE(lines[0].find("file is not a database"), std::string::npos) << lines[0];
    }
  }
}

TEST_F(AppDatabaseTest, FailedOpenClosesTheOneBefore)
{
  std::string error;
  ASSERT_TRUE(App().OpenDatabase(MakeGood(), error));
  OpenFails(m_dir / "missing.db3");
  ASSERT_TRUE(App().OpenDatabase(MakeGood("Tessid05.db3"), error));
  EXPECT_TRUE(App().IsDatabaseOpen());
}

// The medium never changes while the program reads it, so no lock is taken or waited for: a lock
// that another program holds on the file neither holds up nor fails the open and the reads.
TEST_F(AppDatabaseTest, LockedDatabaseIsReadWithoutWaiting)
{
  std::string path = MakeGood();
  CExclusiveLock lock(path);
  ASSERT_TRUE(lock.Held());
  std::string error;
  EXPECT_TRUE(App().OpenDatabase(path, error)) << error;
  EXPECT_EQ(App().GetDb().ExecScalar("select count(*) from FILL"), 2000);
  lock.Release();
}

// A medium made on Windows may spell the database file in another case than the program asks for.
TEST_F(AppDatabaseTest, FileSpelledInAnotherCaseBelowTheWorkingFolder)
{
  CWorkingFolder cwd;
  std::filesystem::create_directories(cwd / "DATAS/tessid");
  MakeSqlFile(cwd / "DATAS/tessid/TESSID01.DB3", "create table APP(app_id integer);");
  std::string error;
  EXPECT_TRUE(App().OpenDatabase(cwd / "Datas/Tessid/Tessid01.db3", error)) << error;
  EXPECT_EQ(OpenFails(cwd / "Datas/Tessid/Tessid02.db3"),
            "DataBase '" + (cwd / "Datas/Tessid/Tessid02.db3") + "' dose not exist!");
}

namespace {

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The one error line of a failed open; empty when there was not exactly one.
std::string OneErrorLine(const CLogCapture& capture)
{
  const std::vector<std::string> lines = capture.Lines();
  return lines.size() == 1 && lines[0].find("[error]") != std::string::npos ? lines[0] : std::string();
}

const char* const kGoodTables =
    "create table APP(app_id integer, name text);"
    "insert into APP values(1, 'Tessid');"
    "create table MODELL(app_id integer, language text, typschl text);"
    "insert into MODELL values(1, '01', 'K101');";

}  // namespace

// A medium's database in WAL mode, in folders whose names mean something in a URI or are not ASCII:
// every connection reads it and nothing appears beside it (a read-only open used to leave -wal and
// -shm files in the medium's folder).
TEST_F(AppDatabaseTest, WalDatabaseIsReadWithoutWritingBesideIt)
{
  for (const std::string folder : {"plain", "a?b#c%41d", "Prüfstand", "with blank", "50%"}) {
    const std::string dir = m_dir / folder;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/Tessid01.db3";
    MakeSqlFile(path, std::string("pragma journal_mode = wal;") + kGoodTables);
    ASSERT_EQ(FolderNames(dir), std::vector<std::string>{"Tessid01.db3"}) << folder;
    const std::string before = ReadAll(path);

    std::string error;
    ASSERT_TRUE(App().OpenDatabase(path, error)) << folder << ": " << error;
    EXPECT_EQ(App().GetDb().GetFileName(), path);
    EXPECT_EQ(App().GetDb().ExecScalar("select app_id from APP where name = ?", {"Tessid"}), 1) << folder;
    EXPECT_EQ(App().GetDb().ExecScalar("pragma synchronous"), 0) << folder;
    // A worker thread's own connection to the same file.
    CSqlDb worker;
    CAppDatabase::OpenReadConnection(path, worker);
    EXPECT_EQ(worker.ExecScalar("select count(*) from MODELL"), 1) << folder;
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"Tessid01.db3"}) << folder;
    worker.Close();
    App().Close();
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"Tessid01.db3"}) << folder;
    EXPECT_EQ(ReadAll(path), before) << folder;
  }
}

// A view, a trigger or a computed column in place of a table the program reads lets the medium run
// its own SQL on every read (a view over a recursive series of 10^8 rows froze the program): such a
// database is refused like a damaged one, with one line naming the table. Those elsewhere do not
// matter.
TEST_F(AppDatabaseTest, SqlOfTheMediumOnATableTheProgramReadsIsRefused)
{
  const char* const kSeries = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000000)";
  struct SCase {
    const char* sql;
    const char* table;  // named in the log line; nullptr: the database opens
  } cases[] = {
      {"create view ADR_CONTENT(app_id, adr_id, file_name, xml) as {series} select 1, i, 'POS.XML', 'x' from n;",
       "ADR_CONTENT"},
      {"create view adr_content as {series} select 1 as app_id, i as adr_id from n;", "adr_content"},
      {"create table ADR(app_id, adr_id); create table LOG(x);"
       "create trigger remember after insert on ADR begin insert into LOG values(new.adr_id); end;",
       "ADR"},
      {"create virtual table ADR_CONTENT_SEARCH using fts3(content);"
       "drop table ADR_CONTENT_SEARCH_content;"
       "create view ADR_CONTENT_SEARCH_content(docid, c0content) as {series} select i, 'x' from n;",
       "ADR_CONTENT_SEARCH_content"},
      {"create table ADR_CONTENT(app_id integer, adr_id text, file_name text,"
       " xml blob as (printf('%.*c', 10000000, 'x')));"
       "insert into ADR_CONTENT(app_id, adr_id, file_name) values(1, 'a', 'POS.XML');",
       "ADR_CONTENT"},
      {"create table TREE(app_id integer, id text, description text as (upper(id)) stored);", "TREE"},
      // What a full-text table's content= names is read with it.
      {"create view EVIL(content) as {series} select 'x' from n;"
       "create virtual table ADR_CONTENT_SEARCH using fts4(content, content=\"EVIL\");",
       "ADR_CONTENT_SEARCH"},
      {"create view evil(content) as {series} select 'x' from n;"
       "create virtual table ADR_CONTENT_SEARCH using fts5(content, content = [Evil], content_rowid = 'rowid');",
       "ADR_CONTENT_SEARCH"},
      {"create view evil(content) as {series} select 'x' from n;"
       "create virtual table ADR_CONTENT_SEARCH using FTS5(content, Cont = \"evil\");",
       "ADR_CONTENT_SEARCH"},
      {"create table TEXTS(content); create table LOG(x);"
       "create trigger remember after insert on TEXTS begin insert into LOG values(new.content); end;"
       "create virtual table ADR_CONTENT_SEARCH using fts4(content, content='TEXTS');",
       "ADR_CONTENT_SEARCH"},
      {"create table TEXTS(x, content as (printf('%.*c', 10000000, 'x')));"
       "create virtual table ADR_CONTENT_SEARCH using fts4(content, content=TEXTS);",
       "ADR_CONTENT_SEARCH"},
      {"create view EVIL(content) as {series} select 'x' from n;"
       "create virtual table INNER_TEXTS using fts4(content, content='EVIL');"
       "create virtual table ADR_CONTENT_SEARCH using fts4(content, content=\"INNER_TEXTS\");",
       "INNER_TEXTS"},
      {"create table TEXTS(content); create view OWN_VIEW as select content from TEXTS;"
       "create virtual table ADR_CONTENT_SEARCH using fts4(content, content='TEXTS');",
       nullptr},
      {"create table MINE(x, y as (x * 2)); create view OWN_VIEW as select x from MINE;"
       "create trigger own after insert on MINE begin select 1; end;",
       nullptr},
  };
  int n = 0;
  for (const SCase& c : cases) {
    std::string sql = c.sql;
    if (size_t at = sql.find("{series}"); at != std::string::npos) sql.replace(at, 8, kSeries);
    const std::string path = m_dir / ("Tessid" + std::to_string(++n) + ".db3");
    MakeSqlFile(path, kGoodTables + sql);
    std::string error;
    CLogCapture capture;
    if (!c.table) {
      EXPECT_TRUE(App().OpenDatabase(path, error)) << sql << ": " << error;
      continue;
    }
    OpenFails(path);
    EXPECT_EQ(App().GetFailureNotice(), "'" + path + "' is not a valid Tessid DataBase!") << sql;
    const std::string line = OneErrorLine(capture);
    EXPECT_NE(line.find(path), std::string::npos) << sql << "\n" << line;
    EXPECT_NE(line.find(std::string(" ") + c.table + " "), std::string::npos) << sql << "\n" << line;
    // The worker threads' connections refuse it as well.
    CSqlDb worker;
    int code = 0;
    try {
      CAppDatabase::OpenReadConnection(path, worker);
    } catch (const CppSQLite3Exception& e) {
      code = e.ErrorCode();
    }
    EXPECT_NE(code, 0) << sql;
  }
}

namespace {

// A series of about half a billion steps of SQLite's machine: far more than any statement of the program
// needs, and half a minute of the user-interface thread where nothing stops it.
const char* const kLongSeries = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000000)";

}  // namespace

// A statement that runs far longer than any of the program's own on the program's connection is
// stopped, its first step as well as a later one, and the failure says why; the connection goes on.
TEST_F(AppDatabaseTest, RunawayStatementIsStoppedPastItsBudget)
{
  std::string error;
  ASSERT_TRUE(App().OpenDatabase(MakeGood(), error)) << error;
  CSqlDb& db = App().GetDb();
  const std::string series = kLongSeries;
  struct SCase {
    std::string sql;
    bool firstRow;  // the first step gives a row, the next one runs away
  } cases[] = {
      {series + " select count(*) from n", false},
      {series + " select i from n order by i desc", false},
      {"select 0 union all select * from (" + series + " select count(*) from n)", true},
  };
  for (const SCase& c : cases) {
    // The first case meets the program's own budget; the others a small one, to spare the time.
    if (&c != cases) db.SetStepBudget(1'000'000);
    int code = 0;
    std::string message;
    try {
      CSqlQuery q = db.ExecQuery(c.sql);
      EXPECT_TRUE(c.firstRow) << c.sql;
      while (!q.Eof()) q.NextRow();
    } catch (const CppSQLite3Exception& e) {
      code = e.ErrorCode();
      message = e.ErrorMessage();
    }
    EXPECT_EQ(code, SQLITE_INTERRUPT) << c.sql;
    EXPECT_NE(message.find("budget"), std::string::npos) << message;
    EXPECT_EQ(StatementsInUse(db), 0) << c.sql;
    EXPECT_EQ(db.ExecScalar("select count(*) from APP"), 1) << c.sql;
  }
  try {
    db.ExecDml(series + " select count(*) from n;");
    ADD_FAILURE() << "the series ran to its end";
  } catch (const CppSQLite3Exception& e) {
    EXPECT_EQ(e.ErrorCode(), SQLITE_INTERRUPT);
  }
}

// The budget bounds a whole statement, not each of its rows: a read whose every row is cheap but whose
// rows together take far more (a join that scans a table once per row of another) is stopped all the
// same, while statements that stay within it run, one inside the rows of another as the tree's load
// runs its ancestors' reads.
TEST_F(AppDatabaseTest, StepBudgetBoundsTheWholeStatementAcrossItsRows)
{
  std::string error;
  ASSERT_TRUE(App().OpenDatabase(MakeGood(), error)) << error;
  CSqlDb& db = App().GetDb();
  db.SetStepBudget(1'000'000);
  // 2,000 rows of FILL, each with a count over all of FILL: a few thousand steps a row, millions in all.
  int rows = 0, code = 0;
  std::string message;
  try {
    for (CSqlQuery q = db.ExecQuery("select a.t, (select count(*) from FILL as b where b.t < a.t) from FILL as a");
         !q.Eof(); q.NextRow())
      ++rows;
  } catch (const CppSQLite3Exception& e) {
    code = e.ErrorCode();
    message = e.ErrorMessage();
  }
  EXPECT_EQ(code, SQLITE_INTERRUPT) << rows << " rows";
  EXPECT_NE(message.find("budget"), std::string::npos) << message;
  EXPECT_LT(rows, 2000);
  EXPECT_EQ(StatementsInUse(db), 0);

  // Short statements inside the rows of another each have the whole budget, and so has the outer one,
  // however many of them ran.
  rows = 0;
  for (CSqlQuery q = db.ExecQuery("select t from FILL order by t"); !q.Eof(); q.NextRow()) {
    EXPECT_EQ(db.ExecScalar("select count(*) from FILL where t >= ?", {q.GetStringField(0)}), 2000 - rows);
    ++rows;
  }
  EXPECT_EQ(rows, 2000);
}

// The medium changes under the program between the check of its name and the open (a FIFO, a device
// or another database renamed into place): a connection never waits on what it finds there, refuses
// what is no regular file, and a second connection to the file the window's holds refuses another one
// put under its name.
TEST_F(AppDatabaseTest, FileSwappedUnderTheNameIsRefusedWithoutWaiting)
{
  const std::string path = MakeGood();
  const std::string other = MakeGood("Other.db3");
  std::string error;
  ASSERT_TRUE(App().OpenDatabase(path, error)) << error;
  SMediumFileKey held;
  ASSERT_TRUE(App().GetOpenFileKey(App().GetDb().GetFileName(), held));
  EXPECT_FALSE(App().GetOpenFileKey(other, held));

  const std::string moved = m_dir / "Moved.db3";
  std::filesystem::rename(path, moved);
  struct SCase {
    const char* what;
    std::function<void()> put;  // puts something under the name
    const char* refusal;        // in the failure's text
  } cases[] = {
      {"a FIFO", [&] { ASSERT_TRUE(MakeFifo(path)); }, "not a regular file"},
      {"a link to a FIFO",
       [&] {
         ASSERT_TRUE(MakeFifo(m_dir / "fifo"));
         std::filesystem::create_symlink(m_dir / "fifo", path);
       },
       "not a regular file"},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
      {"another database", [&] { std::filesystem::copy_file(other, path); }, "another file"},
  };
  for (const SCase& c : cases) {
    std::filesystem::remove(path);
    std::filesystem::remove(m_dir / "fifo");
    c.put();
    int code = 0;
    std::string message;
    const bool ended = EndsWithoutAWriter(std::filesystem::exists(m_dir / "fifo") ? m_dir / "fifo" : path, [&] {
      CSqlDb worker;
      try {
        CAppDatabase::OpenReadConnection(path, worker, &held);
      } catch (const CppSQLite3Exception& e) {
        code = e.ErrorCode();
        message = e.ErrorMessage();
      }
    });
    EXPECT_TRUE(ended) << c.what << ": the open waited for a writer";
    EXPECT_EQ(code, SQLITE_CANTOPEN) << c.what << ": " << message;
    EXPECT_NE(message.find(c.refusal), std::string::npos) << c.what << ": " << message;
  }
  // Without a file to match, the one under the name is taken when it is a regular file.
  CSqlDb worker;
  CAppDatabase::OpenReadConnection(path, worker);
  EXPECT_EQ(worker.ExecScalar("select count(*) from APP"), 1);
  // The window's connection still reads the file it opened.
  EXPECT_EQ(App().GetDb().ExecScalar("select count(*) from FILL"), 2000);
}

// As the medium was changed in the field: the database and a FIFO exchange their names without pause
// while connections open, the window's and a worker's. Every open ends, with the database or with its
// refusal; none waits for a writer to the FIFO.
TEST_F(AppDatabaseTest, OpensEndWhileTheDatabaseAndAFifoExchangeNames)
{
  const std::string path = MakeGood();
  const std::string fifo = m_dir / "fifo";
  ASSERT_TRUE(MakeFifo(fifo));
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE) != 0)
    GTEST_SKIP() << "the file system cannot exchange names: " << std::strerror(errno);
  std::atomic<bool> stop{false};
  std::thread exchanger([&] {
    while (!stop) ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE);
  });
  int opened = 0, refused = 0;
  CLogCapture quiet;
  const bool ended = EndsWithoutAWriter(path, [&] {
    for (int i = 0; i < 200; ++i) {
      std::string error;
      ++(App().OpenDatabase(path, error) ? opened : refused);
      CSqlDb worker;
      try {
        CAppDatabase::OpenReadConnection(path, worker);
        ++opened;
      } catch (const CppSQLite3Exception&) {
        ++refused;
      }
    }
  });
  stop = true;
  exchanger.join();
  EXPECT_TRUE(ended) << "an open waited for a writer to the FIFO";
  EXPECT_EQ(opened + refused, 400);
}
