#pragma once
// A file the user asked for is not there: the message dialog says so (program text 4009) and the log
// has one line with the file and why.
#include <string>

// Program text told when a document or plan file is missing.
inline constexpr int kMissingFileText = 4009;

// Logs the file (native path, quoted as outside text) and the reason, then shows the message modally.
void ShowMissingFile(const std::string& path, const std::string& why, int design);
