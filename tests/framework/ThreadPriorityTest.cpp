// Background threads give way to the window thread: only the calling thread is lowered.
#include "framework/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

int NicenessOfThisThread() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())); }

TEST(ThreadPriorityTest, LowersTheCallingThreadOnly)
{
  const int before = NicenessOfThisThread();
  int lowered = -100;
  bool ok = false;
  std::string error;
  std::thread worker([&] {
    ok = LowerThisThreadPriority(kBackgroundNiceness, error);
    lowered = NicenessOfThisThread();
  });
  worker.join();
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(lowered, std::max(before, kBackgroundNiceness));
  EXPECT_EQ(NicenessOfThisThread(), before);
}

}  // namespace
