/*
 * Checks the conversions between program text in a language's code page, wxString and UTF-16. The
 * code page follows the current language, so a CLanguageGuard is set before text is converted
 * through it. The parameterised test covers text that survives both ways; the others cover what is
 * replaced, cut off or added.
 */
#include <gtest/gtest.h>

#include "controls/WxText.h"
#include "controls/LanguageGuard.h"

namespace {

struct SWxTextCase {
  const char* name;
  const char* language;
  std::string program;  // program text in the language's code page
  std::u16string unicode;
};

class WxTextRoundTrip : public testing::TestWithParam<SWxTextCase> {};

TEST_P(WxTextRoundTrip, ConvertsBothWays)
{
  const SWxTextCase& c = GetParam();
  CLanguageGuard language(c.language);
  wxString wx = ToWx(c.program);
  EXPECT_EQ(WxToUtf16(wx), c.unicode);
  EXPECT_EQ(FromWx(wx), c.program);
}

// The Western literal is split after \xFC because a hex escape swallows the hex digits behind it,
// and the next letter is an f.
INSTANTIATE_TEST_SUITE_P(Languages, WxTextRoundTrip,
                         testing::Values(SWxTextCase{"Ascii", "01", "plain ASCII", u"plain ASCII"},
                                         SWxTextCase{"Western", "01",
                                                     "Pr\xFC"
                                                     "fstand \x80",
                                                     u"Pr\u00FCfstand \u20AC"},
                                         SWxTextCase{"Cyrillic", "16", "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
                                         SWxTextCase{"Japanese", "08", "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
                                         SWxTextCase{"Empty", "01", "", u""},
                                         SWxTextCase{"LineText", "01",
                                                     "key\x01"
                                                     "K1",
                                                     u"key\u0001K1"}),
                         [](const testing::TestParamInfo<SWxTextCase>& info) { return std::string(info.param.name); });

TEST(WxText, CharactersTheCodePageLacksBecomeQuestionMarks)
{
  CLanguageGuard language("01");
  // The Western code page has neither the Cyrillic nor the Japanese character, so each turns into
  // one question mark.
  EXPECT_EQ(FromWx(Utf16ToWx(u"A\u041FB\u65E5")), "A?B?");
  // A character outside the basic plane is one character, one "?".
  EXPECT_EQ(FromWx(Utf16ToWx(u"x\U0001F600y")), "x?y");
}

TEST(WxText, EndsAtTheFirstNul)
{
  CLanguageGuard language("01");
  // The explicit length keeps the NUL and the two letters behind it in the input; only "ab" may
  // come out.
  EXPECT_EQ(ToWx(std::string("ab\0cd", 5)), wxString("ab"));
  EXPECT_EQ(ToWx(std::string("\xE4\0\xE4", 3)), wxString::FromUTF8("\xC3\xA4"));
}

TEST(WxText, Utf16KeepsSurrogatePairsAndReplacesLoneOnes)
{
  std::u16string pair = u"\U0001F600";
  EXPECT_EQ(WxToUtf16(Utf16ToWx(pair)), pair);
  std::u16string lone = {u'a', char16_t(0xD800), u'b'};
  // A high surrogate without its partner is no character and becomes U+FFFD; its neighbours stay.
  EXPECT_EQ(WxToUtf16(Utf16ToWx(lone)), u"a\uFFFDb");
}

TEST(WxText, ReadingMarkOnlyForRightToLeftLanguages)
{
  {
    CLanguageGuard language("69");
    wxString text = ToWxReading("abc");
    // One mark, U+200F, stands before the three letters. Empty text gets no mark and stays empty.
    ASSERT_EQ(text.length(), 4u);
    EXPECT_EQ(text[0].GetValue(), 0x200Fu);
    EXPECT_TRUE(ToWxReading("").empty());
  }
  CLanguageGuard language("01");
  EXPECT_EQ(ToWxReading("abc"), wxString("abc"));
}

}  // namespace
