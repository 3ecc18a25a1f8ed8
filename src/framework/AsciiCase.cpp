/*
 * Folds and compares text one byte at a time. Apart from UpperAscii, everything here rests on
 * Lower: CompareNoCase folds both sides through it, the equality, prefix and suffix tests check
 * lengths and then go through that comparison, and the wildcard match calls Lower directly.
 */
#include "framework/AsciiCase.h"

#include <algorithm>

namespace {

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

}  // namespace

std::string UpperAscii(std::string text)
{
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string LowerAscii(std::string text)
{
  for (char& c : text) c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
  return text;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Lower(static_cast<unsigned char>(a[i]));
    const unsigned char y = Lower(static_cast<unsigned char>(b[i]));
    // The bytes are compared unsigned, so 0xE9 sorts after 'z' even where char is signed.
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
  // The length test comes first: without it text.size() - suffix.size() could wrap round and
  // substr would throw.
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool MatchesWildcardNoCase(std::string_view name, std::string_view pattern)
{
  if (!name.empty() && name[0] == '.' && (pattern.empty() || pattern[0] != '.')) return false;
  // Greedy with one point to go back to: the last '*' seen and where in the name it stood.
  size_t n = 0, p = 0, starAt = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(static_cast<unsigned char>(pattern[p])) ==
                                                               Lower(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // The last '*' takes one more byte and the rest is tried again. With "abbc" against "a*bc",
      // the '*' first stands for nothing, 'c' fails on the second 'b', so the '*' takes the first
      // 'b' and "bc" then matches.
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
