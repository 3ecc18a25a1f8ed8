/*
 * Checks the mapping from two-digit language codes to code pages and the conversions between
 * UTF-8, UTF-16 and the bytes of those code pages. The code page functions take a number, while
 * the language functions take a code, look up its page and treat an empty code as the current
 * language. Most cases compare exact bytes, including what becomes of characters a page lacks,
 * broken input, embedded NULs and bytes a page leaves undefined. The current language is shared by
 * the process, so the fixture saves and restores it around each test. The last test holds the
 * direct path from UTF-8 to the result of going through UTF-16.
 */
#include "storage/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps the process-wide language code as it was before the test.
class LanguageTest : public ::testing::Test {
protected:
  void SetUp() override { m_saved = GetCurrentLanguage(); }
  void TearDown() override { SetCurrentLanguage(m_saved); }

private:
  std::string m_saved;
};

// Codes match only as a whole: 8, 080 and 16 with a trailing blank all give 0, the answer for a
// code without a page of its own. The converters accept 0 as well and then use the bytes of 1252,
// such as 0x80 for the euro sign.
TEST_F(LanguageTest, CodePageOfLanguageCodes)
{
  struct SCase {
    const char* code;
    int codePage;
  } cases[] = {
      {"01", 0},    {"00", 0},    {"02", 0},    {"07", 0},    {"21", 0},    {"08", 932},  {"11", 874},
      {"12", 950},  {"13", 936},  {"14", 949},  {"16", 1251}, {"17", 1250}, {"18", 1253}, {"19", 1254},
      {"20", 1257}, {"27", 1251}, {"45", 1250}, {"76", 1250}, {"77", 1250}, {"78", 1250}, {"79", 1250},
      {"69", 1256}, {"73", 1256}, {"8", 0},     {"080", 0},   {"16 ", 0},   {"99", 0},
  };
  for (const SCase& c : cases) EXPECT_EQ(GetLanguageCodePage(c.code), c.codePage) << c.code;
}

TEST_F(LanguageTest, EmptyCodeMeansCurrentLanguage)
{
  SetCurrentLanguage("16");
  EXPECT_EQ(GetCurrentLanguage(), "16");
  // An empty argument and a missing one must mean the same, and must follow each change of the
  // current language.
  EXPECT_EQ(GetLanguageCodePage(""), 1251);
  EXPECT_EQ(GetLanguageCodePage(), 1251);
  SetCurrentLanguage("08");
  EXPECT_EQ(GetLanguageCodePage(), 932);
  SetCurrentLanguage("01");
  EXPECT_EQ(GetLanguageCodePage(), 0);
}

TEST_F(LanguageTest, RightToLeftOnlyForArabicCodes)
{
  struct SCase {
    const char* code;
    bool rtl;
  } cases[] = {{"69", true},  {"73", true},  {"6", false}, {"690", false}, {"96", false},
               {"37", false}, {"01", false}, {"", false},  {"73 ", false}};
  for (const SCase& c : cases) {
    // The code is stored as given, even empty or with a trailing blank, and such codes must not
    // count as right-to-left.
    SetCurrentLanguage(c.code);
    EXPECT_EQ(IsRightToLeftLanguage(), c.rtl) << c.code;
  }
}

TEST_F(LanguageTest, EveryLanguageCodePageIsSupported)
{
  for (int cp : {0, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1256, 1257, 65001})
    EXPECT_TRUE(IsCodePageSupported(cp)) << cp;
  EXPECT_FALSE(IsCodePageSupported(12345));
  EXPECT_FALSE(IsCodePageSupported(-1));
}

