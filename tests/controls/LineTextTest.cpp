/*
 * Checks lines that carry a display text and a key, joined by the separator byte 0x01, and the
 * order in which such lines are sorted. The comparison takes the whole line, key included, and
 * SortedLinePosition has to agree with SortLineTexts.
 */
#include <gtest/gtest.h>

#include "controls/LineText.h"

namespace {

TEST(LineText, KeyIsTheTextAfterTheLastSeparator)
{
  // The literals are split after \x01 because a hex escape takes in every hex digit that follows:
  // "\x01b" would be the single byte 0x1B.
  struct {
    std::string line;
    std::string key;
    std::string display;
  } cases[] = {
      {MakeLineText("Motor", "K1"), "K1", "Motor"},
      {"no separator", "no separator", "no separator"},
      {std::string("a\x01"
                   "b\x01"
                   "K2"),
       "K2",
       std::string("a\x01"
                   "b")},
      {MakeLineText("", ""), "", ""},
      {MakeLineText("x", ""), "", "x"},
      {std::string("\x01"
                   "K"),
       "K", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineKey(c.line), c.key) << c.line;
    EXPECT_EQ(LineDisplayText(c.line), c.display) << c.line;
  }
}

TEST(LineText, SortedOrderFoldsAsciiCaseThenComparesBytes)
{
  std::vector<std::string> lines = {"beta",   "Alpha", "alpha",    "\xC4rger", "ALPHA",
                                    "_under", "Zeta",  "alphabet", "Beta"};
  SortLineTexts(lines);
  // "_" (0x5F) comes before the folded letters (0x61...); equal folds go byte-wise, upper case first.
  std::vector<std::string> expected = {"_under", "ALPHA", "Alpha", "alpha",   "alphabet",
                                       "Beta",   "beta",  "Zeta",  "\xC4rger"};
  EXPECT_EQ(lines, expected);
  EXPECT_LT(CompareLineTexts("a", "B"), 0);
  EXPECT_GT(CompareLineTexts("b", "A"), 0);
  EXPECT_LT(CompareLineTexts("A", "a"), 0);
  EXPECT_EQ(CompareLineTexts("same", "same"), 0);
  // After folding, "ab" is a prefix of "abc", and the shorter line comes first.
  EXPECT_LT(CompareLineTexts("ab", "ABC"), 0);
  // Bytes above 127 are unsigned and not folded.
  EXPECT_GT(CompareLineTexts("\xE4", "z"), 0);
  EXPECT_LT(CompareLineTexts("\xC4", "\xE4"), 0);
}

TEST(LineText, SortedInsertGoesAfterEqualLinesLikeTheSortedFill)
{
  std::vector<std::string> lines;
  std::vector<std::string> added = {
      "b\x01"
      "1",
      "a\x01"
      "2",
      "B\x01"
      "3",
      "b\x01"
      "1",
      "A\x01"
      "5"};
  // Traced: b1; a2 b1; a2 b1 B3; the second b1 goes in at 2, behind its equal; A5 goes in at 1,
  // giving a2 A5 b1 b1 B3.
  for (const std::string& line : added)
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(SortedLinePosition(lines, line)), line);
  std::vector<std::string> sorted = added;
  SortLineTexts(sorted);
  EXPECT_EQ(lines, sorted);
  EXPECT_EQ(SortedLinePosition(lines,
                               "b\x01"
                               "1"),
            4u);  // a2 A5 b1 b1 | B3
}

}  // namespace
