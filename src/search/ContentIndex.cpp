#include "search/ContentIndex.h"

#include "framework/Log.h"
#include "framework/ThreadPriority.h"
#include "search/FoldedTerm.h"
#include "storage/SqlDb.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Bumped whenever the index's table, tokenizer or folding changes, so an older file is built anew.
const char* const kFormat = "trigram-folded-2";
const int kRowsPerStep = 4096;

// The database's identity: its full path, size and change time.
std::string Identity(const std::string& path)
{
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::string();
  char* real = ::realpath(path.c_str(), nullptr);
  const std::string full = real ? real : path;
  std::free(real);
  return full + "\n" + std::to_string(st.st_size) + "\n" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "\n" + kFormat;
}

// One connection, closed on every way out.
class CConnection {
public:
  CConnection(const std::string& path, int flags)
  {
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) Fail("cannot open " + path);
  }
  ~CConnection() { sqlite3_close_v2(m_db); }
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;
  sqlite3* Get() const { return m_db; }
  void Exec(const std::string& sql)
  {
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }
  [[noreturn]] void Fail(const std::string& what) const
  {
    throw std::runtime_error(what + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
  }

private:
  sqlite3* m_db = nullptr;
};

class CStatement {
public:
  CStatement(const CConnection& db, const std::string& sql) : m_db(db)
  {
    if (sqlite3_prepare_v2(db.Get(), sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK) db.Fail(sql);
  }
  ~CStatement() { sqlite3_finalize(m_stmt); }
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;
  sqlite3_stmt* Get() const { return m_stmt; }
  // True on a row, false at the end.
  bool Step()
  {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) m_db.Fail(sqlite3_sql(m_stmt));
    return false;
  }

private:
  const CConnection& m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

std::string Hex(uint64_t v)
{
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

CContentIndex::CContentIndex(std::string databasePath, std::string cacheFolder)
    : m_databasePath(std::move(databasePath)), m_cacheFolder(std::move(cacheFolder))
{
  if (!m_cacheFolder.empty() && m_cacheFolder.back() != '/') m_cacheFolder += '/';
}

CContentIndex::~CContentIndex()
{
  m_stop = true;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (sqlite3* db : m_building)
      if (db) sqlite3_interrupt(db);
  }
  if (m_thread.joinable()) m_thread.join();
}

std::string CContentIndex::IndexFileName(const std::string& databasePath)
{
  const std::string id = Identity(databasePath);
  if (id.empty()) return std::string();
  uint64_t h = 14695981039346656037ull;
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return "TessidIndex-" + Hex(h) + ".db3";
}

void CContentIndex::Start()
{
  EState idle = EState::Idle;
  if (!m_state.compare_exchange_strong(idle, EState::Building)) return;
  m_thread = std::thread([this] { Run(); });
}

void CContentIndex::Wait()
{
  if (m_thread.joinable()) m_thread.join();
}

std::string CContentIndex::GetReadyPath() const
{
  if (m_state.load() != EState::Ready) return std::string();
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_path;
}

bool CContentIndex::ReportDamaged(const std::string& match, const std::string& reason)
{
  if (m_state.load() != EState::Ready) return false;
  std::string path;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    path = m_path;
  }
  // Rebuilding takes from seconds to minutes: the file goes only when it fails on its own.
  const std::string failure = ReadFailure(path, match);
  if (failure.empty()) return false;
  EState ready = EState::Ready;
  if (!m_state.compare_exchange_strong(ready, EState::Failed)) return false;
  // Removed, so the next program run builds it anew instead of failing on it again.
  ::unlink(path.c_str());
  LogError("The content index " + path + " cannot be read (" + reason +
           (reason.find(failure) == std::string::npos ? "; " + failure : std::string()) +
           "); the search scans the table, and the file is built anew at the next start");
  return true;
}

