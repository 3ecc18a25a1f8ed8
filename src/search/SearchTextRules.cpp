/*
 * Cleans the text of a search and cuts titles at their dash. Nothing is kept between calls; only
 * the no-break-space step depends on outside state, the current language's code page.
 */
#include "search/SearchTextRules.h"

#include "framework/TrimText.h"
#include "storage/Language.h"

namespace {

std::string WithoutAsterisks(std::string text)
{
  text = TrimmedLeft(std::move(text), "*");
  // With nothing left, find_last_not_of gives npos, and npos + 1 wraps to 0, a valid position.
  text.erase(text.find_last_not_of('*') + 1);
  return text;
}

}  // namespace

std::string CSearchTextRules::OpeningText(const std::string& lastSearch)
{
  // Asterisks go first: "* oil *" gives "oil", but " *oil* " keeps its asterisks behind the
  // blanks.
  return TrimmedBoth(WithoutAsterisks(lastSearch));
}

std::string CSearchTextRules::PhraseText(const std::string& lastSearch)
{
  return WithoutAsterisks(NoBreakSpacesToBlanks(lastSearch));
}

std::string CSearchTextRules::NoBreakSpacesToBlanks(const std::string& text)
{
  if (text.find('\xA0') == std::string::npos) return text;
  const int codePage = GetLanguageCodePage();
  std::u16string wide = CodePageToUtf16(text, codePage);
  bool changed = false;
  for (char16_t& unit : wide) {
    if (unit != u'\u00A0') continue;
    unit = u' ';
    changed = true;
  }
  // Without a no-break space the text stays byte for byte, even where the code page lacks a byte.
  const std::string back = changed ? Utf16ToCodePage(wide, codePage) : std::string();
  // An empty result, from no change or a failed conversion, gives the text as it came.
  return back.empty() ? text : back;
}

std::string CSearchTextRules::BeforeDash(const std::string& title, const std::string& fallback)
{
  const size_t dash = title.find('-');
  if (dash == std::string::npos) return fallback;
  // For "K101 - K 1000 R" the dash is at 5, so 4 characters stay; a dash at 0 gives "".
  return title.substr(0, dash > 0 ? dash - 1 : 0);
}
