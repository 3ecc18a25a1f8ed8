// The run of a search text that the viewer shows when the text does not stand in the page as a whole: a page
// is played by its paragraphs, in which a text stands when one paragraph holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/PageRun.h"

namespace {

struct SFakePage {
  std::vector<std::string> paragraphs;
  mutable int asked = 0;
  bool Stands(const std::string& text) const
  {
    ++asked;
    for (const std::string& paragraph : paragraphs)
      if (paragraph.find(text) != std::string::npos) return true;
    return false;
  }
};

std::string RunIn(const SFakePage& page, const std::string& text)
{
  return CPageRun::FirstStandingRun(text, [&](const std::string& run) { return page.Stands(run); });
}

}  // namespace

TEST(PageRun, ATextNotStandingWholeGivesItsFirstStandingRun)
{
  const SFakePage page{{"Schrauben lösen und Deckel abnehmen", "Neue Schraube einsetzen",
                        "M\xA0"
                        "8 25 Nm"}};
  const struct {
    const char* text;
    const char* run;
  } cases[] = {
      {"Neue Schraube", "Neue Schraube"},
      // A search row: the part's paragraphs joined by blanks.
      {"Schrauben lösen und Deckel abnehmen Neue Schraube einsetzen", "Schrauben lösen und Deckel abnehmen"},
      // Its first words stand nowhere (a title the page shows elsewhere or not at all).
      {"Arbeitsschritte  Deckel abnehmen Neue Schraube", "Deckel abnehmen"},
      {"Werkzeug\tNeue Schraube einsetzen\nM\xA0"
       "8",
       "Neue Schraube einsetzen"},
      // Bytes of the code page above ASCII stay inside their word.
      {"M\xA0"
       "8 25 Nm Deckel",
       "M\xA0"
       "8 25 Nm"},
      {"Kein Wort steht hier", "Kein Wort steht hier"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RunIn(page, c.text), c.run) << c.text;
}

TEST(PageRun, ALongTextIsMeasuredInAFewQuestionsToThePage)
{
  std::string paragraph, text;
  for (int i = 0; i < 200; ++i) paragraph += (i ? " w" : "w") + std::to_string(i);
  text = paragraph;
  for (int i = 0; i < 200; ++i) text += " x" + std::to_string(i);
  const SFakePage page{{paragraph}};
  EXPECT_EQ(RunIn(page, text), paragraph);
  // The whole text, its first word, then halving over 400 words.
  EXPECT_LE(page.asked, 2 + 10);
}
