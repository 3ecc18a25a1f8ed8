/*
 * Checks case mapping at two levels: single UTF-16 units, mapped up, down or folded, and byte
 * strings converted in a code page. The unit tests mostly go through two by-value helpers, because
 * the mapping writes to its argument and the original is still needed for the comparison. Sweeps
 * over all 65536 units fix the totals, and tables fix the letters that break the simple pattern.
 */
#include "storage/UnicodeCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

char16_t Upper(char16_t unit) { return ToUpperUnit(unit); }

char16_t Lower(char16_t unit) { return ToLowerUnit(unit); }

TEST(UnicodeCaseTest, CountsOfChangedUnits)
{
  int upper = 0;
  int lower = 0;
  // The counter is wider than a unit: a char16_t would wrap from 0xFFFF to 0 and the loop would
  // not end.
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    char16_t unit = static_cast<char16_t>(u);
    if (Upper(unit) != unit) ++upper;
    if (Lower(unit) != unit) ++lower;
  }
  EXPECT_EQ(upper, 703);
  EXPECT_EQ(lower, 693);
}

TEST(UnicodeCaseTest, UnitMappings)
{
  // Both directions are stated because some rows are no round trip: 0x0131 goes up to 0x0049,
  // which comes down to 0x0069, and 0x2126 is its own upper case but comes down to 0x03C9.
  struct SCase {
    char16_t unit;
    char16_t upper;
    char16_t lower;
  } cases[] = {
      {0x0069, 0x0049, 0x0069}, {0x0049, 0x0049, 0x0069}, {0x0131, 0x0049, 0x0131}, {0x0130, 0x0130, 0x0069},
      {0x017F, 0x0053, 0x017F}, {0x00B5, 0x039C, 0x00B5}, {0x03C2, 0x03A3, 0x03C2}, {0x03A3, 0x03A3, 0x03C3},
      {0x00FF, 0x0178, 0x00FF}, {0x0178, 0x0178, 0x00FF}, {0x00DF, 0x00DF, 0x00DF}, {0x1FB3, 0x1FBC, 0x1FB3},
      {0x1FBC, 0x1FBC, 0x1FB3}, {0x24D0, 0x24B6, 0x24D0}, {0x24B6, 0x24B6, 0x24D0}, {0xFF41, 0xFF21, 0xFF41},
      {0xFF21, 0xFF21, 0xFF41}, {0x2126, 0x2126, 0x03C9}, {0x212A, 0x212A, 0x006B}, {0x212B, 0x212B, 0x00E5},
      {0x0345, 0x0399, 0x0345}, {0x03F2, 0x03A3, 0x03F2}, {0x2170, 0x2160, 0x2170}, {0x0561, 0x0531, 0x0561},
      {0x0253, 0x0181, 0x0253}, {0x0181, 0x0181, 0x0253}, {0x0416, 0x0416, 0x0436}, {0x0436, 0x0416, 0x0436},
      {0x00E4, 0x00C4, 0x00E4}, {0x0041, 0x0041, 0x0061}, {0x0031, 0x0031, 0x0031},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Upper(c.unit), c.upper) << std::hex << unsigned(c.unit);
    EXPECT_EQ(Lower(c.unit), c.lower) << std::hex << unsigned(c.unit);
  }
}

TEST(UnicodeCaseTest, DigraphsPairSmallWithTitleCase)
{
  // The upper case of 0x01C6 is the title form 0x01C5, whose lower case is 0x01C6 again; the
  // capital 0x01C4 is outside this pair and stays in both directions.
  const char16_t forms[][3] = {
      {0x01C4, 0x01C5, 0x01C6}, {0x01C7, 0x01C8, 0x01C9}, {0x01CA, 0x01CB, 0x01CC}, {0x01F1, 0x01F2, 0x01F3}};
  for (const auto& f : forms) {
    char16_t capital = f[0], title = f[1], small = f[2];
    EXPECT_EQ(Upper(small), title);
    EXPECT_EQ(Upper(title), title);
    EXPECT_EQ(Upper(capital), capital);
    EXPECT_EQ(Lower(title), small);
    EXPECT_EQ(Lower(capital), capital);
    EXPECT_EQ(Lower(small), small);
  }
}

TEST(UnicodeCaseTest, LaterAdditionsStayUnmapped)
{
  // 0xD800 and 0xDC00 are surrogates, halves of a pair with no letter of their own, so a mapping
  // by unit has to pass them through.
  const char16_t units[] = {0x10A0, 0x10D0, 0x0500, 0x0501, 0x0220, 0x019E, 0x0180, 0x023A, 0x024F, 0x0250,
                            0x0251, 0x0265, 0x0370, 0x0377, 0x037B, 0x037F, 0x03CF, 0x03D7, 0x03F7, 0x03FF,
                            0x048A, 0x04C0, 0x04CF, 0x04F6, 0x04FA, 0x1E9E, 0x1EFA, 0x2132, 0x214E, 0x2183,
                            0x2184, 0x2C00, 0x2C30, 0x2C60, 0x2C80, 0x13A0, 0xAB70, 0xA722, 0xD800, 0xDC00};
  for (char16_t u : units) {
    EXPECT_EQ(Upper(u), u) << std::hex << unsigned(u);
    EXPECT_EQ(Lower(u), u) << std::hex << unsigned(u);
  }
}

TEST(UnicodeCaseTest, UnitIsChangedInPlace)
{
  char16_t unit = u'a';
  EXPECT_EQ(ToUpperUnit(unit), u'A');
  EXPECT_EQ(unit, u'A');
  EXPECT_EQ(ToLowerUnit(unit), u'a');
  EXPECT_EQ(unit, u'a');
}

