#include "storage/TempFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "framework/AsciiCase.h"
#include "framework/ErrorText.h"
#include "framework/Log.h"
#include "framework/Workers.h"

namespace {

bool IsOwnPrivateFolder(const std::string& folder, struct stat& st)
{
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0777) == 0700;
}

bool AllDigits(const std::string& text)
{
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

void RemoveFolder(const std::string& folder)
{
  std::error_code ec;
  // remove_all takes a symlink itself away, never what it points at.
  std::filesystem::remove_all(folder, ec);
  if (ec) LogWarning("cannot remove the temporary folder " + folder + ": " + ec.message());
}

bool ProcessHasEnded(const std::string& pid)
{
  return pid.size() < 10 && kill(static_cast<pid_t>(std::atol(pid.c_str())), 0) != 0 && errno == ESRCH;
}

int OpenFolder(const std::string& folder)
{
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A program's folder is in use while the program holds a lock on it (the lock goes with the program,
// however it ends, and a number used again by another program does not count).
bool IsStale(const std::string& folder)
{
  const int fd = OpenFolder(folder);
  if (fd < 0) return false;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

void RemoveStaleFolders(const std::string& base, const std::string& ownName)
{
  DIR* dir = opendir(base.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    std::string pid = name;
    if (name.rfind(".new-", 0) == 0) pid = name.substr(5, name.find('-', 5) - 5);
    if (name == ownName || !AllDigits(pid)) continue;
    const std::string folder = base + "/" + name;
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
    // One still being made carries a hidden name and the number of the program making it.
    const bool ended = name == pid ? IsStale(folder) : ProcessHasEnded(pid);
    if (ended) stale.push_back(folder);
  }
  closedir(dir);
  for (const std::string& folder : stale) {
    LogInfo("removing the temporary folder of a program that has ended: " + folder);
    RemoveFolder(folder);
  }
}

void RemoveAtExit();

// The folders this process made, one per base it was asked for; removed when the program ends
// normally and no worker runs. A forked child is a program of its own and leaves its parent's folders
// alone.
class CRunFolders {
public:
  // False when a worker still runs: the folders are left whole, and the next start removes them.
  bool Remove(std::chrono::milliseconds wait)
  {
    return CWorkers::WhileNoneRuns(wait, [this] {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_ended = true;
      for (const SEntry& entry : m_entries) {
        if (entry.owner != getpid()) continue;
        RemoveFolder(entry.folder);
        close(entry.lockFd);
      }
      std::erase_if(m_entries, [](const SEntry& entry) { return entry.owner == getpid(); });
      m_last.clear();
    });
  }

  std::string In(const std::string& base, std::string& why)
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_ended) {
      why = "the program has ended";
      return std::string();
    }
    const pid_t pid = getpid();
    if (!m_atExit) {
      m_atExit = true;
      std::atexit(RemoveAtExit);
    }
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->base != base || it->owner != pid) continue;
      struct stat st;
      if (IsOwnPrivateFolder(it->folder, st)) return m_last = it->folder;
      close(it->lockFd);
      m_entries.erase(it);
      break;
    }
    const std::string name = std::to_string(static_cast<long>(pid));
    RemoveStaleFolders(base, name);
    const std::string folder = base + "/" + name;
    // A folder of this number is left by an ended program that had it before: nobody holds it.
    struct stat st;
    if (lstat(folder.c_str(), &st) == 0) RemoveFolder(folder);
    // Made under a hidden name and locked before it gets its real one, so that no other program
    // ever sees it without its lock.
    std::string making = base + "/.new-" + name + "-XXXXXX";
    if (!mkdtemp(making.data())) {
      why = "no folder can be made in " + base + ": " + ErrorText(errno);
      return std::string();
    }
    const int fd = OpenFolder(making);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0 || rename(making.c_str(), folder.c_str()) != 0) {
      why = folder + " cannot be made: " + ErrorText(errno);
      if (fd >= 0) close(fd);
      RemoveFolder(making);
      return std::string();
    }
    m_entries.push_back({base, folder, pid, fd});
    return m_last = folder;
  }

  std::string Last()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_last;
  }

  std::vector<std::string> Made()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> folders;
    for (const SEntry& entry : m_entries)
      if (entry.owner == getpid()) folders.push_back(entry.folder);
    return folders;
  }

private:
  struct SEntry {
    std::string base;
    std::string folder;
    pid_t owner;
    int lockFd;
  };
  std::mutex m_mutex;
  std::vector<SEntry> m_entries;
  std::string m_last;  // the folder answered last
  bool m_ended = false;
  bool m_atExit = false;
};

// Never destroyed: a worker that runs on past the end of the program finds it still there.
CRunFolders& RunFolders()
{
  static CRunFolders* const folders = new CRunFolders;
  return *folders;
}

