#include "storage/SqlDb.h"

#include <sqlite3.h>

#include <algorithm>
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

// How often SQLite's machine asks whether a statement may go on.
const int kStepsPerBudgetCheck = 10000;

// Bounds for a file from outside, far above what a medium holds: its biggest values (pictures,
// packed documents) are a few MB, the program's statements a few KB with shallow expressions.
const int kMaxValueBytes = 128 << 20;
const int kMaxSqlBytes = 1 << 20;
const int kMaxExpressionDepth = 100;

// Throws when SQLite refuses a setting: a connection without its defences is not opened.
void Configure(sqlite3* db, int option, int value)
{
  int now = -1;
  if (sqlite3_db_config(db, option, value, &now) != SQLITE_OK || now != value)
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError,
                              "SQLite refuses the setting " + std::to_string(option) + " of a database from outside");
}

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

void CSqlDb::Open(const std::string& fileName, int flags, const char* vfs)
{
  Close();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, vfs);
  if (rc != SQLITE_OK) {
    // A failed open leaves no half-open connection behind.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw CppSQLite3Exception(rc, message);
  }
  m_db = db;
  m_statements = std::make_shared<CSqlStatementCache>();
  sqlite3_busy_timeout(m_db, m_busyTimeout);
  InstallStepBudget();
}

// The URI of a file: every byte but letters, digits, "-._~" and "/" percent-encoded, so that "?",
// "#", "%" and non-ASCII letters in a folder's name stay part of the path.
std::string CSqlDb::ImmutableUri(const std::string& fileName)
{
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = fileName.compare(0, 1, "/") == 0 ? "file://" : "file:";
  for (unsigned char c : fileName) {
    if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0x0F];
    }
  }
  return uri + "?immutable=1";
}

void CSqlDb::OpenImmutable(const std::string& fileName, int flags, const SMediumFileKey* sameFile)
{
  try {
    Open(ImmutableUri(fileName) + (sameFile ? CMediumVfs::SameFileParameters(*sameFile) : std::string()),
         flags | SQLITE_OPEN_URI, CMediumVfs::Name());
  } catch (const CppSQLite3Exception& e) {
    // SQLite only says it could not open the file; the file layer knows why.
    const std::string why = CMediumVfs::LastRefusal();
    if (why.empty()) throw;
    throw CppSQLite3Exception(e.ErrorCode(), std::string(sqlite3_errstr(e.ErrorCode())) + ": " + why);
  }
  try {
    Configure(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1);
    Configure(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0);
    Configure(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0);
    Configure(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0);
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, kMaxSqlBytes);
    sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, kMaxExpressionDepth);
    // A damaged page's cell sizes are checked before they are used.
    ExecDml("pragma cell_size_check = on;");
  } catch (...) {
    Close();
    throw;
  }
}

void CSqlDb::Close() noexcept
{
  if (m_db) {
    // A cursor that outlives the connection must not call back into this object.
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    // A kept statement would hold the connection open; one still out is finalized by its cursor.
    if (m_statements) m_statements->Close();
    m_statements.reset();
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

bool CSqlDb::GetFileKey(SMediumFileKey& key) const { return CMediumVfs::FileOf(m_db, key); }

void CSqlDb::SetBusyTimeout(int milliseconds)
{
  m_busyTimeout = milliseconds;
  if (m_db) sqlite3_busy_timeout(m_db, m_busyTimeout);
}

void CSqlDb::SetStepBudget(long long steps)
{
  m_budget->budget = std::max(steps, 0LL);
  InstallStepBudget();
}

void CSqlDb::InstallStepBudget()
{
  if (!m_db) return;
  if (m_budget->budget > 0)
    sqlite3_progress_handler(m_db, kStepsPerBudgetCheck, &CSqlDb::StopPastBudget, m_budget.get());
  else
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

int CSqlDb::StopPastBudget(void* budget)
{
  auto* state = static_cast<SSqlStepBudget*>(budget);
  state->used += kStepsPerBudgetCheck;
  if (state->used < state->budget) return 0;
  state->stopped = true;
  return 1;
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
    m_budget->StartStep(0);
    int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) {
      sqlite3_free(error);
      return sqlite3_changes(m_db);
    }
    std::string text = error ? error : sqlite3_errmsg(m_db);
    sqlite3_free(error);
    if (rc == SQLITE_INTERRUPT && m_budget->stopped) text = CSqlQuery::StepBudgetText(m_budget->budget);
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
  int rc = SQLITE_OK;
  sqlite3_stmt* stmt = m_statements->Take(sql);
  if (!stmt) {
    // The length includes the terminating zero byte, which spares SQLite a copy of the text.
    int length = sql.size() < static_cast<size_t>(INT_MAX) ? static_cast<int>(sql.size()) + 1 : -1;
    rc = sqlite3_prepare_v3(m_db, sql.c_str(), length, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
    if (!stmt) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Empty SQL statement");
  }
  // From here on the cursor owns the statement, so every throw below gives it back or finalizes it.
  CSqlQuery query(m_db, stmt, true);
  query.m_budget = m_budget;
  query.m_cache = m_statements;
  query.m_sql = sql;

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
    m_budget->StartStep(0);
    rc = sqlite3_step(stmt);
  } while (rc == SQLITE_BUSY && MayRetry(start));
  query.m_stepsUsed = m_budget->used;

  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    query.m_eof = (rc == SQLITE_DONE);
    return query;
  }
  const std::string budget = query.PastBudgetText(rc);
  query.m_stmt = nullptr;
  int code = sqlite3_finalize(stmt);
  if (code == SQLITE_OK) code = rc;  // never report a failed step as success
  throw CppSQLite3Exception(code, budget.empty() ? std::string(sqlite3_errmsg(m_db)) : budget);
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
