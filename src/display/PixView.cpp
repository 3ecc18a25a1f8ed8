/*
 * Maps picture to window pixels as picture * zoom + offset and works out how fitting, resizing,
 * zooming and scrolling change the zoom and the two offsets. SetPicture comes first: without a
 * picture size, Fit, Resize, ZoomToPictureRect and Scroll answer false. A released band goes from
 * ClassifyBand (window coordinates) through WindowToImage to ZoomToPictureRect, which saves the
 * view it leaves in the history that StepBack and Reset take down. After Unzoomed the zoom and
 * offsets are out of date until Fit or Resize runs.
 */
#include "display/PixView.h"

#include <algorithm>
#include <cstdlib>

#include "display/PixRound.h"

void CPixView::SetPicture(int width, int height)
{
  // Negative sizes become 0, so HasPicture() turns false and no later division uses them.
  m_width = std::max(width, 0);
  m_height = std::max(height, 0);
  m_zoom = 1.0;
  m_offsetX = m_offsetY = 0;
  m_zoomed = false;
  m_history.clear();
}

void CPixView::SetTransform(double zoom, int offsetX, int offsetY)
{
  // WindowToImage and Scroll divide by the zoom, so one that is not positive is dropped; the
  // offsets are still taken.
  if (zoom > 0) m_zoom = zoom;
  m_offsetX = offsetX;
  m_offsetY = offsetY;
}

bool CPixView::Fit(int clientWidth, int clientHeight)
{
  const double cw = clientWidth - 1.0, ch = clientHeight - 1.0;
  // A minimised or not yet sized window keeps the last view: a zero zoom would divide later.
  if (!HasPicture() || cw < 1 || ch < 1) return false;
  m_offsetX = m_offsetY = 0;
  // The smaller ratio wins, so that both sides fit. A 200 x 100 picture in a 401 x 301 client: zx
  // 2, zy 3, zoom 2, and the 100 spare rows give m_offsetY 50.
  const double zx = cw / m_width, zy = ch / m_height;
  if (zx > zy) {
    m_zoom = zy;
    m_offsetX = PixTrunc((cw - m_width * m_zoom + 1) / 2);
  } else {
    m_zoom = zx;
    m_offsetY = PixTrunc((ch - m_height * m_zoom + 1) / 2);
  }
  return true;
}

bool CPixView::Resize(int clientWidth, int clientHeight, SPixRect& scroll)
{
  if (!HasPicture()) return false;
  if (!m_zoomed) {
    Fit(clientWidth, clientHeight);
    return false;
  }
  const double cw = clientWidth - 1.0, ch = clientHeight - 1.0;
  if (cw < 1 || ch < 1 || m_zoom <= 0) return false;
  const double inv = 1.0 / m_zoom;
  const int spanX = PixRound(cw * inv), spanY = PixRound(ch * inv);
  // Offsets are zero or negative once scrolled, so the first picture column comes from the negated
  // offset: -200 at zoom 2 gives 100.
  int left = std::max(PixTrunc(0.5 - m_offsetX * inv), 0);
  int right = PixTrunc(static_cast<double>(left) + spanX);
  if (right > m_width) {
    right = m_width;
    // Past the right edge the start moves back, which keeps the window filled after it grows.
    left = PixTrunc(static_cast<double>(m_width) - spanX);
    if (left < 0) {
      // Narrower than the window: centred, and the bar's page spans the whole picture.
      left = PixTrunc((static_cast<double>(m_width) - spanX) / 2);
      right = PixTrunc(static_cast<double>(m_width) + left);
    }
  }
  const int top = std::max(PixTrunc(0.5 - m_offsetY * inv), 0);
  const int bottom = std::min(PixTrunc(static_cast<double>(top) + spanY), m_height);
  // Offsets are derived again from the whole picture pixels in the scroll rectangle, so that bars
  // and painting agree.
  m_offsetX = PixTrunc(0.5 - left * m_zoom);
  m_offsetY = PixTrunc(0.5 - top * m_zoom);
  scroll = {left, top, right, bottom};
  return true;
}

SPixRect CPixView::VisibleRect(int clientWidth, int clientHeight) const
{
  SPixRect v{m_offsetX, m_offsetY, PixTrunc(static_cast<double>(PixRound(m_width * m_zoom)) + m_offsetX),
             PixTrunc(static_cast<double>(PixRound(m_height * m_zoom)) + m_offsetY)};
  v.left = std::max(v.left, 0);
  v.top = std::max(v.top, 0);
  v.right = std::min(v.right, clientWidth - 1);
  v.bottom = std::min(v.bottom, clientHeight - 1);
  return v;
}

CPixView::EBand CPixView::ClassifyBand(SPixRect band, int clientWidth, int clientHeight, SPixRect& zoomTo) const
{
  const SPixRect v = VisibleRect(clientWidth, clientHeight);
  // A band may be dragged in any direction; the overlap test and the clipping need ordered edges.
  if (band.left > band.right) std::swap(band.left, band.right);
  if (band.top > band.bottom) std::swap(band.top, band.bottom);
  if (band.right < v.left || band.left > v.right || band.bottom < v.top || band.top > v.bottom) return EBand::Nothing;
  zoomTo = {std::max(band.left, v.left), std::max(band.top, v.top), std::min(band.right, v.right),
            std::min(band.bottom, v.bottom)};
  // Measured after clipping to the visible picture, and one long side is enough: 7 x 0 zooms, 6 x
  // 6 is a click.
  if (std::abs(zoomTo.Width()) >= kMinBand || std::abs(zoomTo.Height()) >= kMinBand) return EBand::Zoom;
  return EBand::Click;
}

