/*
 * Keeps one copy of a picture in a surface made to match the X window being painted, and paints
 * from it. Blit and Tile both begin with Prepare, which refuses unsuitable bitmaps and DCs and
 * remakes the copy when another bitmap arrives. What they change in the DC's cairo context lies
 * between a save and a restore, so the clip and the source don't leak into later drawing.
 */
#include "controls/ServerPictureCopy.h"

#include <cairo.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "framework/Log.h"

namespace {

// The context is borrowed from the DC's graphics context, so callers must not destroy it.
cairo_t* CairoOf(const wxDC& dc)
{
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// The bitmap's pixels in a surface like target (held by the same server); null when it cannot be made.
cairo_surface_t* MakeCopy(cairo_surface_t* target, const wxBitmap& bitmap)
{
  wxMemoryDC memory;
  memory.SelectObjectAsSource(bitmap);
  cairo_t* from = CairoOf(memory);
  if (!from) {
    LogDebug("No server copy of a design picture: its memory has no cairo surface; it is copied from memory");
    return nullptr;
  }
  cairo_surface_t* copy =
      cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR, bitmap.GetWidth(), bitmap.GetHeight());
  cairo_t* to = cairo_create(copy);
  // Replaces the new surface's pixels outright instead of blending with what is there.
  cairo_set_operator(to, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(to, cairo_get_target(from), 0, 0);
  // A copy like a scaled window's is scaled as well: pixel for pixel, as the DC's own copies are.
  cairo_pattern_set_filter(cairo_get_source(to), CAIRO_FILTER_NEAREST);
  cairo_paint(to);
  cairo_destroy(to);
  memory.SelectObject(wxNullBitmap);
  // One check at the end is enough: cairo hands out error objects instead of null, and drawing on
  // them does nothing.
  const cairo_status_t status = cairo_surface_status(copy);
  if (status == CAIRO_STATUS_SUCCESS) return copy;
  LogDebug(std::string("No server copy of a design picture (") + cairo_status_to_string(status) +
           "); it is copied from memory");
  cairo_surface_destroy(copy);
  return nullptr;
}

}  // namespace

void CServerPictureCopy::SDestroy::operator()(_cairo_surface* surface) const { cairo_surface_destroy(surface); }

cairo_t* CServerPictureCopy::Prepare(wxDC& dc, const wxBitmap& bitmap)
{
  if (!bitmap.IsOk() || bitmap.HasAlpha() || bitmap.GetMask() || dc.GetLogicalFunction() != wxCOPY ||
      dc.GetLayoutDirection() == wxLayout_RightToLeft)
    return nullptr;
  cairo_t* cr = CairoOf(dc);
  if (!cr || cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_XLIB) return nullptr;
  // m_source is set even when MakeCopy fails, so a bitmap that can't be copied is not tried again
  // at every paint; the null surface just sends the caller to its usual way.
  if (!m_source.IsSameAs(bitmap)) {
    m_surface.reset();
    m_source = bitmap;
    m_surface.reset(MakeCopy(cairo_get_target(cr), bitmap));
  }
  return m_surface ? cr : nullptr;
}

// The context carries the DC's origin, scale and clipping, as for the DC's own copies.
bool CServerPictureCopy::Blit(wxDC& dc, const wxBitmap& bitmap, const wxRect& source, const wxRect& target)
{
  if (source.GetSize() != target.GetSize()) return false;
  cairo_t* cr = Prepare(dc, bitmap);
  if (!cr) return false;
  cairo_save(cr);
  cairo_rectangle(cr, target.x, target.y, target.width, target.height);
  cairo_clip(cr);
  // Places the picture's own corner so that the source part lands on the target: with source.x =
  // 30 and target.x = 100 the corner lies at 70, and picture column 30 falls on 100.
  cairo_set_source_surface(cr, m_surface.get(), target.x - source.x, target.y - source.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

bool CServerPictureCopy::Tile(wxDC& dc, const wxBitmap& bitmap, const wxRect& area, const wxPoint& origin)
{
  cairo_t* cr = Prepare(dc, bitmap);
  if (!cr) return false;
  cairo_save(cr);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  cairo_set_source_surface(cr, m_surface.get(), origin.x, origin.y);
  // The repeat runs in all directions, so origin may lie outside area, on either side of it.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}
