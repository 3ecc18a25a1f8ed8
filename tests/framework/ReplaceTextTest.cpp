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

}  // namespace
