#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/Log.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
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

TEST_F(AppDatabaseTest, LockedDatabaseFailsWithBusy)
{
  std::string path = MakeGood();
  CExclusiveLock lock(path);
  ASSERT_TRUE(lock.Held());
  App().SetBusyTimeout(50);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenFails(path), "VDB_BUSY[5]: database is locked");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  lock.Release();
  std::string error;
  EXPECT_TRUE(App().OpenDatabase(path, error)) << error;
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
