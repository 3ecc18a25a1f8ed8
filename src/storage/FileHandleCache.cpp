/*
 * Owns the open record files by name until CloseAll or the end of the process.
 */
#include "storage/FileHandleCache.h"

#include "storage/PackedFile.h"

CFileHandleCache& CFileHandleCache::Instance()
{
  static CFileHandleCache cache;
  return cache;
}

CFileHandleCache::~CFileHandleCache() { CloseAll(); }

bool CFileHandleCache::Lookup(const std::string& name, SRecordFileState& state) const
{
  auto it = m_files.find(name);
  if (it == m_files.end()) return false;
  state = it->second;
  return true;
}

void CFileHandleCache::Add(const std::string& name, const SRecordFileState& state)
{
  auto [it, added] = m_files.emplace(name, state);
  // On a duplicate name the newcomer is deleted, so the caller's pointer is dead unless it is the
  // cached one.
  if (!added && it->second.file != state.file) delete state.file;
}

void CFileHandleCache::CloseAll()
{
  for (auto& [name, state] : m_files) delete state.file;
  m_files.clear();
}
