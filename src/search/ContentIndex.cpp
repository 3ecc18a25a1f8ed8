#include "search/ContentIndex.h"

#include "framework/ErrorText.h"
#include "framework/Log.h"
#include "framework/ThreadPriority.h"
#include "search/FoldedTerm.h"
#include "search/TrigramMatch.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/RegularFile.h"
#include "storage/SqlDb.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Bumped whenever the index's table, tokenizer, folding or identity changes, so an older file is built anew.
const char* const kFormat = "trigram-folded-4";
const char* const kNamePrefix = "TessidIndex-";
const char* const kPartMark = ".part-";
const int kRowsPerStep = 4096;
// Rows compared and looked up in the index when a file is taken again, spread over the table: enough to
// meet a rewritten or damaged part of a large medium, few enough to take milliseconds.
const int kSamples = 16;
const size_t kSampleTrigrams = 8;

uint64_t Fnv(std::string_view text, uint64_t h = 14695981039346656037ull)
{
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

std::string Hex(uint64_t v)
{
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string FullPath(const std::string& path)
{
  char* real = ::realpath(path.c_str(), nullptr);
  const std::string full = real ? real : path;
  std::free(real);
  return full;
}

// The database's identity: its full path, size, change time and the change counter of its header,
// which SQLite raises with every write; "" when it is no regular file.
std::string Identity(const std::string& path)
{
  std::string why;
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return std::string();
  struct stat st {};
  unsigned char header[100] = {};
  const bool known = ::fstat(fd, &st) == 0;
  const ssize_t got = known ? ::pread(fd, header, sizeof header, 0) : -1;
  ::close(fd);
  if (!known) return std::string();
  const unsigned long counter =
      got == static_cast<ssize_t>(sizeof header)
          ? (static_cast<unsigned long>(header[24]) << 24) | (header[25] << 16) | (header[26] << 8) | header[27]
          : 0;
  return FullPath(path) + "\n" + std::to_string(st.st_size) + "\n" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "\n" + std::to_string(counter) + "\n" + kFormat;
}

// The part files of running builds, so that a SIGTERM removes them before the program ends: the
// handler may only read these fixed buffers and unlink.
struct SPartSlot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 armed
  char path[PATH_MAX] = {};
};
SPartSlot g_parts[8];
struct sigaction g_previousTerm {};

void OnTerminate(int signal)
{
  for (SPartSlot& slot : g_parts)
    if (slot.state.load() == 2) ::unlink(slot.path);
  // The handler that was there before, or the default end, takes the signal when this one returns.
  ::sigaction(signal, &g_previousTerm, nullptr);
  ::raise(signal);
}

void InstallTerminateHandler()
{
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction previous {};
    if (::sigaction(SIGTERM, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    g_previousTerm = previous;
    struct sigaction action {};
    action.sa_handler = &OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
  });
}

// A build's part file: made new and locked, so that the start of another program sees it is alive;
// removed unless it was renamed, and known to the SIGTERM handler meanwhile.
class CPartFile {
public:
  explicit CPartFile(std::string path) : m_path(std::move(path))
  {
    // Known to the handler before the file is there: a SIGTERM right after the file is made must find it.
    // The name holds this program's id and count, so what it unlinks is never another program's file.
    InstallTerminateHandler();
    if (m_path.size() < PATH_MAX) {
      for (SPartSlot& slot : g_parts) {
        int free = 0;
        if (!slot.state.compare_exchange_strong(free, 1)) continue;
        std::memcpy(slot.path, m_path.c_str(), m_path.size() + 1);
        slot.state = 2;
        m_slot = &slot;
        break;
      }
    }
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
      const std::string why = ErrorText(errno);
      Release();
      throw std::runtime_error("cannot make " + m_path + ": " + why);
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      const std::string why = ErrorText(errno);
      ::close(m_fd);
      ::unlink(m_path.c_str());
      Release();
      throw std::runtime_error("cannot lock " + m_path + ": " + why);
    }
  }
  ~CPartFile()
  {
    if (!m_renamed) ::unlink(m_path.c_str());
    Release();
    ::close(m_fd);
  }
  CPartFile(const CPartFile&) = delete;
  CPartFile& operator=(const CPartFile&) = delete;

  const std::string& GetPath() const { return m_path; }
  // Written to the disk, renamed to path and the rename made to last.
  void Commit(const std::string& path)
  {
    if (::fsync(m_fd) != 0) throw std::runtime_error("cannot write " + m_path + ": " + ErrorText(errno));
    if (::rename(m_path.c_str(), path.c_str()) != 0)
      throw std::runtime_error("cannot rename " + m_path + ": " + ErrorText(errno));
    m_renamed = true;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }

private:
  void Release()
  {
    if (m_slot) m_slot->state = 0;
    m_slot = nullptr;
  }

  std::string m_path;
  int m_fd = -1;
  bool m_renamed = false;
  SPartSlot* m_slot = nullptr;
};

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

