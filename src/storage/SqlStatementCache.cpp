#include "storage/SqlStatementCache.h"

#include <sqlite3.h>

CSqlStatementCache::~CSqlStatementCache() { Close(); }

sqlite3_stmt* CSqlStatementCache::Take(const std::string& sql)
{
  if (m_closed) return nullptr;
  auto it = m_kept.find(sql);
  if (it == m_kept.end()) return nullptr;
  sqlite3_stmt* stmt = it->second.stmt;
  m_kept.erase(it);
  return stmt;
}

int CSqlStatementCache::GiveBack(const std::string& sql, sqlite3_stmt* stmt) noexcept
{
  if (!stmt) return SQLITE_OK;
  // The reset answers the failure of the statement's last step, as finalizing it would.
  const int rc = sqlite3_reset(stmt);
  if (m_closed || rc != SQLITE_OK || m_kept.count(sql) >= kMaxKeptPerText) {
    sqlite3_finalize(stmt);
    return rc;
  }
  // No value of an earlier read stays bound: the next cursor binds its own.
  sqlite3_clear_bindings(stmt);
  if (m_kept.size() >= kMaxKept) DropOldest();
  m_kept.emplace(sql, SKept{stmt, ++m_clock});
  return rc;
}

void CSqlStatementCache::DropOldest() noexcept
{
  auto oldest = m_kept.begin();
  for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
    if (it->second.givenBack < oldest->second.givenBack) oldest = it;
  if (oldest == m_kept.end()) return;
  sqlite3_finalize(oldest->second.stmt);
  m_kept.erase(oldest);
}

void CSqlStatementCache::Close() noexcept
{
  m_closed = true;
  for (auto& [sql, kept] : m_kept) sqlite3_finalize(kept.stmt);
  m_kept.clear();
}
