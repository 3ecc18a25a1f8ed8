/*
 * Draws filled shapes and bitmap text into a grid of RGB samples, up to three per pixel along each
 * axis, and averages that grid into a wxImage. Each shape gives Cover a bounding box and a test
 * for a single point; Cover walks the samples in the box and passes the accepted ones to Blend.
 * Gradients and text are built from many such small shapes. Calls take effect in order, later ones
 * over earlier ones, and ToImage only reads the samples. A canvas whose size was refused has scale
 * 0, and drawing on it changes nothing.
 */
#include "medium/pictures/Canvas.h"

#include <algorithm>
#include <cmath>

#include <wx/image.h>

#include "medium/pictures/PixelFont.h"

namespace medium {

namespace {
// Above these pixel counts fewer samples per pixel keep the memory bounded (the large variant draws 48 MP).
constexpr long long kFine = 2'000'000;
// At the limits the sample buffer takes 2M x 9 x 3 = 54 MB at scale 3, 8M x 4 x 3 = 96 MB at scale
// 2 and 120M x 3 = 360 MB at scale 1.
constexpr long long kMedium = 8'000'000;
constexpr long long kLargest = 120'000'000;
}  // namespace

SRgb Rgb(unsigned hex)
{
  // Each cast keeps the low eight bits, so 0x2F5674 gives 0x2F, 0x56 and 0x74, and bits above the
  // 24th are dropped.
  return SRgb{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
              static_cast<std::uint8_t>(hex)};
}

SRgb Mix(SRgb a, SRgb b, double t)
{
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    // The difference may be negative, so a channel can fall as well as rise; 0 to 255 at t = 0.5
    // gives 127.5, which lround makes 128.
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
  };
  return SRgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

CCanvas::CCanvas(int width, int height)
{
  // Both early returns leave m_scale at 0, so IsOk is false and the buffer stays empty. The
  // product is taken in 64 bits so that a huge size is refused instead of overflowing an int.
  if (width <= 0 || height <= 0) return;
  const long long pixels = static_cast<long long>(width) * height;
  if (pixels > kLargest) return;
  m_width = width;
  m_height = height;
  m_scale = pixels <= kFine ? 3 : pixels <= kMedium ? 2 : 1;
  m_sw = width * m_scale;
  m_sh = height * m_scale;
  // Samples start white, so pixels that nothing is drawn on come out white.
  m_samples.assign(static_cast<std::size_t>(m_sw) * m_sh * 3, 255);
}

void CCanvas::Blend(std::size_t i, SRgb c, double alpha)
{
  // The index is not checked here; it must lie within the grid, which Cover ensures by clipping
  // its loops.
  std::uint8_t* p = &m_samples[i * 3];
  if (alpha >= 1.0) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    return;
  }
  auto m = [alpha](std::uint8_t d, std::uint8_t s) {
    return static_cast<std::uint8_t>(std::lround(d + (static_cast<double>(s) - d) * alpha));
  };
  p[0] = m(p[0], c.r);
  p[1] = m(p[1], c.g);
  p[2] = m(p[2], c.b);
}

template <class F>
void CCanvas::Cover(double x0, double y0, double x1, double y1, SRgb c, double alpha, F inside)
{
  if (!IsOk() || alpha <= 0.0) return;
  const double s = m_scale;
  // The corners may come in either order. The box is deliberately a little too large, since the
  // test on the sample centre decides: at scale 3, x from 1 to 2 visits samples 3 to 6, and
  // FillRect turns down sample 6, whose centre is 2.17.
  const int sx0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) * s)));
  const int sy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) * s)));
  const int sx1 = std::min(m_sw, static_cast<int>(std::ceil(std::max(x0, x1) * s)) + 1);
  const int sy1 = std::min(m_sh, static_cast<int>(std::ceil(std::max(y0, y1) * s)) + 1);
  for (int sy = sy0; sy < sy1; ++sy) {
    const double y = (sy + 0.5) / s;
    for (int sx = sx0; sx < sx1; ++sx) {
      const double x = (sx + 0.5) / s;
      if (inside(x, y)) Blend(static_cast<std::size_t>(sy) * m_sw + sx, c, alpha);
    }
  }
}

void CCanvas::Fill(SRgb c) { FillRect(0, 0, m_width, m_height, c); }

void CCanvas::VerticalGradient(double x0, double y0, double x1, double y1, SRgb top, SRgb bottom)
{
  if (!IsOk() || y1 <= y0) return;
  const double s = m_scale;
  const int rows0 = std::max(0, static_cast<int>(std::floor(y0 * s)));
  const int rows1 = std::min(m_sh, static_cast<int>(std::ceil(y1 * s)));
  for (int sy = rows0; sy < rows1; ++sy) {
    const double y = (sy + 0.5) / s;
    if (y < y0 || y >= y1) continue;
    // The centre of the sample row sets the colour: with y0 = 0, y1 = 2 and scale 3 the six rows
    // use t = 1/12, 3/12 and so on up to 11/12.
    const SRgb c = Mix(top, bottom, (y - y0) / (y1 - y0));
    FillRect(x0, sy / s, x1, (sy + 1) / s, c);
  }
}

