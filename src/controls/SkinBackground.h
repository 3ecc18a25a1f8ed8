#pragma once
// The design background of a window: a picture tiled over its client area while the design flag
// it points at is set. Controls that stand on the window paint the matching part of it under
// themselves (PaintBehind), since a GTK window cannot read back what lies behind a child.
#include <wx/dc.h>
#include <wx/window.h>

#include <string>

#include "controls/SkinImageCache.h"

class CSkinBackground {
public:
  CSkinBackground() = default;
  ~CSkinBackground();
  CSkinBackground(const CSkinBackground&) = delete;
  CSkinBackground& operator=(const CSkinBackground&) = delete;

  // The flag is read at every paint; the dialogs pass their design flag, the path of
  // "Datas/Design/BkPattrn.bmp" and tiling.
  void Set(const int* designFlag, const std::string& path, bool tile);
  // The picture over the window's client area; false (nothing drawn) when the flag is off or
  // missing, no window is given or the picture cannot be loaded.
  bool Paint(wxDC& dc, wxWindow* window);
  // The part of the background under area of a DC whose origin lies at origin in the window.
  bool PaintArea(wxDC& dc, const wxRect& area, const wxPoint& origin);
  // The window erases through Paint, falling back to its normal erasing; children find it.
  // A destroyed window is let go of, as is a window replaced by another Attach.
  void Attach(wxWindow* window);
  void Detach();
  wxWindow* GetWindow() const { return m_window; }

  // Paints what lies behind child over its whole client area: the design background of the nearest
  // window that has one, else the parent's background colour, then the framed panels beside it.
  // True when a design picture was drawn.
  static bool PaintBehind(wxWindow* child, wxDC& dc);
  // The background attached to the window, or null.
  static CSkinBackground* Find(const wxWindow* window);

private:
  void OnErase(wxEraseEvent& event);
  void OnWindowDestroy(wxWindowDestroyEvent& event);
  bool IsOn() const { return m_designFlag && *m_designFlag; }

  const int* m_designFlag = nullptr;
  std::string m_path;
  bool m_tile = true;
  CSkinImageCache m_cache;
  wxWindow* m_window = nullptr;
};
