// The gate of the program's workers: a change that needs none running waits for them or gives up,
// and a run inside another on the same thread is one work.
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "framework/Workers.h"

TEST(WorkersTest, AChangeRunsOnlyOnceNoWorkerRuns)
{
  EXPECT_EQ(CWorkers::Running(), 0);
  auto outer = std::make_unique<CWorkers::CRun>();
  {
    // The same work, nested on its thread.
    const CWorkers::CRun inner;
    EXPECT_EQ(CWorkers::Running(), 2);
  }
  bool run = false;
  std::thread other([&] { EXPECT_FALSE(CWorkers::WhileNoneRuns(std::chrono::milliseconds(0), [&] { run = true; })); });
  other.join();
  EXPECT_FALSE(run) << "run while a worker ran";
  outer.reset();
  EXPECT_EQ(CWorkers::Running(), 0);
  EXPECT_TRUE(CWorkers::WhileNoneRuns(std::chrono::milliseconds(0), [&] { run = true; }));
  EXPECT_TRUE(run);
  // The gate is open again afterwards.
  const CWorkers::CRun again;
  EXPECT_EQ(CWorkers::Running(), 1);
  EXPECT_FALSE(CWorkers::EndRequested());
}
