#include "storage/SqlDb.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <thread>

#include "storage/CppSQLite3Exception.h"

namespace {

long long NowMs()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const auto kRetryPause = std::chrono::milliseconds(10);

// Leading blanks, an optional sign and the leading digits, clamped to int.
int TextToInt(const char* text)
{
  if (!text) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (std::isspace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  long long value = 0;
  for (; std::isdigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

CSqlDb::~CSqlDb() { Close(); }

void CSqlDb::Open(const std::string& fileName, int flags)
{
  Close();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open leaves no half-open connection behind.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw CppSQLite3Exception(rc, message);
  }
  m_db = db;
  sqlite3_busy_timeout(m_db, m_busyTimeout);
}

void CSqlDb::Close() noexcept
{
  if (m_db) {
    // close_v2: a cursor that outlives the connection finalizes safely later.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
}

std::string CSqlDb::GetFileName() const
{
  const char* name = m_db ? sqlite3_db_filename(m_db, "main") : nullptr;
  return name ? name : "";
}

void CSqlDb::SetBusyTimeout(int milliseconds)
{
  m_busyTimeout = milliseconds;
  if (m_db) sqlite3_busy_timeout(m_db, m_busyTimeout);
}

void CSqlDb::CheckOpen() const
{
  if (!m_db) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Database not open");
}

bool CSqlDb::MayRetry(long long startMs) const
{
  // Each attempt already waits inside SQLite; the retries stop once the total wait passes the
  // busy timeout, so a database that stays locked cannot hold the program for ever.
  if (NowMs() - startMs >= m_busyTimeout) return false;
  std::this_thread::sleep_for(kRetryPause);
  return true;
}

int CSqlDb::ExecDml(const std::string& sql)
{
  CheckOpen();
  long long start = NowMs();
  for (;;) {
    char* error = nullptr;
    int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) {
      sqlite3_free(error);
      return sqlite3_changes(m_db);
    }
    std::string text = error ? error : sqlite3_errmsg(m_db);
    sqlite3_free(error);
    if (rc == SQLITE_BUSY && MayRetry(start)) continue;
    throw CppSQLite3Exception(rc, text);
  }
}

CSqlQuery CSqlDb::ExecQuery(const std::string& sql, std::initializer_list<CSqlParam> params)
{
  return Query(sql, params.begin(), params.size());
}

CSqlQuery CSqlDb::ExecQuery(const std::string& sql, const std::vector<CSqlParam>& params)
{
  return Query(sql, params.data(), params.size());
}

CSqlQuery CSqlDb::Query(const std::string& sql, const CSqlParam* params, size_t count)
{
  CheckOpen();
  sqlite3_stmt* stmt = nullptr;
  // The length includes the terminating zero byte, which spares SQLite a copy of the text.
  int length = sql.size() < static_cast<size_t>(INT_MAX) ? static_cast<int>(sql.size()) + 1 : -1;
  int rc = sqlite3_prepare_v2(m_db, sql.c_str(), length, &stmt, nullptr);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
  if (!stmt) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Empty SQL statement");
  // From here on the cursor owns the statement, so every throw below finalizes it.
  CSqlQuery query(m_db, stmt, true);

  if (static_cast<size_t>(sqlite3_bind_parameter_count(stmt)) != count)
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Wrong number of query parameters");
  for (size_t i = 0; i < count; ++i) {
    const CSqlParam& p = params[i];
    int index = static_cast<int>(i) + 1;
    switch (p.Kind()) {
      case CSqlParam::EKind::Null: rc = sqlite3_bind_null(stmt, index); break;
      case CSqlParam::EKind::Integer: rc = sqlite3_bind_int64(stmt, index, p.Integer()); break;
      case CSqlParam::EKind::Text:
        rc = sqlite3_bind_text64(stmt, index, p.Text().data(), p.Text().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
  }

  long long start = NowMs();
  do {
    rc = sqlite3_step(stmt);
  } while (rc == SQLITE_BUSY && MayRetry(start));

  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    query.m_eof = (rc == SQLITE_DONE);
    return query;
  }
  query.m_stmt = nullptr;
  int code = sqlite3_finalize(stmt);
  if (code == SQLITE_OK) code = rc;  // never report a failed step as success
  throw CppSQLite3Exception(code, sqlite3_errmsg(m_db));
}

int CSqlDb::ExecScalar(const std::string& sql, std::initializer_list<CSqlParam> params)
{
  CSqlQuery query = ExecQuery(sql, params);
  if (!query.m_stmt) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
  if (query.m_eof || query.m_columns < 1)
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid scalar query");
  return TextToInt(query.GetStringField(0, nullptr));
}

bool CSqlDb::TableExists(const std::string& tableName)
{
  return ExecScalar("select count(*) from sqlite_master where type='table' and name=?", {tableName}) > 0;
}
