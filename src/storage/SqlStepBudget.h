#pragma once
// The step budget of a connection, shared with its cursors (a cursor may outlive its connection):
// SQLite's progress handler counts the machine's steps of the statement under way and stops it once
// they pass the budget. The count belongs to the statement, over all its rows: each cursor keeps its
// own and hands it over while it steps, so that a statement run inside the rows of another (the
// ancestors' reads of the tree's load) neither uses up nor draws on the other's.
struct SSqlStepBudget {
  long long budget = 0;  // steps of SQLite's machine one statement may take; 0: no bound
  long long used = 0;    // of the statement under way, counted in the handler's strides
  bool stopped = false;  // the step under way was stopped by the budget

  // Before a step of a statement that has used that many steps so far (0 for its first).
  void StartStep(long long usedBefore)
  {
    used = usedBefore;
    stopped = false;
  }
};
