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

// The icon where enough of it stands out from the backdrop; else a copy whose pixels that do not are
// moved toward white or black, whichever stands out more there, until they do. Hue and alpha stay.
wxImage ReadableOn(const wxImage& icon, const wxImage& backdrop);

// The out-of-use look: a grey copy laid two thirds into whatever is behind it, so that it is dimmer
// than the icon in every theme (a lightened copy shines out of a dark one).
wxImage Disabled(const wxImage& icon);

}  // namespace readableicon
