#pragma once
// A rectangle of the picture control by its edges (left, top, right, bottom), in window, picture
// or hyperlink coordinates; plain, so that the geometry can be used and tested without wx.
struct SPixRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const SPixRect&) const = default;
};
