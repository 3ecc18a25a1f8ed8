#include "framework/JsonString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonStringTest, QuotesEscapesAndRepairsTheText)
{
  struct SCase {
    std::string text, quoted;
  } cases[] = {
      {"", "\"\""},
      {"10 Nm", "\"10 Nm\""},
      {"a\"b\\c'd</script>", "\"a\\\"b\\\\c'd</script>\""},
      {"l1\nl2\r\t", "\"l1\\nl2\\r\\t\""},
      {std::string("x\0y", 3) + "\x1F\x7F", "\"x\\u0000y\\u001f\\u007f\""},
      // Valid UTF-8 stays as it is, the script engine's line ends do not.
      {"Pr\xC3\xBC"
       "f \xE2\x82\xAC \xF0\x9F\x94\xA7",
       "\"Pr\xC3\xBC"
       "f \xE2\x82\xAC \xF0\x9F\x94\xA7\""},
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "\"a\\u2028b\\u2029\""},
      // Stray, overlong, surrogate and cut sequences: one replacement per byte that starts none.
      {"\xFC"
       "a",
       "\"\\ufffda\""},
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"ab\xE2\x82", "\"ab\\ufffd\\ufffd\""},
  };
  for (const SCase& c : cases) EXPECT_EQ(QuoteJsonString(c.text), c.quoted) << c.text;
}

}  // namespace
