#pragma once
// The whole demo medium: the language databases, the files below Datas/ and the help pages.
#include <string>

namespace medium {

struct SMediumOptions {
  bool large = false;    // the performance variant (not built yet)
  bool indexes = true;   // the optional indexes of every database
};

// Writes the medium into root (the working folder), replacing what was there. Same options, same bytes.
// Throws std::runtime_error on failure.
void BuildDemoMedium(const std::string& root, const SMediumOptions& options);

}  // namespace medium
