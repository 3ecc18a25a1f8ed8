/*
 * Checks how a font description is fitted to the program's language and how a styled font is made
 * from a base description and a string of style letters. The fixture puts its own presence test in
 * place of the real one, so which faces count as installed comes from the test and not from the
 * machine. A test picks a language, fills the set of installed faces, runs the adaptation and
 * compares the fields that come back, or the questions that were asked on the way. The language
 * and the presence test are shared by the process, so both are put back after each test.
 */
#include "storage/FontDescription.h"

#include "storage/Language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs in a chosen language with a chosen set of installed faces, and records what was asked.
class FontDescriptionTest : public ::testing::Test {
protected:
  // The language is read before a test can change it. The presence test captures this, so it must
  // not stay registered longer than the fixture lives.
  void SetUp() override
  {
    m_savedLanguage = GetCurrentLanguage();
    SetFontFaceInstalledTest([this](const std::string& face, int charSet) {
      m_asked.emplace_back(face, charSet);
      return m_installed.count(face) > 0;
    });
  }
  void TearDown() override
  {
    // Drops the function that points into this fixture; after this the default presence test
    // answers again, which finds no face.
    SetFontFaceInstalledTest(nullptr);
    SetCurrentLanguage(m_savedLanguage);
  }

  // Height, weight, character set and face all differ from the defaults (-13, 400, 1, Arial), so a
  // result shows whether a field was kept from here, changed for the language or taken from a
  // fresh description.
  static CFontDescription Base()
  {
    CFontDescription d;
    d.height = -16;
    d.weight = 700;
    d.charSet = 0;
    d.faceName = "MS Sans Serif";
    return d;
  }

  // Faces are found by exact bytes, so the letter case and the encoding of a name matter.
  std::set<std::string> m_installed;
  // Questions in the order they came. The list grows until a test clears it, so clear it before
  // counting the questions of another language.
  std::vector<std::pair<std::string, int>> m_asked;

private:
  std::string m_savedLanguage;
};

TEST_F(FontDescriptionTest, DefaultDescription)
{
  CFontDescription d;
  EXPECT_EQ(d.height, -13);
  EXPECT_EQ(d.width, 0);
  EXPECT_EQ(d.escapement, 0);
  EXPECT_EQ(d.orientation, 0);
  EXPECT_EQ(d.weight, 400);
  EXPECT_FALSE(d.italic);
  EXPECT_FALSE(d.underline);
  EXPECT_FALSE(d.strikeOut);
  EXPECT_EQ(d.charSet, 1);
  // One sum stands for four zeros, which holds as long as no field is negative.
  EXPECT_EQ(d.outPrecision + d.clipPrecision + d.quality + d.pitchAndFamily, 0);
  EXPECT_EQ(d.faceName, "Arial");
}

TEST_F(FontDescriptionTest, AdaptedToEachLanguage)
{
  // Both names are byte strings and not UTF-8. The table keeps their c_str() pointers, so they
  // must outlive it.
  const std::string big5Name = "\xB2\xD3\xA9\xFA\xC5\xE9";
  const std::string koreanName = "\xB1\xBC\xB8\xB2";
  struct SCase {
    const char* code;
    std::set<std::string> installed;
    // In the rows with candidate faces the native name wins over the Latin one, and with neither
    // installed the face is empty. The height is the base's -16 moved by the language: -17 for 12
    // and 13, -15 for 14, and -22 for 11 only when its face is found. The weight falls to 400 for
    // 11 to 14 whether or not a face is there.
    int charSet;
    const char* face;
    int height;
    int weight;
  } cases[] = {
      // No code page of its own: only the character set changes.
      {"01", {}, 0, "MS Sans Serif", -16, 700},
      {"07", {}, 0, "MS Sans Serif", -16, 700},
      {"21", {}, 0, "MS Sans Serif", -16, 700},
      {"08", {}, 128, "PMT Futo Mincho", -16, 700},
      {"11", {}, 222, "", -16, 400},
      {"11", {"EucrosiaUPC"}, 222, "EucrosiaUPC", -22, 400},
      {"12", {}, 136, "", -17, 400},
      {"12", {"MingLiU"}, 136, "MingLiU", -17, 400},
      {"12", {"MingLiU", big5Name}, 136, big5Name.c_str(), -17, 400},
      {"13", {}, 134, "", -17, 400},
      {"13", {"MS Song"}, 134, "MS Song", -17, 400},
      {"14", {}, 129, "", -15, 400},
      {"14", {"Gulim"}, 129, "Gulim", -15, 400},
      {"14", {"Gulim", koreanName}, 129, koreanName.c_str(), -15, 400},
      {"16", {}, 204, "", -16, 700},
      {"27", {}, 204, "", -16, 700},
      {"17", {}, 238, "", -16, 700},
      {"45", {}, 238, "", -16, 700},
      {"79", {}, 238, "", -16, 700},
      {"18", {}, 161, "", -16, 700},
      {"19", {}, 162, "", -16, 700},
      {"20", {}, 186, "", -16, 700},
      {"69", {}, 178, "Tahoma", -16, 700},
      {"73", {}, 178, "Tahoma", -16, 700},
  };
  for (const SCase& c : cases) {
    SetCurrentLanguage(c.code);
    m_installed = c.installed;
    CFontDescription d = AdaptFontToLanguage(Base());
    EXPECT_EQ(d.charSet, c.charSet) << c.code;
    EXPECT_EQ(d.faceName, c.face) << c.code;
    EXPECT_EQ(d.height, c.height) << c.code;
    EXPECT_EQ(d.weight, c.weight) << c.code;
    EXPECT_EQ(d.width, 0) << c.code;
  }
}

