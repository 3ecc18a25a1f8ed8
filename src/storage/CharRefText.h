#pragma once
// UTF-16LE text and 8-bit text with numeric character references ("&#228;"), both ways.
#include <string>

// Units below 128 become that character, all others "&#%03i;"; FF FE is skipped wherever it
// occurs. The text ends at a zero unit; an odd last byte is ignored.
std::string Utf16ToCharRefText(const std::string& utf16leBytes);

// The reverse, as UTF-16LE bytes without a byte-order mark. "&#32;" and any reference that is
// not digits up to ";" stay plain characters; other bytes become U+0000..U+00FF.
std::string CharRefTextToUtf16(const std::string& text);
