#pragma once
// Text conversions the generator needs: UTF-8 source texts to UTF-16LE bytes for stored documents and
// program-text files, and to a language's 8-bit code page for the plain files.
#include <string>

namespace medium {

// The UTF-16LE bytes of a UTF-8 text (no byte-order mark). Invalid UTF-8 throws std::invalid_argument.
std::string Utf8ToUtf16Le(const std::string& utf8);

// The UTF-8 text of UTF-16LE bytes; false on an odd byte count or a broken surrogate pair.
bool Utf16LeToUtf8(const std::string& utf16, std::string& utf8);

// The code page of a language code as the program uses it (0 = Windows-1252).
int CodePageOfLanguage(const std::string& lang);

// Converts a UTF-8 text to the code page (0 = Windows-1252); false when a character has no place there.
bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string& out);

}  // namespace medium

namespace medium {

// The UTF-8 text without the characters that have no place in the code page; a no-break space
// becomes a blank. What the database's single-byte columns can hold.
std::string KeepCodePageCharacters(const std::string& utf8, int codePage);

// As Utf8ToCodePage, but a character without a place in the code page becomes "?" (as the program's
// own conversion does); invalid UTF-8 throws std::invalid_argument.
std::string Utf8ToCodePageReplacing(const std::string& utf8, int codePage);

}  // namespace medium
