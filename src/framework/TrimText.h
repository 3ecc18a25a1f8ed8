#pragma once
// White space of 8-bit text in the single-byte ANSI code page: blank, tab, CR, LF, VT, FF. Record
// fields arrive padded with it; every comparison of a field takes it off first.
#include <string>
#include <string_view>

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

void TrimTrailingWhiteSpace(std::string& text);

// The text without trailing white space.
std::string TrimmedRight(std::string text);
// The text without leading characters of the set.
std::string TrimmedLeft(std::string text, std::string_view chars = kWhiteSpace);
// The text without white space at either end.
std::string TrimmedBoth(std::string text);
