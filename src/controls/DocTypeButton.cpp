/*
 * Extends the skinned push button with a notice to the parent on a left press, a choice between
 * two icons and a narrower caption area.
 */
#include "controls/DocTypeButton.h"

#include "controls/ControlEvents.h"

CDocTypeButton::CDocTypeButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size)
    : CSkinButton(parent, id, label, pos, size)
{
  Bind(wxEVT_LEFT_DOWN, &CDocTypeButton::OnLeftDown, this);
}

void CDocTypeButton::OnLeftDown(wxMouseEvent& event)
{
  // WM_USER + 100: the main window takes it without action.
  SendToParent(this, EVT_KEYED_CONTROL_FOCUSED);
  // Without Skip the press would end here and the button's own mouse handling would not see it.
  event.Skip();
}

void CDocTypeButton::DrawIcon(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed,
                              bool /*disabled*/)
{
  // In check mode hovering changes nothing, only a press brings up m_icon; otherwise either does.
  // Without a valid idle icon m_icon serves throughout.
  const bool idle = m_idleIcon.IsOk() && ((m_checkMode && !pressed) || (!pressed && !m_hover));
  const wxBitmap& icon = idle ? m_idleIcon : m_icon;
  if (!icon.IsOk()) return;
  const wxPoint at = PlaceContent(icon.GetSize(), hasCaption, item, caption, pressed);
  dc.DrawBitmap(icon, at, true);
}

wxRect CDocTypeButton::TextArea(const wxRect& caption) const
{
  wxRect area = caption;
  area.Deflate(2, 0);
  return area;
}
