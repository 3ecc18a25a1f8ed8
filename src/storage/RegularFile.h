#pragma once
// The one way the program opens a file that comes from outside (the medium, the settings, the cache):
// only a regular file is read. A FIFO would keep the open (and then the read) waiting for a writer that
// never comes, a device or a socket never ends; a folder reads nothing. The open itself never waits: it
// is made non-blocking, the opened descriptor is examined, then it blocks again for the reads.
// Nothing is logged here: the caller names what it wanted the file for.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

// A descriptor for reading (O_CLOEXEC, never a controlling terminal), or -1 with why telling what
// failed ("it is not a regular file", the system's message). errno is left at the cause, ENOENT for a
// missing file, so that a caller may keep quiet about a file a medium may lack.
int OpenRegularFile(const std::string& path, std::string& why);
// The same with the caller's access flags and mode (O_RDWR | O_CREAT for a file the program also
// writes back); a file found there that is not regular is refused just the same.
int OpenRegularFile(const std::string& path, int flags, mode_t mode, std::string& why);
// The same answering what the open's fstat told of the file, for its checks and for ReadOpenFile.
int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& opened, std::string& why);

// The whole regular file at path, at most maxBytes of it: false with why when it cannot be opened, is
// no regular file, is larger than maxBytes, or a read fails. errno as OpenRegularFile leaves it.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why);
// The same answering what the open's fstat told of the file (the identity of what was read).
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, struct stat& opened,
                     std::string& why);
// The rest of a descriptor that OpenRegularFile opened, at most maxBytes, opened being what its fstat
// told: false with why when there is more or a read fails.
bool ReadOpenFile(int fd, const struct stat& opened, size_t maxBytes, std::string& bytes, std::string& why);
