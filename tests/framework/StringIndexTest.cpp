/*
 * Checks CStringIndex as a map from text to int: the brackets add or overwrite an entry, Find
 * gives a pointer to the value or null.
 */
#include "framework/StringIndex.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringIndex, FindsWhatWasPutInAndNothingElse)
{
  CStringIndex<int> index;
  EXPECT_EQ(nullptr, index.Find("a"));
  EXPECT_EQ(nullptr, index.Find(""));
  index["a"] = 1;
  index[""] = 2;
  index["ab"] = 3;
  index["a"] = 4;  // the same key again: its value changes, no second entry
  // Four writes, but "a" was written twice; the empty text counts as a key.
  EXPECT_EQ(3u, index.Size());
  ASSERT_NE(nullptr, index.Find("a"));
  EXPECT_EQ(4, *index.Find("a"));
  ASSERT_NE(nullptr, index.Find(""));
  EXPECT_EQ(2, *index.Find(""));
  EXPECT_EQ(3, *index.Find("ab"));
  EXPECT_EQ(nullptr, index.Find("b"));
  EXPECT_EQ(nullptr, index.Find("A"));
  // The key's length counts, so "a" followed by a zero byte is not "a".
  EXPECT_EQ(nullptr, index.Find(std::string("a\0", 2)));
}

TEST(StringIndex, KeepsEveryKeyAcrossGrowthAndEmptiesOnClear)
{
  CStringIndex<int> index;
  for (int i = 0; i < 5000; ++i) index["node" + std::to_string(i)] = i;
  EXPECT_EQ(5000u, index.Size());
  for (int i = 0; i < 5000; ++i) {
    const int* value = index.Find("node" + std::to_string(i));
    ASSERT_NE(nullptr, value) << i;
    EXPECT_EQ(i, *value);
  }
  EXPECT_EQ(nullptr, index.Find("node5000"));
  // Reading through the brackets adds the missing key, unlike Find.
  EXPECT_EQ(0, index["fresh"]);  // value-initialised
  index.Clear();
  EXPECT_EQ(0u, index.Size());
  EXPECT_EQ(nullptr, index.Find("node1"));
  // A cleared index can be filled again.
  index["node1"] = 7;
  EXPECT_EQ(7, *index.Find("node1"));
}
