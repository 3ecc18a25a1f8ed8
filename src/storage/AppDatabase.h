#pragma once
// The application's one language-database connection and the database-open flag.
// The application object forwards OpenDatabase / IsDatabaseOpen / GetBrandFolder to the one instance.
#include <string>

#include "storage/SqlDb.h"

class CppSQLite3Exception;

class CAppDatabase {
public:
  static CAppDatabase& Instance();

  // Makes the file the one open language database (read-only, four pragmas, table APP required).
  bool OpenDatabase(const std::string& path, std::string& error);
  bool IsDatabaseOpen() const { return m_open; }
  // What the user is told about the last open that failed: "DataBase '<path>' dose not exist!" or
  // "'<path>' is not a valid Tessid DataBase!" (SQLite's reason goes to the log); empty after an
  // open that worked.
  const std::string& GetFailureNotice() const { return m_failureNotice; }
  // Closes the connection and clears the flag (tests and language switches).
  void Close();
  CSqlDb& GetDb();
  // Which file the open database is, when fileName names it as GetDb().GetFileName() does: what a
  // worker's own connection to it must find. False with no open database or for another name.
  bool GetOpenFileKey(const std::string& fileName, SMediumFileKey& key) const;
  // Logs a failed read with the database's file and SQLite's reason; what: "reading the models".
  void LogFailure(const std::string& what, const CppSQLite3Exception& failure) const;
  // The same with the tables the read runs on, for the engineer who looks at the damaged file.
  void LogFailure(const std::string& what, const std::string& tables, const CppSQLite3Exception& failure) const;

  // For tests: how long an open or a query waits for a locked database.
  void SetBusyTimeout(int milliseconds) { m_db.SetBusyTimeout(milliseconds); }

  static const std::string& GetBrandFolder();

  // The one way a connection to a medium's database is opened: the window's, and the own one of each
  // worker thread (a connection is never shared between threads). Read-only and immutable, through the
  // program's regular-file opener (a FIFO or device under the name is refused, never waited for), with
  // SQLite's defences (defensive, untrusted schema, no views, no triggers), the step budget, SQLite's
  // heap limit, temporary storage in memory and the four pragmas. With sameFile, only that file is
  // taken (a second connection to the file another one holds). A file in which a table the program
  // reads, or the table a full-text table's content= names, is a view, carries a trigger or computes a
  // column is refused. Throws CppSQLite3Exception.
  static void OpenReadConnection(const std::string& fileName, CSqlDb& db, const SMediumFileKey* sameFile = nullptr);

  // Steps of SQLite's machine one statement on a connection to a medium's database may take, over all
  // its rows (one to two seconds of CPU): twice what the program's biggest one, the navigation tree,
  // takes on the large medium without its indexes, twenty times with them.
  static constexpr long long kStepBudget = 100'000'000;
  // What SQLite may hold on the heap for all connections of the program together: a statement that
  // fills its temporary tables or sorts without end fails for memory instead of taking the machine's.
  // Far above the program's needs (some MB of cache, the largest value 128 MB).
  static constexpr long long kHeapLimit = 512ll << 20;

private:
  CAppDatabase();
  ~CAppDatabase();
  CAppDatabase(const CAppDatabase&) = delete;
  CAppDatabase& operator=(const CAppDatabase&) = delete;
  // Open, pragmas and the APP test; false with the error text on failure, which is logged.
  bool TryOpen(const std::string& path, std::string& error);

  CSqlDb m_db;
  bool m_open = false;
  std::string m_failureNotice;
};
