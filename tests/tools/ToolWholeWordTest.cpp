// The whole-word rule of the special-tools lists: separators on both sides or the text's ends, and
// every occurrence tried, not only the first.
#include <gtest/gtest.h>

#include <string>

#include "tools/ToolWholeWord.h"

namespace {

TEST(ToolWholeWord, SeparatorsAreTheDesignedSetOnly)
{
  for (char c : std::string(" \n\r,.!-_;:?[]{}()\"") + '\xBF' + '\xA1') EXPECT_TRUE(IsToolWordSeparator(c)) << int(c);
  for (char c : std::string("aZ09/\t+*'#&") + '\xE4') EXPECT_FALSE(IsToolWordSeparator(c)) << int(c);
}

TEST(ToolWholeWord, FindsTheFirstOccurrenceThatStandsWhole)
{
  const std::size_t none = std::string::npos;
  struct SCase {
    std::string text, word;
    std::size_t from, expected;
  };
  const SCase cases[] = {
      {"spring ring", "ring", 0, 7},                          // the first occurrence is inside "spring"
      {"123 / 12", "12", 0, 6},      {"ring", "ring", 0, 0},  // the text's ends are boundaries
      {"(ring)", "ring", 0, 1},      {"O-RING SET", "RING", 0, 2}, {"\xBFring?", "ring", 0, 1},
      {"rings", "ring", 0, none},    {"springs", "ring", 0, none}, {"ring ring", "ring", 1, 5},  // from a position on
      {"ring", "", 0, none},  // an empty word never occurs
      {"ri", "ring", 0, none},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(FindWholeToolWord(c.text, c.word, c.from), c.expected) << c.text << " / " << c.word;
}

TEST(ToolWholeWord, TestsOnePosition)
{
  EXPECT_TRUE(IsToolWholeWord("a ring.", "ring", 2));
  EXPECT_FALSE(IsToolWholeWord("spring", "ring", 2));
  EXPECT_FALSE(IsToolWholeWord("ring", "ring", 1));  // past the text's end
  EXPECT_FALSE(IsToolWholeWord("ring", "ring", 9));
}

}  // namespace
