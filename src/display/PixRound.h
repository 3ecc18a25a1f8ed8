#pragma once
// The two conversions of the picture control's floating-point values to integers: PixRound adds
// one half and truncates toward zero, PixTrunc truncates. Values beyond the int range are held at
// its ends and NaN gives 0, so that no conversion is undefined.
#include <climits>
#include <cmath>

inline int PixTrunc(double value)
{
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

inline int PixRound(double value) { return PixTrunc(value + 0.5); }
