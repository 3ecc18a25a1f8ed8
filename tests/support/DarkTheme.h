#pragma once
// Window tests that look at a window under the light and the dark desktop theme. GTK takes its theme
// once, at its start: the dark run is the same test again, in a process of its own.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace darktheme {

// Whether this process is the dark run.
inline bool IsDarkRun() { return std::getenv("TESSID_DARK_THEME_RUN") != nullptr; }

// Runs the tests of the filter again under the dark theme; answers their exit status (-1 when this
// program cannot be found).
inline int RunDark(const std::string& filter)
{
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (self.empty() || self.find('\'') != std::string::npos || filter.find('\'') != std::string::npos) return -1;
  const std::string command =
      "TESSID_DARK_THEME_RUN=1 GTK_THEME=Adwaita:dark '" + self + "' --gtest_filter='" + filter + "'";
  return std::system(command.c_str());
}

}  // namespace darktheme
