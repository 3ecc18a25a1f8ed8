#include "storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "storage/DataPaths.h"

namespace {

// Enough for every folder of a medium; beyond it the cache starts again rather than grow.
constexpr size_t kMaxCachedFolders = 4096;

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

struct SFolderListing {
  timespec modified{};
  std::vector<std::string> names;                         // byte order
  std::unordered_map<std::string, std::string> byFolded;  // first name in byte order wins
};

class CListingCache {
public:
  // The listing of an existing folder, re-read when the folder changed since it was cached.
  const SFolderListing* Get(const std::string& folder)
  {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto it = m_folders.find(folder);
    if (it != m_folders.end() && it->second.modified.tv_sec == st.st_mtim.tv_sec &&
        it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
      return &it->second;
    if (it == m_folders.end() && m_folders.size() >= kMaxCachedFolders) m_folders.clear();
    SFolderListing& listing = m_folders[folder];
    listing = SFolderListing();
    listing.modified = st.st_mtim;
    if (DIR* dir = opendir(folder.c_str())) {
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") listing.names.push_back(name);
      }
      closedir(dir);
    }
    std::sort(listing.names.begin(), listing.names.end());
    for (const std::string& name : listing.names) listing.byFolded.emplace(LowerAscii(name), name);
    return &listing;
  }
  void Clear() { m_folders.clear(); }
  std::mutex& Mutex() { return m_mutex; }

private:
  std::mutex m_mutex;
  std::unordered_map<std::string, SFolderListing> m_folders;
};

CListingCache& Cache()
{
  static CListingCache cache;
  return cache;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Drops "." and resolves ".." lexically; false when ".." would climb above the start.
bool Normalize(const std::vector<std::string>& parts, std::vector<std::string>& out)
{
  out.clear();
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (out.empty()) return false;
      out.pop_back();
      continue;
    }
    out.push_back(part);
  }
  return true;
}

bool Exists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string MatchInFolder(const std::string& folder, const std::string& name)
{
  const SFolderListing* listing = Cache().Get(folder);
  if (!listing) return std::string();
  if (HasWildcard(name)) {
    for (const std::string& entry : listing->names)
      if (fnmatch(name.c_str(), entry.c_str(), FNM_CASEFOLD | FNM_NOESCAPE | FNM_PERIOD) == 0) return entry;
    return std::string();
  }
  auto it = listing->byFolded.find(LowerAscii(name));
  return it == listing->byFolded.end() ? std::string() : it->second;
}

// Walks the components below an existing folder, taking each name as it stands when it exists and
// else the entry of the folder that equals it without regard to case.
bool ResolveBelow(std::string current, const std::vector<std::string>& parts, std::string& actual)
{
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (current.empty() || current.back() != '/') current += '/';
    if (!HasWildcard(part) && Exists(current + part)) {
      current += part;
      continue;
    }
    if (HasWildcard(part) && i + 1 != parts.size()) return false;
    const std::string match = MatchInFolder(current, part);
    if (match.empty()) return false;
    current += match;
  }
  actual = current;
  return true;
}

}  // namespace

bool ResolveExistingPath(const std::string& path, std::string& actual)
{
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::string slashed = ToForwardSlashes(path);
  const std::string root = GetWorkingFolder();
  if (root.empty()) return false;

  std::vector<std::string> parts;
  std::string base;
  if (slashed[0] != '/') {
    base = root;
    if (!Normalize(SplitComponents(slashed), parts)) return false;
  } else if (slashed.compare(0, root.size(), root) == 0 || slashed + '/' == root) {
    base = root;
    if (!Normalize(SplitComponents(slashed.substr(std::min(root.size(), slashed.size()))), parts)) return false;
  } else {
    // Outside the medium: the program's own folders, taken as they stand.
    const std::vector<std::string> raw = SplitComponents(slashed);
    if (std::find(raw.begin(), raw.end(), "..") != raw.end()) return false;
    std::string exact = "/";
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == ".") continue;
      if (exact.back() != '/') exact += '/';
      if (i + 1 == raw.size() && HasWildcard(raw[i])) {
        std::lock_guard<std::mutex> lock(Cache().Mutex());
        const std::string match = MatchInFolder(exact, raw[i]);
        if (match.empty()) return false;
        exact += match;
      } else {
        exact += raw[i];
      }
    }
    if (!Exists(exact)) return false;
    actual = exact;
    return true;
  }
  if (parts.empty()) {
    actual = root.size() > 1 ? root.substr(0, root.size() - 1) : root;
    return true;
  }
  return ResolveBelow(base, parts, actual);
}

bool FileExists(const std::string& path)
{
  std::string actual;
  return ResolveExistingPath(path, actual);
}

bool IsDirectory(const std::string& path)
{
  std::string actual;
  if (!ResolveExistingPath(path, actual)) return false;
  struct stat st;
  return stat(actual.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> FindMatchingFiles(const std::string& folder, const std::string& pattern)
{
  std::vector<std::string> found;
  std::string actual;
  if (pattern.find('\0') != std::string::npos || !ResolveExistingPath(folder, actual)) return found;
  if (actual.empty() || actual.back() != '/') actual += '/';
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  const SFolderListing* listing = Cache().Get(actual);
  if (!listing) return found;
  for (const std::string& entry : listing->names)
    if (fnmatch(pattern.c_str(), entry.c_str(), FNM_CASEFOLD | FNM_NOESCAPE | FNM_PERIOD) == 0) found.push_back(entry);
  return found;
}

bool JoinBelowRoot(const std::string& root, const std::string& relative, std::string& joined)
{
  if (relative.find('\0') != std::string::npos || root.find('\0') != std::string::npos) return false;
  const std::string slashed = ToForwardSlashes(relative);
  if (!slashed.empty() && slashed[0] == '/') return false;
  std::vector<std::string> parts;
  if (!Normalize(SplitComponents(slashed), parts)) return false;
  std::string result = ToForwardSlashes(root);
  for (const std::string& part : parts) {
    if (result.empty() || result.back() != '/') result += '/';
    result += part;
  }
  joined = result;
  return true;
}

void ClearPathCache()
{
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  Cache().Clear();
}

bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size)
{
  std::string why;
  if (WriteFileReplacing(path, bytes, size, why)) return true;
  LogError("cannot write " + path + ": " + why);
  return false;
}

bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size, std::string& why)
{
  const auto fail = [&](const char* what) {
    why = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  if (path.empty() || path.find('\0') != std::string::npos || path.back() == '/') {
    errno = EINVAL;
    return fail("no file name");
  }
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A hidden name that no file of the program or of the medium has; made with O_EXCL, so nothing
  // planted under it is followed.
  std::string scratch = folder + "/." + name + ".XXXXXX";
  const int fd = mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) return fail("no new file in its folder");
  const char* at = static_cast<const char*>(bytes);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      close(fd);
      unlink(scratch.c_str());
      errno = error;
      return fail("writing");
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(scratch.c_str());
    errno = error;
    return fail("closing");
  }
  if (rename(scratch.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(scratch.c_str());
    errno = error;
    return fail("renaming the new file into place");
  }
  return true;
}
