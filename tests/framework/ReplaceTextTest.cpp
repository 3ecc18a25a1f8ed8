#include "framework/ReplaceText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReplaceTextTest, EveryOccurrenceIsReplacedOnce)
{
  struct SCase {
    std::string text, what, with, replaced;
  } cases[] = {
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},
      {"a%20b%20", "%20", " ", "a b "},
      {"@width_px @width", "@width", "1", "1_px 1"},
      // A replacement that holds the part is not searched again.
      {"aa", "a", "aa", "aaaa"},
      // Removing goes on where the part was: what closes up in front of it stays.
      {"/X/Datas/Tessid/Datas/Tessid", "Datas/Tessid", "", "/X//"},
      {"aabb", "ab", "", "ab"},
  };
  for (const SCase& c : cases) {
    std::string text = c.text;
    ReplaceAll(text, c.what, c.with);
    EXPECT_EQ(text, c.replaced) << c.text << " / " << c.what;
  }
}

// A text with very many occurrences in front of a long tail: replacing each where it stands would move
// the tail once per occurrence, which does not finish within the test's time.
TEST(ReplaceTextTest, ManyOccurrencesBeforeALongTail)
{
  const size_t count = 100000;
  const size_t tail = 32u << 20;
  std::string text;
  text.reserve(count * 3 + tail);
  for (size_t i = 0; i < count; ++i) text += "%20";
  text.append(tail, 'x');
  ReplaceAll(text, "%20", " ");
  ASSERT_EQ(text.size(), count + tail);
  EXPECT_EQ(text.find_first_not_of(' '), count);
  EXPECT_EQ(text.find(' ', count), std::string::npos);

  std::string longer(count, 'a');
  longer.append(tail, 'x');
  ReplaceAll(longer, "a", "<b>");
  ASSERT_EQ(longer.size(), 3 * count + tail);
  EXPECT_EQ(longer.compare(0, 6, "<b><b>"), 0);
  EXPECT_EQ(longer.compare(3 * count - 3, 4, "<b>x"), 0);
}

}  // namespace
