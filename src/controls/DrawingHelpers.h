#pragma once
// Fonts made from a window's font or a face name, a dotted focus frame, a picture file fitted
// below a layout box, the width of a text, and the least height of a row's line.
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/window.h>

#include <string>

class CHorzBox;
class CLayoutBox;

// From the window's font (the default description when it has none): the height, weight 700 when
// the style holds "B" anywhere, else 400; italic, underline, strike-out and face from the window's
// font; adapted to the current language.
bool CreateWindowFont(const wxWindow* window, wxFont& font, int height, const std::string& style);
// The same from a source font (may be invalid) with the face set (at most 31 bytes) and weight 700
// only for the style "B" exactly.
bool CreateFaceFont(const wxFont* source, wxFont& font, const std::string& face, int height, const std::string& style);

// A one-pixel frame of every other pixel from (left, top) down to (left, bottom - 1), across to
// (right - 1, bottom - 1), up to (right - 1, top) and back.
void DrawDottedRect(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour);

// The picture file drawn from the box's used bottom + gap, height high, keeping its aspect ratio
// and centred on the span left..right; the box is not advanced. The rectangle drawn into, empty
// when the picture could not be opened.
wxRect DrawPictureFitted(wxDC& dc, const CLayoutBox& box, const std::string& path, int left, int right, int gap,
                         int height);

// Raises widest to the width of the text (one line, code page of the current language) in the
// font (null: the screen's default font).
void MeasureTextWidth(const wxFont* font, const std::string& text, int& widest);
// The same on a device (a printed page measures in its own units); null keeps the dc's font.
void MeasureTextWidth(wxDC& dc, const wxFont* font, const std::string& text, int& widest);

// Raises the line to one line of text in the font (null: the dc's font), as a text would: a row
// of a list whose texts are empty still shows, and can be clicked. Takes no width.
void KeepOneTextLine(CHorzBox& line, const wxFont* font);
