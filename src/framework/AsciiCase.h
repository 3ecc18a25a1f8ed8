#pragma once
// Letter case of the 26 ASCII letters only; every other byte, and so every byte from 0x80 whatever
// the code page, stays as it is. For codes, names and paths that are compared byte by byte; the
// case of language texts in their code page is storage/UnicodeCase.h's.
#include <string>
#include <string_view>

std::string UpperAscii(std::string text);
std::string LowerAscii(std::string text);

// Byte order of both texts lower-cased: <0, 0 or >0; a text that is a prefix of the other comes first.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// A file name against a pattern of the program's own: '*' stands for any run of bytes, '?' for one byte, every
// other byte for itself in either ASCII case; a leading '.' of the name is matched only by a '.' in the pattern.
// Unlike fnmatch's case folding, the same under every locale.
bool MatchesWildcardNoCase(std::string_view name, std::string_view pattern);
