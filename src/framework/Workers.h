#pragma once
// The program's workers: what runs off the user-interface thread for it (a document's transform and
// the answer around it). The end of the program asks them to stop, waits for them within a bound and
// takes away what they use only when none runs; what changes the process for everyone (the
// environment, the locale) is changed only while none runs.
#include <chrono>
#include <functional>

class CWorkers {
public:
  // One worker's run, from its beginning to its end. A run that begins while the gate is closed
  // waits until it opens again; once the end was asked, one never begins on another thread than the
  // one that asked (it waits for the process to end). A run inside another on the same thread goes on
  // at once.
  class CRun {
  public:
    CRun();
    ~CRun();
    CRun(const CRun&) = delete;
    CRun& operator=(const CRun&) = delete;
  };

  static int Running();
  // From now on a worker that looks stops as soon as it can, and no run begins: the program ends.
  static void RequestEnd();
  static bool EndRequested();
  // Waits until no worker runs, at most the bound; false when one still runs then.
  static bool WaitUntilNoneRuns(std::chrono::milliseconds bound);
  // Runs what once no worker runs (waiting at most the bound), with no worker beginning meanwhile;
  // false, and what is not run, when one still runs then.
  static bool WhileNoneRuns(std::chrono::milliseconds bound, const std::function<void()>& what);
  // How many wait at this moment for the workers to end (for the gate's tests).
  static int Waiting();
};
