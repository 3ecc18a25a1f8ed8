// The whole-word rule of the special-tools lists: separators on both sides or the text's ends, and
// every occurrence tried, not only the first; the texts compared as characters of the code page.
#include <gtest/gtest.h>

#include <string>

#include "storage/Language.h"
#include "tools/ToolWholeWord.h"

namespace {

TEST(ToolWholeWord, SeparatorsAreTheDesignedSetOnly)
{
  for (char16_t c : std::u16string(u" \n\r,.!-_;:?[]{}()\"\u00BF\u00A1")) EXPECT_TRUE(IsToolWordSeparator(c)) << int(c);
  // Letters that share the bytes 0xBF and 0xA1 of the inverted signs in other code pages are none.
  for (char16_t c : std::u16string(u"aZ09/\t+*'#&\u00E4\u017C\u0457\u040E\u038F\u02C7\uFF61"))
    EXPECT_FALSE(IsToolWordSeparator(c)) << int(c);
}

TEST(ToolWholeWord, FindsTheFirstOccurrenceThatStandsWhole)
{
  const std::size_t none = std::u16string::npos;
  struct SCase {
    std::u16string text, word;
    std::size_t from, expected;
  };
  const SCase cases[] = {
      {u"spring ring", u"ring", 0, 7},                            // the first occurrence is inside "spring"
      {u"123 / 12", u"12", 0, 6},      {u"ring", u"ring", 0, 0},  // the text's ends are boundaries
      {u"(ring)", u"ring", 0, 1},      {u"O-RING SET", u"RING", 0, 2}, {u"\u00BFring?", u"ring", 0, 1},
      {u"rings", u"ring", 0, none},    {u"springs", u"ring", 0, none}, {u"ring ring", u"ring", 1, 5},
      {u"ring", u"", 0, none},  // an empty word never occurs
      {u"ri", u"ring", 0, none},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(FindWholeToolWord(c.text, c.word, c.from), c.expected) << c.from << " " << c.expected;
}

TEST(ToolWholeWord, TestsOnePosition)
{
  EXPECT_TRUE(IsToolWholeWord(u"a ring.", u"ring", 2));
  EXPECT_FALSE(IsToolWholeWord(u"spring", u"ring", 2));
  EXPECT_FALSE(IsToolWholeWord(u"ring", u"ring", 1));  // past the text's end
  EXPECT_FALSE(IsToolWholeWord(u"ring", u"ring", 9));
}

TEST(ToolWholeWord, TheFindTextIsTheCodePagesCharactersFolded)
{
  SetCurrentLanguage("18");
  const std::string greek = Utf8ToLanguageText("ΤΡΟΧΌΣ τροχός", "18");
  EXPECT_EQ(ToolFindText(greek, false), u"τροχόσ τροχόσ");
  EXPECT_EQ(ToolFindText(greek, true), u"ΤΡΟΧΌΣ τροχός");
  SetCurrentLanguage("08");
  // "ボルト": one character each pair of bytes, whatever its second byte.
  EXPECT_EQ(ToolFindText("\x83\x7B\x83\x8B\x83\x67", false), u"ボルト");
  SetCurrentLanguage("01");
  EXPECT_EQ(ToolFindText("\xD6lfilter", false), u"\u00F6lfilter");
}

}  // namespace
