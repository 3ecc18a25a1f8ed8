/*
 * Packs an item's display text and key into one string, splits it again, and orders and searches
 * such strings. BuildLineTexts makes the lines from a keyed list; FindLineByKey later leads from a
 * key back to a line's index. Sorting and the search for an insert position share LineLess, so
 * both ways of filling a list agree.
 */
#include "controls/LineText.h"

#include <algorithm>

#include "framework/AsciiCase.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

namespace {

bool LineLess(const std::string& a, const std::string& b) { return CompareLineTexts(a, b) < 0; }

}  // namespace

std::string MakeLineText(const std::string& displayText, const std::string& key)
{
  std::string line;
  line.reserve(displayText.size() + 1 + key.size());
  line += displayText;
  line += kLineKeySeparator;
  line += key;
  return line;
}

std::string LineKey(const std::string& line)
{
  // Searching from the end lets the display text hold 0x01 itself, but a key must not.
  size_t at = line.rfind(kLineKeySeparator);
  return at == std::string::npos ? line : line.substr(at + 1);
}

std::string LineDisplayText(const std::string& line)
{
  size_t at = line.rfind(kLineKeySeparator);
  return at == std::string::npos ? line : line.substr(0, at);
}

int CompareLineTexts(std::string_view a, std::string_view b)
{
  if (const int folded = CompareNoCase(a, b)) return folded;
  // Relies on texts that fold equal having equal length, as b is indexed by a's size. "A" comes
  // before "a" (0x41 < 0x61).
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

size_t SortedLinePosition(const std::vector<std::string>& lines, const std::string& line)
{
  // The lines must already be in LineLess order.
  return static_cast<size_t>(std::upper_bound(lines.begin(), lines.end(), line, LineLess) - lines.begin());
}

void SortLineTexts(std::vector<std::string>& lines) { std::stable_sort(lines.begin(), lines.end(), LineLess); }

std::vector<std::string> BuildLineTexts(const CKeyedList* list, bool sorted)
{
  std::vector<std::string> lines;
  const int count = list ? list->GetCount() : 0;
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(MakeLineText(list->DisplayText(i), list->KeyAt(i)));
  if (sorted) SortLineTexts(lines);
  return lines;
}

int FindLineByKey(const std::vector<std::string>& lines, const std::string& key)
{
  for (size_t i = 0; i < lines.size(); ++i)
    if (CKeyedItem::CompareKeys(LineKey(lines[i]), key) == 0) return static_cast<int>(i);
  return -1;
}