TEST_F(LanguageTest, RoundTripsThroughCodePages)
{
  struct SCase {
    int codePage;
    std::u16string text;
    // Some of these literals are split in two because a hex escape takes in every hex digit that
    // follows it: without the break, the e after \xDF would become part of the number.
    std::string bytes;
  } cases[] = {
      {0, u"Gr\u00fc\u00dfe \u20ac",
       "Gr\xFC\xDF"
       "e \x80"},
      {1252, u"\u00e9t\u00e9", "\xE9t\xE9"},
      {1250, u"\u0141\u00f3d\u017a",
       "\xA3\xF3"
       "d\x9F"},
      {1251, u"\u0416\u0443\u043a", "\xC6\xF3\xEA"},
      {1253, u"\u03a9\u03bc", "\xD9\xEC"},
      {874, u"\u0e44\u0e17\u0e22", "\xE4\xB7\xC2"},
      {932, u"\u65e5\u672c\u8a9e", "\x93\xFA\x96\x7B\x8C\xEA"},
      {932, u"\uff76\u30ab", "\xB6\x83\x4A"},
      {936, u"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
      {949, u"\ud55c\uad6d", "\xC7\xD1\xB1\xB9"},
      {950, u"\u4e2d\u6587", "\xA4\xA4\xA4\xE5"},
      {65001, u"\u00fc\U0001F600", "\xC3\xBC\xF0\x9F\x98\x80"},
      {1251, u"plain ASCII", "plain ASCII"},
  };
  // Each case runs in both directions, so the table may hold only text that its page can express
  // without loss. The row of 932 with 0xB6 mixes a one-byte character with a two-byte one whose
  // second byte, 0x4A, is also an ASCII letter.
  for (const SCase& c : cases) {
    EXPECT_EQ(Utf16ToCodePage(c.text, c.codePage), c.bytes) << c.codePage;
    EXPECT_EQ(CodePageToUtf16(c.bytes, c.codePage), c.text) << c.codePage;
  }
}

TEST_F(LanguageTest, MissingCharactersBecomeOneQuestionMarkEach)
{
  EXPECT_EQ(Utf16ToCodePage(u"a\u0416b", 1252), "a?b");
  EXPECT_EQ(Utf16ToCodePage(u"\u65e5\u672c", 1251), "??");
  EXPECT_EQ(Utf16ToCodePage(u"x\U0001F600y", 1252), "x?y");  // a surrogate pair is one character
  EXPECT_EQ(Utf16ToCodePage(u"\u0141", 0), "?");
  EXPECT_EQ(Utf16ToCodePage(u"\u20ac\u0e01", 932), "??");
  // Lone surrogates are no characters at all.
  EXPECT_EQ(Utf16ToCodePage(std::u16string{u'a', char16_t(0xD800), u'b'}, 1252), "a?b");
  EXPECT_EQ(Utf16ToCodePage(std::u16string{u'a', char16_t(0xDC00)}, 932), "a?");
  // UTF-8 can express the replacement character, so a lone surrogate becomes U+FFFD (EF BF BD)
  // here and not a question mark.
  EXPECT_EQ(Utf16ToCodePage(std::u16string{u'a', char16_t(0xD800)}, 65001), "a\xEF\xBF\xBD");
}

TEST_F(LanguageTest, InvalidInputBytesAreReplaced)
{
  // Each bad byte gives one replacement character, and the valid A after them is kept.
  EXPECT_EQ(CodePageToUtf16("\xFF\xFE"
                            "A",
                            65001),
            u"\uFFFD\uFFFDA");
  EXPECT_EQ(CodePageToUtf16("A\xE2\x82", 65001), u"A\uFFFD\uFFFD");  // cut off at the end
  // These bytes are the surrogate U+D800 in UTF-8 form. Only its absence from the result is
  // checked, not how many replacements stand for it.
  EXPECT_EQ(CodePageToUtf16("\xED\xA0\x80", 65001).find(char16_t(0xD800)), std::u16string::npos);
  EXPECT_EQ(CodePageToUtf16("A\x82", 932), u"A\uFFFD");  // lead byte without its trail byte
  // Every byte in every code page converts without failing, and back again without growing.
  std::string all;
  // Starts at 1 because a zero byte would end the conversion at once.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (int cp : {0, 874, 932, 936, 949, 950, 1250, 1251, 1253, 1254, 1256, 1257, 65001}) {
    std::u16string wide = CodePageToUtf16(all, cp);
    EXPECT_FALSE(wide.empty()) << cp;
    // No byte may give more than one UTF-16 unit, not even an invalid one.
    EXPECT_LE(wide.size(), all.size()) << cp;
    std::string back = Utf16ToCodePage(wide, cp);
    // The first 0x7F bytes are the values 1 to 127, which must come back unchanged. The higher
    // ones are not compared, since in the multi-byte pages they pair up or get replaced.
    EXPECT_EQ(back.substr(0, 0x7F), all.substr(0, 0x7F)) << cp;
  }
}

