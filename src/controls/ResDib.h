#pragma once
// One bitmap resource of the program, loaded once and drawn stretched into a rectangle.
#include <wx/bitmap.h>
#include <wx/dc.h>

#include <cstddef>

class CResDib {
public:
  // The bitmap resource of the id; false when there is none or it is not a picture.
  bool Load(int resourceId);
  // A picture from memory (PNG, BMP ...); false when it is not one.
  bool LoadFromMemory(const void* data, std::size_t size);
  // The whole bitmap stretched into (x, y, width, height); a negative width or height runs the
  // rectangle leftwards or against the DC's y direction. False and nothing drawn unless loaded.
  bool Draw(wxDC& dc, int x, int y, int width, int height) const;
  void Free() { m_bitmap = wxBitmap(); }
  bool IsLoaded() const { return m_bitmap.IsOk(); }
  int GetWidth() const { return IsLoaded() ? m_bitmap.GetWidth() : 0; }
  int GetHeight() const { return IsLoaded() ? m_bitmap.GetHeight() : 0; }

private:
  wxBitmap m_bitmap;
};
