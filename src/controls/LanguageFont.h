#pragma once
// The one place where a font description becomes a wx font, and the installed-face test that the
// language rules ask (fontconfig's families as Pango lists them).
#include <wx/font.h>

class wxWindow;

#include <string>

#include "storage/FontDescription.h"

// Code page of a font character set (0 and 1: Windows-1252; 932 for Shift-JIS and so on).
int GetCharSetCodePage(int charSet);

// Whether a face of that name is installed; the name is in the code page of the character set.
bool IsFontFaceInstalled(const std::string& face, int charSet);
// Installs IsFontFaceInstalled as the language rules' presence test. Done by the first
// CreateLanguageFont as well; call it again after a test has replaced the presence test.
void InstallFontFaceInstalledTest();

// The description as it stands, realised as a wx font: a negative height is the character height
// in pixels at 96 dpi (the font is sized in points, so it scales with the screen), a positive one
// the cell height; an empty face leaves the choice to fontconfig. Rotation is not part of a wx font:
// draw rotated text with the description's escapement through wxDC::DrawRotatedText.
wxFont RealiseFontDescription(const CFontDescription& description);
// The description of an existing font (the default description for an invalid one).
CFontDescription DescribeFont(const wxFont& font);

// The description adapted to the current language, realised into font; false when it cannot be
// realised (font then stays as it was).
bool CreateLanguageFont(wxFont& font, const CFontDescription& description);
// The base font re-made for the current language; an invalid base leaves font without a font.
bool RecreateFontForLanguage(wxFont& font, const wxFont& base);
// A variant of the base font (as a rule the dialog's): size delta, style letters "K", "B", "G", "P".
bool CreateStyledFont(wxFont& font, int sizeDelta, const std::string& style, const wxFont& base);
// A font for the lines of a keyed control from the window's font (the system's default GUI font
// when it has none): the height (negative: character height in pixels), weight 700 when the style
// holds "B", else 400; made for the current language.
void CreateLineFont(wxFont& font, const wxWindow* from, int height, const std::string& style);
