/*
 * Paints through the dialog's painter and turns a left press and release inside the window into a
 * button event. The press captures the mouse, so the release arrives even from outside; m_pressed
 * links the two, and losing the capture drops the press.
 */
#include "print/PreviewPageCtrl.h"

#include <wx/dcbuffer.h>

CPreviewPageCtrl::CPreviewPageCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
{
  // The painter fills every pixel: no erasing in between.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // DoGetBestClientSize answers with this minimum, so sizers get the given size as the best one.
  SetMinSize(size);
  Bind(wxEVT_PAINT, &CPreviewPageCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPreviewPageCtrl::OnLeftDown, this);
  // A quick second click arrives as a double click: it toggles again.
  Bind(wxEVT_LEFT_DCLICK, &CPreviewPageCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CPreviewPageCtrl::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPreviewPageCtrl::OnCaptureLost, this);
}

void CPreviewPageCtrl::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  const wxRect item(GetClientSize());
  if (m_painter) {
    m_painter(dc, item);
  } else {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
  }
}

void CPreviewPageCtrl::OnLeftDown(wxMouseEvent&)
{
  m_pressed = true;
  if (!HasCapture()) CaptureMouse();
}

void CPreviewPageCtrl::OnLeftUp(wxMouseEvent& event)
{
  const bool click = m_pressed && wxRect(GetClientSize()).Contains(event.GetPosition());
  m_pressed = false;
  // Released before the event goes out, so its handler does not run with the mouse captured.
  if (HasCapture()) ReleaseMouse();
  if (!click || !IsEnabled()) return;
  wxCommandEvent clicked(wxEVT_BUTTON, GetId());
  clicked.SetEventObject(this);
  ProcessWindowEvent(clicked);
}

void CPreviewPageCtrl::OnCaptureLost(wxMouseCaptureLostEvent&) { m_pressed = false; }
