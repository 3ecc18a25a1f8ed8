/*
 * Runs one database read on a worker thread that starts in the constructor and delivers its rows
 * through a future. Take blocks on that future, while the destructor raises a stop flag and
 * interrupts the running statement, so dropping the object early doesn't wait for the full result.
 */
#include "model/NavTreeRowFetch.h"

#include <sqlite3.h>

#include <utility>

#include "model/NavTreeModel.h"
#include "storage/AppDatabase.h"
#include "storage/SqlDb.h"

CNavTreeRowFetch::CNavTreeRowFetch(std::string fileName, std::string language, std::string axis)
    : m_fileName(std::move(fileName)), m_language(std::move(language)), m_axis(std::move(axis))
{
  if (SMediumFileKey key; CAppDatabase::Instance().GetOpenFileKey(m_fileName, key)) m_sameFile = key;
  m_rows = std::async(std::launch::async, [this] { return Read(); });
}

CNavTreeRowFetch::~CNavTreeRowFetch()
{
  // The flag goes up before the lock is taken: a worker that has not yet published its handle then
  // sees it in Read and returns, and one that has is interrupted.
  m_stop = true;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) sqlite3_interrupt(m_running);
  }
}

bool CNavTreeRowFetch::IsFor(const std::string& fileName, const std::string& language, const std::string& axis) const
{
  return fileName == m_fileName && language == m_language && axis == m_axis;
}

std::vector<CNavTreeRowFetch::TRow> CNavTreeRowFetch::Take()
{
  // get() empties the future, so a second call returns no rows instead of throwing.
  return m_rows.valid() ? m_rows.get() : std::vector<TRow>();
}

// What fails here reaches the owner's thread through the future, where the tree's load logs it.
std::vector<CNavTreeRowFetch::TRow> CNavTreeRowFetch::Read()
{
  std::vector<TRow> rows;
  CSqlDb db;
  CAppDatabase::OpenReadConnection(m_fileName, db, m_sameFile ? &*m_sameFile : nullptr);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stop) return rows;
    m_running = db.GetHandle();
  }
  // Declared after db and so destroyed before it, also on an exception: the handle is withdrawn
  // before the connection closes, and the destructor cannot interrupt a closed one.
  struct SNotRunning {
    CNavTreeRowFetch& owner;
    ~SNotRunning()
    {
      std::lock_guard<std::mutex> lock(owner.m_mutex);
      owner.m_running = nullptr;
    }
  } notRunning{*this};
  for (CSqlQuery q = db.ExecQuery(CNavTreeModel::NodesSql(db), {m_language, m_axis}); !q.Eof() && !m_stop; q.NextRow())
    rows.push_back(CNavTreeModel::ReadRow(q));
  return rows;
}
