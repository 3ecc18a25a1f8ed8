#include "search/FoldedTerm.h"

#include "storage/UnicodeCase.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

std::string_view BeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at the start of the text, 0 when it is none.
size_t SequenceLength(std::string_view text)
{
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  const size_t n = lead >= 0xC2 && lead < 0xE0   ? 2
                   : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                 : 0;
  if (n == 0 || text.size() < n) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!IsContinuation(static_cast<unsigned char>(text[k]))) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  // Overlong forms, surrogates and code points above U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return n;
}

// One character of a text as the fold reads it (AppendFoldedUtf8Case): a one-, two- or three-byte
// sequence of the basic plane, folded, with its length; false for a byte the fold copies as it is.
bool ReadFolded(std::string_view text, size_t at, char16_t& unit, size_t& length)
{
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    unit = lead >= 'A' && lead <= 'Z' ? static_cast<char16_t>(lead + ('a' - 'A')) : lead;
    length = 1;
    return true;
  }
  const size_t rest = text.size() - at;
  if (lead >= 0xC2 && lead < 0xE0 && rest >= 2 && IsContinuation(text[at + 1])) {
    unit = FoldCaseUnit(static_cast<char16_t>(((lead & 0x1F) << 6) | (text[at + 1] & 0x3F)));
    length = 2;
    return true;
  }
  if (lead >= 0xE0 && lead < 0xF0 && rest >= 3 && IsContinuation(text[at + 1]) && IsContinuation(text[at + 2])) {
    const char16_t cp =
        static_cast<char16_t>(((lead & 0x0F) << 12) | ((text[at + 1] & 0x3F) << 6) | (text[at + 2] & 0x3F));
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    unit = FoldCaseUnit(cp);
    length = 3;
    return true;
  }
  return false;
}

size_t Utf8Length(char16_t unit) { return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3; }

unsigned char Utf8Byte(char16_t unit, size_t k)
{
  if (unit < 0x80) return static_cast<unsigned char>(unit);
  if (unit < 0x800) return static_cast<unsigned char>(k == 0 ? 0xC0 | (unit >> 6) : 0x80 | (unit & 0x3F));
  if (k == 0) return static_cast<unsigned char>(0xE0 | (unit >> 12));
  return static_cast<unsigned char>(k == 1 ? 0x80 | ((unit >> 6) & 0x3F) : 0x80 | (unit & 0x3F));
}

// Every character of the basic plane with its fold, ordered by the fold: the forms a folded character
// is read from in a text.
struct SFoldPair {
  char16_t folded, unit;
};
using CFoldPairs = std::array<SFoldPair, 0x10000 - 0x800 - 1>;

const CFoldPairs& FoldPairs()
{
  static const std::unique_ptr<CFoldPairs> pairs = [] {
    auto made = std::make_unique<CFoldPairs>();
    size_t n = 0;
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
      if (u >= 0xD800 && u <= 0xDFFF) continue;
      const auto unit = static_cast<char16_t>(u);
      char16_t folded = unit;
      size_t length = 0;
      std::string one;
      for (size_t k = 0; k < Utf8Length(unit); ++k) one += static_cast<char>(Utf8Byte(unit, k));
      ReadFolded(one, 0, folded, length);
      (*made)[n++] = {folded, unit};
    }
    std::stable_sort(made->begin(), made->end(),
                     [](const SFoldPair& a, const SFoldPair& b) { return a.folded < b.folded; });
    return made;
  }();
  return *pairs;
}

// How often a byte stands in a text, roughly (German, English and Russian running text): the place of
// the term looked for should be rare.
double ByteWeight(unsigned char byte)
{
  static constexpr double kLetters[26] = {6.5, 1.9, 3.0, 5.0, 17.0, 1.7, 3.0, 4.8, 7.5, 0.3, 1.2, 3.4, 2.5,
                                          9.8, 2.6, 0.8, 0.1, 7.0,  7.0, 6.2, 4.2, 0.8, 1.9, 0.1, 0.3, 1.1};
  if (byte >= 'a' && byte <= 'z') return kLetters[byte - 'a'];
  if (byte >= 'A' && byte <= 'Z') return 0.3 + kLetters[byte - 'A'] / 8;
  if (byte == ' ') return 16.0;
  if (byte < 0x80) return 0.5;
  if (IsContinuation(byte)) return 0.8;
  return 4.0;
}

}  // namespace

