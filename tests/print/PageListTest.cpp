// The page-list text of the preview: what a typed text chooses, and how the choice is written back.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "print/PageList.h"

namespace {

struct SParseCase {
  const char* text;
  int last;
  std::set<int> pages;
};

}  // namespace

TEST(PageListTest, ParsingChoosesThePagesTheTextNames)
{
  const SParseCase cases[] = {
      {"1 2", 20, {12}},  // blanks are skipped inside a number
      {"4-2", 9, {2, 3, 4}},
      {"2-4", 9, {2, 3, 4}},
      {"5-", 7, {5, 6, 7}},
      {"-3", 9, {1, 2, 3}},  // from page 0, which is no page
      {"1-3-7", 9, {1, 2, 3, 4, 5, 6, 7}},
      {"", 4, {1, 2, 3, 4}},
      {"12", 9, {}},
      {"8-12", 9, {8, 9}},
      {"1-3,5", 9, {1, 2, 3, 5}},
      {"5,3,1-2", 9, {1, 2, 3, 5}},
      {"1;3/5", 9, {1, 3, 5}},
      {"2,", 3, {1, 2, 3}},  // a trailing separator closes an element without digits
      {"2,,4", 4, {1, 2, 3, 4}},
      {"abc", 2, {1, 2}},
      {"x3y", 9, {3}},
      {"0", 9, {}},
      {"3--", 4, {1, 2, 3, 4}},         // "-" without digits sets the lower bound to 0
      {"99999999999999999999", 5, {}},  // a number too large for an int names no page
      {"2-99999999999999999999", 4, {2, 3, 4}},
  };
  for (const SParseCase& c : cases) {
    std::set<int> pages = {42};
    ParsePageList(pages, c.text, c.last);
    EXPECT_EQ(pages, c.pages) << "'" << c.text << "' with last page " << c.last;
  }
}

TEST(PageListTest, FormattingWritesRunsOfChosenPages)
{
  EXPECT_EQ(FormatPageList({1, 2, 3, 5}, 9), "1-3,5");
  EXPECT_EQ(FormatPageList({}, 9), "");
  EXPECT_EQ(FormatPageList({}, 0), "");
  EXPECT_EQ(FormatPageList({0, 1}, 1), "1") << "page 0 is never written";
  EXPECT_EQ(FormatPageList({1, 3}, 3), "1,3");
  EXPECT_EQ(FormatPageList({2, 3, 4, 7, 8, 9}, 9), "2-4,7-9") << "a run up to the last page ends there";
  EXPECT_EQ(FormatPageList({4, 5}, 4), "4") << "pages above the last are not written";
}

TEST(PageListTest, TextsReadAndWrittenAgain)
{
  const std::pair<const char*, const char*> roundTrips[] = {
      {"1-3,5", "1-3,5"}, {"5,3,1-2", "1-3,5"}, {"7-", "7-9"}, {"", "1-9"}, {"12", ""}, {"9-1", "1-9"},
  };
  for (const auto& [text, written] : roundTrips) {
    std::set<int> pages;
    ParsePageList(pages, text, 9);
    EXPECT_EQ(FormatPageList(pages, 9), written) << "'" << text << "'";
  }
}
