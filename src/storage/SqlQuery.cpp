/*
 * Walks the rows of a prepared statement and reads their columns, with a null m_stmt marking a
 * cursor that holds nothing. NextRow steps the statement and records the end in m_eof, while the
 * field readers check the statement and column index before asking SQLite. Finalize, the
 * destructor and move assignment release the statement through one path, to the cache if there is
 * one. The step budget is shared with other cursors, so each step loads this cursor's count and
 * saves it afterwards.
 */
#include "storage/SqlQuery.h"

#include <sqlite3.h>

#include <utility>

#include "framework/Log.h"
#include "storage/CppSQLite3Exception.h"

// The caller passes the end state in, so the first row can be read without calling NextRow. The
// column count is taken once and bounds every later CheckField.
CSqlQuery::CSqlQuery(sqlite3* db, sqlite3_stmt* stmt, bool eof)
    : m_db(db), m_stmt(stmt), m_eof(eof), m_columns(sqlite3_column_count(stmt)), m_owns(true)
{}

CSqlQuery::~CSqlQuery() { FinalizeQuietly(); }

// The source keeps m_db but loses its statement, so its destructor releases nothing and its
// readers throw.
CSqlQuery::CSqlQuery(CSqlQuery&& other) noexcept
    : m_db(other.m_db),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_eof(std::exchange(other.m_eof, true)),
      m_columns(std::exchange(other.m_columns, 0)),
      m_owns(std::exchange(other.m_owns, false)),
      m_budget(other.m_budget),
      m_stepsUsed(std::exchange(other.m_stepsUsed, 0)),
      m_cache(std::move(other.m_cache)),
      m_sql(std::move(other.m_sql))
{}

CSqlQuery& CSqlQuery::operator=(CSqlQuery&& other) noexcept
{
  if (this != &other) {
    // Must come before the members are overwritten: the release still needs this cursor's own
    // m_cache and m_sql to file the old statement under its own text.
    FinalizeQuietly();
    m_db = other.m_db;
    m_stmt = std::exchange(other.m_stmt, nullptr);
    m_eof = std::exchange(other.m_eof, true);
    m_columns = std::exchange(other.m_columns, 0);
    m_owns = std::exchange(other.m_owns, false);
    m_budget = other.m_budget;
    m_stepsUsed = std::exchange(other.m_stepsUsed, 0);
    m_cache = std::move(other.m_cache);
    m_sql = std::move(other.m_sql);
  }
  return *this;
}

void CSqlQuery::CheckStatement() const
{
  if (!m_stmt) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
}

void CSqlQuery::CheckField(int column) const
{
  CheckStatement();
  if (column < 0 || column >= m_columns)
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid field index requested");
}

bool CSqlQuery::Eof() const
{
  // A cursor without a statement throws here instead of answering true, so Eof cannot be asked
  // after Finalize.
  CheckStatement();
  return m_eof;
}

void CSqlQuery::NextRow()
{
  CheckStatement();
  // SQLite restarts a finished statement on the next step: at the end, stay there.
  if (m_eof) return;
  if (m_budget) m_budget->StartStep(m_stepsUsed);
  int rc = sqlite3_step(m_stmt);
  // Saved at once, since another cursor's step may overwrite the shared count: at 5000 here, the
  // next step resumes from 5000 whatever ran between.
  if (m_budget) m_stepsUsed = m_budget->used;
  if (rc == SQLITE_DONE) {
    m_eof = true;
  } else if (rc != SQLITE_ROW) {
    const std::string budget = PastBudgetText(rc);
    // A failed statement is finalized, not offered to the cache. Clearing m_stmt below keeps the
    // destructor from releasing it twice.
    int code = m_owns ? sqlite3_finalize(m_stmt) : rc;
    if (code == SQLITE_OK) code = rc;  // never report a failed step as success
    m_stmt = nullptr;
    m_eof = true;
    throw CppSQLite3Exception(code, budget.empty() ? std::string(sqlite3_errmsg(m_db)) : budget);
  }
}

int CSqlQuery::FieldDataType(int column) const
{
  CheckField(column);
  return sqlite3_column_type(m_stmt, column);
}

const char* CSqlQuery::GetStringField(int column, const char* nullValue) const
{
  CheckField(column);
  // A null pointer is SQL NULL, or SQLite out of memory for a value that is not NULL: both give the default.
  const unsigned char* text = sqlite3_column_text(m_stmt, column);
  return text ? reinterpret_cast<const char*>(text) : nullValue;
}

std::string_view CSqlQuery::GetTextField(int column) const
{
  CheckField(column);
  // Measured up to the first NUL like the pointer: cheaper than asking SQLite for the length and searching it.
  const unsigned char* text = sqlite3_column_text(m_stmt, column);
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

int CSqlQuery::GetIntField(int column, int nullValue) const
{
  CheckField(column);
  // The type is asked first because SQLite converts NULL to 0, which would look like a stored 0.
  if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL) return nullValue;
  return sqlite3_column_int(m_stmt, column);
}

long long CSqlQuery::GetInt64Field(int column, long long nullValue) const
{
  CheckField(column);
  if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL) return nullValue;
  return sqlite3_column_int64(m_stmt, column);
}

bool CSqlQuery::IsNullField(int column) const
{
  CheckField(column);
  return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

const unsigned char* CSqlQuery::GetBlobField(int column, int& count) const
{
  CheckField(column);
  // Pointer first, then the count: SQLite's order for a value that may still change its form.
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(m_stmt, column));
  count = sqlite3_column_bytes(m_stmt, column);
  if (!bytes) count = 0;
  return bytes;
}

std::string CSqlQuery::StepBudgetText(long long budget)
{
  return "stopped after " + std::to_string(budget) + " steps, the budget of one statement";
}

std::string CSqlQuery::PastBudgetText(int rc) const
{
  // An interrupt can have other causes, so the stopped flag must confirm that the budget was it.
  if (rc != SQLITE_INTERRUPT || !m_budget || !m_budget->stopped) return std::string();
  return StepBudgetText(m_budget->budget);
}

void CSqlQuery::Finalize()
{
  if (m_stmt && m_owns) {
    // Emptied before the release can fail, so a Finalize after a throw does nothing.
    sqlite3_stmt* stmt = std::exchange(m_stmt, nullptr);
    m_eof = true;
    const int rc = m_cache ? m_cache->GiveBack(m_sql, stmt) : sqlite3_finalize(stmt);
    m_cache.reset();
    if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
  }
}

void CSqlQuery::FinalizeQuietly() noexcept
{
  try {
    Finalize();
  } catch (const CppSQLite3Exception& e) {
    // A destructor cannot throw; the failure is told, the statement is gone either way.
    const char* file = m_db ? sqlite3_db_filename(m_db, "main") : nullptr;
    LogWarning(std::string("closing a query failed in ") + (file ? file : "a closed database") + ": " +
               e.ErrorMessage());
  }
}
