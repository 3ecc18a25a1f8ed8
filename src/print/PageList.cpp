/*
 * Converts between a set of page numbers and its text. Formatting walks the pages and writes a run
 * once it has ended. Parsing walks the characters, gathers digits into a lower and an upper bound,
 * and inserts the range when its element closes.
 */
#include "print/PageList.h"

#include <algorithm>
#include <optional>

std::string FormatPageList(const std::set<int>& pages, int last)
{
  std::string text;
  int runStart = 0;
  // The step past last closes a run still open there: pages 1, 2, 3, 5 with last 5 give "1-3,5".
  for (int page = 1; page <= last + 1; ++page) {
    const bool chosen = page <= last && pages.count(page) > 0;
    if (chosen && runStart == 0) runStart = page;
    if (chosen || runStart == 0) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(runStart);
    if (page - 1 > runStart) text += '-' + std::to_string(page - 1);
    runStart = 0;
  }
  return text;
}

void ParsePageList(std::set<int>& pages, const std::string& text, int last)
{
  // Numbers saturate here: any page above every real page count adds nothing all the same.
  constexpr int kHuge = 1000000000;
  pages.clear();
  std::string digits;
  std::optional<int> lower, upper;
  bool upperOpen = false;
  const auto takeNumber = [&] {
    long long value = 0;
    for (char c : digits) value = std::min<long long>(kHuge, value * 10 + (c - '0'));
    const int number = static_cast<int>(value);
    lower = lower ? std::min(*lower, number) : number;
    upper = upper ? std::max(*upper, number) : number;
    digits.clear();
  };
  const auto closeElement = [&] {
    if (!digits.empty())
      takeNumber();
    else
      upperOpen = true;
    // "3-" with last 10 gives 3 to 10. When the upper end is not open, takeNumber has just run, so
    // upper holds a value.
    const int from = std::max(1, lower.value_or(0));
    const int to = upperOpen ? last : std::min(*upper, last);
    for (int page = from; page <= to; ++page) pages.insert(page);
    lower.reset();
    upper.reset();
    upperOpen = false;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '-') {
      if (!digits.empty())
        takeNumber();
      else
        lower = 0;
    } else if (c == ',' || c == ';' || c == '/') {
      closeElement();
    }
  }
  // Empty text still closes one element here and so selects every page.
  closeElement();
}