TEST_F(FontDescriptionTest, PresenceTestsAskWithTheLanguagesCharacterSet)
{
  // Nothing is installed yet, so the search runs through both names.
  SetCurrentLanguage("12");
  AdaptFontToLanguage(Base());
  ASSERT_EQ(m_asked.size(), 2u);  // the native name first, the Latin name only when it is missing
  EXPECT_EQ(m_asked[0], std::make_pair(std::string("\xB2\xD3\xA9\xFA\xC5\xE9"), 136));
  EXPECT_EQ(m_asked[1], std::make_pair(std::string("MingLiU"), 136));

  m_asked.clear();
  // Now the first name asked for is there, and the search has to stop after one question.
  m_installed = {"\xB1\xBC\xB8\xB2"};
  SetCurrentLanguage("14");
  AdaptFontToLanguage(Base());
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_EQ(m_asked[0].second, 129);

  m_asked.clear();
  SetCurrentLanguage("11");
  AdaptFontToLanguage(Base());
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_EQ(m_asked[0], std::make_pair(std::string("EucrosiaUPC"), 222));

  // Japanese takes its face without asking; codes without a code page never ask.
  m_asked.clear();
  for (const char* code : {"08", "01", "16", "69"}) {
    SetCurrentLanguage(code);
    AdaptFontToLanguage(Base());
  }
  EXPECT_TRUE(m_asked.empty());
}

TEST_F(FontDescriptionTest, DefaultPresenceTestFindsNoFace)
{
  // Replaces the fixture's own test, so the face of 11 is not found: the name is empty and the
  // height stays at -16 instead of going to -22.
  SetFontFaceInstalledTest(nullptr);
  SetCurrentLanguage("11");
  CFontDescription d = AdaptFontToLanguage(Base());
  EXPECT_EQ(d.faceName, "");
  EXPECT_EQ(d.height, -16);
}

TEST_F(FontDescriptionTest, StyledFont)
{
  SetCurrentLanguage("01");
  CFontDescription base = Base();
  base.italic = false;
  // These four are set to non-zero values so that the zero sum below proves they are reset and not
  // copied from the base.
  base.outPrecision = 3;
  base.clipPrecision = 2;
  base.quality = 5;
  base.pitchAndFamily = 34;
  struct SCase {
    // The delta is subtracted from the negative height: 1 turns -16 into -17, a larger font, and
    // -2 gives -14.
    int delta;
    // Letters count anywhere in the string and only as capitals. Without B the weight is 400
    // although the base has 700, and G beats P when both are given.
    const char* style;
    int height;
    int weight;
    bool italic;
    // In tenths of a degree, so 900 is a quarter turn; escapement and orientation must both carry
    // it.
    int angle;
  } cases[] = {
      {0, "", -16, 400, false, 0},    {1, "B", -17, 700, false, 0},    {-1, "", -15, 400, false, 0},
      {-2, "B", -14, 700, false, 0},  {0, "K", -16, 400, true, 0},     {0, "xKBy", -16, 700, true, 0},
      {0, "G", -16, 400, false, 900}, {0, "P", -16, 400, false, 2700}, {0, "PG", -16, 400, false, 900},
      {0, "b", -16, 400, false, 0},   {0, "k", -16, 400, false, 0},
  };
  for (const SCase& c : cases) {
    CFontDescription d = MakeStyledFontDescription(base, c.delta, c.style);
    EXPECT_EQ(d.height, c.height) << c.style << c.delta;
    EXPECT_EQ(d.weight, c.weight) << c.style;
    EXPECT_EQ(d.italic, c.italic) << c.style;
    EXPECT_EQ(d.escapement, c.angle) << c.style;
    EXPECT_EQ(d.orientation, c.angle) << c.style;
    EXPECT_EQ(d.outPrecision + d.clipPrecision + d.quality + d.pitchAndFamily, 0) << c.style;
    EXPECT_EQ(d.faceName, "MS Sans Serif");
    EXPECT_EQ(d.charSet, 0);
  }
  // An italic base stays italic.
  base.italic = true;
  EXPECT_TRUE(MakeStyledFontDescription(base, 0, "B").italic);
}

TEST_F(FontDescriptionTest, StyledFontFromTheSystemFontStartsFromArial)
{
  SetCurrentLanguage("01");
  CFontDescription system;
  system.faceName = "System";
  system.height = -16;
  system.weight = 700;
  system.underline = true;
  // The base's height is dropped along with its face: -15 is the default -13 less the delta of 2,
  // where the base's -16 would have given -18.
  CFontDescription d = MakeStyledFontDescription(system, 2, "");
  EXPECT_EQ(d.faceName, "Arial");
  EXPECT_EQ(d.height, -15);
  EXPECT_FALSE(d.underline);
  EXPECT_EQ(d.weight, 400);
  EXPECT_EQ(d.charSet, 0);
}

TEST_F(FontDescriptionTest, BoldStyledFontIsNormalInThaiChineseAndKorean)
{
  // The language is applied after the style, so its weight of 400 overrides the 700 that B asks
  // for.
  for (const char* code : {"11", "12", "13", "14"}) {
    SetCurrentLanguage(code);
    EXPECT_EQ(MakeStyledFontDescription(Base(), 0, "B").weight, 400) << code;
  }
  SetCurrentLanguage("16");
  EXPECT_EQ(MakeStyledFontDescription(Base(), 0, "B").weight, 700);
  SetCurrentLanguage("13");
  EXPECT_EQ(MakeStyledFontDescription(Base(), 1, "B").height, -18);  // size delta, then the language's -1
}

}  // namespace
