#pragma once
// The prepared statements of one connection that no cursor is using, by their text: each was reset and
// its bindings cleared when its cursor gave it back. A cursor takes a statement out, so that no other
// cursor gets it while it still steps (a second cursor on the same text gets a statement of its own).
// Closing finalizes every kept statement; a statement given back after that is finalized at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct sqlite3_stmt;

class CSqlStatementCache {
public:
  // Statements kept at most; past it the one given back longest ago goes.
  static constexpr size_t kMaxKept = 64;
  // Kept statements of one text at most (more are only out at once in nested reads).
  static constexpr size_t kMaxKeptPerText = 4;

  CSqlStatementCache() = default;
  ~CSqlStatementCache();
  CSqlStatementCache(const CSqlStatementCache&) = delete;
  CSqlStatementCache& operator=(const CSqlStatementCache&) = delete;

  // A kept statement of this text, now the caller's; null when none is kept.
  sqlite3_stmt* Take(const std::string& sql);
  // Resets the statement and keeps it for the text; after Close, or when the reset reports the failure
  // of its last step, finalizes it instead. Answers the reset's result (SQLITE_OK when it went well).
  int GiveBack(const std::string& sql, sqlite3_stmt* stmt) noexcept;
  // Finalizes every kept statement; the connection may close afterwards.
  void Close() noexcept;
  bool IsClosed() const { return m_closed; }
  size_t KeptCount() const { return m_kept.size(); }

private:
  struct SKept {
    sqlite3_stmt* stmt;
    std::uint64_t givenBack;
  };
  void DropOldest() noexcept;

  std::unordered_multimap<std::string, SKept> m_kept;
  std::uint64_t m_clock = 0;
  bool m_closed = false;
};
