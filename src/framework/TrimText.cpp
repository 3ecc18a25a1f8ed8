#include "framework/TrimText.h"

#include <algorithm>
#include <utility>

namespace {
// The characters of kWhiteSpace: blank and the run tab .. CR.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static_assert(IsWhiteSpace('\t') && IsWhiteSpace('\n') && IsWhiteSpace('\v') && IsWhiteSpace('\f') &&
              IsWhiteSpace('\r') && kWhiteSpace.size() == 6);
}  // namespace

void TrimTrailingWhiteSpace(std::string& text)
{
  // Every record field passes here, and few end in white space: test the last character alone.
  size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  if (end != text.size()) text.erase(end);
}

std::string TrimmedRight(std::string text)
{
  TrimTrailingWhiteSpace(text);
  return text;
}

std::string TrimmedLeft(std::string text, std::string_view chars)
{
  text.erase(0, std::min(text.size(), text.find_first_not_of(chars)));
  return text;
}

std::string TrimmedBoth(std::string text) { return TrimmedLeft(TrimmedRight(std::move(text))); }