TEST_F(LanguageTest, CombiningCodePagesKeepTheCharacterTheyHoldBack)
{
  // Hebrew and Vietnamese wait for a combining mark after a letter: the last one, and the one before a
  // byte that is no character, are still there.
  struct SCase {
    int codePage;
    std::string bytes;
    std::u16string text;
  };
  const SCase cases[] = {
      {1255, "\xE0\xE0", u"\u05D0\u05D0"}, {1258, "ab\xBB", u"ab\u00BB"}, {1258, "xa", u"xa"},
      {1258, "\xD1\x81", u"\u00D1\u0081"}, {1258, "a\xCC", u"\u00E0"},  // a letter and its combining grave accent: one character
  };
  // The last row turns two bytes into one character, so the held-back letter must be joined with
  // its mark and not written out twice.
  for (const SCase& c : cases) EXPECT_EQ(CodePageToUtf16(c.bytes, c.codePage), c.text) << c.codePage << " " << c.bytes;
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (int cp : {1255, 1258}) {
    // The first pass may change bytes, because letters join with marks and invalid bytes are
    // replaced. What it gives must then stay the same in a second pass.
    const std::string back = Utf16ToCodePage(CodePageToUtf16(all, cp), cp);
    EXPECT_EQ(Utf16ToCodePage(CodePageToUtf16(back, cp), cp), back) << cp;
  }
}

