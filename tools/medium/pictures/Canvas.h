#pragma once
// A software drawing surface for the medium's pictures. It needs no display (no wxDC, no GTK): shapes are
// sampled several times per pixel and averaged, which gives smooth edges with plain arithmetic, so the same
// drawing always gives the same pixels.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class wxImage;

namespace medium {

struct SRgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

SRgb Rgb(unsigned hex);              // 0xRRGGBB
SRgb Mix(SRgb a, SRgb b, double t);  // a..b, t in 0..1

class CCanvas {
public:
  using CPoints = std::vector<std::pair<double, double>>;

  // width x height output pixels; false from IsOk when the size is not drawable.
  CCanvas(int width, int height);

  bool IsOk() const { return m_scale > 0; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Coordinates are output pixels (fractions allowed); alpha 0..1 blends over what is there.
  void Fill(SRgb c);
  void VerticalGradient(double x0, double y0, double x1, double y1, SRgb top, SRgb bottom);
  void FillRect(double x0, double y0, double x1, double y1, SRgb c, double alpha = 1.0);
  void FillRoundRect(double x0, double y0, double x1, double y1, double radius, SRgb c, double alpha = 1.0);
  void FillRoundRectGradient(double x0, double y0, double x1, double y1, double radius, SRgb top, SRgb bottom);
  void FillEllipse(double cx, double cy, double rx, double ry, SRgb c, double alpha = 1.0);
  void Ring(double cx, double cy, double radius, double width, SRgb c, double alpha = 1.0);
  void FillPolygon(const CPoints& points, SRgb c, double alpha = 1.0);
  void Line(double x0, double y0, double x1, double y1, double width, SRgb c, double alpha = 1.0);

  // Text in the built-in font; height is the cap height in pixels. Returns the advance width.
  double Text(double x, double y, double height, const std::string& text, SRgb c, double alpha = 1.0);
  static double TextWidth(const std::string& text, double height);

  // The averaged output pixels.
  void ToImage(wxImage& image) const;

private:
  // Blends c into every sample whose centre passes inside(x, y) within the bounding box.
  template <class F>
  void Cover(double x0, double y0, double x1, double y1, SRgb c, double alpha, F inside);
  void Blend(std::size_t index, SRgb c, double alpha);

  int m_width = 0;
  int m_height = 0;
  int m_scale = 0;  // samples per pixel along each axis
  int m_sw = 0;     // sample grid size
  int m_sh = 0;
  std::vector<std::uint8_t> m_samples;  // RGB per sample
};

}  // namespace medium
