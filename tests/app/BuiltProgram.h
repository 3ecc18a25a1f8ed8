#pragma once
// The program of this build, as the tests that start it find it and hand it their environment.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

// The program beside the test programs' folder.
inline std::string BuiltProgramPath()
{
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "src" / "tessid").string();
}

// This process's environment without the variables whose entries start as one of dropped, with the settings
// folder given and the entries added. Last come the sanitizer options with leak detection off: the leak
// report at the end would list fontconfig's and GTK's caches, not the program's (the window tests leave
// them out by their suppressions); the last of an option wins.
inline std::vector<std::string> BuiltProgramEnvironment(const std::string& config,
                                                        const std::vector<std::string>& dropped,
                                                        const std::vector<std::string>& added)
{
  std::vector<std::string> entries;
  std::string sanitizer = "ASAN_OPTIONS=";
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool drop = text.rfind("XDG_CONFIG_HOME=", 0) == 0;
    for (const std::string& start : dropped) drop = drop || text.rfind(start, 0) == 0;
    if (text.rfind("ASAN_OPTIONS=", 0) == 0)
      sanitizer = text + ":";
    else if (!drop)
      entries.push_back(text);
  }
  entries.push_back("XDG_CONFIG_HOME=" + config);
  entries.insert(entries.end(), added.begin(), added.end());
  entries.push_back(sanitizer + "detect_leaks=0");
  return entries;
}
