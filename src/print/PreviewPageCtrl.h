#pragma once
// The preview's page window: the dialog draws the page into it on every paint (through a buffer, so
// paging does not flicker), and a click on it is reported as wxEVT_BUTTON with the window's id.
#include <functional>

#include <wx/control.h>
#include <wx/dc.h>

class CPreviewPageCtrl : public wxControl {
public:
  using Painter = std::function<void(wxDC& dc, const wxRect& item)>;

  CPreviewPageCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  void SetPainter(Painter painter) { m_painter = std::move(painter); }

  // Clicking toggles a page; the keyboard stays with the controls that use it.
  bool AcceptsFocus() const override { return false; }

protected:
  wxSize DoGetBestClientSize() const override { return GetMinClientSize(); }

private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  Painter m_painter;
  bool m_pressed = false;
};
