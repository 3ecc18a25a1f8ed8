/*
 * Changes and folds letter case by binary search in two sorted tables of UTF-16 unit pairs. The
 * code-page functions convert a text to UTF-16, map each unit and convert back. Folding takes
 * upper case and then lower case; as searches fold a great deal of text, the result for every unit
 * is worked out once into a flat table. The UTF-8 functions decode 2- and 3-byte sequences, look
 * them up there and encode the result again.
 */
#include "storage/UnicodeCase.h"

#include "storage/Language.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct SCasePair {
  uint16_t from;
  uint16_t to;
};

#include "storage/UnicodeCaseTable.inc"

template <size_t N>
constexpr bool IsStrictlySorted(const SCasePair (&pairs)[N])
{
  // Equal neighbours fail too, so a unit has at most one mapping; the binary search in Lookup
  // relies on this order.
  for (size_t i = 1; i < N; ++i)
    if (pairs[i - 1].from >= pairs[i].from) return false;
  return true;
}

static_assert(std::size(kUpperPairs) == 703 && std::size(kLowerPairs) == 693, "case table counts");
static_assert(IsStrictlySorted(kUpperPairs) && IsStrictlySorted(kLowerPairs), "case table order");

template <size_t N>
char16_t Lookup(const SCasePair (&pairs)[N], char16_t unit)
{
  const SCasePair* end = pairs + N;
  const SCasePair* it = std::lower_bound(pairs, end, unit, [](const SCasePair& p, char16_t u) { return p.from < u; });
  // lower_bound gives the first pair not below the unit, which may be a higher one or the end; a
  // unit without a pair comes back unchanged.
  return it != end && it->from == unit ? static_cast<char16_t>(it->to) : unit;
}

template <typename Map>
std::string ChangeCase(std::string& text, int codePage, Map map)
{
  std::u16string wide = CodePageToUtf16(text, codePage);
  // Empty for an empty text as well as for one that cannot be converted; either way the text stays
  // as it is.
  if (wide.empty()) return text;
  for (char16_t& unit : wide) map(unit);
  std::string converted = Utf16ToCodePage(wide, codePage);
  if (!converted.empty()) text = std::move(converted);
  return text;
}

}  // namespace

char16_t ToUpperUnit(char16_t& unit)
{
  unit = Lookup(kUpperPairs, unit);
  return unit;
}

char16_t ToLowerUnit(char16_t& unit)
{
  unit = Lookup(kLowerPairs, unit);
  return unit;
}

std::string ToUpperInCodePage(std::string& text, int codePage) { return ChangeCase(text, codePage, ToUpperUnit); }

std::string ToLowerInCodePage(std::string& text, int codePage) { return ChangeCase(text, codePage, ToLowerUnit); }

namespace {

using CFoldTable = std::array<char16_t, 0x10000>;

// One lookup per unit: the search folds every row of the content table.
std::unique_ptr<CFoldTable> MakeFoldTable()
{
  auto table = std::make_unique<CFoldTable>();
  for (size_t u = 0; u < table->size(); ++u) {
    char16_t unit = static_cast<char16_t>(u);
    if (unit != u'\u0131') {
      ToUpperUnit(unit);
      ToLowerUnit(unit);
    }
    (*table)[u] = unit;
  }
  return table;
}

}  // namespace

char16_t FoldCaseUnit(char16_t unit)
{
  // Built on the first call, 65536 units or 128 KB on the heap, and kept for the rest of the run.
  static const std::unique_ptr<CFoldTable> table = MakeFoldTable();
  return (*table)[unit];
}

namespace {

void AppendUtf8(std::string& out, char32_t cp)
{
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string FoldUtf8Case(std::string_view utf8)
{
  std::string out;
  AppendFoldedUtf8Case(utf8, out);
  return out;
}

void AppendFoldedUtf8Case(std::string_view utf8, std::string& out)
{
  // The result can be shorter than the input, as the 3-byte Kelvin sign becomes the one byte k, so
  // offsets in the two texts need not agree. utf8 must not point into out, whose bytes may move as
  // it grows.
  out.reserve(out.size() + utf8.size());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    // A run of ASCII bytes in one go: the search folds every row of the content table.
    size_t end = i;
    while (end < n && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
    if (end > i) {
      const size_t at = out.size();
      out.resize(at + (end - i));
      char* to = &out[at];
      for (; i < end; ++i, ++to) {
        const char c = utf8[i];
        *to = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
      }
      if (i == n) break;
    }
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // Only the basic plane has case pairs in the table: 2- and 3-byte sequences are mapped, anything
    // else (4-byte sequences, stray bytes) is copied.
    char32_t cp = 0;
    size_t length = 0;
    // A lead of C0 or C1 could only begin an overlong form of an ASCII character, so it is treated
    // as a stray byte.
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < n && IsContinuation(utf8[i + 1])) {
      // For the bytes CE A3 this gives 0x380 | 0x23 = 0x3A3, capital sigma; it folds to 0x3C3 and
      // is written as CF 83.
      cp = ((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && i + 2 < n && IsContinuation(utf8[i + 1]) && IsContinuation(utf8[i + 2])) {
      cp = ((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      // Overlong forms and surrogates keep length 0 and so are copied byte by byte.
      if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) length = 3;
    }
    if (length == 0) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    AppendUtf8(out, FoldCaseUnit(static_cast<char16_t>(cp)));
    i += length;
  }
}
