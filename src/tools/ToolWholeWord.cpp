#include "tools/ToolWholeWord.h"

bool IsToolWordSeparator(char c)
{
  switch (static_cast<unsigned char>(c)) {
    case ' ':
    case '\n':
    case '\r':
    case ',':
    case '.':
    case 0xBF:
    case '!':
    case '-':
    case '_':
    case ';':
    case ':':
    case '?':
    case 0xA1:
    case '[':
    case ']':
    case '{':
    case '}':
    case '(':
    case ')':
    case '"': return true;
    default: return false;
  }
}

bool IsToolWholeWord(std::string_view text, std::string_view word, std::size_t pos)
{
  if (pos > text.size() || word.size() > text.size() - pos) return false;
  if (pos > 0 && !IsToolWordSeparator(text[pos - 1])) return false;
  const std::size_t end = pos + word.size();
  return end == text.size() || IsToolWordSeparator(text[end]);
}

std::size_t FindWholeToolWord(std::string_view text, std::string_view word, std::size_t from)
{
  if (word.empty()) return std::string_view::npos;
  for (std::size_t pos = text.find(word, from); pos != std::string_view::npos; pos = text.find(word, pos + 1))
    if (IsToolWholeWord(text, word, pos)) return pos;
  return std::string_view::npos;
}
