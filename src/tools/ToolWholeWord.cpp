/*
 * Texts are turned into UTF-16 and searched for words bounded by separators; the search compares
 * units exactly, so text and word must both come from ToolFindText with the same matchCase.
 */
#include "tools/ToolWholeWord.h"

#include "storage/Language.h"
#include "storage/UnicodeCase.h"

std::u16string ToolFindText(const std::string& text, bool matchCase)
{
  std::u16string wide = CodePageToUtf16(text, GetLanguageCodePage());
  if (!matchCase)
    for (char16_t& unit : wide) unit = FoldCaseUnit(unit);
  return wide;
}

bool IsToolWordSeparator(char16_t c)
{
  switch (c) {
    case u' ':
    case u'\n':
    case u'\r':
    case u',':
    case u'.':
    case u'\u00BF':
    case u'!':
    case u'-':
    case u'_':
    case u';':
    case u':':
    case u'?':
    case u'\u00A1':
    case u'[':
    case u']':
    case u'{':
    case u'}':
    case u'(':
    case u')':
    case u'"': return true;
    // Anything unlisted, such as a slash or tab, counts as part of a word: "3/8" holds no whole
    // "8".
    default: return false;
  }
}

bool IsToolWholeWord(std::u16string_view text, std::u16string_view word, std::size_t pos)
{
  // Subtracting after the first test cannot wrap, as pos + word.size() could, and keeps end within
  // the text.
  if (pos > text.size() || word.size() > text.size() - pos) return false;
  if (pos > 0 && !IsToolWordSeparator(text[pos - 1])) return false;
  const std::size_t end = pos + word.size();
  return end == text.size() || IsToolWordSeparator(text[end]);
}

std::size_t FindWholeToolWord(std::u16string_view text, std::u16string_view word, std::size_t from)
{
  if (word.empty()) return std::u16string_view::npos;
  // Stepping by one unit also tries overlapping occurrences: "1-1" in "21-1-1" fails at 1 after
  // the "2" but stands whole at 3.
  for (std::size_t pos = text.find(word, from); pos != std::u16string_view::npos; pos = text.find(word, pos + 1))
    if (IsToolWholeWord(text, word, pos)) return pos;
  return std::u16string_view::npos;
}
