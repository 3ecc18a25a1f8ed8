// A picture-section document that libxml2 cannot read is one line of the program's log, at its level,
// and nothing on standard error.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Log.h"
#include "print/PictureSectionList.h"
#include "support/StderrCapture.h"

namespace {

TEST(PictureSectionMessagesTest, AMalformedEncodingIsOneLogLine)
{
  // Bytes that the encoding it declares has no characters for.
  const std::string bytes =
      "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<TAVEN-OUT>" + std::string(3000, 'x') + "\xFF\xFF\x8E</TAVEN-OUT>";
  const ELogLevel before = GetLogLevel();
  SetLogLevel(ELogLevel::Info);
  CLogCapture log;
  CStderrCapture err;
  CPictureSectionList list;
  EXPECT_FALSE(list.LoadBytes(bytes, "/m/hostile.xml", "/m/hostile.xml"));
  EXPECT_EQ(err.Text(), "");
  SetLogLevel(before);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[error] Picture sections: \"/m/hostile.xml\" is no well-formed XML"), std::string::npos)
      << lines[0];
}

}  // namespace
