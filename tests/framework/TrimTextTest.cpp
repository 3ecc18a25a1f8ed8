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
      // Backspace and shift-out stand either side of tab .. CR and stay.
      {"\bX\x0e", "\bX\x0e", "\bX\x0e", "\bX\x0e"},
      {"X\x0e\t", "X\x0e", "X\x0e\t", "X\x0e"},
      // A NUL and the non-breaking space of Windows-1252 are no white space.
      {std::string(" \0 ", 3), std::string(" \0", 2), std::string("\0 ", 2), std::string("\0", 1)},
      {"\xA0x\xA0 ", "\xA0x\xA0", "\xA0x\xA0 ", "\xA0x\xA0"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(TrimmedRight(c.text), c.right) << c.text;
    EXPECT_EQ(TrimmedRightView(c.text), c.right) << c.text;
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

// Both ends, as the find window reads its search text.
TEST(TrimText, BothEndsLoseWhiteSpaceOnly)
{
  struct Case {
    std::string given;
    std::string kept;
  };
  const Case cases[] = {
      {"  Kupplung  ", "Kupplung"},
      {"\t\r\n\v\fAD\t\r\n\v\f", "AD"},
      {"A  D", "A  D"},
      {"   ", ""},
      {"", ""},
      {"\xA0"
       "AD\xA0",
       "\xA0"
       "AD\xA0"},
      {std::string(" \0AD ", 5), std::string("\0AD", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimmedBoth(c.given), c.kept) << "given \"" << c.given << "\"";
  }
}

}  // namespace
