#pragma once
// Icons that stay readable on what they are drawn over. The program's icons are drawn for the light
// faces of the design's first desktop; a dark theme or the design's dark skin puts them on dark ones,
// where a dark icon, or the grey idle copy of one, is lost.
#include <wx/bitmap.h>
#include <wx/image.h>

namespace readableicon {

// The share of the icon's visible pixels (0 to 1) that stand out (a contrast of 3:1 or more) from the
// backdrop pixel under them; the backdrop has the icon's size. 0 for an icon without visible pixels.
double StandingOutShare(const wxImage& icon, const wxImage& backdrop);

// The icon on a light backdrop, which the icons are drawn for, and where enough of it stands out from
// a dark one; else a copy whose pixels that do not stand out are moved toward white, or black where
// that stands out more, until they do. Hue and alpha stay.
wxImage ReadableOn(const wxImage& icon, const wxImage& backdrop);
// The same on a backdrop of one colour (a row's fill).
wxImage ReadableOn(const wxImage& icon, const wxColour& backdrop);

// The out-of-use look: a grey copy laid two thirds into whatever is behind it, so that it is dimmer
// than the icon in every theme (a lightened copy shines out of a dark one).
wxImage Disabled(const wxImage& icon);

}  // namespace readableicon