TEST(UnicodeCaseTest, TextsInCodePages)
{
  // Literals are split after some escapes because a hex escape takes in every hex digit that
  // follows, such as the e after \xDF. The length may change: in 65001 the bytes C5 BF become the
  // single byte S, four bytes in all shrinking to three. In 932 the fullwidth a changes only its
  // second byte, 81 to 60.
  struct SCase {
    int codePage;
    std::string text;
    std::string upper;
    std::string lower;
  } cases[] = {
      {0,
       "Stra\xDF"
       "e \xE4\xF6\xFC \xFF",
       "STRA\xDF"
       "E \xC4\xD6\xDC \x9F",
       "stra\xDF"
       "e \xE4\xF6\xFC \xFF"},
      {1252, "Caf\xC9", "CAF\xC9", "caf\xE9"},
      {1250,
       "\xB3\xF3"
       "d\x9F",
       "\xA3\xD3"
       "D\x8F",
       "\xB3\xF3"
       "d\x9F"},
      {1251, "\xC6\xF3\xEA", "\xC6\xD3\xCA", "\xE6\xF3\xEA"},
      {932, "abc\x93\xFA\x96\x7B", "ABC\x93\xFA\x96\x7B", "abc\x93\xFA\x96\x7B"},
      {932, "\x82\x81", "\x82\x60", "\x82\x81"},  // fullwidth a
      {65001, "\xC3\xA4\xC5\xBF", "\xC3\x84S", "\xC3\xA4\xC5\xBF"},
      // The micro sign's capital (Greek Mu) is missing in these code pages.
      {1250, "a\xB5", "A?", "a\xB5"},
      {0, "a\xB5", "A?", "a\xB5"},
      {0, "", "", ""},
  };
  for (const SCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ToUpperInCodePage(text, c.codePage), c.upper) << c.codePage;
    EXPECT_EQ(text, c.upper) << c.codePage;
    // The call above has overwritten the text; lowering its result would turn a\xB5 into a? by way
    // of A?, not give a\xB5.
    text = c.text;
    EXPECT_EQ(ToLowerInCodePage(text, c.codePage), c.lower) << c.codePage;
    EXPECT_EQ(text, c.lower) << c.codePage;
  }
}

TEST(UnicodeCaseTest, FoldJoinsEveryFormOfALetter)
{
  // Folding goes further than the lower case: 0x03C2 is its own lower case, yet folds to 0x03C3,
  // the lower case of its capital 0x03A3.
  struct SCase {
    char16_t unit;
    char16_t folded;
  } const cases[] = {
      {u'A', u'a'},     {u'a', u'a'},     {u'1', u'1'},     {0x03A3, 0x03C3},  // Σ
      {0x03C3, 0x03C3}, {0x03C2, 0x03C3}, {0x03F2, 0x03C3}, {0x038C, 0x03CC},  // ς, lunate σ, Ό
      {0x017F, u's'},   {0x212A, u'k'},   {0x212B, 0x00E5}, {0x2126, 0x03C9},  // ſ, signs
      {0x00B5, 0x03BC}, {0x039C, 0x03BC}, {0x0345, 0x03B9}, {0x1FBE, 0x03B9},  // µ, ypogegrammeni
      {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03F4, 0x03B8}, {0x1E9B, 0x1E61},  // ϐ, ϑ, ϴ, ẛ
      {0x0130, u'i'},   {u'I', u'i'},     {0x0131, 0x0131}, {0x00DF, 0x00DF},  // İ, ı, ß
      {0x01C4, 0x01C4}, {0x01C5, 0x01C6}, {0x01C6, 0x01C6}, {0x1F88, 0x1F80},  // digraphs, ᾈ
      {0xFF21, 0xFF41}, {0x24B6, 0x24D0}, {0x0416, 0x0436}, {0x0178, 0x00FF},
      {0x3042, 0x3042}, {0x1E9E, 0x1E9E}, {0xD800, 0xD800}, {0xFFFF, 0xFFFF},
  };
  for (const SCase& c : cases) EXPECT_EQ(FoldCaseUnit(c.unit), c.folded) << std::hex << unsigned(c.unit);
}

TEST(UnicodeCaseTest, FoldIsOneClassForEveryCasePairOfTheBasicPlane)
{
  // Every unit folds to a unit that folds to itself, and a unit folds as its upper and its lower case
  // do: the dotless i alone is no class with its capital I.
  int changed = 0;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const char16_t unit = static_cast<char16_t>(u);
    const char16_t folded = FoldCaseUnit(unit);
    if (folded != unit) ++changed;
    EXPECT_EQ(FoldCaseUnit(folded), folded) << std::hex << u;
    EXPECT_EQ(FoldCaseUnit(Lower(unit)), folded) << std::hex << u;
    // The upper case of 0x0131 is 0x0049, which folds to 0x0069, while 0x0131 folds to itself.
    if (unit != 0x0131) {
      EXPECT_EQ(FoldCaseUnit(Upper(unit)), folded) << std::hex << u;
    }
  }
  // The 693 units the lower case changes, and the 14 that only the fold joins with others (ς, ſ, µ...).
  EXPECT_EQ(changed, 693 + 14);
}

TEST(UnicodeCaseTest, TextThatCannotBeConvertedStays)
{
  std::string text = "abc";
  EXPECT_EQ(ToUpperInCodePage(text, 12345), "abc");
  EXPECT_EQ(text, "abc");
  // The length is passed because the constructor would otherwise stop at the null. The conversion
  // does end there: the result has two characters and cd is dropped.
  text = std::string("ab\0cd", 5);
  EXPECT_EQ(ToUpperInCodePage(text, 0), "AB");
}

}  // namespace
