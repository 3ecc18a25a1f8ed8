#include "display/PageRun.h"

#include <vector>

namespace {

bool IsBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string> Words(const std::string& text)
{
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (!IsBreak(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string Joined(const std::vector<std::string>& words, size_t from, size_t to)
{
  std::string run;
  for (size_t i = from; i < to; ++i) {
    if (i > from) run += ' ';
    run += words[i];
  }
  return run;
}

}  // namespace

std::string CPageRun::FirstStandingRun(const std::string& text, const StandsInPage& standsInPage)
{
  if (text.empty() || standsInPage(text)) return text;
  const std::vector<std::string> words = Words(text);
  for (size_t start = 0; start < words.size(); ++start) {
    if (!standsInPage(words[start])) continue;
    // Every shorter run from the same word stands where a longer one does: the longest is searched
    // by halving, a few calls into the page however long the text.
    size_t standing = start + 1, failing = words.size() + 1;
    while (failing - standing > 1) {
      const size_t middle = standing + (failing - standing) / 2;
      if (standsInPage(Joined(words, start, middle)))
        standing = middle;
      else
        failing = middle;
    }
    return Joined(words, start, standing);
  }
  return text;
}
