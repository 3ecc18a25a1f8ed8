/*
 * Builds a full-text expression in three steps: the text is split into characters, overlapping
 * runs of three are collected without repeats, and the chosen ones are quoted and joined. Working
 * on byte ranges keeps a multi-byte character from being cut.
 */
#include "search/TrigramMatch.h"

#include <set>
#include <utility>
#include <vector>

namespace {

// The code points of a UTF-8 text as their byte ranges; false on bytes that are no UTF-8.
bool SplitCodePoints(const std::string& text, std::vector<std::pair<size_t, size_t>>& points)
{
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
    // lead.
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    points.emplace_back(i, n);
    i += n;
  }
  return true;
}

}  // namespace

std::string TrigramMatch(const std::string& folded, size_t most)
{
  std::vector<std::pair<size_t, size_t>> points;
  if (!SplitCodePoints(folded, points) || points.size() < 3) return std::string();
  std::vector<std::string> trigrams;
  std::set<std::string> seen;
  for (size_t i = 0; i + 3 <= points.size(); ++i) {
    const size_t from = points[i].first, to = points[i + 2].first + points[i + 2].second;
    std::string trigram = folded.substr(from, to - from);
    // The set drops repeats, the vector keeps text order: "aaaa" yields "aaa" once.
    if (seen.insert(trigram).second) trigrams.push_back(std::move(trigram));
  }
  const size_t taken = most == 0 || most > trigrams.size() ? trigrams.size() : most;
  std::string out;
  for (size_t k = 0; k < taken; ++k) {
    // Of 10 trigrams with 4 taken, k * 9 / 3 picks 0, 3, 6 and 9, so first and last are included.
    // A single one skips the division by zero.
    const size_t at = taken == trigrams.size() || taken == 1 ? k : k * (trigrams.size() - 1) / (taken - 1);
    const std::string& trigram = trigrams[at];
    std::string quoted = "\"";
    for (char c : trigram) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    out += (out.empty() ? "" : " AND ") + quoted + "\"";
  }
  return out;
}
