#pragma once
// The whole-word rule of the special-tools lists, shared by the row highlighting and the list's find:
// a word stands whole when the characters on both sides of it are separators or the text's ends.
#include <cstddef>
#include <string_view>

// Blank, CR, LF, the punctuation of tool texts and the inverted signs of code page 1252.
bool IsToolWordSeparator(char c);
// Whether the word found at pos in the text stands whole.
bool IsToolWholeWord(std::string_view text, std::string_view word, std::size_t pos);
// The first occurrence of the word at or after from that stands whole; npos when there is none (an
// empty word never occurs). Every occurrence is tried, not only the first.
std::size_t FindWholeToolWord(std::string_view text, std::string_view word, std::size_t from = 0);
