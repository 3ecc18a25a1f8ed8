#pragma once
// The end the system asks for (SIGTERM, SIGINT, SIGHUP): the run ends as after the main window,
// so that its usual end runs (the settings, the private temporary folder), not with the signal's
// default, which leaves all of it behind. The signal is taken by wx's handler, which only wakes the
// event loop; the end runs there.
class CSignalEnd {
public:
  // Takes the three signals for the program.
  static void Install();
  // What a signal does, in the event loop: ends the modal windows one by one from the innermost,
  // each as its close box would; the start-up then goes on to its end. A second signal while the
  // end runs ends the program at once.
  static void Begin(int signal);
  // At the end of the event loop: no step runs after it, and a signal later would begin anew.
  static void Finish();

private:
  static void OnSignal(int signal);
  // One step: ends the innermost modal window; false when nothing was left to end.
  static bool EndInnermost();
};
