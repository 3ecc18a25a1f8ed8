#include "storage/UnicodeCase.h"

#include "storage/Language.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

struct SCasePair {
  uint16_t from;
  uint16_t to;
};

#include "storage/UnicodeCaseTable.inc"

template <size_t N>
constexpr bool IsStrictlySorted(const SCasePair (&pairs)[N])
{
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
  return it != end && it->from == unit ? static_cast<char16_t>(it->to) : unit;
}

template <typename Map>
std::string ChangeCase(std::string& text, int codePage, Map map)
{
  std::u16string wide = CodePageToUtf16(text, codePage);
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
