#include "storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

int OpenRegularFile(const std::string& path, std::string& why) { return OpenRegularFile(path, O_RDONLY, 0, why); }

int OpenRegularFile(const std::string& path, int flags, mode_t mode, std::string& why)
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
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    return Refuse(fd, error, SystemMessage(error), why);
  }
  if (!S_ISREG(st.st_mode)) return Refuse(fd, EINVAL, "it is not a regular file", why);
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    return Refuse(fd, error, SystemMessage(error), why);
  }
  return fd;
}

bool ReadOpenFile(int fd, size_t maxBytes, std::string& bytes, std::string& why)
{
  bytes.clear();
  why.clear();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
      why = "it is larger than the " + std::to_string(maxBytes) + " bytes such a file may have";
      return false;
    }
    bytes.reserve(static_cast<size_t>(st.st_size));
  }
  // Read up to one byte past the bound: a file that grew since fstat is still caught.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = SystemMessage(errno);
      return false;
    }
    if (n == 0) return true;
    if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
      why = "it is larger than the " + std::to_string(maxBytes) + " bytes such a file may have";
      bytes.clear();
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why)
{
  bytes.clear();
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return false;
  const bool ok = ReadOpenFile(fd, maxBytes, bytes, why);
  const int error = errno;
  ::close(fd);
  if (!ok) bytes.clear();
  errno = error;
  return ok;
}
