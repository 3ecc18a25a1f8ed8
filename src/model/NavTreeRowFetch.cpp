#include "model/NavTreeRowFetch.h"

#include <sqlite3.h>

#include <utility>

#include "model/NavTreeModel.h"
#include "storage/AppDatabase.h"
#include "storage/SqlDb.h"

CNavTreeRowFetch::CNavTreeRowFetch(std::string fileName, std::string language, std::string axis)
    : m_fileName(std::move(fileName)), m_language(std::move(language)), m_axis(std::move(axis))
{
  m_thread = std::thread([this] { Run(); });
}

CNavTreeRowFetch::~CNavTreeRowFetch()
{
  m_stop = true;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) sqlite3_interrupt(m_running);
  }
  if (m_thread.joinable()) m_thread.join();
}

bool CNavTreeRowFetch::IsFor(const std::string& fileName, const std::string& language, const std::string& axis) const
{
  return fileName == m_fileName && language == m_language && axis == m_axis;
}

std::vector<CNavTreeRowFetch::TRow> CNavTreeRowFetch::Take()
{
  if (m_thread.joinable()) m_thread.join();
  if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
  return std::exchange(m_rows, {});
}

void CNavTreeRowFetch::Run()
{
  // The owner rethrows what fails here on its own thread, where the tree's load logs it.
  try {
    CSqlDb db;
    CAppDatabase::OpenReadConnection(m_fileName, db);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stop) return;
      m_running = db.GetHandle();
    }
    struct SNotRunning {
      CNavTreeRowFetch& owner;
      ~SNotRunning()
      {
        std::lock_guard<std::mutex> lock(owner.m_mutex);
        owner.m_running = nullptr;
      }
    } notRunning{*this};
    for (CSqlQuery q = db.ExecQuery(CNavTreeModel::NodesSql(db), {m_language, m_axis}); !q.Eof() && !m_stop;
         q.NextRow())
      m_rows.push_back(CNavTreeModel::ReadRow(q));
  } catch (...) {
    m_rows.clear();
    m_failure = std::current_exception();
  }
}
