#include "framework/TrimText.h"

#include <algorithm>
#include <utility>

void TrimTrailingWhiteSpace(std::string& text)
{
  const size_t end = text.find_last_not_of(kWhiteSpace);
  text.erase(end == std::string::npos ? 0 : end + 1);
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
