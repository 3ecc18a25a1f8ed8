/*
 * Checks that EscapeMarkup replaces the markup characters unasked and others only on request.
 */
#include "framework/MarkupEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MarkupEscapeTest, MarkupCharactersAndTheChosenOnesBecomeReferences)
{
  // alsoEscaped is a set of single bytes, not a text to find. Text that already holds a reference
  // is escaped again, so callers must escape just once.
  struct SCase {
    std::string text, alsoEscaped, escaped;
  } cases[] = {
      {"", "", ""},
      {"plain \xC3\xBC\xE4", "", "plain \xC3\xBC\xE4"},
      {"a<b>&c", "", "a&lt;b&gt;&amp;c"},
      {"&amp;", "", "&amp;amp;"},
      {"\"q\" 'a' @x", "", "\"q\" 'a' @x"},
      {"\"q\" 'a' @x", "\"", "&quot;q&quot; 'a' @x"},
      {"\"q\" 'a' @x<", "\"'@", "&quot;q&quot; &#39;a&#39; &#64;x&lt;"},
      // A byte asked for twice, or "&" asked for again, is still escaped once.
      {"&@", "@@&", "&amp;&#64;"},
  };
  for (const SCase& c : cases) EXPECT_EQ(EscapeMarkup(c.text, c.alsoEscaped), c.escaped) << c.text;
}

}  // namespace
