#pragma once
// The corners of the shown picture and its hot spots, in picture pixels and in window pixels for
// the current zoom and offsets. Entry 0 is picture point (0, 0), entry 1 (W, H); hot spot i has
// its corners in entries 2 + 2i and 3 + 2i.
#include <vector>

#include "display/PixPoint.h"
#include "display/PixRect.h"

class CHotspotMap {
public:
  CHotspotMap(int width, int height, double zoom, int offsetX, int offsetY);

  // Appends a hot spot (picture coordinates); a unique number of -1 becomes the highest so far
  // plus one. Answers the unique number stored.
  int AddHotspot(const SPixRect& pictureRect, int id, int unique);
  // Recomputes the window coordinates when the transform differs from the map's.
  void SetTransform(double zoom, int offsetX, int offsetY);

  // Window to picture coordinates, in place.
  void WindowToImage(int& x, int& y) const;
  void WindowToImage(SPixRect& rect) const;

  int GetHotspotCount() const { return static_cast<int>(m_ids.size()); }
  int GetId(int index) const { return m_ids[index]; }
  int GetUnique(int index) const { return m_uniques[index]; }
  SPixRect GetWindowRect(int index) const;
  SPixRect GetPictureRect(int index) const;
  const CPixPoint& GetPoint(int index) const { return m_points[index]; }
  // The indexes of the hot spots whose window rectangle holds the point (edges included), in order.
  std::vector<int> HitTest(int x, int y) const;

  double GetZoom() const { return m_zoom; }
  int GetOffsetX() const { return m_offsetX; }
  int GetOffsetY() const { return m_offsetY; }
  int GetHighestUnique() const { return m_highestUnique; }

private:
  CPixPoint MakePoint(int x, int y) const;

  std::vector<CPixPoint> m_points;
  std::vector<int> m_ids;
  std::vector<int> m_uniques;
  double m_zoom = 1.0;
  int m_offsetX = 0;
  int m_offsetY = 0;
  int m_highestUnique = 0;
};
