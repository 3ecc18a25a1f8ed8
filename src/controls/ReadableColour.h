#pragma once
// Text colours that stay readable on what they are painted over: the design's colours assume its
// light faces, a dark desktop theme gives the plain look dark ones.
#include <wx/colour.h>

// The contrast of two colours as the ratio of their relative luminances (1 to 21).
double ContrastRatio(const wxColour& a, const wxColour& b);

// wanted where it stands out from background (a ratio of 3 or more), else fallback when that does,
// else black or white, whichever stands out more.
wxColour ReadableOn(const wxColour& wanted, const wxColour& background, const wxColour& fallback);
