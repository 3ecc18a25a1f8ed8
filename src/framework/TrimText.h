#pragma once
// White space of 8-bit text in the single-byte ANSI code page: blank, tab, CR, LF, VT, FF. Record
// fields arrive padded with it; every comparison of a field takes it off first.
#include <string>
#include <string_view>

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
// A character of kWhiteSpace: blank and the run tab .. CR.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void TrimTrailingWhiteSpace(std::string& text);

// The text without trailing white space.
std::string TrimmedRight(std::string text);
// The same part of a text the caller keeps (inline: the loaders take every field of every row through it).
inline std::string_view TrimmedRightView(std::string_view text)
{
  size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(0, end);
}
// The text without leading characters of the set.
std::string TrimmedLeft(std::string text, std::string_view chars = kWhiteSpace);
// The text without white space at either end.
std::string TrimmedBoth(std::string text);
