#pragma once
// The 32 x 20 flag pictures of the program languages: the embedded bitmap of the resource id when
// there is one, else the flag drawn for the language code.
#include <string>

#include <wx/bitmap.h>

constexpr int kFlagWidth = 32;
constexpr int kFlagHeight = 20;

wxBitmap LoadLanguageFlag(int resourceId, const std::string& code);
// The drawn flag; a grey field with a frame for a code without one.
wxBitmap DrawLanguageFlag(const std::string& code);
