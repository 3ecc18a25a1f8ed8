#pragma once
// The one crossing between program text (8-bit, the current language's code page) and wx.
#include <string>

#include <wx/string.h>

// Program text to wx. Ends at the first NUL, as every conversion of the program does.
wxString ToWx(const std::string& text);
// wx text to program text; characters the code page lacks become "?".
std::string FromWx(const wxString& text);

// The same pair for text that is already UTF-16 (clipboard, files that declare UTF-16).
wxString Utf16ToWx(const std::u16string& text);
std::u16string WxToUtf16(const wxString& text);

// Program text as painted: with a right-to-left mark in front while the current language reads
// right to left, so that the text gets right-to-left reading order.
wxString ToWxReading(const std::string& text);