void CPixView::WindowToImage(int& x, int& y) const
{
  if (m_zoom <= 0) return;
  x = PixRound((static_cast<double>(x) - m_offsetX) / m_zoom);
  y = PixRound((static_cast<double>(y) - m_offsetY) / m_zoom);
}

void CPixView::WindowToImage(SPixRect& r) const
{
  WindowToImage(r.left, r.top);
  WindowToImage(r.right, r.bottom);
}

bool CPixView::IsZoomable(const SPixRect& r) { return r.Width() > 0 || r.Height() > 0; }

bool CPixView::ZoomToPictureRect(SPixRect r, int clientWidth, int clientHeight, SPixRect& scroll)
{
  const double cw = clientWidth - 1.0, ch = clientHeight - 1.0;
  if (!HasPicture() || !IsZoomable(r) || cw < 1 || ch < 1) return false;
  const double rw = r.Width(), rh = r.Height();
  // A band one picture pixel thin in one direction zooms by the other one.
  const double zx = rw > 0 ? cw / rw : 0, zy = rh > 0 ? ch / rh : 0;
  double zoom;
  // The smaller zoom keeps the whole rectangle in view: 100 x 50 in a 401 x 301 client gives 4 and
  // 6, so 4, and the rectangle grows to 100 x 75.
  if (rh <= 0 || (rw > 0 && zx <= zy)) {
    zoom = zx;
  } else {
    zoom = zy;
  }
  if (zoom > kMaxZoom) zoom = kMaxZoom;
  // The rectangle takes the window's proportions at the new zoom.
  r.right = PixTrunc(static_cast<double>(r.left) + PixRound(cw / zoom));
  r.bottom = PixTrunc(static_cast<double>(r.top) + PixRound(ch / zoom));
  if (r.right > m_width) {
    // Shifts back inside the picture, but never past column 0: left 30, right 250 in a width of
    // 200 moves by 30, not 50.
    const int by = std::min(r.right - m_width, r.left);
    r.left -= by;
    r.right -= by;
  }
  if (r.bottom > m_height) {
    const int by = std::min(r.bottom - m_height, r.top);
    r.top -= by;
    r.bottom -= by;
  }
  // Must be pushed before m_zoom and the offsets change, as the step holds the view to return to.
  m_history.push_back({m_zoom, m_offsetX, m_offsetY});
  m_zoomed = true;
  m_zoom = zoom;
  m_offsetX = -PixRound(r.left * m_zoom);
  m_offsetY = -PixRound(r.top * m_zoom);
  scroll = r;
  return true;
}

CPixView::EStep CPixView::StepBack()
{
  if (m_history.empty()) return EStep::Nothing;
  const CZoomStep step = m_history.back();
  m_history.pop_back();
  // The oldest step is the view from before the first zoom. It is popped but not restored, because
  // the client may have changed size since; the caller fits again instead.
  if (!m_history.empty()) {
    m_zoom = step.zoom;
    m_offsetX = step.offsetX;
    m_offsetY = step.offsetY;
    return EStep::Stepped;
  }
  m_zoomed = false;
  return EStep::Unzoomed;
}

CPixView::EStep CPixView::Reset()
{
  if (m_history.empty()) return EStep::Nothing;
  m_history.clear();
  m_zoomed = false;
  return EStep::Unzoomed;
}

bool CPixView::Scroll(bool horizontal, EScroll code, int thumbPosition, int clientWidth, int clientHeight,
                      int& position)
{
  if (!HasPicture() || m_zoom <= 0) return false;
  const int extent = horizontal ? m_width : m_height;
  const int offset = horizontal ? m_offsetX : m_offsetY;
  const double visible = ((horizontal ? clientWidth : clientHeight) - 1.0) / m_zoom;
  const int span = PixRound(visible);
  // The whole extent is in view: there is nothing to scroll along this axis.
  if (span >= extent && code != EScroll::Thumb) return false;
  // The same rounding as in Resize turns the offset back into the first visible picture pixel.
  const int p = -PixTrunc(offset / m_zoom - 0.5);
  const int maxStart = std::max(extent - span, 0);
  int pos = p;
  switch (code) {
    case EScroll::LineUp: pos = std::max(p - PixRound(0.1 * visible), 0); break;
    case EScroll::LineDown: pos = std::min(p + PixRound(0.1 * visible), maxStart); break;
    case EScroll::PageUp: pos = std::max(p - PixTrunc((visible + 1) / 2), 0); break;
    case EScroll::PageDown: pos = std::min(p + PixTrunc((visible + 1) / 2), maxStart); break;
    case EScroll::Thumb: pos = thumbPosition; break;
    case EScroll::Top: pos = 0; break;
    case EScroll::Bottom: pos = maxStart; break;
  }
  const int newOffset = -PixRound(pos * m_zoom);
  // Set even when the offset proves unchanged and the answer is false; the earlier returns leave
  // it untouched.
  position = pos;
  if (newOffset == offset) return false;
  (horizontal ? m_offsetX : m_offsetY) = newOffset;
  return true;
}
