// Trimming white space at both ends: what counts as white space, and what stays inside.
#include <string>

#include <gtest/gtest.h>

#include "framework/TrimText.h"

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
    std::string text = c.given;
    TrimWhiteSpace(text);
    EXPECT_EQ(text, c.kept) << "given \"" << c.given << "\"";
  }
}
