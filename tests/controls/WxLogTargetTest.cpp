#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/WxLogTarget.h"
#include "framework/Log.h"

// The test main installs the target: wx's messages arrive in the program's log with their level.
TEST(WxLogTargetTest, WxMessagesKeepTheirLevel)
{
  const ELogLevel before = GetLogLevel();
  SetLogLevel(ELogLevel::Info);
  std::vector<std::string> lines;
  {
    CLogCapture capture;
    wxLogError("no such file: %s", "a.jpg");
    wxLogWarning("a warning");
    wxLogMessage("a message");
    wxLogStatus("a status");
    // Below the level: dropped.
    wxLogVerbose("verbose");
    wxLogDebug("debug");
    lines = capture.Lines();
  }
  SetLogLevel(before);
  const std::vector<std::string> expected = {"[error] no such file: a.jpg", "[warning] a warning", "[info] a message",
                                             "[info] a status"};
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}
