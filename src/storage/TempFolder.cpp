#include "storage/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

bool PreparePrivateFolder(const std::string& folder)
{
  if (folder.empty() || folder.find('\0') != std::string::npos) return false;
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return false;
  return access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
}

std::string GetPrivateTempFolder()
{
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string folder(runtime);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += "/Tessid";
    if (PreparePrivateFolder(folder)) return folder;
  }
  const std::string fallback = "/tmp/Tessid-" + std::to_string(static_cast<unsigned long>(geteuid()));
  if (PreparePrivateFolder(fallback)) return fallback;
  return std::string();
}
