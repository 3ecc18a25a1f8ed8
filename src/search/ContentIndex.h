#pragma once
// A trigram index of the content table's texts (SQLite FTS5), so that a search for a word found in
// few rows reads only those rows instead of the whole table. It holds each text folded as the search
// compares it (CFoldedTerm), so that it offers every row the table's scan would find. The medium is read-only: the index lives
// in the user's cache folder, in a file named by the database's path and state (size, change time, the
// header's change counter), so a changed medium gets a new one. It answers exactly what the table's
// scan would: a file is taken again only when a handful of rows sampled over the table and then a
// digest of every row's id and text are what it was built from and the index finds the sampled rows;
// else it is built anew. It is built once, in the background on its own connections,
// written durably under a part name and renamed when complete; until it is ready (built, or checked
// against every row), or when it fails, the search scans the table as before. At the start the files of older states of the same
// database and the part files of builds that died are removed.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "storage/MediumVfs.h"

class CSqlDb;
struct sqlite3;

class CContentIndex {
public:
  enum class EState { Idle, Building, Ready, Failed };

  // databasePath: the language database; cacheFolder: where index files live (made when missing).
  CContentIndex(std::string databasePath, std::string cacheFolder);
  // Stops a running build (its half-made file is removed) and waits for it.
  ~CContentIndex();
  CContentIndex(const CContentIndex&) = delete;
  CContentIndex& operator=(const CContentIndex&) = delete;

  // The index file's name for the database in its present state; "" when the file cannot be read or
  // is no regular file.
  static std::string IndexFileName(const std::string& databasePath);
  // The beginning of the names of every index file of the database, in any state.
  static std::string IndexFilePrefix(const std::string& databasePath);
  // False with why when path is no regular file that can be read: a FIFO or a device in the cache
  // folder would block whoever opens it.
  static bool IsRegularFile(const std::string& path, std::string& why);

  // Takes the index file when a complete one is there, else starts building it in the background.
  // Called once; later calls do nothing.
  void Start();
  // Until the build has ended (tests and benchmarks).
  void Wait();

  EState GetState() const { return m_state.load(); }
  // Rows indexed, or checked when a file is taken again, of the table's rows, 0 to 100.
  int GetPercent() const { return m_percent.load(); }
  // The complete index file, "" while it is not ready.
  std::string GetReadyPath() const;
  // The largest row id of the rows the ready index was built from or checked against; 0 while it is
  // not ready.
  long long GetLastRowId() const;
  // A search through the index failed (reason) for the FTS5 expression match. The index file is read
  // alone for it, on a connection of its own: when that fails too (the file cannot be opened, its
  // table is gone, its pages are corrupt) the damage is logged once, the index is left unused for the
  // program run, the file is removed and the answer is true. False when the index reads well: the
  // failure lay elsewhere (the content table, the connection), and the index stays.
  bool ReportDamaged(const std::string& match, const std::string& reason);

private:
  class CInterruptible;

  // "" when the index file answers match to its end, else what failed.
  std::string ReadFailure(const std::string& path, const std::string& match) const;
  void Run();
  // Takes the index file or builds it; a failure of the medium's database is thrown (CppSQLite3Exception).
  void ReuseOrBuild(const std::string& path);
  // The medium's database on a connection of the build's own, with every defence of the window's.
  void OpenSource(CSqlDb& source) const;
  // Removes the part files of builds that no longer run and the files of older states of the database.
  void Sweep(const std::string& name) const;
  // False with why when the file is damaged or does not match the database.
  // lastRowId: the largest row id of the table's rows, when the file is taken.
  bool TryReuse(const std::string& path, std::string& why, long long& lastRowId);
  // Returns the largest row id of the rows indexed.
  long long Build(const std::string& path);

  std::string m_databasePath, m_cacheFolder;
  // The file of the window's connection when it is the database (from Start on).
  std::optional<SMediumFileKey> m_sameFile;
  std::atomic<EState> m_state{EState::Idle};
  std::atomic<int> m_percent{0};
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::string m_path;         // the ready file
  long long m_lastRowId = 0;  // of the ready file's rows
  // The connections of the build or the reuse check while they are open, so that a stop interrupts a
  // long statement.
  sqlite3* m_building[2] = {nullptr, nullptr};
  std::thread m_thread;
};
