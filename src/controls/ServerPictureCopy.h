#pragma once
// A picture's copy held by the X server, for painting it on windows of an X display. Copied onto such a
// window from memory, cairo sends the picture's pixels to the server anew for every copy: tens of
// milliseconds for a background the size of a window, at each paint. Held by the server, a copy is the
// server's own work. Pictures drawn into memory, or on a display that is not X, are copied as usual.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <memory>

struct _cairo;
struct _cairo_surface;

class CServerPictureCopy {
public:
  // Copies the source part of bitmap, unscaled, to the target place of dc; false when dc does not draw
  // on the X server, or the copy would not be plain (alpha, a mask, a raster operation, a mirrored
  // layout), so that the caller copies it as usual. The server's copy follows the bitmap it is given.
  bool Blit(wxDC& dc, const wxBitmap& bitmap, const wxRect& source, const wxRect& target);
  // Fills area of dc with bitmap repeated across and down from origin, on the same terms.
  bool Tile(wxDC& dc, const wxBitmap& bitmap, const wxRect& area, const wxPoint& origin);
  bool HasCopy() const { return m_surface != nullptr; }

private:
  // dc's cairo context when the copy is plain and dc draws on the X server, with the server's copy of
  // bitmap made; else null.
  _cairo* Prepare(wxDC& dc, const wxBitmap& bitmap);

  struct SDestroy {
    void operator()(_cairo_surface* surface) const;
  };
  std::unique_ptr<_cairo_surface, SDestroy> m_surface;
  // The bitmap the copy was made of (or could not be made of), held so that its identity stays its own.
  wxBitmap m_source;
};