std::string CContentIndex::ReadFailure(const std::string& path, const std::string& match) const
{
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "select rowid from content_trigram where content_trigram match ?", -1, &rows, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(rows, 1, match.data(), static_cast<int>(match.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {}
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  std::string failure;
  // Memory, a lock or an interrupt tell nothing about the file.
  if (rc != SQLITE_OK && rc != SQLITE_NOMEM && rc != SQLITE_BUSY && rc != SQLITE_LOCKED && rc != SQLITE_INTERRUPT)
    failure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_finalize(rows);
  sqlite3_close_v2(db);
  return failure;
}

void CContentIndex::Run()
{
  if (std::string error; !LowerThisThreadPriority(kBackgroundNiceness, error))
    LogDebug("The content index build keeps the normal priority: " + error);
  const std::string name = IndexFileName(m_databasePath);
  if (name.empty() || m_cacheFolder.empty()) {
    LogError("No content index for " + m_databasePath + ": " +
             (name.empty() ? std::string("the database cannot be read") : std::string("no cache folder")) +
             "; the search scans the table");
    m_state = EState::Failed;
    return;
  }
  const std::string path = m_cacheFolder + name;
  std::string why;
  if (::access(path.c_str(), F_OK) == 0) {
    if (TryReuse(path, why)) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_path = path;
      m_percent = 100;
      m_state = EState::Ready;
      return;
    }
    // An unreadable file was logged where it was read.
    if (!why.empty()) LogWarning("The content index " + path + " is damaged (" + why + "); it is built anew");
    ::unlink(path.c_str());
  }
  try {
    Build(path);
  } catch (const std::runtime_error& e) {
    if (m_stop) {
      LogDebug("Building the content index " + path + " stopped");
    } else {
      LogError("Cannot build the content index " + path + " (" + e.what() + "); the search scans the table");
    }
    m_state = EState::Failed;
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_path = path;
  m_percent = 100;
  m_state = EState::Ready;
}

bool CContentIndex::TryReuse(const std::string& path, std::string& why)
{
  try {
    CConnection db(path, SQLITE_OPEN_READONLY);
    CStatement meta(db, "select value from tessid_meta where key = 'identity'");
    if (!meta.Step()) {
      why = "no identity";
      return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(meta.Get(), 0));
    if (!text || Identity(m_databasePath) != text) {
      why = "made for another database";
      return false;
    }
    CStatement probe(db, "select rowid from content_trigram where content_trigram match '\"abc\"' limit 1");
    probe.Step();
    return true;
  } catch (const std::runtime_error& e) {
    LogWarning("The content index " + path + " is damaged (" + e.what() + "); it is built anew");
    why.clear();
    return false;
  }
}

void CContentIndex::Build(const std::string& path)
{
  for (size_t slash = m_cacheFolder.find('/', 1); slash != std::string::npos;
       slash = m_cacheFolder.find('/', slash + 1))
    ::mkdir(m_cacheFolder.substr(0, slash).c_str(), 0700);
  const std::string part = path + ".part-" + std::to_string(::getpid());
  ::unlink(part.c_str());
  struct CRemove {
    const std::string& file;
    bool keep = false;
    ~CRemove()
    {
      if (!keep) ::unlink(file.c_str());
    }
  } remove{part};
  {
    CConnection source(CSqlDb::ImmutableUri(m_databasePath), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    CConnection index(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Known to a stop while they are open: the guard, made after them, ends before they close.
    struct CInterruptible {
      CContentIndex& owner;
      CInterruptible(CContentIndex& o, sqlite3* a, sqlite3* b) : owner(o)
      {
        std::lock_guard<std::mutex> lock(owner.m_mutex);
        owner.m_building[0] = a;
        owner.m_building[1] = b;
      }
      ~CInterruptible()
      {
        std::lock_guard<std::mutex> lock(owner.m_mutex);
        owner.m_building[0] = owner.m_building[1] = nullptr;
      }
    } interruptible(*this, source.Get(), index.Get());
    if (m_stop) throw std::runtime_error("stopped");
    index.Exec(
        "pragma journal_mode = off; pragma synchronous = off; "
        "create table tessid_meta(key text primary key, value text); "
        "create virtual table content_trigram using fts5(content, content = '', tokenize = 'trigram "
        "case_sensitive 1', detail = 'none'); begin");
    long long total = 0;
    {
      // The largest row id of the table's own row store stands for the count: one path down its tree,
      // where counting reads the whole table (70 ms on a large medium). Without that store the progress
      // stays at 0.
      sqlite3_stmt* count = nullptr;
      if (sqlite3_prepare_v2(source.Get(), "select max(rowid) from ADR_CONTENT_SEARCH_content", -1, &count, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(count) == SQLITE_ROW)
        total = sqlite3_column_int64(count, 0);
      sqlite3_finalize(count);
    }
    CStatement rows(source, "select rowid, content from ADR_CONTENT_SEARCH");
    CStatement insert(index, "insert into content_trigram(rowid, content) values (?, ?)");
    long long done = 0;
    // Each text folded as the search compares it, the tokenizer's own folding off: its Unicode tables
    // are not the program's, and a row it folded otherwise would be missing from the index.
    std::string indexed;
    while (rows.Step()) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.Get(), 1));
      indexed.clear();
      CFoldedTerm::AppendIndexed(std::string_view(text ? text : "", text ? sqlite3_column_bytes(rows.Get(), 1) : 0),
                                 indexed);
      sqlite3_bind_int64(insert.Get(), 1, sqlite3_column_int64(rows.Get(), 0));
      sqlite3_bind_text(insert.Get(), 2, indexed.data(), static_cast<int>(indexed.size()), SQLITE_STATIC);
      insert.Step();
      sqlite3_reset(insert.Get());
      // Every row: a program that ends waits for this thread, and a step of rows can take long.
      if (m_stop) throw std::runtime_error("stopped");
      if (++done % kRowsPerStep == 0 && total > 0)
        m_percent = static_cast<int>(std::min<long long>(99, done * 100 / total));
    }
    index.Exec("insert into content_trigram(content_trigram) values ('optimize')");
    CStatement meta(index, "insert into tessid_meta(key, value) values ('identity', ?), ('rows', ?)");
    const std::string id = Identity(m_databasePath);
    sqlite3_bind_text(meta.Get(), 1, id.c_str(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(meta.Get(), 2, done);
    meta.Step();
    index.Exec("commit");
  }
  if (::rename(part.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + part);
  remove.keep = true;
}
