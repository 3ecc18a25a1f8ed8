#pragma once
// The step budget of a connection, shared with its cursors (a cursor may outlive its connection):
// SQLite's progress handler counts the machine's steps of the step under way and stops it once they
// pass the budget.
struct SSqlStepBudget {
  long long budget = 0;  // steps of SQLite's machine one step of a statement may take; 0: no bound
  long long used = 0;    // of the step under way, counted in the handler's strides
  bool stopped = false;  // the step under way was stopped by the budget

  void StartStep()
  {
    used = 0;
    stopped = false;
  }
};
