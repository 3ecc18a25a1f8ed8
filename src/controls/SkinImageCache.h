#pragma once
// Design pictures loaded once per path for one control, drawn tiled (backgrounds, framed panels)
// or as a button face in three slices (left square, repeated middle strip, right square).
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "controls/ServerPictureCopy.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SSkinEntry {
  wxBitmap bitmap;  // invalid when the picture could not be loaded
  std::string path;
  wxRect bitmapRect;  // (0, 0, width, height) of the bitmap
  wxRect requested;   // the rectangle it was loaded for (empty: natural size)
  wxSize natural;     // the picture's own size
  // The picture repeated tileCount times across and down, grown with the largest area tiled so far,
  // so that a paint is one blit instead of one per tile.
  wxBitmap tileBitmap;
  wxSize tileCount;
  // The picture as held by the X server, for windows (shared by the entry's copies).
  std::shared_ptr<CServerPictureCopy> serverCopy = std::make_shared<CServerPictureCopy>();
};

// One copy of a source part of a picture to a place on the target.
struct SSkinSlice {
  wxRect source;
  wxRect target;
  bool operator==(const SSkinSlice&) const = default;
};

class CSkinImageCache {
public:
  // The picture of the path; an empty requested rectangle asks for its natural size, any other for
  // its height with the aspect ratio kept. Null when the file is missing or damaged, or a size
  // would be zero; a failure is remembered, so a missing file is not looked for at every paint.
  const SSkinEntry* GetOrLoad(const std::string& path, const wxRect& requested);
  // The picture as a button face across the rectangle; false when there is no DC or no picture.
  bool DrawFitted(const std::string& path, wxDC* dc, const wxRect& rect);
  // The picture tiled at its natural size over the rectangle, the tiles counted from origin (the
  // rectangle's top-left by default, elsewhere so that a child continues its parent's pattern).
  bool Draw(const std::string& path, wxDC* dc, const wxRect& rect, bool tile);
  bool DrawTiled(const std::string& path, wxDC* dc, const wxRect& rect, const wxPoint& origin);
  void FreeAll() { m_entries.clear(); }
  size_t GetCount() const { return m_entries.size(); }

  // Tiles of a picture of the size over the area, rows and columns from origin, each cut at the
  // area's edges. Nothing for an empty size or area.
  static std::vector<SSkinSlice> TileSlices(const wxRect& area, const wxSize& picture, const wxPoint& origin);
  // A button face: for a picture (already at the button's height H) more than twice as wide as high,
  // the left H x H square, the right one, and the middle strip repeated between them, cut at the
  // right square; a narrower picture is one slice stretched over the whole rectangle.
  static std::vector<SSkinSlice> FaceSlices(const wxSize& picture, const wxRect& button);

private:
  std::map<std::string, SSkinEntry> m_entries;
};