CFoldedTerm::CFoldedTerm(const std::string& utf8) : m_folded(FoldUtf8Case(BeforeNul(utf8)))
{
  const std::string_view term = BeforeNul(utf8);
  // The forms of each character: their lengths, and for a character of one length its bytes.
  struct SChar {
    size_t shortest = 0, longest = 0;
    std::vector<char16_t> forms;
  };
  std::vector<SChar> chars;
  const CFoldPairs& pairs = FoldPairs();
  for (size_t at = 0; at < term.size();) {
    char16_t unit = 0;
    size_t length = 0;
    if (!ReadFolded(term, at, unit, length)) {
      m_units.clear();
      return;
    }
    SChar c;
    const auto range = std::equal_range(pairs.begin(), pairs.end(), SFoldPair{unit, 0},
                                        [](const SFoldPair& a, const SFoldPair& b) { return a.folded < b.folded; });
    for (auto it = range.first; it != range.second; ++it) c.forms.push_back(it->unit);
    if (c.forms.empty()) {
      m_units.clear();
      return;
    }
    c.shortest = 3;
    for (char16_t form : c.forms) {
      c.shortest = std::min(c.shortest, Utf8Length(form));
      c.longest = std::max(c.longest, Utf8Length(form));
    }
    m_units.push_back(unit);
    chars.push_back(std::move(c));
    at += length;
  }
  // The rarest byte place among the characters whose forms share one length.
  double best = -1;
  std::pair<size_t, size_t> before{0, 0};
  for (const SChar& c : chars) {
    if (c.shortest == c.longest) {
      for (size_t k = 0; k < c.shortest; ++k) {
        std::string stops;
        for (char16_t form : c.forms) {
          const char byte = static_cast<char>(Utf8Byte(form, k));
          if (stops.find(byte) == std::string::npos) stops += byte;
        }
        // Each byte is one pass of memchr over the text, besides the places it finds.
        double weight = 0;
        for (char byte : stops) weight += ByteWeight(static_cast<unsigned char>(byte)) + 1.0;
        if (best < 0 || weight < best) {
          best = weight;
          m_stops = stops;
          m_anchorOffset = before.first + k;
          m_before = {before.first, before.second};
        }
      }
    }
    before.first += c.shortest;
    before.second += c.longest;
  }
  // No character of one length (each one like k, whose forms include the three-byte Kelvin sign):
  // such a term is looked for by folding.
  if (m_stops.empty()) m_units.clear();
}

bool CFoldedTerm::FoundIn(const char* utf8, size_t bytes) const
{
  if (m_folded.empty()) return true;
  const std::string_view whole(utf8, bytes);
  const std::string_view text = BeforeNul(whole);
  if (m_units.empty()) return FoundByFolding(text);
  // m_anchorOffset bytes into the term stands one of the stop bytes; the term begins m_before.first to
  // m_before.second bytes before the start of that character.
  const size_t inAnchor = m_anchorOffset - m_before.first;
  const size_t n = text.size();
  std::array<const char*, 8> next{};
  const size_t stops = std::min(m_stops.size(), next.size());
  if (stops < m_stops.size()) return FoundByFolding(text);
  const char* const base = text.data();
  const size_t from = std::min(n, m_anchorOffset);
  for (size_t i = 0; i < stops; ++i) next[i] = static_cast<const char*>(std::memchr(base + from, m_stops[i], n - from));
  for (;;) {
    size_t pick = stops;
    for (size_t i = 0; i < stops; ++i)
      if (next[i] && (pick == stops || next[i] < next[pick])) pick = i;
    if (pick == stops) return false;
    const size_t anchor = static_cast<size_t>(next[pick] - base) - inAnchor;
    for (size_t length = m_before.first; length <= m_before.second; ++length)
      if (anchor >= length && MatchesAt(text, anchor - length)) return true;
    const char* after = next[pick] + 1;
    next[pick] = static_cast<const char*>(std::memchr(after, m_stops[pick], static_cast<size_t>(base + n - after)));
  }
}

bool CFoldedTerm::MatchesAt(std::string_view text, size_t at) const
{
  for (char16_t unit : m_units) {
    if (at >= text.size()) return false;
    char16_t read = 0;
    size_t length = 0;
    if (!ReadFolded(text, at, read, length) || read != unit) return false;
    at += length;
  }
  return true;
}

bool CFoldedTerm::FoundByFolding(std::string_view text) const
{
  // One buffer per thread for the folded text.
  thread_local std::string folded;
  folded.clear();
  AppendFoldedUtf8Case(text, folded);
  return ::memmem(folded.data(), folded.size(), m_folded.data(), m_folded.size()) != nullptr;
}
void CFoldedTerm::AppendCompared(std::string_view utf8, std::string& out)
{
  AppendFoldedUtf8Case(BeforeNul(utf8), out);
}

void CFoldedTerm::AppendIndexed(std::string_view utf8, std::string& out)
{
  thread_local std::string folded;
  folded.clear();
  AppendCompared(utf8, folded);
  out.reserve(out.size() + folded.size());
  std::string_view rest = folded;
  while (!rest.empty()) {
    const size_t n = SequenceLength(rest);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      rest.remove_prefix(1);
    } else {
      out.append(rest.data(), n);
      rest.remove_prefix(n);
    }
  }
}

bool CFoldedTerm::IsValidUtf8(std::string_view text)
{
  while (!text.empty()) {
    const size_t n = SequenceLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}
