#include "framework/TrimText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrimTextTest, WhiteSpaceComesOffTheChosenEnds)
{
  struct SCase {
    std::string text, right, left, both;
  } cases[] = {
      {"", "", "", ""},
      {" \t\r\n\v\f", "", "", ""},
      {"AUF", "AUF", "AUF", "AUF"},
      {" \tA B\r\n", " \tA B", "A B\r\n", "A B"},
      {"\fX\v", "\fX", "X\v", "X"},
      // A NUL and the non-breaking space of Windows-1252 are no white space.
      {std::string(" \0 ", 3), std::string(" \0", 2), std::string("\0 ", 2), std::string("\0", 1)},
      {"\xA0x\xA0 ", "\xA0x\xA0", "\xA0x\xA0 ", "\xA0x\xA0"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(TrimmedRight(c.text), c.right) << c.text;
    std::string inPlace = c.text;
    TrimTrailingWhiteSpace(inPlace);
    EXPECT_EQ(inPlace, c.right) << c.text;
    EXPECT_EQ(TrimmedLeft(c.text), c.left) << c.text;
    EXPECT_EQ(TrimmedBoth(c.text), c.both) << c.text;
  }
  // Leading characters of a set of the caller's own.
  EXPECT_EQ(TrimmedLeft("\r\n \tPOS", " \t"), "\r\n \tPOS");
  EXPECT_EQ(TrimmedLeft(" \t\r\nPOS", " \t"), "\r\nPOS");
  EXPECT_EQ(TrimmedLeft(" \t ", " \t"), "");
}

}  // namespace