void CCanvas::FillRect(double x0, double y0, double x1, double y1, SRgb c, double alpha)
{
  // The right and bottom edges are excluded, so two rectangles that share an edge never both cover
  // a sample, which would show as a seam with alpha below 1.
  Cover(x0, y0, x1, y1, c, alpha, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

void CCanvas::FillRoundRect(double x0, double y0, double x1, double y1, double r, SRgb c, double alpha)
{
  r = std::max(0.0, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
  Cover(x0, y0, x1, y1, c, alpha, [=](double x, double y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    // The nearest point of the inner rectangle, shrunk by r on each side; along the straight edges
    // this keeps the distance under r. For a 10 x 10 box with r = 3, (1, 1) is 8 from (3, 3) in
    // squared distance and is inside 9, while (0.5, 0.5) gives 12.5 and is cut off.
    const double cx = std::clamp(x, x0 + r, x1 - r);
    const double cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  });
}

void CCanvas::FillRoundRectGradient(double x0, double y0, double x1, double y1, double r, SRgb top, SRgb bottom)
{
  if (!IsOk() || y1 <= y0) return;
  // One band of sample rows at a time, each with its own colour, clipped to the rounded shape.
  const double s = m_scale;
  r = std::max(0.0, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
  const int rows0 = std::max(0, static_cast<int>(std::floor(y0 * s)));
  const int rows1 = std::min(m_sh, static_cast<int>(std::ceil(y1 * s)));
  for (int sy = rows0; sy < rows1; ++sy) {
    const double yc = (sy + 0.5) / s;
    const SRgb c = Mix(top, bottom, (yc - y0) / (y1 - y0));
    Cover(x0, sy / s, x1, (sy + 1) / s, c, 1.0, [=](double x, double y) {
      // Cover's box reaches past the band, so the band limits are tested too; without them a row
      // would spill its colour into the next one.
      if (x < x0 || x >= x1 || y < y0 || y >= y1 || y < sy / s || y >= (sy + 1) / s) return false;
      const double cx = std::clamp(x, x0 + r, x1 - r);
      const double cy = std::clamp(y, y0 + r, y1 - r);
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    });
  }
}

void CCanvas::FillEllipse(double cx, double cy, double rx, double ry, SRgb c, double alpha)
{
  // Also keeps the divisions below from dividing by zero.
  if (rx <= 0 || ry <= 0) return;
  Cover(cx - rx, cy - ry, cx + rx, cy + ry, c, alpha, [=](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

void CCanvas::Ring(double cx, double cy, double radius, double width, SRgb c, double alpha)
{
  // The width is centred on the radius: 48 with width 14 covers 41 to 55. A width of twice the
  // radius or more closes the hole and gives a disc.
  const double ro = radius + width / 2, ri = std::max(0.0, radius - width / 2);
  Cover(cx - ro, cy - ro, cx + ro, cy + ro, c, alpha, [=](double x, double y) {
    const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= ro * ro && d >= ri * ri;
  });
}

void CCanvas::FillPolygon(const CPoints& pts, SRgb c, double alpha)
{
  if (pts.size() < 3) return;
  double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
  for (const auto& p : pts) {
    x0 = std::min(x0, p.first);
    x1 = std::max(x1, p.first);
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  }
  // Even-odd rule by crossing count.
  Cover(x0, y0, x1, y1, c, alpha, [&pts](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto& a = pts[i];
      const auto& b = pts[j];
      // An edge counts only when its ends lie on different sides of y. This skips horizontal
      // edges, so the division below never meets zero, and counts a corner shared by two edges
      // consistently.
      if ((a.second > y) != (b.second > y)) {
        const double xc = a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second);
        if (x < xc) in = !in;
      }
    }
    return in;
  });
}

void CCanvas::Line(double x0, double y0, double x1, double y1, double width, SRgb c, double alpha)
{
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy, h = width / 2;
  Cover(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, c, alpha,
        [=](double x, double y) {
          double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0;
          // Beyond the ends the nearest point is the end itself, which gives round caps; a line of
          // zero length becomes a disc.
          t = std::clamp(t, 0.0, 1.0);
          const double px = x0 + t * dx - x, py = y0 + t * dy - y;
          return px * px + py * py <= h * h;
        });
}

double CCanvas::TextWidth(const std::string& text, double height)
{
  const double cell = height / CPixelFont::kHeight;
  // The blank cell after the last character is left out, so that centring by this width is exact.
  // Each byte counts as one character.
  return text.empty() ? 0.0 : (text.size() * CPixelFont::kAdvance - 1) * cell;
}

double CCanvas::Text(double x, double y, double height, const std::string& text, SRgb c, double alpha)
{
  const double cell = height / CPixelFont::kHeight;
  double pen = x;
  for (char ch : text) {
    const auto rows = CPixelFont::Glyph(ch);
    // Bit 0x10 is the leftmost column. Neighbouring cells compute their common edge alike, so
    // translucent text has no doubly blended samples.
    for (int r = 0; r < CPixelFont::kHeight; ++r)
      for (int col = 0; col < CPixelFont::kWidth; ++col)
        if (rows[r] & (0x10 >> col))
          FillRect(pen + col * cell, y + r * cell, pen + (col + 1) * cell, y + (r + 1) * cell, c, alpha);
    pen += CPixelFont::kAdvance * cell;
  }
  return pen - x;
}

void CCanvas::ToImage(wxImage& image) const
{
  if (!IsOk()) {
    // An invalid image makes EncodeImage return false, which is how a refused canvas size reaches
    // the caller.
    image = wxImage();
    return;
  }
  image.Create(m_width, m_height, false);
  unsigned char* out = image.GetData();
  const int n = m_scale * m_scale;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < m_scale; ++sy)
        for (int sx = 0; sx < m_scale; ++sx) {
          const std::uint8_t* p =
              &m_samples[(static_cast<std::size_t>(y * m_scale + sy) * m_sw + (x * m_scale + sx)) * 3];
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      unsigned char* o = out + (static_cast<std::size_t>(y) * m_width + x) * 3;
      // Adding n / 2 rounds to nearest: four white and five black samples sum to 1020, and (1020 +
      // 4) / 9 gives 113.
      for (int k = 0; k < 3; ++k) o[k] = static_cast<unsigned char>((sum[k] + n / 2) / n);
    }
}

}  // namespace medium
