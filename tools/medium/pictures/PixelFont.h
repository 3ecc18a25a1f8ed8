#pragma once
// A small built-in 5x7 bitmap font for picture captions: no font files, so every machine draws the same pixels.
#include <array>
#include <cstdint>

namespace medium {

class CPixelFont {
public:
  static constexpr int kWidth = 5;
  static constexpr int kHeight = 7;
  static constexpr int kAdvance = 6;  // glyph width plus one column of space

  // Rows top to bottom, bit 4 = leftmost column. Characters outside printable ASCII give a hollow box.
  static std::array<std::uint8_t, kHeight> Glyph(char c);
};

}  // namespace medium
