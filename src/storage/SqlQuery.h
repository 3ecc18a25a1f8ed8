#pragma once
// Forward-only cursor over the rows of one prepared statement. Exactly one cursor owns a statement:
// moving a cursor hands the statement over and leaves the source empty. When done, the cursor gives
// its statement back to its connection's statement cache for the next read of the same text.
#include <memory>
#include <string>
#include <string_view>

#include "storage/SqlStatementCache.h"
#include "storage/SqlStepBudget.h"

struct sqlite3;
struct sqlite3_stmt;

class CSqlQuery {
public:
  CSqlQuery() = default;
  virtual ~CSqlQuery();
  CSqlQuery(const CSqlQuery&) = delete;
  CSqlQuery& operator=(const CSqlQuery&) = delete;
  CSqlQuery(CSqlQuery&& other) noexcept;
  // Finalizes the own statement first (errors swallowed), then takes over the other's.
  CSqlQuery& operator=(CSqlQuery&& other) noexcept;

  bool Eof() const;
  void NextRow();
  int NumFields() const { return m_columns; }

  // SQLite's column type of the current row: 1 integer, 2 float, 3 text, 4 blob, 5 NULL.
  int FieldDataType(int column) const;
  // The column as UTF-8 text, or nullValue for SQL NULL. Valid until the cursor moves: copy it at once.
  const char* GetStringField(int column, const char* nullValue = "") const;
  // The same text (up to a NUL in it, as the pointer reads), "" for SQL NULL; valid until the cursor moves.
  std::string_view GetTextField(int column) const;
  int GetIntField(int column, int nullValue = 0) const;
  long long GetInt64Field(int column, long long nullValue = 0) const;
  // The column is SQL NULL in the current row.
  bool IsNullField(int column) const;
  // The column's bytes and their count, valid until the cursor moves; null for an empty value.
  const unsigned char* GetBlobField(int column, int& count) const;

  // Releases the statement (back to the connection's cache, reset); throws when SQLite reports an error
  // of the last step.
  void Finalize();

  // The failure text of a statement stopped past the connection's step budget.
  static std::string StepBudgetText(long long budget);

private:
  friend class CSqlDb;
  CSqlQuery(sqlite3* db, sqlite3_stmt* stmt, bool eof);
  void CheckStatement() const;
  void CheckField(int column) const;
  void FinalizeQuietly() noexcept;
  // StepBudgetText when the step's result rc is the stop of the step budget, else "".
  std::string PastBudgetText(int rc) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_stmt = nullptr;
  bool m_eof = true;
  int m_columns = 0;
  bool m_owns = false;
  std::shared_ptr<SSqlStepBudget> m_budget;  // the connection's
  long long m_stepsUsed = 0;                 // of this statement, by the budget's count
  // Where the statement goes when done, and its text there; none: it is finalized.
  std::shared_ptr<CSqlStatementCache> m_cache;
  std::string m_sql;
};
