/*
 * Keeps picture points beside their window positions, so hit tests compare stored integers. The
 * constructor stores the picture's two corners first and AddHotspot appends two points per spot,
 * an order the index arithmetic relies on. SetTransform works from the unchanged picture values,
 * so rounding does not build up over repeated zooms.
 */
#include "display/HotspotMap.h"

#include "display/PixRound.h"

CHotspotMap::CHotspotMap(int width, int height, double zoom, int offsetX, int offsetY)
    : m_zoom(zoom), m_offsetX(offsetX), m_offsetY(offsetY)
{
  m_points.push_back(MakePoint(0, 0));
  m_points.push_back(MakePoint(width, height));
}

CPixPoint CHotspotMap::MakePoint(int x, int y) const
{
  CPixPoint p;
  p.pictureX = x;
  p.pictureY = y;
  // The scaled value is rounded before the offset is added: zoom 0.5, x 100 and offset 10 give 60.
  p.windowX = PixTrunc(static_cast<double>(PixRound(m_zoom * x)) + m_offsetX);
  p.windowY = PixTrunc(static_cast<double>(PixRound(m_zoom * y)) + m_offsetY);
  return p;
}

int CHotspotMap::AddHotspot(const SPixRect& r, int id, int unique)
{
  if (unique == -1) {
    // Counting from 0, the first automatic number is 1; at INT_MAX the number repeats instead of
    // overflowing.
    unique = m_highestUnique < INT_MAX ? m_highestUnique + 1 : m_highestUnique;
    m_highestUnique = unique;
  } else if (unique > m_highestUnique) {
    m_highestUnique = unique;
  }
  m_points.push_back(MakePoint(r.left, r.top));
  m_points.push_back(MakePoint(r.right, r.bottom));
  m_ids.push_back(id);
  m_uniques.push_back(unique);
  return unique;
}

void CHotspotMap::SetTransform(double zoom, int offsetX, int offsetY)
{
  if (zoom == m_zoom && offsetX == m_offsetX && offsetY == m_offsetY) return;
  m_zoom = zoom;
  m_offsetX = offsetX;
  m_offsetY = offsetY;
  for (CPixPoint& p : m_points) p = MakePoint(p.pictureX, p.pictureY);
}

void CHotspotMap::WindowToImage(int& x, int& y) const
{
  if (m_zoom <= 0) return;  // no transform to invert
  x = PixRound((static_cast<double>(x) - m_offsetX) / m_zoom);
  y = PixRound((static_cast<double>(y) - m_offsetY) / m_zoom);
}

void CHotspotMap::WindowToImage(SPixRect& r) const
{
  WindowToImage(r.left, r.top);
  WindowToImage(r.right, r.bottom);
}

SPixRect CHotspotMap::GetWindowRect(int i) const
{
  // Spot 0 uses points 2 and 3, spot 1 points 4 and 5; i is not checked.
  const CPixPoint& a = m_points[2 + 2 * i];
  const CPixPoint& b = m_points[3 + 2 * i];
  return {a.windowX, a.windowY, b.windowX, b.windowY};
}

SPixRect CHotspotMap::GetPictureRect(int i) const
{
  const CPixPoint& a = m_points[2 + 2 * i];
  const CPixPoint& b = m_points[3 + 2 * i];
  return {a.pictureX, a.pictureY, b.pictureX, b.pictureY};
}

std::vector<int> CHotspotMap::HitTest(int x, int y) const
{
  std::vector<int> hits;
  for (int i = 0; i < GetHotspotCount(); ++i) {
    const SPixRect r = GetWindowRect(i);
    // Overlapping spots are all reported, while a rectangle with left beyond right never matches.
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) hits.push_back(i);
  }
  return hits;
}
