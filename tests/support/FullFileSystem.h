#pragma once
// The file system takes no more bytes while one lives: the limit of a file's size at 0, which fails
// every write to a file (EFBIG) as a full file system does, without mounting anything.
#include <sys/resource.h>

#include <csignal>

class CFullFileSystem {
public:
  CFullFileSystem()
  {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // Past the limit the system would end the process with SIGXFSZ; ignored, the write fails.
    m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit none = {0, m_old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~CFullFileSystem()
  {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldSignal);
  }
  CFullFileSystem(const CFullFileSystem&) = delete;
  CFullFileSystem& operator=(const CFullFileSystem&) = delete;

private:
  struct rlimit m_old {};
  void (*m_oldSignal)(int) = SIG_DFL;
};
