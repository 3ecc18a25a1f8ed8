// What the search dialog works out without a window: the texts a hit opens with, the series and
// main group of a special-tools hit's titles, and where a row's count and title react to the mouse.
#include <gtest/gtest.h>

#include <string>

#include "search/SearchHit.h"
#include "search/SearchHitAreas.h"
#include "search/SearchHitPainter.h"
#include "search/SearchTextRules.h"
#include "storage/Language.h"

namespace {

CSearchHit Hit(const std::string& count, const std::string& group, int allSeries)
{
  CSearchHit hit("Qor-Pelvanor", "POS", group, "K101", "01", "0001", "POS.XML", "Schraube", "", "", "", "1", allSeries,
                 1);
  hit.SetHitCount(count);
  return hit;
}

}  // namespace

TEST(SearchDlgRulesTest, TheTextAHitOpensWith)
{
  const struct {
    std::string last, opening, phrase;
  } cases[] = {
      {"Schraube", "Schraube", "Schraube"},
      {"**Schraube*", "Schraube", "Schraube"},
      {"* Schraube M8 *", "Schraube M8", " Schraube M8 "},
      {"Schraube\xA0M8", "Schraube\xA0M8", "Schraube M8"},
      // No-break spaces become blanks before the asterisks go, so an asterisk behind one stays.
      {"*\xA0*Ventil", "\xA0*Ventil", " *Ventil"},
      {"***", "", ""},
      {"", "", ""},
      {"Kupp*lung", "Kupp*lung", "Kupp*lung"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CSearchTextRules::OpeningText(c.last), c.opening) << c.last;
    EXPECT_EQ(CSearchTextRules::PhraseText(c.last), c.phrase) << c.last;
  }
}

TEST(SearchDlgRulesTest, NoBreakSpacesAreCharactersInEveryCodePage)
{
  // Texts in UTF-8, turned into the language's code page. Shift-JIS has no no-break space, and 0xA0
  // is the second byte of "あ" (82 A0) there.
  const struct {
    const char* code;
    const char* text;
    const char* phrase;
  } cases[] = {
      {"00", "*M8\u00A0Schraube*", "M8 Schraube"},
      {"01", "*\u00A0Öl*", " Öl"},
      {"02", "10\u00A0Nm", "10 Nm"},
      {"03", "écrou\u00A0M8*", "écrou M8"},
      {"04", "città\u00A0", "città "},
      {"06", "señal\u00A0*", "señal "},
      {"07", "über\u00A0alles", "über alles"},
      {"08", "*あかさ*", "あかさ"},
      {"08", "ああ ぁ", "ああ ぁ"},
      {"16", "масло\u00A0М8", "масло М8"},
      {"17", "żarówka\u00A0ż", "żarówka ż"},
      {"18", "*ΤΡΟΧΌΣ\u00A0τροχός*", "ΤΡΟΧΌΣ τροχός"},
      {"21", "bølge\u00A0", "bølge "},
  };
  for (const auto& c : cases) {
    SetCurrentLanguage(c.code);
    const std::string text = Utf8ToLanguageText(c.text, c.code);
    ASSERT_EQ(LanguageTextToUtf8(text, c.code), c.text) << c.code;
    EXPECT_EQ(CSearchTextRules::PhraseText(text), Utf8ToLanguageText(c.phrase, c.code)) << c.code << " " << c.text;
  }
  SetCurrentLanguage("01");
}

TEST(SearchDlgRulesTest, SeriesAndMainGroupOfATitle)
{
  const struct {
    std::string title, fallback, expected;
  } cases[] = {
      {"K101 - K 1000 R", "x", "K101"},
      {"11 - Motor", "KG", "11"},
      {"K102 - ", "x", "K102"},
      // A title without a dash is the whole series, or the whole vehicle as a main group.
      {"K101", "K101", "K101"},
      {"Gesamtfahrzeug", "KG", "KG"},
      {"", "KG", "KG"},
      {"-x", "KG", ""},
      {"K101 - K 1000 R - Sport", "x", "K101"},
  };
  for (const auto& c : cases) EXPECT_EQ(CSearchTextRules::BeforeDash(c.title, c.fallback), c.expected) << c.title;
}

TEST(SearchDlgRulesTest, CountAndTitleAreasOfARow)
{
  const wxRect row(0, 40, 600, 20);
  constexpr int caption = 100;
  constexpr int group = CSearchHitPainter::kGroupWidth;
  const CSearchHit one = Hit("12", "1110", 0);
  EXPECT_EQ(CSearchHitAreas::CountArea(one, row, caption, group), wxRect(274, 42, 16, 16));
  EXPECT_EQ(CSearchHitAreas::TitleArea(one, row, caption), wxRect(149, 42, 28, 16));

  // With all series the label column stands between caption and main group.
  const CSearchHit all = Hit("3", "KG", 1);
  EXPECT_EQ(CSearchHitAreas::CountArea(all, row, caption, group), wxRect(274 + 235, 42, 8, 16));
  EXPECT_EQ(CSearchHitAreas::TitleArea(all, row, caption), wxRect(149 + 235, 42, 14, 16));

  // The areas follow the row, the widest caption and a main-group column widened for its caption.
  EXPECT_EQ(CSearchHitAreas::CountArea(one, wxRect(10, 0, 600, 20), 40, group).GetTopLeft(), wxPoint(224, 2));
  EXPECT_EQ(CSearchHitAreas::CountArea(one, row, caption, group + 30), wxRect(274 + 30, 42, 16, 16));
  EXPECT_EQ(CSearchHitAreas::TitleArea(one, row, caption), wxRect(149, 42, 28, 16));
}