TEST_F(LanguageTest, UndefinedBytesOfSingleByteCodePagesSurviveARoundTrip)
{
  const std::string undefined1252 = "\x81\x8D\x8F\x90\x9D";
  // Bytes that 1252 leaves undefined become the control characters of the same number, which is
  // what lets them return unchanged.
  EXPECT_EQ(CodePageToUtf16(undefined1252, 0), (std::u16string{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
  EXPECT_EQ(Utf16ToCodePage(CodePageToUtf16(undefined1252, 0), 0), undefined1252);
  // U+0084 is no character of 1250 (0x84 is the low quotation mark there).
  EXPECT_EQ(Utf16ToCodePage(std::u16string{0x84}, 1250), "?");
  // 0x81 has no character in 1250, so the control character of that number maps back to it.
  EXPECT_EQ(Utf16ToCodePage(std::u16string{0x81}, 1250), "\x81");
}

TEST_F(LanguageTest, ResultsEndAtTheFirstNul)
{
  // The lengths are passed explicitly, since a string built from the bare literal would already
  // end at the NUL and prove nothing.
  EXPECT_EQ(Utf8ToLanguageText(std::string("ab\0cd", 5), "01"), "ab");
  EXPECT_EQ(Utf8ToLanguageText(std::string("\xD0\x96\0\xD0\x96", 5), "16"), "\xC6");
  EXPECT_EQ(LanguageTextToUtf8(std::string("\xFC\0\xFC", 3), "01"), "\xC3\xBC");
  EXPECT_EQ(Utf16ToLanguageText(std::u16string(u"\u0416\0x", 3), "16"), "\xC6");
  // A NUL at the very start leaves nothing.
  EXPECT_EQ(CodePageToUtf16(std::string("\0abc", 4), 1252), u"");
  EXPECT_EQ(Utf16ToCodePage(std::u16string(u"a\0b", 3), 932), "a");
}

TEST_F(LanguageTest, EmptyTextGivesEmptyText)
{
  for (int cp : {0, 932, 1251, 65001}) {
    EXPECT_EQ(CodePageToUtf16("", cp), u"");
    EXPECT_EQ(Utf16ToCodePage(u"", cp), "");
  }
  EXPECT_EQ(Utf8ToLanguageText("", "08"), "");
  EXPECT_EQ(LanguageTextToUtf8("", "08"), "");
  EXPECT_EQ(Utf16ToLanguageText(u"", "08"), "");
}

TEST_F(LanguageTest, UnknownCodePageConvertsNothing)
{
  // An unknown page gives empty text, not the input unchanged. The result alone cannot be told
  // from that of empty input; IsCodePageSupported can tell them apart.
  EXPECT_EQ(CodePageToUtf16("abc", 12345), u"");
  EXPECT_EQ(Utf16ToCodePage(u"abc", 12345), "");
}

TEST_F(LanguageTest, LanguageConversions)
{
  EXPECT_EQ(Utf8ToLanguageText("\xD0\x96\xD1\x83\xD0\xBA", "16"), "\xC6\xF3\xEA");
  EXPECT_EQ(LanguageTextToUtf8("\xC6\xF3\xEA", "16"), "\xD0\x96\xD1\x83\xD0\xBA");
  EXPECT_EQ(Utf16ToLanguageText(u"\u0416\u0443\u043a", "27"), "\xC6\xF3\xEA");
  // Six bytes of UTF-8 are three characters, so there are three question marks: the count follows
  // characters and not bytes.
  EXPECT_EQ(Utf8ToLanguageText("\xD0\x96\xD1\x83\xD0\xBA", "01"), "???");
  EXPECT_EQ(Utf8ToLanguageText("\xE6\x97\xA5\xE6\x9C\xAC", "08"), "\x93\xFA\x96\x7B");
  EXPECT_EQ(LanguageTextToUtf8("\x93\xFA\x96\x7B", "08"), "\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(Utf8ToLanguageText("M\xC3\xBCller \xE2\x82\xAC", "07"), "M\xFCller \x80");
  // The same bytes read as another language's text.
  EXPECT_EQ(LanguageTextToUtf8("\xC6", "01"), "\xC3\x86");
  EXPECT_EQ(LanguageTextToUtf8("\xC6", "16"), "\xD0\x96");

  // With an empty code the conversion goes by the current language, here 17 and so page 1250.
  SetCurrentLanguage("17");
  EXPECT_EQ(Utf8ToLanguageText("\xC5\x81", ""), "\xA3");
}

TEST_F(LanguageTest, LongTextsConvertCompletely)
{
  std::u16string wide;
  // Every third character is the one-byte a, so the multi-byte characters fall at shifting offsets
  // and would show a break wherever a long text is converted in pieces.
  for (int i = 0; i < 5000; ++i) wide += (i % 3) ? u'\u65e5' : u'a';
  std::string sjis = Utf16ToCodePage(wide, 932);
  EXPECT_EQ(CodePageToUtf16(sjis, 932), wide);
  std::string utf8 = Utf16ToCodePage(wide, 65001);
  // 1667 letters of one byte and 3333 characters of three bytes: 1667 + 9999 = 11666.
  EXPECT_EQ(utf8.size(), 5000u / 3 + 1 + (5000u - (5000u / 3 + 1)) * 3);
  EXPECT_EQ(CodePageToUtf16(utf8, 65001), wide);
}

TEST_F(LanguageTest, ThreadsConvertIndependently)
{
  std::vector<std::thread> threads;
  // One counter for each thread, so the threads need no lock; the counters are read only after
  // every thread has been joined.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      // Odd threads use a two-byte page and even ones a single-byte page at the same time, so
      // converter state shared between them could show up as a wrong text.
      int cp = t % 2 ? 932 : 1251;
      std::u16string text = t % 2 ? u"\u65e5\u672c" : u"\u0416\u0443\u043a";
      for (int i = 0; i < 500; ++i)
        if (CodePageToUtf16(Utf16ToCodePage(text, cp), cp) != text) ++failures[t];
    });
  }
  for (std::thread& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace

TEST_F(LanguageTest, Utf8ToLanguageTextWritesWhatTheConvertersWrite)
{
  // Every character of the basic plane, alone and between letters, and bytes that are no UTF-8, in the
  // code page of every kind of language: the same as going through UTF-16 with the converters.
  std::vector<std::string> texts = {
      "\xC3",         "a\xC3",        "\xC3\xA4\xA4", "\xE2\x82",         "\xE2\x82\xACx\xFF",
      "\xED\xA0\x80", "\xE0\x80\x80", "\xC0\xAF",     "\xF0\x9F\x98\x80", "\xEF\xBB\xBF\xC3\xBC"};
  // Valid text on both sides of a NUL: both paths must stop at the same place.
  texts.push_back(std::string("\xC3\xBC\0\xC3\xA4", 5));
  for (unsigned u = 0x80; u <= 0xFFFF; ++u) {
    // Surrogates are not characters and have no valid UTF-8 form; the list above has one as broken
    // input.
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    std::string c;
    if (u < 0x800) {
      // Two bytes hold 5 + 6 bits: U+00FC gives 0xC0 | 3 = C3 and 0x80 | 0x3C = BC.
      c = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
    } else {
      // Three bytes hold 4 + 6 + 6 bits: U+65E5 gives E6 97 A5.
      c = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
           static_cast<char>(0x80 | (u & 0x3F))};
    }
    texts.push_back(c);
    // Only every seventh character is also tried between others, which keeps the list shorter.
    if (u % 7 == 0) texts.push_back("x" + c + "\xC3\xBC" + c + "y");
  }
  for (const char* code : {"01", "08", "11", "12", "16", "17", "18", "19", "20", "69"}) {
    const int codePage = GetLanguageCodePage(code);
    // The first difference ends the test, since one fault could otherwise be reported for tens of
    // thousands of texts.
    for (const std::string& text : texts)
      ASSERT_EQ(Utf8ToLanguageText(text, code), Utf16ToCodePage(CodePageToUtf16(text, 65001), codePage))
          << code << " " << text;
  }
}
