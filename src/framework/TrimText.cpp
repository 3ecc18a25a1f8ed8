#include "framework/TrimText.h"

#include <algorithm>
#include <utility>

static_assert(IsWhiteSpace('\t') && IsWhiteSpace('\n') && IsWhiteSpace('\v') && IsWhiteSpace('\f') &&
              IsWhiteSpace('\r') && kWhiteSpace.size() == 6);

void TrimTrailingWhiteSpace(std::string& text)
{
  // Every record field passes here, and few end in white space: erase only when one does.
  const size_t end = TrimmedRightView(text).size();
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