// A row of the content table as the index is checked against it.
struct SSample {
  long long rowId = 0;
  std::string content;
};

// Whether the content table has its own row store (a full-text table keeping its texts itself).
bool HasRowStore(CSqlDb& source)
{
  return source.ExecScalar(
             "select count(*) from sqlite_master where type = 'table' and upper(name) = "
             "'ADR_CONTENT_SEARCH_CONTENT'") > 0;
}

// A text column's bytes as stored, NULs included.
std::string ColumnBytes(const CSqlQuery& row, int column)
{
  int count = 0;
  const unsigned char* bytes = row.GetBlobField(column, count);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count)) : std::string();
}

// Up to kSamples rows spread evenly over the table's row ids, each found by its row id.
std::vector<SSample> ReadSamples(CSqlDb& source)
{
  std::vector<SSample> samples;
  long long first = 0, last = 0;
  {
    CSqlQuery lowest = source.ExecQuery("select rowid from ADR_CONTENT_SEARCH order by rowid limit 1");
    if (lowest.Eof()) return samples;
    first = lowest.GetInt64Field(0);
  }
  {
    CSqlQuery highest = source.ExecQuery("select rowid from ADR_CONTENT_SEARCH order by rowid desc limit 1");
    last = highest.Eof() ? first : highest.GetInt64Field(0);
  }
  for (int k = 0; k < kSamples; ++k) {
    const auto span = static_cast<long double>(last) - static_cast<long double>(first);
    const auto target = first + static_cast<long long>(span * k / (kSamples - 1));
    CSqlQuery row =
        source.ExecQuery("select rowid, content from ADR_CONTENT_SEARCH where rowid >= ? order by rowid limit 1",
                         {std::min(target, last)});
    if (row.Eof()) continue;
    const long long id = row.GetInt64Field(0);
    if (!samples.empty() && samples.back().rowId == id) continue;
    samples.push_back({id, ColumnBytes(row, 1)});
  }
  return samples;
}

// A digest of every row of the table, row ids and texts, taken as the rows come. It reads words, not
// bytes, so that it keeps up with the reading of the table; each step is one-to-one in the word and in
// the state, so a single changed word always changes the digest.
class CRowDigest {
public:
  void Add(long long rowId, std::string_view text)
  {
    Mix(static_cast<uint64_t>(rowId));
    Mix(text.size());
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + i, 8);
      Mix(word);
    }
    if (i < text.size()) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + i, text.size() - i);
      Mix(word);
    }
    ++m_rows;
  }
  std::string Text() const { return std::to_string(m_rows) + ":" + Hex(m_hash); }

private:
  void Mix(uint64_t word)
  {
    m_hash = (m_hash ^ word) * 0x9e3779b97f4a7c15ull;
    m_hash ^= m_hash >> 29;
  }

  uint64_t m_hash = 14695981039346656037ull;
  long long m_rows = 0;
};

// Hands every row of the table, row id and text as stored (NULs included), to onRow in the table's order;
// the build and the check of a file taken again read the table the same way. Ends early when stop is set.
// Returns the largest row id handed over (0 for none).
template <class F>
long long ForEachRow(CSqlDb& source, const std::atomic<bool>& stop, F&& onRow)
{
  long long last = 0;
  for (CSqlQuery rows = source.ExecQuery("select rowid, content from ADR_CONTENT_SEARCH"); !rows.Eof();
       rows.NextRow()) {
    int bytes = 0;
    const auto* text = reinterpret_cast<const char*>(rows.GetBlobField(1, bytes));
    const long long rowId = rows.GetInt64Field(0);
    last = std::max(last, rowId);
    onRow(rowId, std::string_view(text ? text : "", text ? static_cast<size_t>(bytes) : 0));
    // Every row: a program that ends waits for this thread, and a step of rows can take long.
    if (stop) break;
  }
  return last;
}

