#pragma once
// The zoom state of a picture control: the picture's size, the zoom (window pixels per picture
// pixel), the window position of picture point (0, 0), and the zoom steps taken. Client sizes are
// those of the area the picture is shown in. Plain, so that its arithmetic is tested without wx.
#include <vector>

#include "display/PixRect.h"
#include "display/ZoomStep.h"

class CPixView {
public:
  // A rubber band zooms to at most this many window pixels per picture pixel.
  static constexpr double kMaxZoom = 64.0;
  // A band at least this wide or high zooms; a smaller one is a click.
  static constexpr int kMinBand = 7;

  enum class EBand { Nothing, Zoom, Click };
  enum class EStep { Nothing, Stepped, Unzoomed };
  enum class EScroll { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

  // A new picture (or none for 0 x 0): zoom 1, offsets 0, not zoomed.
  void SetPicture(int width, int height);
  bool HasPicture() const { return m_width > 0 && m_height > 0; }

  // Fits and centres the picture; false (state kept) when the picture or the client is empty.
  bool Fit(int clientWidth, int clientHeight);
  // A size change: fits anew (false), or when zoomed keeps the zoom, moves the offsets so that the
  // window stays filled and answers true with the scroll-bar rectangle (picture coordinates).
  bool Resize(int clientWidth, int clientHeight, SPixRect& scroll);

  // The picture's window rectangle limited to the client less its last column and row.
  SPixRect VisibleRect(int clientWidth, int clientHeight) const;
  // What a released band does; band is in window coordinates, the rectangle to zoom to in zoomTo.
  EBand ClassifyBand(SPixRect band, int clientWidth, int clientHeight, SPixRect& zoomTo) const;

  void WindowToImage(int& x, int& y) const;
  void WindowToImage(SPixRect& rect) const;
  // True when a picture rectangle spans at least one pixel in one direction.
  static bool IsZoomable(const SPixRect& pictureRect);
  // Enters the zoomed state (the caller shows the scroll bars and then calls Resize).
  void SetZoomed() { m_zoomed = true; }
  // Zooms to a picture rectangle for the client (already less the scroll bars): pushes a step and
  // answers the scroll-bar rectangle. False (nothing changed) for a rectangle that is not zoomable.
  bool ZoomToPictureRect(SPixRect rect, int clientWidth, int clientHeight, SPixRect& scroll);

  // Right button: one step back. Unzoomed: the caller hides the scroll bars and fits.
  EStep StepBack();
  // Right double-click: back to the fitted picture.
  EStep Reset();

  // Scrolls along one axis; the new bar position in position. False when nothing changed.
  bool Scroll(bool horizontal, EScroll code, int thumbPosition, int clientWidth, int clientHeight, int& position);

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  double GetZoom() const { return m_zoom; }
  int GetOffsetX() const { return m_offsetX; }
  int GetOffsetY() const { return m_offsetY; }
  bool IsZoomed() const { return m_zoomed; }
  int GetStepCount() const { return static_cast<int>(m_history.size()); }
  // For tests and for restoring a view.
  void SetTransform(double zoom, int offsetX, int offsetY);

private:
  int m_width = 0;
  int m_height = 0;
  double m_zoom = 1.0;
  int m_offsetX = 0;
  int m_offsetY = 0;
  bool m_zoomed = false;
  std::vector<CZoomStep> m_history;
};
