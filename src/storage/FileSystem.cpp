#include "storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "framework/AsciiCase.h"
#include "framework/ErrorText.h"
#include "framework/Log.h"
#include "storage/DataPaths.h"
#include "storage/RegularFile.h"
#include "storage/TempFolder.h"

namespace {

// Enough for every folder of a medium; beyond it the cache starts again rather than grow.
constexpr size_t kMaxCachedFolders = 4096;
// No real path is longer; a longer one from data is refused before it is split.
constexpr size_t kMaxPathLength = PATH_MAX;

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

// A name from data is a name: the entry that equals it without regard to case, never a pattern.
std::string MatchInFolder(const std::string& folder, const std::string& name)
{
  const SFolderListing* listing = Cache().Get(folder);
  if (!listing) return std::string();
  auto it = listing->byFolded.find(LowerAscii(name));
  return it == listing->byFolded.end() ? std::string() : it->second;
}

// Walks the components below an existing folder, taking each name as it stands when it exists and
// else the entry of the folder that equals it without regard to case.
bool ResolveBelow(std::string current, const std::vector<std::string>& parts, std::string& actual)
{
  std::lock_guard<std::mutex> lock(Cache().Mutex());
  for (const std::string& part : parts) {
    if (current.empty() || current.back() != '/') current += '/';
    if (Exists(current + part)) {
      current += part;
      continue;
    }
    const std::string match = MatchInFolder(current, part);
    if (match.empty()) return false;
    current += match;
  }
  actual = current;
  return true;
}

// The real path of what the descriptor, opened from path, names: the kernel walked the path once for
// the open and tells what it found; realpath asks it about every component in turn, each a walk from
// the start. realpath where /proc cannot tell.
std::string RealPathOfOpen(int fd, const std::string& path)
{
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char buffer[PATH_MAX + 1];
  const ssize_t n = ::readlink(link, buffer, sizeof buffer);
  if (n > 0 && static_cast<size_t>(n) < sizeof buffer && buffer[0] == '/') {
    const std::string named(buffer, static_cast<size_t>(n));
    // A file removed since the open is named with a mark; realpath tells what is there now.
    static const std::string kRemoved = " (deleted)";
    if (named.size() < kRemoved.size() || named.compare(named.size() - kRemoved.size(), kRemoved.size(), kRemoved) != 0)
      return named;
  }
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return std::string();
  std::string result(real);
  free(real);
  return result;
}

std::string RealPath(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return std::string();
  std::string real = RealPathOfOpen(fd, path);
  ::close(fd);
  return real;
}

// True when the real path is the folder's or lies below it.
bool IsAtOrBelow(const std::string& real, std::string folder)
{
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder == "/") return !real.empty() && real[0] == '/';
  return real.compare(0, folder.size(), folder) == 0 && (real.size() == folder.size() || real[folder.size()] == '/');
}

