/*
 * Checks the log from the level filter down to the text of a single line. CLogEnvironment puts a
 * level in force through the environment variable, a CLogCapture collects what is then logged, and
 * the helpers reduce each line to its level word or check its time stamp. The variable and the
 * level belong to the whole process, so CLogEnvironment puts both back at the end of its scope.
 * Where a test uses both objects, their order decides whether lines written while the level is
 * read are captured.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/Log.h"
#include "support/TurkishLocale.h"

namespace {

// Sets TESSID_LOG for the test and reads it; the value and the level before come back at the end.
class CLogEnvironment {
public:
  // Null removes the variable for the test; an empty string sets it to nothing, which is a
  // different case.
  explicit CLogEnvironment(const char* value)
  {
    // The text is copied because a later setenv or unsetenv may invalidate the pointer that getenv
    // gave.
    if (const char* before = std::getenv("TESSID_LOG")) m_before = before;
    // Tells a variable that was set but empty from one that was not set, since m_before is empty
    // for both.
    m_hadValue = std::getenv("TESSID_LOG") != nullptr;
    m_level = GetLogLevel();
    if (value)
      setenv("TESSID_LOG", value, 1);
    else
      unsetenv("TESSID_LOG");
    // Runs after the old level was saved and the variable was changed; earlier, it would read the
    // value from before the test.
    ReadLogLevelFromEnvironment();
  }
  ~CLogEnvironment()
  {
    if (m_hadValue)
      setenv("TESSID_LOG", m_before.c_str(), 1);
    else
      unsetenv("TESSID_LOG");
    // Set directly rather than read from the variable again, so a level that did not come from the
    // variable is restored too.
    SetLogLevel(m_level);
  }

private:
  std::string m_before;
  bool m_hadValue = false;
  ELogLevel m_level;
};

// The level words of the captured lines, in order.
std::vector<std::string> LevelsOf(const CLogCapture& capture)
{
  std::vector<std::string> levels;
  for (const std::string& line : capture.Lines()) {
    // The first brackets count, so brackets in the message do no harm: "... [error] e" gives
    // "error". A line without such a pair is kept whole behind "none: ", which makes a failed
    // comparison readable.
    const size_t open = line.find('['), close = line.find(']');
    levels.push_back(open < close && close != std::string::npos ? line.substr(open + 1, close - open - 1)
                                                                : "none: " + line);
  }
  return levels;
}

// "2024-05-01 14:03:27.518 " at the start: 0 stands for a digit.
bool StartsWithTimeStamp(const std::string& line)
{
  const std::string form = "0000-00-00 00:00:00.000 ";
  // Guards the indexing below, which runs over the 24 characters of the form.
  if (line.size() < form.size()) return false;
  for (size_t i = 0; i < form.size(); ++i) {
    // The cast matters: isdigit is undefined for a negative char, which a byte above 0x7F can be.
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (form[i] == '0' ? !digit : line[i] != form[i]) return false;
  }
  return true;
}

// Goes from the most to the least severe; the expected lists rely on this order.
void LogOneOfEach()
{
  LogError("e");
  LogWarning("w");
  LogInfo("i");
  LogDebug("d");
}

}  // namespace

TEST(LogTest, TheEnvironmentLevelFilters)
{
  struct SCase {
    const char* value;
    std::vector<std::string> shown;
  };
  const SCase cases[] = {
      {nullptr, {"error", "warning", "info"}},
      {"", {"error", "warning", "info"}},
      {"debug", {"error", "warning", "info", "debug"}},
      {"DEBUG", {"error", "warning", "info", "debug"}},
      {"info", {"error", "warning", "info"}},
      {"Warning", {"error", "warning"}},
      {"error", {"error"}},
  };
  for (const SCase& c : cases) {
    // Made before the capture, so only the four lines of LogOneOfEach can be counted.
    CLogEnvironment environment(c.value);
    CLogCapture capture;
    LogOneOfEach();
    EXPECT_EQ(LevelsOf(capture), c.shown) << (c.value ? c.value : "(unset)");
  }
}

// The toolkit sets the user's locale before the command line is read; the level names are the program's own.
TEST(LogTest, LevelNamesAreTheSameUnderEveryLocale)
{
  // Turkish rules lower "I" to a dotless i, so a comparison that follows the locale would not
  // match "INFO" with "info".
  CTurkishLocale turkish("ISO-8859-9");
  if (!turkish.Active()) GTEST_SKIP() << "no Turkish locale can be made here";
  for (const char* text : {"INFO", "Info", "DEBUG", "debug"}) {
    ELogLevel level = ELogLevel::Error;
    EXPECT_TRUE(ParseLogLevel(text, level)) << text;
  }
  ELogLevel level = ELogLevel::Error;
  // Turkish's own capital of "i" (0xDD in its code page) is no ASCII letter.
  EXPECT_FALSE(ParseLogLevel("\xDDNFO", level));
}

TEST(LogTest, AnUnknownLevelIsToldAndLeavesInfo)
{
  std::vector<std::string> lines;
  {
    // The capture must come first here: the warning is written while the constructor of
    // CLogEnvironment reads the level.
    CLogCapture capture;
    CLogEnvironment environment("verbose");
    EXPECT_EQ(GetLogLevel(), ELogLevel::Info);
    lines = capture.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[warning] TESSID_LOG=verbose names no level"), std::string::npos) << lines[0];
}

TEST(LogTest, OneLineWithTimeStampLevelAndText)
{
  CLogEnvironment environment("info");
  CLogCapture capture;
  // The inner line break must come out as a space and the last one must vanish, so that one call
  // gives one line.
  LogError("cannot read a.db3:\nfile is not a database\n");
  ASSERT_EQ(capture.Lines().size(), 1u);
  const std::string line = capture.Lines()[0];
  EXPECT_TRUE(StartsWithTimeStamp(line)) << line;
  // 24 is the length of the time stamp with its closing space.
  EXPECT_EQ(line.substr(24), "[error] cannot read a.db3: file is not a database");
}

TEST(LogTest, TheNewestCaptureTakesTheLines)
{
  CLogEnvironment environment("info");
  CLogCapture outer;
  LogInfo("one");
  {
    // While this capture lives it takes the lines alone, so "two" never reaches the outer one;
    // when it ends, the outer one goes on with "three".
    CLogCapture inner;
    LogInfo("two");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  LogInfo("three");
  ASSERT_EQ(outer.Lines().size(), 2u);
  EXPECT_NE(outer.Lines()[0].find("one"), std::string::npos);
  EXPECT_NE(outer.Lines()[1].find("three"), std::string::npos);
}

TEST(LogTest, OutsideTextIsQuotedInPart)
{
  // "\xC3\xA4" is one character: a cut never splits it.
  const std::string umlauts = std::string(kLogQuoteBytes - 1, 'a') + "\xC3\xA4" + "tail";
  // A text of exactly kLogQuoteBytes stays whole; one byte more brings the cut, an ellipsis and
  // the full size in bytes. In umlauts the limit falls between the two bytes of the character, so
  // the cut moves back to kLogQuoteBytes - 1.
  struct SCase {
    std::string text, quoted;
  } cases[] = {
      {"", ""},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {std::string(kLogQuoteBytes, 'u'), std::string(kLogQuoteBytes, 'u')},
      {std::string(kLogQuoteBytes + 1, 'u'),
       std::string(kLogQuoteBytes, 'u') + "\xE2\x80\xA6(" + std::to_string(kLogQuoteBytes + 1) + " bytes)"},
      {umlauts, std::string(kLogQuoteBytes - 1, 'a') + "\xE2\x80\xA6(" + std::to_string(umlauts.size()) + " bytes)"},
  };
  for (const SCase& c : cases) EXPECT_EQ(QuoteForLog(c.text), c.quoted) << c.text.size();
}

TEST(LogTest, AHugeMessageIsOneBoundedLine)
{
  CLogEnvironment environment("info");
  CLogCapture capture;
  const std::string url = "http://x/" + std::string(2u << 20, 'a');
  LogWarning("The viewer does not open the address " + QuoteForLog(url) + ": refused");
  // Where a caller quotes outside text whole, the line itself stays bounded.
  LogWarning("The viewer does not open the address " + url + ": refused");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_LT(line.size(), 5000u);
  // With the address quoted by the caller, the words after it survive.
  EXPECT_NE(lines[0].find("a\xE2\x80\xA6(" + std::to_string(url.size()) + " bytes): refused"), std::string::npos)
      << lines[0].substr(0, 100);
  // Here the whole line was cut, so it ends with the byte count and ": refused" is lost.
  EXPECT_EQ(lines[1].substr(lines[1].size() - 7), " bytes)");
}
