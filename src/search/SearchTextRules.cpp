#include "search/SearchTextRules.h"

#include <algorithm>

#include "framework/TrimText.h"

namespace {

std::string WithoutAsterisks(std::string text)
{
  text = TrimmedLeft(std::move(text), "*");
  text.erase(text.find_last_not_of('*') + 1);
  return text;
}

}  // namespace

std::string CSearchTextRules::OpeningText(const std::string& lastSearch)
{
  return TrimmedBoth(WithoutAsterisks(lastSearch));
}

std::string CSearchTextRules::PhraseText(const std::string& lastSearch)
{
  std::string text = lastSearch;
  std::replace(text.begin(), text.end(), '\xA0', ' ');
  return WithoutAsterisks(std::move(text));
}

std::string CSearchTextRules::BeforeDash(const std::string& title, const std::string& fallback)
{
  const size_t dash = title.find('-');
  if (dash == std::string::npos) return fallback;
  return title.substr(0, dash > 0 ? dash - 1 : 0);
}
