#include <gtest/gtest.h>

#include <set>

#include "storage/Language.h"
#include "storage/OwnTexts.h"

namespace {

class OwnTextsTest : public ::testing::Test {
protected:
  void TearDown() override { SetCurrentLanguage("01"); }
};

// Every text is translated for each demo language: a text that came back as English, or the same
// in two languages, is a translation that was left out.
TEST_F(OwnTextsTest, EveryTextHasItsOwnTranslationInEachDemoLanguage)
{
  const auto languages = COwnTexts::Languages();
  EXPECT_EQ(languages, (std::vector<std::string>{"01", "02", "08", "16"}));
  for (EOwnText id : COwnTexts::All()) {
    std::set<std::string> seen;
    for (const std::string& language : languages) {
      const std::string text = COwnTexts::Utf8(id, language);
      EXPECT_FALSE(text.empty()) << static_cast<int>(id) << " in " << language;
      EXPECT_NE(text, "???") << static_cast<int>(id) << " in " << language;
      seen.insert(text);
    }
    EXPECT_EQ(seen.size(), languages.size()) << "text " << static_cast<int>(id) << " repeats in two languages";
  }
}

TEST_F(OwnTextsTest, OtherLanguagesReadEnglishAndSwissGermanReadsGerman)
{
  for (EOwnText id : COwnTexts::All()) {
    for (const char* other : {"00", "03", "17", "21", "69", ""})
      EXPECT_EQ(COwnTexts::Utf8(id, other), COwnTexts::Utf8(id, "02")) << other;
    EXPECT_EQ(COwnTexts::Utf8(id, "07"), COwnTexts::Utf8(id, "01"));
  }
}

// The texts come in the code page of the language, as the program texts do: every character of the
// translations is in its code page, so none turns into "?".
TEST_F(OwnTextsTest, TextsComeInTheLanguagesCodePage)
{
  struct SCase {
    const char* language;
    EOwnText id;
    std::string expected;
  };
  const SCase cases[] = {
      {"01", EOwnText::NoPageChosen, "Es ist keine Seite zum Drucken gew\xE4hlt."},  // CP1252
      {"02", EOwnText::Yes, "Yes"},
      {"08", EOwnText::Yes, "\x82\xCD\x82\xA2"},  // "はい" in Shift-JIS
      {"16", EOwnText::No, "\xCD\xE5\xF2"},       // "Нет" in CP1251
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(COwnTexts::Get(c.id, c.language), c.expected) << c.language;
    SetCurrentLanguage(c.language);
    EXPECT_EQ(COwnTexts::Get(c.id), c.expected) << "current language " << c.language;
  }
  for (EOwnText id : COwnTexts::All())
    for (const std::string& language : COwnTexts::Languages()) {
      const std::string text = COwnTexts::Get(id, language);
      EXPECT_EQ(text.find('?'), std::string::npos) << static_cast<int>(id) << " in " << language << ": " << text;
      EXPECT_EQ(LanguageTextToUtf8(text, language), COwnTexts::Utf8(id, language));
    }
}

}  // namespace
