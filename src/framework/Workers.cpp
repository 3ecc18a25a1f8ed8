#include "framework/Workers.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct SState {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int waiting = 0;
  bool closed = false;  // a change runs while no worker runs
  std::atomic<bool> ending{false};
  std::thread::id ender;  // the thread that asked for the end, which goes on doing what it does
};

// The runs this thread is inside: one inside another goes on, it is part of the same work.
thread_local int t_depth = 0;

// Never destroyed: a worker that runs on past the program's end finds it still there.
SState& State()
{
  static SState* const state = new SState;
  return *state;
}

}  // namespace

CWorkers::CRun::CRun()
{
  SState& s = State();
  std::unique_lock lock(s.mutex);
  const std::thread::id self = std::this_thread::get_id();
  if (t_depth == 0) s.changed.wait(lock, [&] { return !s.closed && (!s.ending || self == s.ender); });
  ++s.running;
  ++t_depth;
}

CWorkers::CRun::~CRun()
{
  SState& s = State();
  {
    std::lock_guard lock(s.mutex);
    --s.running;
    --t_depth;
  }
  s.changed.notify_all();
}

int CWorkers::Running()
{
  SState& s = State();
  std::lock_guard lock(s.mutex);
  return s.running;
}

void CWorkers::RequestEnd()
{
  SState& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.ending = true;
    s.ender = std::this_thread::get_id();
  }
  s.changed.notify_all();
}

bool CWorkers::EndRequested() { return State().ending.load(std::memory_order_relaxed); }

bool CWorkers::WaitUntilNoneRuns(std::chrono::milliseconds bound)
{
  return WhileNoneRuns(bound, [] {});
}

bool CWorkers::WhileNoneRuns(std::chrono::milliseconds bound, const std::function<void()>& what)
{
  SState& s = State();
  std::unique_lock lock(s.mutex);
  ++s.waiting;
  const bool none = s.changed.wait_for(lock, bound, [&] { return s.running == 0 && !s.closed; });
  --s.waiting;
  if (!none) return false;
  s.closed = true;
  lock.unlock();
  // Opened again however what ends, an exception included.
  struct SReopen {
    SState& s;
    ~SReopen()
    {
      {
        std::lock_guard guard(s.mutex);
        s.closed = false;
      }
      s.changed.notify_all();
    }
  } reopen{s};
  what();
  return true;
}

int CWorkers::Waiting()
{
  SState& s = State();
  std::lock_guard lock(s.mutex);
  return s.waiting;
}
