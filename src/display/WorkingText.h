#pragma once
// The 8-bit working form of a stored document between reading and writing: units below 128 stay
// characters, every other unit becomes "&#NNN;". The document's own '&' is held as "&#038;", so a
// numeric reference that the document itself contains survives the round trip as a reference.
#include <string>
#include <string_view>

// UTF-16LE bytes to the working form. Every U+FEFF is dropped; the text ends at a zero unit; an odd
// last byte is no unit and is ignored.
std::string Utf16ToWorkingText(std::string_view utf16le);

// The working form back to UTF-16LE bytes (no byte-order mark): each "&#digits;" becomes that unit.
std::string WorkingTextToUtf16(std::string_view text);
// The same appended to out, which keeps what it holds (a byte-order mark, say).
void AppendWorkingTextAsUtf16(std::string& out, std::string_view text);

// UTF-8 (paths of the file system) to the working form. Invalid bytes become U+FFFD.
std::string Utf8ToWorkingText(const std::string& utf8);

// Text in the current language's code page (an instruction of a documentation kind) to the working form.
std::string LanguageTextToWorkingText(const std::string& text);
