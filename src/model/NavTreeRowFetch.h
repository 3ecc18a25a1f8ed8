#pragma once
// The node rows of a contents tree read ahead on a thread of its own, with a connection of its own:
// at start the window is built while SQLite sorts the rows.
#include <array>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "storage/MediumVfs.h"

struct sqlite3;

class CNavTreeRowFetch {
public:
  // The six columns of a node row as texts, NULL as "".
  using TRow = std::array<std::string, 6>;

  // Starts the read at once. When the file is the one the window's connection holds, only that file is
  // read: one put under its name since is refused.
  CNavTreeRowFetch(std::string fileName, std::string language, std::string axis);
  // Stops a read still running; its thread is waited for.
  ~CNavTreeRowFetch();
  CNavTreeRowFetch(const CNavTreeRowFetch&) = delete;
  CNavTreeRowFetch& operator=(const CNavTreeRowFetch&) = delete;

  bool IsFor(const std::string& fileName, const std::string& language, const std::string& axis) const;
  // Waits for the read and hands its rows over; rethrows what made it fail (CppSQLite3Exception).
  std::vector<TRow> Take();

private:
  std::vector<TRow> Read();

  const std::string m_fileName;
  const std::string m_language;
  const std::string m_axis;
  std::optional<SMediumFileKey> m_sameFile;
  std::atomic<bool> m_stop{false};
  // Guards m_running against the interrupt from the owner's thread.
  std::mutex m_mutex;
  // The worker's connection while it reads; owned by the worker.
  sqlite3* m_running = nullptr;
  // Last: it waits for the thread before the members the thread uses go.
  std::future<std::vector<TRow>> m_rows;
};
