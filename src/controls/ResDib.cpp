/*
 * Turns a resource or a block of memory into one bitmap and stretches it into rectangles running
 * either way. Both loaders drop the old bitmap first, so a failed load leaves the object empty.
 */
#include "controls/ResDib.h"

#include <wx/dcmemory.h>

#include "controls/Picture.h"
#include "controls/ResourceBitmaps.h"
#include "controls/TextLayout.h"

bool CResDib::Load(int resourceId)
{
  Free();
  m_bitmap = LoadResourceBitmap(resourceId);
  return IsLoaded();
}

bool CResDib::LoadFromMemory(const void* data, std::size_t size)
{
  Free();
  CPicture picture;
  if (!picture.OpenMemory(data, size)) return false;
  m_bitmap = picture.MakeBitmap();
  return IsLoaded();
}

bool CResDib::Draw(wxDC& dc, int x, int y, int width, int height) const
{
  if (!IsLoaded()) return false;
  if (width < 0) {
    x += width;
    width = -width;
  }
  // On a DC whose y grows upwards a rectangle running "down" (negative height) starts at y.
  const int ydir = CTextLayout::YDirection(dc);
  // With y growing downwards, y = 100 and height = -20 cover 80 to 100, so the blit starts at 80.
  if (height < 0 && ydir > 0) y += height;
  if (height > 0 && ydir < 0) y += height;
  height = height < 0 ? -height : height;
  // An empty rectangle counts as drawn.
  if (width == 0 || height == 0) return true;
  wxMemoryDC mem;
  mem.SelectObjectAsSource(m_bitmap);
  dc.StretchBlit(x, y, width, height, &mem, 0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight());
  mem.SelectObject(wxNullBitmap);
  return true;
}
