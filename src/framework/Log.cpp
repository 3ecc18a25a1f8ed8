#include "framework/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"

namespace {

constexpr ELogLevel kDefaultLevel = ELogLevel::Info;
// A whole message beyond this is cut: a caller that quotes outside text whole cannot flood the log.
constexpr size_t kMaxMessageBytes = 4000;

// -1 until TESSID_LOG has been read.
std::atomic<int> g_level{-1};

// Guards the capture chain and keeps lines of two threads apart.
std::mutex& SinkMutex()
{
  static std::mutex mutex;
  return mutex;
}

CLogCapture*& Capture()
{
  static CLogCapture* capture = nullptr;
  return capture;
}

const char* LevelName(ELogLevel level)
{
  switch (level) {
    case ELogLevel::Error: return "error";
    case ELogLevel::Warning: return "warning";
    case ELogLevel::Info: return "info";
    case ELogLevel::Debug: return "debug";
  }
  return "?";
}

std::string TimeStamp()
{
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
  return text;
}

// At most limit bytes of the text, cut before a UTF-8 continuation byte, and the whole size.
std::string Bounded(std::string_view text, size_t limit)
{
  if (text.size() <= limit) return std::string(text);
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\xE2\x80\xA6(" + std::to_string(text.size()) + " bytes)";
}

// One message, one line: SQLite's and libxml2's texts may carry line ends of their own.
std::string OneLine(const std::string& text)
{
  std::string line = Bounded(text, kMaxMessageBytes);
  TrimTrailingWhiteSpace(line);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace

std::string QuoteForLog(std::string_view outside) { return Bounded(outside, kLogQuoteBytes); }

ELogLevel GetLogLevel()
{
  if (g_level.load() < 0) ReadLogLevelFromEnvironment();
  return static_cast<ELogLevel>(g_level.load());
}

void SetLogLevel(ELogLevel level) { g_level.store(static_cast<int>(level)); }

bool ParseLogLevel(const std::string& text, ELogLevel& level)
{
  for (ELogLevel each : {ELogLevel::Error, ELogLevel::Warning, ELogLevel::Info, ELogLevel::Debug}) {
    if (EqualsNoCase(text, LevelName(each))) {
      level = each;
      return true;
    }
  }
  return false;
}

void ReadLogLevelFromEnvironment()
{
  const char* text = std::getenv("TESSID_LOG");
  ELogLevel level = kDefaultLevel;
  const bool known = !text || !*text || ParseLogLevel(text, level);
  // Set before the warning below, which asks for the level again.
  SetLogLevel(known ? level : kDefaultLevel);
  if (!known)
    LogWarning(std::string("TESSID_LOG=") + text + " names no level (error, warning, info, debug); the level stays " +
               LevelName(kDefaultLevel));
}

void LogMessage(ELogLevel level, const std::string& text)
{
  if (static_cast<int>(level) > static_cast<int>(GetLogLevel())) return;
  std::string line = TimeStamp() + " [" + LevelName(level) + "] " + OneLine(text);
  std::lock_guard lock(SinkMutex());
  if (CLogCapture* capture = Capture()) {
    capture->m_lines.push_back(std::move(line));
    return;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

CLogCapture::CLogCapture()
{
  std::lock_guard lock(SinkMutex());
  m_previous = Capture();
  Capture() = this;
}

CLogCapture::~CLogCapture()
{
  std::lock_guard lock(SinkMutex());
  // Captures end in the reverse order of their start; one that ends early just leaves the chain.
  for (CLogCapture** link = &Capture(); *link; link = &(*link)->m_previous) {
    if (*link == this) {
      *link = m_previous;
      break;
    }
  }
}

std::vector<std::string> CLogCapture::Lines() const
{
  std::lock_guard lock(SinkMutex());
  return m_lines;
}
