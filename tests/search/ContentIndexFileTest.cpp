// The content index file against hostile media and a hostile cache folder: a medium rewritten in
// place that keeps its size and time, an index file with a zeroed page, a FIFO in place of the file,
// part files of builds that died and files of older states of the medium, and a build stopped or
// ended by SIGTERM.
#include "framework/Log.h"
#include "search/ContentIndex.h"
#include "search/ContentSearchQuery.h"
#include "storage/SqlDb.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<long long>;

const std::vector<std::string> kWords = {"Schraube", "Mutter", "Dichtung", "Ventil", "Kette", "Bremse",
                                         "Zylinder", "Kolben", "Lager",    "Feder",  "Hebel", "Welle"};

void Exec(const std::string& path, const std::string& sql)
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
  sqlite3_close(db);
}

// A content table with one row "Zeile <word>" per word, row ids from 1, then `fillers` rows "Anhang", and
// free pages, so that a later change of a row needs no more of the file.
void WriteMedium(const std::string& path, int fillers = 0)
{
  std::string sql =
      "create virtual table ADR_CONTENT_SEARCH using fts3(content, adr_infotype, adr_hardware, adr_variante, "
      "adr_anchor, filename, doctitle); begin;";
  for (size_t i = 0; i < kWords.size(); ++i)
    sql += "insert into ADR_CONTENT_SEARCH(docid, content, adr_infotype, filename) values (" + std::to_string(i + 1) +
           ", 'Zeile " + kWords[i] + "', 'POS', 'POS.XML');";
  for (int i = 0; i < fillers; ++i)
    sql += "insert into ADR_CONTENT_SEARCH(content, adr_infotype, filename) values ('Anhang', 'POS', 'POS.XML');";
  sql += "commit; create table pad(x); insert into pad values (zeroblob(200000)); drop table pad;";
  Exec(path, sql);
}

// A content table of 200,000 short rows (8 MB) by default: its build runs for a second or more, long
// after it is seen to have started.
void WriteLongMedium(const std::string& path, int rows = 200000)
{
  Exec(path,
       "create virtual table ADR_CONTENT_SEARCH using fts3(content, adr_infotype, adr_hardware, adr_variante, "
       "adr_anchor, filename, doctitle); begin; with recursive n(i) as (select 1 union all select i + 1 from n "
       "where i < " +
           std::to_string(rows) +
           ") insert into ADR_CONTENT_SEARCH(docid, content, adr_infotype, filename) select i, 'Zeile ' "
           "|| i, 'POS', 'POS.XML' from n; commit;");
}

// A content table whose rows never end, made by the medium's own SQL: refused, never read.
void WriteEndlessMedium(const std::string& path)
{
  Exec(path,
       "create view ADR_CONTENT_SEARCH as with recursive n(i) as (select 1 union all select i + 1 from n) select i as "
       "rowid, 'Zeile ' || i as content, 'POS' as adr_infotype, '' as adr_hardware, '' as adr_variante, '' as "
       "adr_anchor, 'POS.XML' as filename, '' as doctitle from n");
}

Rows Found(const std::string& medium, CContentIndex* index, const std::string& term)
{
  CSqlDb db;
  db.Open(medium, SQLITE_OPEN_READONLY);
  CContentSearchQuery query(db, index);
  Rows rows;
  query.Run(term, "", "", [&](const SContentSearchRow& row) {
    rows.push_back(row.rowId);
    return true;
  });
  return rows;
}

std::unique_ptr<CContentIndex> StartedIndex(const std::string& medium, const std::string& cache)
{
  auto index = std::make_unique<CContentIndex>(medium, cache);
  index->Start();
  index->Wait();
  EXPECT_EQ(index->GetState(), CContentIndex::EState::Ready);
  return index;
}

