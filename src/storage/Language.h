#pragma once
// The current language and everything that depends on it alone: code pages, reading direction,
// conversions between the language's code page, UTF-8 and UTF-16, and font descriptions.
#include <string>
#include <string_view>

// The process-wide two-character language code, "01" at start.
const std::string& GetCurrentLanguage();
void SetCurrentLanguage(const std::string& code);
// The same for a thread other than the windows' one: a copy, taken under a lock.
std::string GetCurrentLanguageOnAnyThread();

// Whether the conversions can handle the code page (0 = Windows-1252, 65001 = UTF-8).
bool IsCodePageSupported(int codePage);

// Code page of a language code ("" = the current one); 0 = the system's ANSI code page (Windows-1252).
int GetLanguageCodePage(const std::string& code = std::string());
// True for the current language "69" or "73".
bool IsRightToLeftLanguage();

// Conversions; each result ends at its first NUL. Characters the code page lacks become "?";
// text that cannot be converted at all gives "".
std::string LanguageTextToUtf8(const std::string& text, const std::string& code);
std::string Utf8ToLanguageText(const std::string& utf8, const std::string& code);
std::string Utf16ToLanguageText(const std::u16string& utf16, const std::string& code);

// The same by code page number (0 = Windows-1252, 65001 = UTF-8), for callers that hold a code page.
std::u16string CodePageToUtf16(const std::string& text, int codePage);
std::string Utf16ToCodePage(const std::u16string& text, int codePage);
std::string Utf8ToCodePage(std::string_view utf8, int codePage);
