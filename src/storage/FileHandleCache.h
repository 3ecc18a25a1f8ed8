#pragma once
// The process-wide cache of shared record files: one open file per file name for the whole run.
#include <cstdint>
#include <map>
#include <string>

class CPackedFile;

// What a shared record file keeps of an open file; the cache owns the file.
struct SRecordFileState {
  int codePage = 0;
  CPackedFile* file = nullptr;
  bool utf16 = false;
  int64_t dataOffset = 0;
};

class CFileHandleCache {
public:
  static CFileHandleCache& Instance();
  ~CFileHandleCache();

  // By exact, case-sensitive name as the caller wrote it.
  bool Lookup(const std::string& name, SRecordFileState& state) const;
  // Takes ownership of state.file; a name already cached keeps its first state.
  void Add(const std::string& name, const SRecordFileState& state);
  // Closes and deletes every cached file. No record file may still borrow one.
  void CloseAll();
  size_t GetCount() const { return m_files.size(); }

private:
  CFileHandleCache() = default;
  std::map<std::string, SRecordFileState> m_files;
};
