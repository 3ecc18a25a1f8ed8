#pragma once
// A folder of the target's own for the files it writes: in /dev/shm where that can be written (memory,
// so the runs cost no disk writes), else in /tmp; removed with everything in it when the process ends.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class CScratchFolder {
public:
  CScratchFolder()
  {
    std::string t = "/dev/shm/tessid-fuzz-XXXXXX";
    if (access("/dev/shm", W_OK) != 0) t = "/tmp/tessid-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) std::abort();
    m_path = std::filesystem::canonical(t).string();
  }
  ~CScratchFolder()
  {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;

  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// The process's scratch folder, made on first use.
inline const std::string& ScratchFolder()
{
  static const CScratchFolder folder;
  return folder.Path();
}