// The folder without its trailing "/" ("/" stays).
std::string LexicalRoot(const std::string& folder)
{
  std::string root = folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// A folder a path may lie in, with a trailing "/": the working folder (the medium), where names are
// matched without regard to case, or a folder of the program's own, where they are taken as they stand.
struct SRoot {
  std::string folder;
  bool foldCase = false;
};

// The first root the path lies in (a relative path: the first root, when allowed) and the path's
// components below it, "." and ".." taken out; null when there is none or ".." climbs out of it.
const SRoot* LocateBelow(const std::string& path, const std::vector<SRoot>& roots, bool relative, bool loud,
                         std::vector<std::string>& parts)
{
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  if (path.size() > kMaxPathLength) {
    if (loud) LogWarning("a path of " + std::to_string(path.size()) + " bytes is refused: no file has so long a name");
    return nullptr;
  }
  const std::string slashed = ToForwardSlashes(path);
  const SRoot* root = nullptr;
  for (const SRoot& candidate : roots) {
    if (slashed[0] == '/' ? IsAtOrBelow(slashed, candidate.folder) : relative) {
      root = &candidate;
      break;
    }
  }
  if (!root) {
    if (loud && slashed[0] == '/')
      LogWarning("the path " + QuoteForLog(path) + " is refused: it lies outside the medium and the program's folders");
    return nullptr;
  }
  const std::string& base = root->folder;
  if (!Normalize(SplitComponents(slashed[0] == '/' ? slashed.substr(std::min(base.size(), slashed.size())) : slashed),
                 parts))
    return nullptr;
  return root;
}

// The root's folder without its trailing "/", with the parts below it.
std::string Joined(const std::string& base, const std::vector<std::string>& parts)
{
  std::string found = base.substr(0, base.size() - 1);
  for (const std::string& part : parts) found += '/' + part;
  return found;
}

// The real path of the root a path found as `found` lies in, real being that path's own.
std::string RealRootOf(const std::string& base, const std::string& found, const std::string& real)
{
  // A path that is its own real path has no link, "." or ".." in any of its folders: the root it
  // begins with is its own real path as well.
  return !real.empty() && real == found && IsAtOrBelow(found, base) ? LexicalRoot(base) : RealPath(base);
}

// Resolves the path below the first root it lies in (a relative path below the first root, when
// allowed) and answers the real path of that root; realPath, when given, gets the path's own real path,
// which the check below has made already. loud: the refusals are logged here.
bool Resolve(const std::string& path, const std::vector<SRoot>& roots, bool relative, bool loud, std::string& actual,
             std::string& realRoot, std::string* realPath = nullptr)
{
  std::vector<std::string> parts;
  const SRoot* root = LocateBelow(path, roots, relative, loud, parts);
  if (!root) return false;
  const std::string& base = root->folder;
  std::string found;
  std::string real;
  if (parts.empty()) {
    found = base.size() > 1 ? base.substr(0, base.size() - 1) : base;
  } else {
    found = Joined(base, parts);
    // A path that exists as it is spelled is what the walk without regard to case would find: its real
    // path (needed below in any case) tells so without a look at each folder.
    real = RealPath(found);
    if (real.empty() && (!root->foldCase || !ResolveBelow(base, parts, found))) return false;
  }
  // Symbolic links are followed only as far as they stay inside the root.
  if (real.empty()) real = RealPath(found);
  realRoot = RealRootOf(base, found, real);
  if (realRoot.empty() || real.empty() || !IsAtOrBelow(real, realRoot)) {
    if (loud)
      LogWarning("the path " + QuoteForLog(path) + " is refused: " +
                 (real.empty() ? std::string("a symbolic link in it leads nowhere")
                               : "a symbolic link leads outside the medium, to " + QuoteForLog(real)));
    return false;
  }
  actual = found;
  if (realPath) *realPath = real;
  return true;
}

std::string WithSlash(std::string folder)
{
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The working folder first; then the private temporary folders this program made.
bool ResolveInProgramRoots(const std::string& path, std::string& actual, std::string& realRoot)
{
  const std::string workingFolder = GetWorkingFolder();
  if (workingFolder.empty()) return false;
  std::vector<SRoot> roots{{workingFolder, true}};
  for (const std::string& own : GetOwnPrivateTempFolders()) roots.push_back({WithSlash(own), false});
  return Resolve(path, roots, true, true, actual, realRoot);
}

}  // namespace

bool ResolveExistingPath(const std::string& path, std::string& actual)
{
  std::string realRoot;
  return ResolveInProgramRoots(path, actual, realRoot);
}

bool ResolveProgramPath(const std::string& path, std::string& actual)
{
  const std::string workingFolder = GetWorkingFolder();
  if (path.empty() || path[0] != '/' || workingFolder.empty() || IsAtOrBelow(ToForwardSlashes(path), workingFolder))
    return ResolveExistingPath(path, actual);
  if (path.find('\0') != std::string::npos || !Exists(path)) return false;
  actual = path;
  return true;
}

namespace {

// Whether names are matched without regard to case below the folder (given with its trailing "/"):
// below the working folder they are.
bool FoldsCase(const std::string& folder, const std::string& workingFolder)
{
  return !workingFolder.empty() && IsAtOrBelow(folder, workingFolder);
}

// The served folders as roots. withCase: whether each is told if it folds case (the working folder is
// asked); otherwise none does, and the caller asks for the one root it needs.
std::vector<SRoot> RootsOf(const std::vector<std::string>& folders, bool withCase = true)
{
  const std::string workingFolder = withCase ? GetWorkingFolder() : std::string();
  std::vector<SRoot> roots;
  for (const std::string& folder : folders) {
    if (folder.empty() || folder[0] != '/' || folder.find('\0') != std::string::npos) continue;
    const std::string slashed = WithSlash(ToForwardSlashes(folder));
    roots.push_back({slashed, FoldsCase(slashed, workingFolder)});
  }
  return roots;
}

}  // namespace

bool ResolveExistingPathBelow(const std::vector<std::string>& folders, const std::string& path, std::string& actual)
{
  std::string realRoot;
  return Resolve(path, RootsOf(folders), false, false, actual, realRoot);
}

bool ResolveRealPathBelow(const std::vector<std::string>& folders, const std::string& path, std::string& real)
{
  std::string actual;
  std::string realRoot;
  std::string found;
  if (!Resolve(path, RootsOf(folders), false, false, actual, realRoot, &found)) return false;
  real = std::move(found);
  return true;
}

int OpenRegularFileBelow(const std::vector<std::string>& folders, const std::string& path, std::string& real,
                         struct stat& opened, std::string& why)
{
  why.clear();
  // Whether the root folds case matters only for a name not found as it is spelled.
  const std::vector<SRoot> roots = RootsOf(folders, false);
  std::vector<std::string> parts;
  const SRoot* root = LocateBelow(path, roots, false, false, parts);
  if (!root || parts.empty()) return -1;
  std::string found = Joined(root->folder, parts);
  int fd = OpenRegularFile(found, O_RDONLY, 0, opened, why);
  if (fd < 0 && errno == ENOENT) {
    if (FoldsCase(root->folder, GetWorkingFolder()) && ResolveBelow(root->folder, parts, found))
      fd = OpenRegularFile(found, O_RDONLY, 0, opened, why);
    else
      errno = ENOENT;
  }
  if (fd < 0) {
    // What is not there, or is no regular file, is not found; what is there and cannot be opened says why.
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG || errno == EINVAL) why.clear();
    return -1;
  }
  // The open named the file: its real path is the one checked, and what is read is what was checked.
  std::string named = RealPathOfOpen(fd, found);
  const std::string realRoot = RealRootOf(root->folder, found, named);
  if (realRoot.empty() || named.empty() || !IsAtOrBelow(named, realRoot)) {
    ::close(fd);
    why.clear();
    return -1;
  }
  real = std::move(named);
  return fd;
}

