#pragma once
// Background work gives way to the window thread: on a machine of one or two cores the window
// comes first.
#include <string>

// The niceness of background threads (index build, picture decoding).
constexpr int kBackgroundNiceness = 10;

// Lowers the calling thread's priority to the niceness (one that runs nicer already stays so); false,
// with the system's reason in error, when it could not (the thread then keeps its priority).
bool LowerThisThreadPriority(int niceness, std::string& error);
