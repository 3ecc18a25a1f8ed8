#pragma once
// The program's own case table (simple mappings of Unicode 3.1), so that changing case gives the
// same result whatever the system's locale.
#include <string>

// Replace one UTF-16 code unit by its upper or lower case and return it; pure table lookups.
char16_t ToUpperUnit(char16_t& unit);
char16_t ToLowerUnit(char16_t& unit);

// Change the case of a text in the given code page (0 = Windows-1252) in place and return a copy.
// Characters whose other case the code page lacks become "?"; text that cannot be converted stays.
std::string ToUpperInCodePage(std::string& text, int codePage);
std::string ToLowerInCodePage(std::string& text, int codePage);
