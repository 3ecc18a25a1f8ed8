#pragma once
// The program's own case table (simple mappings of Unicode 3.1), so that changing case gives the
// same result whatever the system's locale.
#include <string>
#include <string_view>

// Replace one UTF-16 code unit by its upper or lower case and return it; pure table lookups.
char16_t ToUpperUnit(char16_t& unit);
char16_t ToLowerUnit(char16_t& unit);

// Change the case of a text in the given code page (0 = Windows-1252) in place and return a copy.
// Characters whose other case the code page lacks become "?"; text that cannot be converted stays.
std::string ToUpperInCodePage(std::string& text, int codePage);
std::string ToLowerInCodePage(std::string& text, int codePage);

// The case fold of one code unit: the lower case of its upper case, so that every form of a letter
// meets in one (Σ, σ and the final ς as σ; S, s and the long ſ as s; K and the Kelvin sign as k), as
// Unicode's case folding does. The dotless ı keeps a class of its own there, and so it does here.
// Every comparison without regard to case of the search shares it: the full-text search, its index,
// the special-tools search and the highlighting.
char16_t FoldCaseUnit(char16_t unit);

// Every letter of a UTF-8 text folded (FoldCaseUnit), unit by unit through UTF-16 as the code-page
// mapping does; the full-text search compares both sides folded so. Bytes that are no UTF-8 stay.
std::string FoldUtf8Case(std::string_view utf8);
// The same, appended to out: a caller folding row after row keeps one buffer.
void AppendFoldedUtf8Case(std::string_view utf8, std::string& out);
