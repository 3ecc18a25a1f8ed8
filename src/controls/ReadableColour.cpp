/*
 * Judges by relative luminance whether one colour can be read on another, and picks a replacement
 * where it can't. ReadableInRow takes its colours from the dc and leaves the choice to ReadableOn,
 * which measures with ContrastRatio.
 */
#include "controls/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeastMarkContrast = 2.0;

double Channel(unsigned char value)
{
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& c)
{
  return 0.2126 * Channel(c.Red()) + 0.7152 * Channel(c.Green()) + 0.0722 * Channel(c.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
  const double la = Luminance(a), lb = Luminance(b);
  // The added 0.05 keeps the divisor above zero on black: white on black gives 1.05 / 0.05 = 21,
  // equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableOn(const wxColour& wanted, const wxColour& background, const wxColour& fallback, double least)
{
  if (!background.IsOk() || ContrastRatio(wanted, background) >= least) return wanted;
  if (fallback.IsOk() && ContrastRatio(fallback, background) >= least) return fallback;
  return ContrastRatio(*wxBLACK, background) >= ContrastRatio(*wxWHITE, background) ? *wxBLACK : *wxWHITE;
}

wxColour ReadableInRow(const wxDC& dc, const wxColour& wanted)
{
  const wxBrush& fill = dc.GetBrush();
  // Without a valid brush the background is invalid too, and ReadableOn then returns wanted
  // unchanged.
  return ReadableOn(wanted, fill.IsOk() ? fill.GetColour() : wxColour(), dc.GetTextForeground(), kLeastMarkContrast);
}
