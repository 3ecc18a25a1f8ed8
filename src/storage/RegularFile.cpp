#include "storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

std::string SystemMessage(int error) { return std::generic_category().message(error); }

// Closes the descriptor and fails with the reason; errno stays at the cause.
int Refuse(int fd, int error, const std::string& reason, std::string& why)
{
  if (fd >= 0) ::close(fd);
  why = reason;
  errno = error;
  return -1;
}

std::string TooLarge(size_t maxBytes)
{
  return "it is larger than the " + std::to_string(maxBytes) + " bytes such a file may have";
}

// The rest of the file from its size as fstat told it (0: not known). Read straight into the string,
// up to one byte past the bound: a file that grew since fstat is still caught.
bool ReadOpened(int fd, off_t size, size_t maxBytes, std::string& bytes, std::string& why)
{
  bytes.clear();
  why.clear();
  if (size > 0 && static_cast<unsigned long long>(size) > maxBytes) {
    why = TooLarge(maxBytes);
    return false;
  }
  const size_t limit = maxBytes == static_cast<size_t>(-1) ? maxBytes : maxBytes + 1;
  size_t room = std::min(limit, size > 0 ? static_cast<size_t>(size) + 1 : size_t{4096});
  size_t used = 0;
  bytes.resize(room);
  for (;;) {
    if (used == room) {
      if (room == limit) break;
      room = std::min(limit, room * 2);
      bytes.resize(room);
    }
    const ssize_t n = ::read(fd, bytes.data() + used, room - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = SystemMessage(errno);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    // A regular file read short of its room at the size fstat told is at its end: no read for the end.
    if (size > 0 && used == static_cast<size_t>(size) && used < room) break;
  }
  if (used > maxBytes) {
    why = TooLarge(maxBytes);
    bytes.clear();
    return false;
  }
  bytes.resize(used);
  return true;
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& why) { return OpenRegularFile(path, O_RDONLY, 0, why); }

int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& st, std::string& why)
{
  why.clear();
  if (path.empty() || path.find('\0') != std::string::npos) return Refuse(-1, ENOENT, "it has no usable name", why);
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    return Refuse(-1, error, SystemMessage(error), why);
  }
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    return Refuse(fd, error, SystemMessage(error), why);
  }
  if (!S_ISREG(st.st_mode)) return Refuse(fd, EINVAL, "it is not a regular file", why);
  // The status flags the open set are the caller's and O_NONBLOCK; F_SETFL takes only those.
  if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    return Refuse(fd, error, SystemMessage(error), why);
  }
  return fd;
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode, std::string& why)
{
  struct stat st {};
  return OpenRegularFile(path, flags, mode, st, why);
}

bool ReadOpenFile(int fd, const struct stat& opened, size_t maxBytes, std::string& bytes, std::string& why)
{
  return ReadOpened(fd, opened.st_size, maxBytes, bytes, why);
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why)
{
  struct stat st {};
  return ReadRegularFile(path, maxBytes, bytes, st, why);
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, struct stat& st, std::string& why)
{
  bytes.clear();
  const int fd = OpenRegularFile(path, O_RDONLY, 0, st, why);
  if (fd < 0) return false;
  const bool ok = ReadOpened(fd, st.st_size, maxBytes, bytes, why);
  const int error = errno;
  ::close(fd);
  if (!ok) bytes.clear();
  errno = error;
  return ok;
}
