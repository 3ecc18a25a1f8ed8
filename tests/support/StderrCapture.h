#pragma once
// What the process writes to standard error (file descriptor 2) while the capture lives, kept in a
// file of its own and read back by Text().
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

class CStderrCapture {
public:
  CStderrCapture()
  {
    char name[] = "/tmp/tessid-stderr-XXXXXX";
    m_fd = ::mkstemp(name);
    if (m_fd < 0) std::abort();
    ::unlink(name);
    std::fflush(stderr);
    m_saved = ::dup(2);
    ::dup2(m_fd, 2);
  }
  ~CStderrCapture()
  {
    Restore();
    ::close(m_fd);
  }
  CStderrCapture(const CStderrCapture&) = delete;
  CStderrCapture& operator=(const CStderrCapture&) = delete;

  // Ends the capture and answers what was written.
  std::string Text()
  {
    Restore();
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
      at += n;
    }
    return text;
  }

private:
  void Restore()
  {
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
  }

  int m_fd = -1;
  int m_saved = -1;
};
