#pragma once
// The program's one log: each message one line on standard error, "2024-05-01 14:03:27.518 [error] text".
// Messages below the level are dropped. The level is info unless TESSID_LOG names another one
// (error, warning, info or debug); the program option --log-level sets it as well.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class ELogLevel { Error, Warning, Info, Debug };

void LogMessage(ELogLevel level, const std::string& text);
inline void LogError(const std::string& text) { LogMessage(ELogLevel::Error, text); }
inline void LogWarning(const std::string& text) { LogMessage(ELogLevel::Warning, text); }
inline void LogInfo(const std::string& text) { LogMessage(ELogLevel::Info, text); }
inline void LogDebug(const std::string& text) { LogMessage(ELogLevel::Debug, text); }

// Outside text (an address, a name or a message from a file) as a log line may quote it: at most
// kLogQuoteBytes bytes of it, cut where a character starts, then "…(N bytes)" with its whole size.
inline constexpr size_t kLogQuoteBytes = 300;
std::string QuoteForLog(std::string_view outside);

ELogLevel GetLogLevel();
void SetLogLevel(ELogLevel level);
// "error", "warning", "info" or "debug" in any case; false for any other text.
bool ParseLogLevel(const std::string& text, ELogLevel& level);
// Takes the level from TESSID_LOG (done by itself before the first message); a text that names no
// level is logged and leaves the default.
void ReadLogLevelFromEnvironment();

// While it lives, the lines that pass the level go to it instead of standard error (tests read them).
// The newest capture takes the lines.
class CLogCapture {
public:
  CLogCapture();
  ~CLogCapture();
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;

  // The whole lines as they would have been written, without the line end.
  std::vector<std::string> Lines() const;

private:
  friend void LogMessage(ELogLevel level, const std::string& text);
  CLogCapture* m_previous = nullptr;
  std::vector<std::string> m_lines;
};
