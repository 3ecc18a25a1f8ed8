#pragma once
// One SQLite connection. Every failure is thrown as CppSQLite3Exception.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "storage/MediumVfs.h"
#include "storage/SqlParam.h"
#include "storage/SqlQuery.h"
#include "storage/SqlStatementCache.h"
#include "storage/SqlStepBudget.h"

struct sqlite3;

class CSqlDb {
public:
  static constexpr int kDefaultBusyTimeout = 60000;

  CSqlDb() = default;
  virtual ~CSqlDb();
  CSqlDb(const CSqlDb&) = delete;
  CSqlDb& operator=(const CSqlDb&) = delete;

  // Opens the file with SQLite's open flags (and file layer, by name; the default one for none); an
  // open connection is closed first.
  void Open(const std::string& fileName, int flags, const char* vfs = nullptr);
  // Opens a file that comes from outside and never changes while open: read-only with the flags
  // (SQLITE_OPEN_READONLY among them) as an immutable file, so that no lock, journal, -wal or -shm
  // file is ever made beside it, and with SQLite's defences against the SQL and the sizes its schema
  // may hold (no views, no triggers, only harmless functions in the schema, bounded values). The file
  // is opened through CMediumVfs: only a regular file, never waiting; with sameFile only that file.
  void OpenImmutable(const std::string& fileName, int flags, const SMediumFileKey* sameFile = nullptr);
  // The URI under which OpenImmutable opens the file (for SQLite's open with SQLITE_OPEN_URI).
  static std::string ImmutableUri(const std::string& fileName);
  // Never throws; the kept statements are finalized first, cursors still alive keep working until
  // they are finalized.
  void Close() noexcept;
  bool IsOpen() const { return m_db != nullptr; }
  // The file of the open connection as SQLite names it; "" when none is open.
  std::string GetFileName() const;
  // Which file the connection reads, when it was opened with OpenImmutable; false otherwise.
  bool GetFileKey(SMediumFileKey& key) const;

  // Milliseconds SQLite waits for a lock, and the bound of the extra busy retry.
  void SetBusyTimeout(int milliseconds);
  int GetBusyTimeout() const { return m_busyTimeout; }

  // Stops a statement (an ExecQuery's over all its rows, an ExecDml's text) once it has run about
  // this many steps of SQLite's machine; its step then fails with SQLITE_INTERRUPT and a text that
  // names the budget. 0: no bound.
  void SetStepBudget(long long steps);
  long long GetStepBudget() const { return m_budget->budget; }

  // Runs every statement of the text; returns the number of rows changed.
  int ExecDml(const std::string& sql);
  // Prepares the first statement of the text (or takes the one kept from an earlier read of the same
  // text that no cursor uses now), binds the values to its "?" placeholders in order and stands on
  // the first row. The number of values must match the placeholders.
  CSqlQuery ExecQuery(const std::string& sql, std::initializer_list<CSqlParam> params = {});
  CSqlQuery ExecQuery(const std::string& sql, const std::vector<CSqlParam>& params);
  // The first column of the first row as a decimal integer (0 for NULL or no digits).
  int ExecScalar(const std::string& sql, std::initializer_list<CSqlParam> params = {});
  bool TableExists(const std::string& tableName);

  // The raw handle, for tests that look at the connection's statements.
  sqlite3* GetHandle() const { return m_db; }
  // Prepared statements kept for their next read (no cursor uses them).
  size_t KeptStatementCount() const { return m_statements ? m_statements->KeptCount() : 0; }

private:
  CSqlQuery Query(const std::string& sql, const CSqlParam* params, size_t count);
  void CheckOpen() const;
  // True while another attempt may still be made after a busy result.
  bool MayRetry(long long startMs) const;
  void InstallStepBudget();
  // SQLite's progress handler: non-zero stops the step under way.
  static int StopPastBudget(void* budget);

  sqlite3* m_db = nullptr;
  int m_busyTimeout = kDefaultBusyTimeout;
  std::shared_ptr<SSqlStepBudget> m_budget = std::make_shared<SSqlStepBudget>();
  // The open connection's; shared with its cursors, which may outlive it.
  std::shared_ptr<CSqlStatementCache> m_statements;
};
