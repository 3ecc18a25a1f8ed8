#include "framework/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "framework/ErrorText.h"

bool LowerThisThreadPriority(int niceness, std::string& error)
{
  // On Linux the niceness of one thread is set through its thread id.
  const auto thread = static_cast<id_t>(::gettid());
  errno = 0;
  const int now = ::getpriority(PRIO_PROCESS, thread);
  // A thread that runs nicer already keeps its niceness: raising it again would need privileges.
  if (errno == 0 && now >= niceness) return true;
  if (::setpriority(PRIO_PROCESS, thread, niceness) == 0) return true;
  error = ErrorText(errno);
  return false;
}
