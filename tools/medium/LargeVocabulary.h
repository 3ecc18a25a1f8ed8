#pragma once
// The words of the large medium's running texts: per language a list of at least 50,000 distinct words
// in rank order, drawn with a Zipf-like frequency (Zipf-Mandelbrot), so that a search meets a few very
// common words, many middling ones and a long tail of words found in a handful of rows only. German
// words are compounds of workshop stems with their joining letters and umlauts, as in the real texts.
#include <cstdint>
#include <string>
#include <vector>

namespace medium {

class CLargeVocabulary {
public:
  static constexpr size_t kWords = 150000;

  // lang: the language code ("01"/"07" German, "02" English, "08" Japanese, "16" Russian; others German).
  explicit CLargeVocabulary(const std::string& lang);

  size_t Size() const { return m_words.size(); }
  // The word of rank r (0 = the most frequent), UTF-8.
  const std::string& Word(size_t rank) const { return m_words.at(rank); }
  // The rank drawn for a uniform number u in [0, 1).
  size_t RankOf(double u) const;
  // The share of all drawn words that rank r takes.
  double Share(size_t rank) const;

private:
  std::vector<std::string> m_words;
  std::vector<double> m_cumulative;  // rising, the last one 1
};

}  // namespace medium
