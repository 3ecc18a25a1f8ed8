/*
 * Checks the ASCII-only case helpers: conversion, comparison, prefix and suffix tests, and
 * wildcard matching. Each test walks its own table of cases and streams the inputs into the
 * failure message, so that the failing row can be told. Bytes above 0x7F must pass through
 * unchanged and match only themselves.
 */
#include "framework/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the table fixes the sign of CompareNoCase but not
// its magnitude.
int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(AsciiCaseTest, OnlyTheAsciiLettersChangeCase)
{
  // The fields are std::string because the last row holds a NUL: with its length given as 3, the
  // letter after the NUL must change case too. Literals are split after \xBC because the hex
  // escape would otherwise take the following f as another digit.
  struct SCase {
    std::string text, upper, lower;
  } cases[] = {
      {"", "", ""},
      {"Image.htm", "IMAGE.HTM", "image.htm"},
      {"az AZ 09 @[`{", "AZ AZ 09 @[`{", "az az 09 @[`{"},
      // Windows-1252 and UTF-8 letters above 0x7F stay whatever the code page.
      {"\xE4\xC4\xFF", "\xE4\xC4\xFF", "\xE4\xC4\xFF"},
      {"Pr\xC3\xBC"
       "f",
       "PR\xC3\xBC"
       "F",
       "pr\xC3\xBC"
       "f"},
      {std::string("a\0B", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(UpperAscii(c.text), c.upper) << c.text;
    EXPECT_EQ(LowerAscii(c.text), c.lower) << c.text;
  }
}

TEST(AsciiCaseTest, ComparisonsFoldBothSides)
{
  struct SCase {
    std::string a, b;
    int order;
    bool aStartsWithB, aEndsWithB;
  } cases[] = {
      {"", "", 0, true, true},
      {"abc", "", 1, true, true},
      {"", "a", -1, false, false},
      {"Image.HTM", "image.htm", 0, true, true},
      {"x/IMAGE.htm", "Image.htm", 1, false, true},
      {"app:find", "APP:", 1, true, false},
      {"ab", "abc", -1, false, false},
      // Lower-cased order: "_" (0x5F) comes before "a" although it follows "A".
      {"_", "A", -1, false, false},
      {"\xE4", "\xC4", 1, false, false},
      {"\xC4X", "\xC4x", 0, true, true},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Sign(CompareNoCase(c.a, c.b)), c.order) << c.a << " / " << c.b;
    // Swapping the operands must flip the sign. Folding just one side would make Image.HTM and
    // image.htm equal in one direction but not in the other.
    EXPECT_EQ(Sign(CompareNoCase(c.b, c.a)), -c.order) << c.b << " / " << c.a;
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    EXPECT_EQ(StartsWithNoCase(c.a, c.b), c.aStartsWithB) << c.a << " / " << c.b;
    EXPECT_EQ(EndsWithNoCase(c.a, c.b), c.aEndsWithB) << c.a << " / " << c.b;
  }
}

TEST(AsciiCaseTest, WildcardsMatchNamesWithoutRegardToCase)
{
  // A star may have to give back what it took: in "abcabd" the first "ab" leaves too much for
  // "*ab?", the second leaves just the d that the question mark needs.
  struct SCase {
    const char *name, *pattern;
    bool matches;
  } cases[] = {
      {"Tessid01.db3", "Tessid??.db3", true},
      {"TESSID05.DB3", "Tessid??.db3", true},
      {"Tessid123.db3", "Tessid??.db3", false},
      {"Tessid1.db3", "Tessid??.db3", false},
      {"a.PDF", "*.pdf", true},
      {".pdf", "*.pdf", false},  // a hidden file is no plan
      {".hidden.pdf", ".*.pdf", true},
      {"b.pdf.bak", "*.pdf", false},
      {"x.pdf.pdf", "*.pdf", true},
      {"abcabd", "*ab?", true},
      {"", "*", true},
      {"", "?", false},
      {"anything", "*", true},
      {"F\\x.pdf", "F\\x.pdf", true},  // a backslash is a byte like any other
      {"\xC4\xB0.pdf", "i.pdf", false},
      {"prüf.pdf", "PRÜF.pdf", false},  // only ASCII letters fold
  };
  for (const SCase& c : cases)
    EXPECT_EQ(MatchesWildcardNoCase(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
