// The words of the large medium's running texts: many, distinct, Zipf-like in frequency, German
// compounds with umlauts in both cases (LargeMediumTest looks at the search rows made of them).
#include "medium/LargeVocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

using namespace medium;

namespace {

size_t CountHolding(const CLargeVocabulary& v, const std::string& part, size_t upTo)
{
  size_t n = 0;
  for (size_t r = 0; r < upTo; ++r) n += v.Word(r).find(part) != std::string::npos;
  return n;
}

}  // namespace

TEST(LargeVocabulary, ManyDistinctWordsOfEveryLanguageWithAZipfLikeShare)
{
  for (const std::string lang : {"01", "02", "08", "16"}) {
    SCOPED_TRACE(lang);
    const CLargeVocabulary v(lang);
    ASSERT_GE(v.Size(), 50000u);
    std::unordered_set<std::string> distinct;
    for (size_t r = 0; r < v.Size(); ++r) {
      EXPECT_FALSE(v.Word(r).empty());
      EXPECT_EQ(v.Word(r).find(' '), std::string::npos) << v.Word(r);
      distinct.insert(v.Word(r));
    }
    EXPECT_EQ(distinct.size(), v.Size());
    // Shares fall with the rank as (r + 1 + q)^-s with s a little over 1: rank 1 against rank 100 and
    // the tail, so the rarest words land in a handful of the 400,000 rows of the full medium.
    EXPECT_GT(v.Share(0) / v.Share(99), 40.0);
    EXPECT_LT(v.Share(0) / v.Share(99), 200.0);
    EXPECT_LT(v.Share(v.Size() - 1) * 2e7, 10.0);
    EXPECT_GT(v.Share(0), 0.02);
    EXPECT_LT(v.Share(0), 0.1);
    // Drawing follows the shares: the boundaries of rank 0 and of the last rank.
    EXPECT_EQ(v.RankOf(0.0), 0u);
    EXPECT_EQ(v.RankOf(v.Share(0) * 0.999), 0u);
    EXPECT_EQ(v.RankOf(v.Share(0) * 1.001), 1u);
    EXPECT_EQ(v.RankOf(0.9999999999), v.Size() - 1);
  }
}

TEST(LargeVocabulary, GermanWordsAreCompoundsWithUmlautsInBothCases)
{
  const CLargeVocabulary v("01");
  // A stem stands alone, as the first part (capital) and inside a compound (small letter).
  EXPECT_GT(CountHolding(v, "Öl", v.Size()), 100u);
  EXPECT_GT(CountHolding(v, "öl", v.Size()), 100u);
  EXPECT_GT(CountHolding(v, "Schrauben", v.Size()), 100u);
  EXPECT_GT(CountHolding(v, "schraube", v.Size()), 100u);
  EXPECT_GT(CountHolding(v, "ü", v.Size()), 1000u);
  size_t longWords = 0;
  for (size_t r = v.Size() - 1000; r < v.Size(); ++r) longWords += v.Word(r).size() >= 15;
  EXPECT_GT(longWords, 900u) << "the tail is made of three-part compounds";
  // The head holds the function words of a German text.
  std::set<std::string> head;
  for (size_t r = 0; r < 10; ++r) head.insert(v.Word(r));
  EXPECT_TRUE(head.count("die") && head.count("und"));
}