// The largest row id of the table's own row store stands for the count: one path down its tree, where
// counting reads the whole table (70 ms on a large medium). 0 without that store.
long long ProgressTotal(CSqlDb& source)
{
  if (!HasRowStore(source)) return 0;
  CSqlQuery count = source.ExecQuery("select max(rowid) from ADR_CONTENT_SEARCH_content");
  return count.Eof() ? 0 : count.GetInt64Field(0);
}

std::string Digest(const std::vector<SSample>& samples)
{
  uint64_t h = Fnv(std::string_view());
  for (const SSample& sample : samples) {
    h = Fnv(std::to_string(sample.rowId), h);
    h = Fnv(std::string_view("\0", 1), h);
    h = Fnv(sample.content, h);
    h = Fnv(std::string_view("\0", 1), h);
  }
  return std::to_string(samples.size()) + ":" + Hex(h);
}

// "" when the index offers every sample for trigrams of its own text, else the first one it misses.
std::string MissingSample(const CConnection& index, const std::vector<SSample>& samples)
{
  CStatement lookup(index, "select 1 from content_trigram where content_trigram match ? and rowid = ?");
  std::string folded;
  for (const SSample& sample : samples) {
    folded.clear();
    CFoldedTerm::AppendIndexed(sample.content, folded);
    const std::string match = TrigramMatch(folded, kSampleTrigrams);
    if (match.empty()) continue;
    sqlite3_reset(lookup.Get());
    sqlite3_bind_text(lookup.Get(), 1, match.data(), static_cast<int>(match.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(lookup.Get(), 2, sample.rowId);
    if (!lookup.Step()) return "row " + std::to_string(sample.rowId) + " is missing";
  }
  return std::string();
}

// The number after the part mark of a part file's name, 0 when there is none.
pid_t PartOwner(const std::string& name)
{
  const size_t mark = name.find(kPartMark);
  if (mark == std::string::npos) return 0;
  const char* digits = name.c_str() + mark + std::strlen(kPartMark);
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  return end != digits && pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// A part file is left over when no build holds its lock and the program that made it has ended.
bool IsDeadPart(const std::string& path, pid_t owner)
{
  if (owner > 0 && owner != ::getpid() && (::kill(owner, 0) == 0 || errno != ESRCH)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return errno == ELOOP || errno == ENXIO;
  struct stat st {};
  bool dead = ::fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) == 0);
  // Still the same file under the name: a build that renamed it in the meantime keeps it.
  struct stat now {};
  if (dead && (::lstat(path.c_str(), &now) != 0 || now.st_ino != st.st_ino || now.st_dev != st.st_dev)) dead = false;
  ::close(fd);
  return dead;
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

std::string CContentIndex::IndexFilePrefix(const std::string& databasePath)
{
  return kNamePrefix + Hex(Fnv(FullPath(databasePath))) + "-";
}

bool CContentIndex::IsRegularFile(const std::string& path, std::string& why)
{
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string CContentIndex::IndexFileName(const std::string& databasePath)
{
  const std::string id = Identity(databasePath);
  if (id.empty()) return std::string();
  return IndexFilePrefix(databasePath) + Hex(Fnv(id)) + ".db3";
}

void CContentIndex::Start()
{
  EState idle = EState::Idle;
  if (!m_state.compare_exchange_strong(idle, EState::Building)) return;
  // The build reads the file the window's connection holds, not one put under its name since.
  if (SMediumFileKey key; CAppDatabase::Instance().GetOpenFileKey(m_databasePath, key)) m_sameFile = key;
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

long long CContentIndex::GetLastRowId() const
{
  if (m_state.load() != EState::Ready) return 0;
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastRowId;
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
  // A file put in its place that is no regular file would block the open.
  if (std::string why; !IsRegularFile(path, why)) return why;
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

// Known to a stop while they are open: made after the connections, it ends before they close.
class CContentIndex::CInterruptible {
public:
  CInterruptible(CContentIndex& owner, sqlite3* a, sqlite3* b) : m_owner(owner)
  {
    std::lock_guard<std::mutex> lock(m_owner.m_mutex);
    m_owner.m_building[0] = a;
    m_owner.m_building[1] = b;
  }
  ~CInterruptible()
  {
    std::lock_guard<std::mutex> lock(m_owner.m_mutex);
    m_owner.m_building[0] = m_owner.m_building[1] = nullptr;
  }
  CInterruptible(const CInterruptible&) = delete;
  CInterruptible& operator=(const CInterruptible&) = delete;

private:
  CContentIndex& m_owner;
};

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
  Sweep(name);
  const std::string path = m_cacheFolder + name;
  try {
    ReuseOrBuild(path);
  } catch (const CppSQLite3Exception& e) {
    // The medium's database: refused at its open (a hostile schema), damaged, or a read past its budget.
    if (m_stop) {
      LogDebug("Building the content index " + path + " stopped");
    } else {
      LogError("No content index for " + m_databasePath + ": the database cannot be read (" + e.ErrorMessage() +
               "); the search scans the table");
    }
    m_state = EState::Failed;
  }
}

void CContentIndex::OpenSource(CSqlDb& source) const
{
  CAppDatabase::OpenReadConnection(m_databasePath, source, m_sameFile ? &*m_sameFile : nullptr);
}

void CContentIndex::ReuseOrBuild(const std::string& path)
{
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    std::string why;
    long long lastRowId = 0;
    if (TryReuse(path, why, lastRowId)) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_path = path;
      m_lastRowId = lastRowId;
      m_percent = 100;
      m_state = EState::Ready;
      return;
    }
    if (m_stop) {
      m_state = EState::Failed;
      return;
    }
    LogWarning("The content index " + path + " " + why + "; it is built anew");
    ::unlink(path.c_str());
    m_percent = 0;
  }
  long long lastRowId = 0;
  try {
    lastRowId = Build(path);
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
  m_lastRowId = lastRowId;
  m_percent = 100;
  m_state = EState::Ready;
}

void CContentIndex::Sweep(const std::string& name) const
{
  DIR* folder = ::opendir(m_cacheFolder.c_str());
  if (!folder) return;
  const std::string prefix = IndexFilePrefix(m_databasePath);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string each = entry->d_name;
    if (each.compare(0, std::strlen(kNamePrefix), kNamePrefix) == 0 && each != name) names.push_back(each);
  }
  ::closedir(folder);
  for (const std::string& each : names) {
    const std::string path = m_cacheFolder + each;
    const bool part = each.find(kPartMark) != std::string::npos;
    // A part of any database once its build is gone; a complete file only of this database's older states.
    if (part ? !IsDeadPart(path, PartOwner(each)) : each.compare(0, prefix.size(), prefix) != 0) continue;
    if (::unlink(path.c_str()) == 0)
      LogInfo("Removed the content index file " + path +
              (part ? std::string(" left by a build that ended") : std::string(" of an older state of the database")));
  }
}

bool CContentIndex::TryReuse(const std::string& path, std::string& why, long long& lastRowId)
{
  if (std::string error; !IsRegularFile(path, error)) {
    why = "cannot be read (" + error + ")";
    return false;
  }
  try {
    CConnection db(path, SQLITE_OPEN_READONLY);
    CSqlDb source;
    OpenSource(source);
    CInterruptible interruptible(*this, source.GetHandle(), db.Get());
    if (m_stop) return false;
    std::string identity, digest, everyRow;
    CStatement meta(db, "select key, value from tessid_meta");
    while (meta.Step()) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(meta.Get(), 0));
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(meta.Get(), 1));
      if (!key || !value) continue;
      if (std::strcmp(key, "identity") == 0) identity = value;
      if (std::strcmp(key, "samples") == 0) digest = value;
      if (std::strcmp(key, "digest") == 0) everyRow = value;
    }
    if (identity != Identity(m_databasePath)) {
      why = "does not match its database (made for another state of it)";
      return false;
    }
    const std::vector<SSample> samples = ReadSamples(source);
    if (digest != Digest(samples)) {
      why = "does not match its database (rows of the content table differ)";
      return false;
    }
    if (const std::string missing = MissingSample(db, samples); !missing.empty()) {
      why = "is damaged (" + missing + ")";
      return false;
    }
    // A row changed in place, keeping the file's size, time and change counter, may lie between the
    // samples: the index answers only for the table it was built from, so every row (and with them their
    // count) is compared before it is taken. Until then the search scans the table.
    const long long total = ProgressTotal(source);
    long long done = 0;
    CRowDigest all;
    lastRowId = ForEachRow(source, m_stop, [&](long long rowId, std::string_view text) {
      all.Add(rowId, text);
      if (++done % kRowsPerStep == 0 && total > 0)
        m_percent = static_cast<int>(std::min<long long>(99, done * 100 / total));
    });
    if (m_stop) return false;
    if (everyRow != all.Text()) {
      why = "does not match its database (rows of the content table differ)";
      return false;
    }
    return true;
  } catch (const std::runtime_error& e) {
    // Handed back with the other reasons: the caller logs it once, with the index's path, and builds anew.
    why = std::string("is damaged (") + e.what() + ")";
    return false;
  }
}