// Also for a program that ends without RemoveOwnPrivateTempFolders (a test, a tool).
void RemoveAtExit()
{
  if (!RunFolders().Remove(std::chrono::milliseconds(0)))
    LogInfo("a worker still runs at the end: the private temporary folder is left to the next start");
}

}  // namespace

bool PreparePrivateFolder(const std::string& folder)
{
  std::string why;
  if (PreparePrivateFolder(folder, why)) return true;
  LogWarning("the temporary folder " + folder + " is refused: " + why);
  return false;
}

bool PreparePrivateFolder(const std::string& folder, std::string& why)
{
  const auto fail = [&](const std::string& reason) {
    why = reason;
    return false;
  };
  const auto failErrno = [&](const char* what) { return fail(std::string(what) + ": " + ErrorText(errno)); };
  if (folder.empty() || folder.find('\0') != std::string::npos) return fail("no folder name");
  if (mkdir(folder.c_str(), 0700) != 0) {
    if (errno != EEXIST) return failErrno("it cannot be made");
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) return failErrno("it cannot be looked at");
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid())
      return fail(S_ISLNK(st.st_mode)   ? "it is a symbolic link"
                  : S_ISDIR(st.st_mode) ? "another user owns it"
                                        : "it is no folder");
    if ((st.st_mode & 0777) != 0700) {
      // Others could have put anything there, links to the user's files too: nothing of it is used.
      char mode[8];
      std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
      LogWarning("the temporary folder " + folder + " was open to others (mode " + mode + "): it is made afresh");
      RemoveFolder(folder);
      if (mkdir(folder.c_str(), 0700) != 0) return failErrno("it cannot be made afresh");
    }
  }
  // The user's umask may have taken bits off; the mode is exactly 0700.
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return fail("it changed while it was made");
  if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return failErrno("its mode cannot be set");
  if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) return failErrno("it cannot be used");
  return true;
}

std::string GetPrivateBaseFolder()
{
  std::string why;
  return GetPrivateBaseFolder(why);
}

std::string GetPrivateBaseFolder(std::string& why)
{
  why.clear();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string folder(runtime);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += "/Tessid";
    std::string reason;
    if (PreparePrivateFolder(folder, reason)) return folder;
    why = folder + ": " + reason + "; ";
  }
  const std::string fallback = "/tmp/Tessid-" + std::to_string(static_cast<unsigned long>(geteuid()));
  std::string reason;
  if (PreparePrivateFolder(fallback, reason)) {
    why.clear();
    return fallback;
  }
  why += fallback + ": " + reason;
  return std::string();
}

std::string GetPrivateTempFolder()
{
  std::string why;
  const std::string folder = GetPrivateTempFolder(why);
  // The reason is told once, not at every ask. Never destroyed: asked for by workers too.
  static std::mutex* const mutex = new std::mutex;
  static std::string* const told = new std::string;
  std::lock_guard<std::mutex> lock(*mutex);
  if (folder.empty() && why != *told) LogError("there is no private temporary folder: " + why);
  *told = why;
  return folder;
}

std::string GetPrivateTempFolder(std::string& why)
{
  const std::string base = GetPrivateBaseFolder(why);
  if (base.empty()) return std::string();
  std::string folder = RunFolders().In(base, why);
  return folder;
}

std::vector<std::string> GetOwnPrivateTempFolders() { return RunFolders().Made(); }

std::string GetMadePrivateTempFolder() { return RunFolders().Last(); }

bool RemoveOwnPrivateTempFolders(std::chrono::milliseconds wait) { return RunFolders().Remove(wait); }

bool IsOwnTempFileName(const std::string& name)
{
  const std::string n = LowerAscii(name);
  if (n.empty() || n[0] == '.') return true;
  static const char* const kFixed[] = {
      "temp.xml", "link.xml",  "total.xml",           "ad.xml",     "td.xml", "bs.xml", "sw.xml", "repsch.xml",
      "wau.xml",  "image.htm", "qor-pelvanor-cd.xsl", "prewarm.htm"};
  for (const char* fixed : kFixed)
    if (n == fixed) return true;
  const auto between = [&](const char* head, const char* tail) {
    const size_t h = std::strlen(head), t = std::strlen(tail);
    return n.size() >= h + t && n.compare(0, h, head) == 0 && n.compare(n.size() - t, t, tail) == 0;
  };
  // Temp01.xml ...; Hinweis_<lang>.htm and Vorwort<lang>.htm of any language.
  if (between("temp", ".xml") && AllDigits(n.substr(4, n.size() - 8))) return true;
  return between("hinweis_", ".htm") || between("vorwort", ".htm");
}