std::set<std::string> Names(const std::string& folder)
{
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::vector<std::string> PartsIn(const std::string& folder)
{
  std::vector<std::string> parts;
  if (!fs::exists(folder)) return parts;
  for (const std::string& name : Names(folder))
    if (name.find(".part-") != std::string::npos) parts.push_back(name);
  return parts;
}

// Waits until a build has made its part file in the folder (false when none came in a minute).
bool WaitForPart(const std::string& folder)
{
  for (int i = 0; i < 60000; ++i) {
    if (!PartsIn(folder).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A FIFO at path, and a thread that notes whether anyone opened it for reading: the program must
// never do so. An open it made is answered with bytes that are no database, so that it does not hang.
class CFifoWatch {
public:
  explicit CFifoWatch(const std::string& path) : m_path(path)
  {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    m_thread = std::thread([this] {
      while (!m_stop) {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
          m_opened = true;
          (void)!::write(fd, "no database", 11);
        }
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~CFifoWatch()
  {
    m_stop = true;
    m_thread.join();
  }
  bool WasOpened() const { return m_opened; }

private:
  std::string m_path;
  std::atomic<bool> m_stop{false}, m_opened{false};
  std::thread m_thread;
};

// Runs sql on the medium and puts back its time, and with keepCounter the header's change counter; the
// change must keep the file's size.
void ChangeInPlace(const std::string& medium, const std::string& sql, bool keepCounter)
{
  struct stat before {};
  ASSERT_EQ(::stat(medium.c_str(), &before), 0);
  unsigned char counter[4], valid[4];
  const int fd = ::open(medium.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pread(fd, counter, 4, 24), 4);
  ASSERT_EQ(::pread(fd, valid, 4, 92), 4);
  Exec(medium, sql);
  if (keepCounter) {
    ASSERT_EQ(::pwrite(fd, counter, 4, 24), 4);
    ASSERT_EQ(::pwrite(fd, valid, 4, 92), 4);
  }
  ::close(fd);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, medium.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(medium.c_str(), &after), 0);
  ASSERT_EQ(after.st_size, before.st_size) << "the change must keep the size";
}

class ContentIndexFileTest : public ::testing::Test {
protected:
  void SetUp() override { WriteMedium(m_medium); }
  std::string IndexPath() const { return m_cache + "/" + CContentIndex::IndexFileName(m_medium); }

  CTempDir m_dir;
  std::string m_medium = m_dir / "Tessid01.db3", m_cache = m_dir / "cache";
};

}  // namespace

TEST_F(ContentIndexFileTest, AMediumChangedInPlaceIsNeverAnsweredFromItsOldIndex)
{
  struct SCase {
    const char* what;
    std::string sql;
    bool keepCounter;  // the header's change counter written back as well
    std::string gone, found;
    Rows foundRows;
    int fillers = 0;  // rows after the words: a check that reads a few rows passes over most of them
  };
  const std::vector<SCase> cases = {
      {"a row rewritten",
       "update ADR_CONTENT_SEARCH set content = 'Zeile Spange' where docid = 5",
       false,
       "Kette",
       "Spange",
       {5}},
      {"a row rewritten, counter kept",
       "update ADR_CONTENT_SEARCH set content = 'Zeile Spange' where docid = 5",
       true,
       "Kette",
       "Spange",
       {5}},
      {"a row removed, counter kept",
       "delete from ADR_CONTENT_SEARCH where docid = 9",
       true,
       "Lager",
       "Zeile",
       {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}},
      // Of the same length, in a table of 60 rows: only a check of every row's text meets it.
      {"one of many rows rewritten to a text of its length, counter kept",
       "update ADR_CONTENT_SEARCH set content = 'Zeile Spange' where docid = 2",
       true,
       "Mutter",
       "Spange",
       {2},
       48},
  };
  for (const SCase& c : cases) {
    CTempDir dir;
    const std::string medium = dir / "Tessid01.db3", cache = dir / "cache";
    WriteMedium(medium, c.fillers);
    StartedIndex(medium, cache);
    ASSERT_EQ(Names(cache).size(), 1u);

    ASSERT_NO_FATAL_FAILURE(ChangeInPlace(medium, c.sql, c.keepCounter)) << c.what;

    CLogCapture log;
    const auto index = StartedIndex(medium, cache);
    EXPECT_EQ(Found(medium, index.get(), c.gone), Rows{}) << c.what;
    EXPECT_EQ(Found(medium, index.get(), c.found), c.foundRows) << c.what;
    EXPECT_EQ(Found(medium, nullptr, c.found), c.foundRows) << c.what << " (scan)";
    EXPECT_EQ(index->GetState(), CContentIndex::EState::Ready) << c.what;
    // One file of the medium's present state remains: the old one was replaced or removed, each once logged.
    EXPECT_EQ(Names(cache), (std::set<std::string>{CContentIndex::IndexFileName(medium)})) << c.what;
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    for (const std::string& line : log.Lines())
      EXPECT_TRUE(line.find("does not match its database") != std::string::npos ||
                  line.find("of an older state of the database") != std::string::npos)
          << line;
  }
}

// The file is checked against every row in the background: a search meanwhile scans the table, so it
// never answers from the file before the check has found the changed row.
TEST_F(ContentIndexFileTest, ASearchWhileTheFileIsCheckedGetsTheTablesAnswer)
{
  const std::string medium = m_dir / "Tessid02.db3";
  WriteLongMedium(medium, 50000);
  // Free pages, so that the change needs no more of the file.
  Exec(medium, "create table pad(x); insert into pad values (zeroblob(1000000)); drop table pad;");
  StartedIndex(medium, m_cache);
  // A row in the middle, to a text of its length.
  ASSERT_NO_FATAL_FAILURE(
      ChangeInPlace(medium, "update ADR_CONTENT_SEARCH set content = 'Kette 25001' where docid = 25001", true));

  CLogCapture log;
  CContentIndex index(medium, m_cache);
  index.Start();
  int searches = 0;
  while (index.GetState() == CContentIndex::EState::Building) {
    EXPECT_EQ(Found(medium, &index, "Kette"), Rows{25001}) << "search " << searches;
    ++searches;
  }
  index.Wait();
  ASSERT_EQ(index.GetState(), CContentIndex::EState::Ready);
  EXPECT_EQ(Found(medium, &index, "Kette"), Rows{25001});
  EXPECT_EQ(Found(medium, &index, "Zeile 25001"), Rows{});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("does not match its database"), std::string::npos) << log.Lines()[0];
}

TEST_F(ContentIndexFileTest, AnIndexFileWithAZeroedPageIsBuiltAnewAtTheStart)
{
  const std::string file = StartedIndex(m_medium, m_cache)->GetReadyPath();
  const std::string pristine = m_dir / "pristine.db3";
  fs::copy_file(file, pristine);
  const auto pages = static_cast<int>(fs::file_size(pristine) / 4096);
  ASSERT_GT(pages, 3);
  int rebuilt = 0;
  for (int page = 0; page < pages; ++page) {
    fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
    {
      std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(static_cast<std::streamoff>(page) * 4096);
      out.write(std::string(4096, '\0').data(), 4096);
    }
    CLogCapture startLog;
    const auto index = StartedIndex(m_medium, m_cache);
    const auto started = startLog.Lines();
    ASSERT_LE(started.size(), 1u) << "page " << page;
    rebuilt += static_cast<int>(started.size());
    // Whatever the start took answers every search itself, without a failure found on the way.
    CLogCapture searchLog;
    for (size_t i = 0; i < kWords.size(); ++i)
      EXPECT_EQ(Found(m_medium, index.get(), kWords[i]), Rows{static_cast<long long>(i + 1)})
          << "page " << page << ": " << kWords[i];
    EXPECT_TRUE(searchLog.Lines().empty()) << "page " << page << ": " << searchLog.Lines()[0];
    EXPECT_EQ(index->GetState(), CContentIndex::EState::Ready) << "page " << page;
  }
  EXPECT_GT(rebuilt, 0);
}

TEST_F(ContentIndexFileTest, AnIndexFileThatIsNoRegularFileIsNeverOpened)
{
  fs::create_directories(m_cache);
  // At the start: the FIFO goes, a regular file is built in its place.
  {
    CLogCapture log;
    CFifoWatch fifo(IndexPath());
    CContentIndex index(m_medium, m_cache);
    index.Start();
    index.Wait();
    EXPECT_FALSE(fifo.WasOpened());
    EXPECT_EQ(index.GetState(), CContentIndex::EState::Ready);
    EXPECT_TRUE(fs::is_regular_file(IndexPath()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("not a regular file"), std::string::npos) << log.Lines()[0];
  }
  // In use: the search scans and the FIFO is never read.
  const auto index = StartedIndex(m_medium, m_cache);
  fs::remove(IndexPath());
  CLogCapture log;
  CFifoWatch fifo(IndexPath());
  EXPECT_EQ(Found(m_medium, index.get(), "Ventil"), Rows{4});
  EXPECT_FALSE(fifo.WasOpened());
  EXPECT_EQ(index->GetState(), CContentIndex::EState::Failed);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("not a regular file"), std::string::npos) << log.Lines()[0];
}

TEST_F(ContentIndexFileTest, TheStartRemovesPartsOfEndedBuildsAndFilesOfOlderStates)
{
  fs::create_directories(m_cache);
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string prefix = CContentIndex::IndexFilePrefix(m_medium);
  const std::string other = CContentIndex::IndexFilePrefix(m_dir / "Tessid02.db3") + "0123456789abcdef.db3";
  const std::string mine = std::to_string(::getpid());
  const std::set<std::string> stale = {
      prefix + "0000000000000000.db3",                                       // an older state of the medium
      prefix + "0000000000000000.db3.part-" + std::to_string(ended) + "-1",  // a build that died
      "TessidIndex-0123456789abcdef.db3.part-" + std::to_string(ended),      // the same of an older program
  };
  const std::set<std::string> kept = {
      other,                             // another medium's
      other + ".part-" + mine + "-999",  // a running build of this program (locked)
      other + ".part-1-1",               // a build of another running program
      "notes.txt",                       // not the index's
  };
  for (const auto& names : {stale, kept})
    for (const std::string& name : names) std::ofstream(m_cache + "/" + name) << "x";
  const int running = ::open((m_cache + "/" + other + ".part-" + mine + "-999").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

  const auto index = StartedIndex(m_medium, m_cache);
  ::close(running);
  std::set<std::string> expected = kept;
  expected.insert(CContentIndex::IndexFileName(m_medium));
  EXPECT_EQ(Names(m_cache), expected);
}

TEST_F(ContentIndexFileTest, AStoppedOrTerminatedBuildLeavesNoPartFile)
{
  const std::string endless = m_dir / "Long.db3";
  WriteLongMedium(endless);
  {
    CContentIndex index(endless, m_cache);
    index.Start();
    ASSERT_TRUE(WaitForPart(m_cache));
  }
  EXPECT_EQ(PartsIn(m_cache), std::vector<std::string>{}) << "stopped by its end";

  const pid_t child = ::fork();
  if (child == 0) {
    CContentIndex index(endless, m_cache);
    index.Start();
    index.Wait();
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  const bool started = WaitForPart(m_cache);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(started);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "ends as SIGTERM ends a program";
  EXPECT_EQ(PartsIn(m_cache), std::vector<std::string>{}) << "terminated";
}

// A content table whose texts come from the medium's own SQL (a view over a series without end, named
// by a full-text table's content= or standing in its place) used to keep the build reading for ever,
// its temporary file growing by a gigabyte every half minute. The build's connection has the window's
// defences: it ends at once, leaves no file, and one line names the database and the cause.
TEST_F(ContentIndexFileTest, AContentTableOfTheMediumsOwnSqlEndsTheBuildWithOneLine)
{
  const char* const kEndless = "with recursive n(i) as (select 1 union all select i + 1 from n) ";
  const std::string cases[] = {
      std::string("create view EVIL(rowid, content) as ") + kEndless +
          "select i, 'Zeile ' || i from n; create virtual table ADR_CONTENT_SEARCH using fts4(content, adr_infotype, "
          "adr_hardware, adr_variante, adr_anchor, filename, doctitle, content=\"EVIL\");",
      std::string("create view Evil(rowid, content) as ") + kEndless +
          "select i, 'Zeile ' || i from n; create virtual table ADR_CONTENT_SEARCH using fts5(content, content = "
          "'EVIL');",
      "",  // the view in the table's place
  };
  int n = 0;
  for (const std::string& sql : cases) {
    const std::string medium = m_dir / ("Hostile" + std::to_string(++n) + ".db3");
    if (sql.empty())
      WriteEndlessMedium(medium);
    else
      Exec(medium, sql);
    CLogCapture log;
    {
      CContentIndex index(medium, m_cache);
      index.Start();
      index.Wait();
      EXPECT_EQ(index.GetState(), CContentIndex::EState::Failed) << sql;
    }
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << sql;
    EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(medium), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("ADR_CONTENT_SEARCH"), std::string::npos) << lines[0];
    EXPECT_EQ(PartsIn(m_cache), std::vector<std::string>{}) << sql;
  }
}
