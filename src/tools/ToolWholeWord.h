#pragma once
// How the special-tools lists find a text, shared by the row highlighting and the list's find: both
// sides as characters (UTF-16), so that no byte of a multi-byte code page is taken for a letter or a
// separator of its own, folded as the search folds them unless the case must match; and the
// whole-word rule: a word stands whole when the characters on both sides of it are separators or the
// text's ends.
#include <cstddef>
#include <string>
#include <string_view>

// A text in the current language's code page as the find compares it: UTF-16, folded (FoldCaseUnit)
// unless matchCase. One unit stands for one unit of the text, so positions fit the text's own.
std::u16string ToolFindText(const std::string& text, bool matchCase);
// Blank, CR, LF, the punctuation of tool texts and the inverted question and exclamation signs.
bool IsToolWordSeparator(char16_t c);
// Whether the word found at pos in the text stands whole.
bool IsToolWholeWord(std::u16string_view text, std::u16string_view word, std::size_t pos);
// The first occurrence of the word at or after from that stands whole; npos when there is none (an
// empty word never occurs). Every occurrence is tried, not only the first.
std::size_t FindWholeToolWord(std::u16string_view text, std::u16string_view word, std::size_t from = 0);