long long CContentIndex::Build(const std::string& path)
{
  for (size_t slash = m_cacheFolder.find('/', 1); slash != std::string::npos;
       slash = m_cacheFolder.find('/', slash + 1))
    ::mkdir(m_cacheFolder.substr(0, slash).c_str(), 0700);
  // The program's id and a count: two builds at once, of this program or another, never share a part.
  static std::atomic<unsigned> builds{0};
  // The state the rows are read in; a change during the build makes the next start build anew.
  const std::string id = Identity(m_databasePath);
  CPartFile part(path + kPartMark + std::to_string(::getpid()) + "-" + std::to_string(++builds));
  long long lastRowId = 0;
  {
    CSqlDb source;
    OpenSource(source);
    CConnection index(part.GetPath(), SQLITE_OPEN_READWRITE);
    CInterruptible interruptible(*this, source.GetHandle(), index.Get());
    if (m_stop) throw std::runtime_error("stopped");
    // No journal: an unfinished part is never used. Written through at the commit, so that the file
    // renamed is whole even when the machine stops right after.
    index.Exec(
        "pragma journal_mode = off; pragma synchronous = full; "
        "create table tessid_meta(key text primary key, value text); "
        "create virtual table content_trigram using fts5(content, content = '', tokenize = 'trigram "
        "case_sensitive 1', detail = 'none'); begin");
    // Without the table's own row store the progress stays at 0.
    const long long total = ProgressTotal(source);
    CStatement insert(index, "insert into content_trigram(rowid, content) values (?, ?)");
    long long done = 0;
    // Each text folded as the search compares it, the tokenizer's own folding off: its Unicode tables
    // are not the program's, and a row it folded otherwise would be missing from the index.
    std::string indexed;
    // Of the rows as they were indexed, whatever happens to the database meanwhile.
    CRowDigest all;
    lastRowId = ForEachRow(source, m_stop, [&](long long rowId, std::string_view text) {
      indexed.clear();
      CFoldedTerm::AppendIndexed(text, indexed);
      sqlite3_bind_int64(insert.Get(), 1, rowId);
      sqlite3_bind_text(insert.Get(), 2, indexed.data(), static_cast<int>(indexed.size()), SQLITE_STATIC);
      insert.Step();
      sqlite3_reset(insert.Get());
      all.Add(rowId, text);
      if (++done % kRowsPerStep == 0 && total > 0)
        m_percent = static_cast<int>(std::min<long long>(99, done * 100 / total));
    });
    if (m_stop) throw std::runtime_error("stopped");
    index.Exec("insert into content_trigram(content_trigram) values ('optimize')");
    // What the next start checks the file against before it takes it.
    const std::string digest = Digest(ReadSamples(source));
    const std::string everyRow = all.Text();
    CStatement meta(index, "insert into tessid_meta(key, value) values ('identity', ?), ('samples', ?), ('digest', ?)");
    for (int i = 0; i < 3; ++i) {
      const std::string& value = i == 0 ? id : i == 1 ? digest : everyRow;
      sqlite3_bind_text(meta.Get(), i + 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    meta.Step();
    index.Exec("commit");
  }
  part.Commit(path);
  return lastRowId;
}
