#pragma once
// Text colours that stay readable on what they are painted over: the design's colours assume its
// light faces, a dark desktop theme gives the plain look dark ones.
#include <wx/colour.h>
#include <wx/dc.h>

// The contrast of two colours as the ratio of their relative luminances (1 to 21).
double ContrastRatio(const wxColour& a, const wxColour& b);

// wanted where it stands out from background (a ratio of least or more), else fallback when that
// does, else black or white, whichever stands out more.
wxColour ReadableOn(const wxColour& wanted, const wxColour& background, const wxColour& fallback, double least = 3.0);

// For a mark inside a row of a list (a found word, a count): wanted where it stands out from the
// row's fill, which the list controls leave as the dc's brush, else the row's own text colour. A
// lower bar than for a caption: the design's red on its grey header rows stays.
wxColour ReadableInRow(const wxDC& dc, const wxColour& wanted);
