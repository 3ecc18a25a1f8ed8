#include "storage/SettingsFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "storage/RegularFile.h"

namespace {

bool IsFile(const std::string& path)
{
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path)
{
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Copies the bytes and the permission bits into a new file beside the target, then renames it there.
bool CopyFile(const std::string& from, const std::string& to)
{
  std::string why;
  const int in = OpenRegularFile(from, why);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    ::close(in);
    return false;
  }
  const std::string temp = to + ".new-" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  std::vector<char> buf(65536);
  while (ok) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
  }
  ::close(in);
  if (out >= 0) {
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
  }
  ok = ok && ::rename(temp.c_str(), to.c_str()) == 0;
  if (!ok && out >= 0) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

std::string CSettingsFolders::GetHomeFolder()
{
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  std::vector<char> buf(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return std::string();
}

std::string CSettingsFolders::GetSettingsFolder() { return GetFolder("XDG_CONFIG_HOME", ".config"); }

std::string CSettingsFolders::GetCacheFolder() { return GetFolder("XDG_CACHE_HOME", ".cache"); }

std::string CSettingsFolders::GetFolder(const char* variable, const char* fallback)
{
  std::string base;
  // The first level that may be made: the whole path of a folder the user named, only the levels
  // below the home folder otherwise. A home folder that is not there is not made, nor its parents: the
  // program then keeps no folder of its own there.
  size_t firstMade = 1;
  // A relative XDG path is invalid and ignored, as the XDG rules say.
  const char* xdg = std::getenv(variable);
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const std::string home = GetHomeFolder();
    if (home.empty() || !IsFolder(home)) return std::string();
    base = home + (home.back() == '/' ? "" : "/");
    firstMade = base.size();
    base += fallback;
  }
  if (base.back() != '/') base += '/';
  const std::string folder = base + "FENNOX/";

  if (::access(folder.c_str(), R_OK | W_OK) != 0) {
    // Level by level; a level that exists already, or cannot be made, is passed over.
    for (size_t slash = folder.find('/', firstMade); slash != std::string::npos; slash = folder.find('/', slash + 1))
      ::mkdir(folder.substr(0, slash).c_str(), 0700);
  }
  return folder;
}

std::string CSettingsFolders::GetOldSettingsPath()
{
  const std::string home = GetHomeFolder();
  if (home.empty()) return std::string();
  return home + (home.back() == '/' ? "" : "/") + "TessidDB.ini";
}

bool CSettingsFolders::MoveOldFile(const std::string& oldPath, const std::string& newPath)
{
  if (oldPath.empty() || newPath.empty() || Exists(newPath) || !IsFile(oldPath)) return false;
  if (::rename(oldPath.c_str(), newPath.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  // Another file system: copy, and only a complete copy lets the old file go.
  if (!CopyFile(oldPath, newPath)) return false;
  ::unlink(oldPath.c_str());
  return true;
}
