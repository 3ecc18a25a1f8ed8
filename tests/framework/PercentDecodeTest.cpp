/*
 * Checks that a percent sign with two hex digits of either case becomes one byte, while "+" and
 * incomplete pairs stay.
 */
#include "framework/PercentDecode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PercentDecodeTest, HexPairsBecomeBytesAndEverythingElseStays)
{
  // Decoded bytes are not decoded again: "%2541" gives "%41", not "A".
  struct SCase {
    std::string text, decoded;
  } cases[] = {
      {"", ""},
      {"a%20b", "a b"},
      {"Pr%C3%BCf%2fT.xml",
       "Pr\xC3\xBC"
       "f/T.xml"},
      {"%4a%4A", "JJ"},
      {"%00", std::string(1, '\0')},
      {"a+b%2B", "a+b+"},
      {"%", "%"},
      {"a%", "a%"},
      {"a%4", "a%4"},
      {"%zz%4g%g4", "%zz%4g%g4"},
      {"%%41", "%A"},
      {"%2541", "%41"},
      {"%FF%ff", "\xFF\xFF"},
  };
  for (const SCase& c : cases) EXPECT_EQ(PercentDecode(c.text), c.decoded) << c.text;
}

}  // namespace
