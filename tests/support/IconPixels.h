#pragma once
// Pictures compared pixel by pixel: colour, alpha and mask; what a person would see as the same.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "controls/ReadableColour.h"

namespace icontest {

// "" when both pictures are valid and alike, else what differs first.
inline std::string Difference(const wxBitmap& a, const wxBitmap& b)
{
  if (!a.IsOk() || !b.IsOk()) return "a picture is missing";
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  if (x.GetSize() != y.GetSize()) return "the sizes differ";
  if (x.HasAlpha() != y.HasAlpha() || x.HasMask() != y.HasMask()) return "alpha or mask differ";
  for (int row = 0; row < x.GetHeight(); ++row)
    for (int col = 0; col < x.GetWidth(); ++col) {
      const bool colour = x.GetRed(col, row) != y.GetRed(col, row) || x.GetGreen(col, row) != y.GetGreen(col, row) ||
                          x.GetBlue(col, row) != y.GetBlue(col, row);
      const bool alpha = x.HasAlpha() && x.GetAlpha(col, row) != y.GetAlpha(col, row);
      const bool mask = x.HasMask() && x.IsTransparent(col, row) != y.IsTransparent(col, row);
      if (colour || alpha || mask) return "pixel " + std::to_string(col) + "," + std::to_string(row) + " differs";
    }
  return std::string();
}

// How an icon painted on the screen stands out from what it is painted on: two screenshots of the
// same place, with the icon and without it; the pixels that differ are the icon's.
struct SInk {
  int pixels = 0;       // the icon's pixels
  int standing = 0;     // of them, those with a contrast of 3:1 or more to the pixel without the icon
  double contrast = 0;  // their mean contrast to it
  double Share() const { return pixels ? static_cast<double>(standing) / pixels : 0; }
};

inline SInk InkOver(const wxImage& with, const wxImage& without, wxRect area)
{
  SInk ink;
  area.Intersect(wxRect(with.GetSize()));
  double sum = 0;
  for (int y = area.y; y <= area.GetBottom(); ++y)
    for (int x = area.x; x <= area.GetRight(); ++x) {
      const wxColour a(with.GetRed(x, y), with.GetGreen(x, y), with.GetBlue(x, y));
      const wxColour b(without.GetRed(x, y), without.GetGreen(x, y), without.GetBlue(x, y));
      const int difference =
          std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
      if (difference <= 8) continue;
      const double contrast = ContrastRatio(a, b);
      ++ink.pixels;
      ink.standing += contrast >= 3.0;
      sum += contrast;
    }
  ink.contrast = ink.pixels ? sum / ink.pixels : 0;
  return ink;
}

inline std::string Describe(const SInk& ink)
{
  return std::to_string(ink.pixels) + " pixels, " + std::to_string(ink.standing) + " standing out, mean contrast " +
         std::to_string(ink.contrast);
}

}  // namespace icontest
