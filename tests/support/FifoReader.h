#pragma once
// A FIFO in a test's folder in place of a medium's file, and a bounded wait for a reader of it. Opening a
// FIFO waits for a writer and reading it waits for bytes: a reader that does either fails the test
// instead of hanging it. Once the wait is over, a writer that opens and closes again sets the reader free.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Runs read on a thread of its own; true when it came back within the wait, false when it had to be freed.
template <class F>
bool EndsWithoutAWriter(const std::string& fifo, F&& read)
{
  auto done = std::async(std::launch::async, std::forward<F>(read));
  if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
    done.get();
    return true;
  }
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  done.get();
  return false;
}
