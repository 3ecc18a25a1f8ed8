/*
 * Draws a native radio glyph with a text beside it and turns mouse and keyboard input into events.
 * Clicks and Space go through Report, which leaves m_checked alone; the mark changes only when the
 * owner answers with SetCheck. GetTextRect gives the text's left edge to both the painting and the
 * best size, so the two agree.
 */
#include "controls/SkinRadioButton.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include "controls/ControlEvents.h"
#include "controls/DrawingHelpers.h"
#include "controls/LanguageFont.h"
#include "controls/SkinBackground.h"
#include "controls/TextLayout.h"
#include "storage/Language.h"

namespace {

// The glyph as GTK draws it: its indicator is larger than the 12 pixels a radio glyph had, and the
// text keeps a gap from it.
constexpr int kGlyph = 12;
constexpr int kTextIndent = 15;
constexpr int kTextGap = 4;

wxSize GlyphSize(wxWindow* window)
{
  wxSize size = wxRendererNative::Get().GetCheckBoxSize(window);
  // Each side is raised by itself: 16 x 10 becomes 16 x 12.
  size.IncTo(wxSize(kGlyph, kGlyph));
  return size;
}

}  // namespace

bool CSkinRadioButton::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                              const wxSize& size)
{
  // wxWANTS_CHARS brings Tab to OnKey, which therefore has to do the navigation itself.
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetLabel(text);
  SetInitialSize(size);
  Bind(wxEVT_PAINT, &CSkinRadioButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CSkinRadioButton::OnClick, this);
  // The second press of a quick pair arrives as a double click and would otherwise not be
  // reported.
  Bind(wxEVT_LEFT_DCLICK, &CSkinRadioButton::OnClick, this);
  Bind(wxEVT_KEY_DOWN, &CSkinRadioButton::OnKey, this);
  Bind(wxEVT_SET_FOCUS, &CSkinRadioButton::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CSkinRadioButton::OnFocus, this);
  return true;
}

// Sends no event and leaves other buttons as they are, so the owner must clear the previously
// checked one.
void CSkinRadioButton::SetCheck(bool checked)
{
  m_checked = checked;
  Refresh();
}

wxRect CSkinRadioButton::GetTextRect() const
{
  wxRect r(GetClientSize());
  // A glyph 12 wide gives max(15, 12 + 4) = 16, one 20 wide gives 24.
  const int left = std::max(kTextIndent, GlyphSize(const_cast<CSkinRadioButton*>(this)).x + kTextGap);
  r.x += left;
  r.width -= left;
  if (GetCurrentLanguage() == "11") r.y -= 2;
  return r;
}

void CSkinRadioButton::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  const bool onSkin = CSkinBackground::PaintBehind(this, dc);
  wxFont font;
  if (!RecreateFontForLanguage(font, GetFont())) font = GetFont();
  dc.SetFont(font);
  int flags = m_checked ? static_cast<int>(wxCONTROL_CHECKED) : 0;
  if (!IsEnabled()) flags |= wxCONTROL_DISABLED;
  // The glyph in the middle of the first line of text.
  const wxSize glyph = GlyphSize(this);
  const int top = std::max(0, (dc.GetCharHeight() - glyph.y) / 2);
  wxRendererNative::Get().DrawRadioBitmap(this, dc, wxRect(wxPoint(0, top), glyph), flags);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The design's pictures are light whatever the desktop's theme; without them the text takes the
  // theme's colour, as the window behind it does.
  const wxColour ink = onSkin ? *wxBLACK : GetForegroundColour();
  dc.SetTextForeground(IsEnabled() ? ink : wxColour(128, 128, 128));
  unsigned format = kTextNoPrefix | kTextWordBreak;
  if (IsRightToLeftLanguage()) format |= kTextRtlReading;
  const wxRect text = GetTextRect();
  // The layout draws the text and also returns the space it took, which the focus frame below
  // encloses.
  const wxRect used = CTextLayout::Layout(dc, GetLabel(), text, format);
  if (HasFocus() && !GetLabel().empty())
    DrawDottedRect(dc, used.x - 1, used.y, used.x + used.width + 1, used.y + used.height, ink);
}

void CSkinRadioButton::Report()
{
  wxCommandEvent click(wxEVT_RADIOBUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

void CSkinRadioButton::OnClick(wxMouseEvent&)
{
  if (!IsEnabled()) return;
  SetFocus();
  Report();
}

void CSkinRadioButton::OnKey(wxKeyEvent& event)
{
  if (event.GetKeyCode() == WXK_SPACE) {
    Report();
    return;
  }
  if (event.GetKeyCode() == WXK_TAB) {
    Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  // Other keys go on to the default handling.
  event.Skip();
}

void CSkinRadioButton::OnFocus(wxFocusEvent& event)
{
  // Lets the toolkit's own focus handling run as well.
  event.Skip();
  if (event.GetEventType() == wxEVT_SET_FOCUS && GetParent()) {
    SendToParent(this, EVT_RADIO_FOCUSED, wxString(), GetId());
  }
  // Needed for both events: the dotted frame appears with the focus and must vanish with it.
  Refresh();
}

wxSize CSkinRadioButton::DoGetBestClientSize() const
{
  wxClientDC dc(const_cast<CSkinRadioButton*>(this));
  dc.SetFont(GetFont());
  const wxRect r = CTextLayout::Layout(dc, GetLabel(), wxRect(0, 0, 100000, 100000), kTextCalcRect | kTextNoPrefix);
  const wxSize glyph = GlyphSize(const_cast<CSkinRadioButton*>(this));
  // Only x is used, as it doesn't depend on the client size, which may not be settled yet.
  const int left = GetTextRect().x;
  // The 2 extra pixels leave room for the focus frame: text 50 wide at 16 gives 68, and the
  // frame's right edge is at 67.
  return wxSize(left + r.width + 2, std::max({14, glyph.y, r.height}));
}