std::string RealPathOutsideMedium(const std::string& path)
{
  const std::string workingFolder = GetWorkingFolder();
  if (workingFolder.empty()) return std::string();
  const std::vector<SRoot> roots{{workingFolder, true}};
  std::vector<std::string> parts;
  if (!LocateBelow(path, roots, true, false, parts) || parts.empty()) return std::string();
  std::string found = Joined(workingFolder, parts);
  std::string real = RealPath(found);
  if (real.empty()) {
    if (!ResolveBelow(workingFolder, parts, found)) return std::string();
    real = RealPath(found);
  }
  const std::string realRoot = RealPath(workingFolder);
  if (real.empty() || realRoot.empty() || IsAtOrBelow(real, realRoot)) return std::string();
  return real;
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
  std::string realRoot;
  if (pattern.find('\0') != std::string::npos || !ResolveInProgramRoots(folder, actual, realRoot)) return found;
  if (actual.empty() || actual.back() != '/') actual += '/';
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> lock(Cache().Mutex());
    const SFolderListing* listing = Cache().Get(actual);
    if (!listing) return found;
    for (const std::string& entry : listing->names)
      if (MatchesWildcardNoCase(entry, pattern)) names.push_back(entry);
  }
  // An entry that is a link out of the medium is no file of it.
  for (const std::string& name : names) {
    const std::string real = RealPath(actual + name);
    if (!real.empty() && IsAtOrBelow(real, realRoot))
      found.push_back(name);
    else
      LogWarning("the file " + QuoteForLog(actual + name) + " is left out: " +
                 (real.empty() ? std::string("a symbolic link in it leads nowhere")
                               : "a symbolic link leads outside the medium, to " + QuoteForLog(real)));
  }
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
    why = std::string(what) + ": " + ErrorText(errno);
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
