#pragma once
// The text of an errno value, made on the calling thread without the locale: strerror's buffer is
// shared by every thread, and its translation follows a locale another thread may be changing.
#include <string>

std::string ErrorText(int error);
