#pragma once
// White space of 8-bit text in the single-byte ANSI code page: blank, tab, CR, LF, VT, FF.
#include <string>

void TrimTrailingWhiteSpace(std::string& text);
// Both ends.
void TrimWhiteSpace(std::string& text);
