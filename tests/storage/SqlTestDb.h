#pragma once
// Makes small SQLite files for the database tests with the bare C API.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

#include "storage/SqlDb.h"

// Creates (or extends) the database file with the statements; fails the test on an error.
inline void MakeSqlFile(const std::string& path, const std::string& sql)
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string text = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Number of statements the connection still holds unfinalized.
inline int OpenStatements(sqlite3* db)
{
  int n = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
  return n;
}

// Statements a cursor still holds: the connection's unfinalized ones but those it keeps for reuse.
inline int StatementsInUse(const CSqlDb& db)
{
  return OpenStatements(db.GetHandle()) - static_cast<int>(db.KeptStatementCount());
}

// Another connection holding an exclusive lock on the file for its lifetime.
class CExclusiveLock {
public:
  explicit CExclusiveLock(const std::string& path)
  {
    sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    m_rc = sqlite3_exec(m_db, "begin exclusive;", nullptr, nullptr, nullptr);
  }
  ~CExclusiveLock() { Release(); }
  CExclusiveLock(const CExclusiveLock&) = delete;
  CExclusiveLock& operator=(const CExclusiveLock&) = delete;
  bool Held() const { return m_rc == SQLITE_OK; }
  void Release()
  {
    if (m_db) {
      sqlite3_exec(m_db, "rollback;", nullptr, nullptr, nullptr);
      sqlite3_close(m_db);
      m_db = nullptr;
    }
  }

private:
  sqlite3* m_db = nullptr;
  int m_rc = SQLITE_ERROR;
};
