#pragma once
// A framed panel (it stands in a dialog as a group box): a tiled design picture inside a raised
// double frame while the design flag is set, an etched frame otherwise. Its own text is not drawn.
// Create it before the controls that stand on it, so that they lie above it.
#include <wx/control.h>

#include <string>

#include "controls/SkinImageCache.h"

class CImageFrame : public wxControl {
public:
  CImageFrame() = default;
  CImageFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
  {
    Create(parent, id, pos, size);
  }
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  ~CImageFrame() override;

  void SetImage(const int* designFlag, const std::string& picture);

  bool AcceptsFocus() const override { return false; }
  // The rectangle inside the frame that carries the picture, in the frame's client coordinates.
  wxRect GetPictureRect() const;
  // Paints the pictures of the framed panels beside child that lie under it.
  static void PaintFramesBehind(wxWindow* child, wxDC& dc);

private:
  void OnPaint(wxPaintEvent& event);
  // The double frame, moved by offset (another window's coordinates).
  void DrawEdges(wxDC& dc, const wxPoint& offset) const;
  bool IsOn() const { return m_designFlag && *m_designFlag; }

  const int* m_designFlag = nullptr;
  std::string m_picture;
  CSkinImageCache m_cache;
};
