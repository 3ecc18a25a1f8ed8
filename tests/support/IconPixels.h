#pragma once
// Pictures compared pixel by pixel: colour, alpha and mask; what a person would see as the same.
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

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

}  // namespace icontest
