#include "controls/DocTypeButton.h"

#include <wx/settings.h>

#include "controls/ControlEvents.h"
#include "controls/TextLayout.h"
#include "storage/Language.h"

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
  event.Skip();
}

void CDocTypeButton::DrawIcon(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed,
                              bool /*disabled*/)
{
  const bool idle = m_idleIcon.IsOk() && ((m_checkMode && !pressed) || (!pressed && !m_hover));
  const wxBitmap& icon = idle ? m_idleIcon : m_icon;
  if (!icon.IsOk()) return;
  const wxPoint at = PlaceContent(icon.GetSize(), hasCaption, item, caption, pressed);
  dc.DrawBitmap(icon, at, true);
}

void CDocTypeButton::DrawText(wxDC& dc, const wxString& text, const wxRect& /*item*/, wxRect& caption, bool pressed,
                              bool disabled)
{
  wxRect area = caption;
  area.Deflate(2, 0);
  if (pressed && !m_checkMode) area.Offset(m_pressedX, m_pressedY);
  const unsigned format =
      kTextCenter | kTextWordBreak | (IsRightToLeftLanguage() ? static_cast<unsigned>(kTextRtlReading) : 0u);
  const wxRect measured = CTextLayout::Layout(dc, text, area, format | kTextCalcRect);
  const wxRect at(area.x + (area.width - measured.width) / 2, area.y + (area.height - measured.height) / 2,
                  measured.width, measured.height);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (disabled) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    CTextLayout::Layout(dc, text, wxRect(at.x + 1, at.y + 1, at.width, at.height), format);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    CTextLayout::Layout(dc, text, at, format);
    return;
  }
  dc.SetTextForeground((m_hover || pressed) ? m_colours[1] : m_colours[3]);
  CTextLayout::Layout(dc, text, at, format);
}
