// The help pages that describe a window name its controls by the captions the program shows, taken
// from the same language's program texts, and name no control the window does not have.
#include "medium/Resources.h"
#include "medium/StaticFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Program texts of a language as the generator writes them, by number. The escape of a caption's line
// break (a backslash) ends what a page repeats, and so does a closing colon, which a running text leaves out.
std::map<int, std::string> ProgramTexts(const std::string& lang)
{
  std::string file;
  if (!medium::GetResource("texts/prgtext-" + lang + ".txt", file)) return {};
  std::map<int, std::string> texts;
  size_t pos = 0;
  while (pos < file.size()) {
    size_t end = file.find('\n', pos);
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(pos, end - pos);
    pos = end + 1;
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    std::string text = line.substr(tab + 1);
    if (const size_t brk = text.find('\\'); brk != std::string::npos) text.erase(brk);
    for (const std::string colon : {":", "\xEF\xBC\x9A"})  // ":" and the full-width "："
      if (text.size() > colon.size() && text.compare(text.size() - colon.size(), colon.size(), colon) == 0)
        text.erase(text.size() - colon.size());
    texts[std::stoi(line.substr(0, tab))] = text;
  }
  return texts;
}

struct SWindowPage {
  const char* page;
  std::vector<int> shown;   // program texts of the window's captions and tips
  std::vector<int> absent;  // program texts of controls this window never shows
};

const std::vector<SWindowPage>& WindowPages()
{
  static const std::vector<SWindowPage> pages = {
      // Main window: model list, type plate, the ten type buttons on the right, the row at the bottom.
      {"tesd419w.htm",
       {3000, 3226, 2121, 2050, 2000, 2001, 2114, 2002, 2003, 2025, 2051, 2123, 2012, 2027, 2014, 2110, 2011},
       {}},
      // First start: the licence terms are accepted or declined, nothing is cancelled.
      {"tesd6ika.htm", {2019, 2020}, {2043}},
      {"tesd29gn.htm", {3016, 3017, 3012, 3020, 2023}, {}},
      // Viewer: its toolbar's buttons are pictures; the page names them by what they do.
      {"tesd0y79.htm", {2106, 2017, 2021, 2022, 2024, 2018, 2107, 6000}, {}},
      {"tesd2bn0.htm", {2052, 2053}, {}},
      {"tesd8g6d.htm", {3130, 3215, 3131, 3137, 1134, 3129, 2110, 3136, 3141}, {}},
      {"tesd7s4n.htm", {3147, 3118, 3109, 3110, 3106, 3213, 3108, 2107}, {}},
      // Identification: one show button; the basic and total buttons stay hidden in this edition.
      {"tesd84x3.htm", {3156, 3155, 2111, 2043, 6000}, {2112, 2113}},
      {"tesd_BSTUPDATE.htm", {3225, 2111, 2043}, {}},
  };
  return pages;
}

TEST(HelpPageTexts, WindowPagesNameTheCaptionsTheWindowShows)
{
  for (const std::string lang : {"01", "02", "08", "16"}) {
    const std::map<int, std::string> texts = ProgramTexts(lang);
    ASSERT_FALSE(texts.empty()) << lang;
    for (const SWindowPage& window : WindowPages()) {
      SCOPED_TRACE(lang + "/" + window.page);
      std::string page;
      ASSERT_TRUE(medium::MakeHelpPage(lang, window.page, page));
      for (int number : window.shown) {
        ASSERT_TRUE(texts.count(number)) << number;
        EXPECT_NE(page.find(texts.at(number)), std::string::npos) << number << " \"" << texts.at(number) << "\"";
      }
      for (int number : window.absent) {
        ASSERT_TRUE(texts.count(number)) << number;
        EXPECT_EQ(page.find(texts.at(number)), std::string::npos) << number << " \"" << texts.at(number) << "\"";
      }
    }
  }
}

// This edition's main window shows a notice where the design has its contents tree, and every type
// works on the whole vehicle: no page may send the user to a tree or to an assembly chosen in it.
TEST(HelpPageTexts, NoPageDescribesTheHiddenContentsTree)
{
  const std::map<std::string, std::vector<std::string>> tree = {
      {"01", {"Baum", "gewählten Baugruppe"}},
      {"02", {"tree", "chosen assembly"}},
      {"08", {"ツリー", "選んだ部位"}},
      {"16", {"дерев", "выбранного узла"}},
  };
  for (const auto& [lang, words] : tree)
    for (const std::string& name : medium::HelpPageNames()) {
      std::string page;
      ASSERT_TRUE(medium::MakeHelpPage(lang, name, page)) << lang << "/" << name;
      for (const std::string& word : words)
        EXPECT_EQ(page.find(word), std::string::npos) << lang << "/" << name << ": " << word;
    }
}

}  // namespace
