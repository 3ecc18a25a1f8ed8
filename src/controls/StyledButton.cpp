/*
 * Mouse, keyboard and focus handlers only change flags and ask for a repaint; a press that ends on
 * the button, or the Enter key, goes through Click, which sends the event. Two flags carry a
 * press: m_tracking says that the mouse went down here, m_selected that the button looks held at
 * the moment. DrawItem turns these into m_pressed, m_focused, m_disabled and m_paintSkin before it
 * draws, and the drawing steps read them, so FaceColour, CaptionColour and Backdrop give the right
 * answer only during a paint. The steps run from the back to the front, and each may narrow the
 * caption rectangle for the next.
 */
#include "controls/StyledButton.h"

#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "controls/DrawingHelpers.h"
#include "controls/LanguageFont.h"
#include "controls/ReadableColour.h"
#include "controls/ReadableIcon.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinBackground.h"
#include "controls/TextLayout.h"
#include "storage/Language.h"

void CStyledButton::Init() { ResetColours(); }

bool CStyledButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, EButtonKind kind)
{
  // wxWANTS_CHARS lets Enter and Tab reach OnKeyDown instead of being taken for dialog navigation.
  // The full repaint on resize is needed because the content is centred and moves with the size.
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS)) return false;
  m_checkMode = kind == EButtonKind::CheckBox;
  m_default = kind == EButtonKind::DefaultPush;
  SetLabel(label);
  // wxAutoBufferedPaintDC requires this style: the background is not erased first, so DrawItem has
  // to cover the whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Comes after SetLabel, since a default width or height is filled in from the best size, which
  // measures the label.
  SetInitialSize(size);
  Bind(wxEVT_PAINT, &CStyledButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CStyledButton::OnLeftDown, this);
  // A fast second click arrives as a double click: it counts as a press like the first.
  Bind(wxEVT_LEFT_DCLICK, &CStyledButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CStyledButton::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CStyledButton::OnMotion, this);
  Bind(wxEVT_ENTER_WINDOW, &CStyledButton::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CStyledButton::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CStyledButton::OnCaptureLost, this);
  Bind(wxEVT_SET_FOCUS, &CStyledButton::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CStyledButton::OnFocus, this);
  Bind(wxEVT_KEY_DOWN, &CStyledButton::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CStyledButton::OnKeyUp, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CStyledButton::OnSysColour, this);
  return true;
}

namespace {

// The difference in luminance (0 to 1) from which an edge reads as a line on the face beside it.
constexpr double kVisibleContrast = 0.19;

}  // namespace

CStyledButton::~CStyledButton()
{
  // A window must not be destroyed while it still holds the mouse capture.
  if (HasCapture()) ReleaseMouse();
}

// Even indices (0, 2, 4) are backgrounds and odd ones (1, 3, 5) captions. Colours given through
// SetColor are overwritten too, also when OnSysColour calls this.
void CStyledButton::ResetColours()
{
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  for (int i = 0; i < kColourCount; ++i) m_colours[i] = i % 2 == 0 ? face : text;
}

// kGrayIdleIcon is negative, so no second resource is loaded for it; the flag passed on asks for
// the grey copy instead. The result is that of SetIconHandles: 0, or 1 without a usable main icon.
int CStyledButton::SetIcon(int iconId, int idleIconId)
{
  const wxIcon icon = LoadResourceIcon(iconId);
  const wxIcon idle = idleIconId > 0 ? LoadResourceIcon(idleIconId) : wxIcon();
  return SetIconHandles(icon, idle, idleIconId == kGrayIdleIcon);
}

int CStyledButton::SetIconHandles(const wxIcon& icon, const wxIcon& idle, bool grayIdle)
{
  // Both old icons go first, so a failed call leaves the button without an icon and not with the
  // previous one.
  m_icon = wxBitmap();
  m_idleIcon = wxBitmap();
  if (!icon.IsOk() || icon.GetWidth() <= 0 || icon.GetHeight() <= 0) {
    Refresh();
    return 1;
  }
  m_icon = wxBitmap(icon);
  // The grey copy wins over an idle icon passed in the same call.
  if (grayIdle)
    m_idleIcon = CreateGrayBitmap(m_icon);
  else if (idle.IsOk())
    m_idleIcon = wxBitmap(idle);
  Refresh();
  return 0;
}

// Works on the RGB bytes, three to a pixel; wxImage keeps alpha in a separate buffer, which stays
// as it is. Pure red (255, 0, 0) gives 0.299 * 255 = 76.2, cut to 76 in all three bytes.
wxBitmap CStyledButton::CreateGrayBitmap(const wxBitmap& bitmap)
{
  if (!bitmap.IsOk()) return wxBitmap();
  wxImage image = bitmap.ConvertToImage();
  if (!image.IsOk()) return wxBitmap();
  unsigned char* p = image.GetData();
  const long n = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < n; ++i, p += 3) {
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
    const auto grey = static_cast<unsigned char>(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
    p[0] = p[1] = p[2] = grey;
  }
  return wxBitmap(image);
}

int CStyledButton::SetColor(int index, const wxColour& colour, bool repaint)
{
  if (index < 0 || index >= kColourCount) return 3;
  m_colours[index] = colour;
  if (repaint) Refresh();
  return 0;
}

// Stores 0 or 1, the two values Click toggles between. Setting the state from code sends no event.
void CStyledButton::SetCheck(int checked, bool repaint)
{
  if (!m_checkMode) return;
  m_checked = checked != 0 ? 1 : 0;
  if (repaint) Refresh();
}

void CStyledButton::SetDrawBorder(bool draw, bool repaint)
{
  m_drawBorder = draw;
  if (repaint) Refresh();
}

void CStyledButton::DrawTransparent(bool repaint)
{
  m_transparent = true;
  if (repaint) Refresh();
}

// A null text leaves the present tooltip alone; with activate false the tooltip is removed and the
// text is not used.
void CStyledButton::SetTooltipText(const wxString* text, bool activate)
{
  if (!text) return;
  if (activate)
    SetToolTip(*text);
  else
    UnsetToolTip();
}

void CStyledButton::SetFlat(bool flat, bool repaint)
{
  m_flat = flat;
  // OnMotion keeps the hover flag up to date only in flat mode, so one left set would hold the
  // button in its lit colours.
  if (!flat) m_hover = false;
  if (repaint) Refresh();
}

void CStyledButton::SetDefault(bool isDefault)
{
  m_default = isDefault;
  Refresh();
}

bool CStyledButton::Enable(bool enable)
{
  if (!enable && HasFocus()) {
    // The focus moves on to the next control (or the parent) before the button goes grey.
    if (!Navigate() && GetParent()) GetParent()->SetFocus();
  }
  // A disabled control may never see the button-up that ends a press, so the press, the capture
  // and the hover look are ended here.
  if (!enable) {
    m_selected = m_tracking = false;
    if (HasCapture()) ReleaseMouse();
    EndHover();
  }
  const bool changed = wxControl::Enable(enable);
  Refresh();
  return changed;
}

void CStyledButton::EndHover()
{
  if (!m_hover) return;
  m_hover = false;
  Refresh();
}

// The check state changes before the event goes out, so a handler finds the new state both in
// GetInt and in GetCheck. The handler runs before this returns and may change or close the window:
// the callers make Click their last step.
void CStyledButton::Click()
{
  if (m_checkMode) {
    m_checked = m_checked ? 0 : 1;
    Refresh();
  }
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  click.SetInt(m_checked);
  ProcessWindowEvent(click);
}

void CStyledButton::OnLeftDown(wxMouseEvent&)
{
  if (!IsEnabled()) return;
  // The event is not skipped, so the default handling that would give the focus does not run.
  if (!HasFocus()) SetFocus();
  m_tracking = m_selected = true;
  // With the capture, motion and the release arrive here even when the pointer has left the
  // button.
  if (!HasCapture()) CaptureMouse();
  Refresh();
}

void CStyledButton::OnLeftUp(wxMouseEvent& event)
{
  // Read before the flags are cleared below. After a drag off the button OnMotion has set
  // m_selected to false, so letting go there does not click; dragging back sets it again.
  const bool was = m_tracking && m_selected;
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  m_tracking = m_selected = false;
  // The capture is given up before Click, as a handler may open a window that needs the mouse.
  if (HasCapture()) ReleaseMouse();
  Refresh();
  if (was && inside && IsEnabled()) Click();
}

void CStyledButton::OnMotion(wxMouseEvent& event)
{
  event.Skip();
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  // During a press the held look follows the pointer: up when it is dragged off, down again when
  // it returns.
  if (m_tracking) {
    if (m_selected != inside) {
      m_selected = inside;
      Refresh();
    }
  }
  if (!m_flat) return;
  // A press that started elsewhere and is dragged onto the button does not highlight it.
  if (event.LeftIsDown() && !m_hover && !m_tracking) return;
  if (inside && !m_hover) {
    m_hover = true;
    Refresh();
  } else if (!inside && m_hover) {
    EndHover();
  }
}

void CStyledButton::OnLeave(wxMouseEvent& event)
{
  event.Skip();
  // During a press the capture still delivers motion from outside, so OnMotion decides about the
  // hover.
  if (!m_tracking) EndHover();
}

// wxWidgets expects a window that captures the mouse to handle this event. The capture is already
// gone, so it is not released here; the press ends without a click.
void CStyledButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
  m_tracking = m_selected = false;
  EndHover();
  Refresh();
}

void CStyledButton::OnFocus(wxFocusEvent& event)
{
  event.Skip();
  if (event.GetEventType() == wxEVT_KILL_FOCUS) {
    // A Space held while the focus leaves no longer counts: OnKeyUp clicks only when m_selected is
    // set.
    m_selected = false;
    EndHover();
  }
  Refresh();
}

void CStyledButton::OnKeyDown(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  // Space only shows the button held, and the click follows in OnKeyUp. Key repeat sends more
  // key-downs, which change nothing once m_selected is set.
  if (key == WXK_SPACE) {
    if (!m_selected) {
      m_selected = true;
      Refresh();
    }
    return;
  }
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    if (IsEnabled()) Click();
    return;
  }
  // wxWANTS_CHARS brings Tab here, so moving to the next or previous control has to be done by
  // hand.
  if (key == WXK_TAB) {
    Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  event.Skip();
}

void CStyledButton::OnKeyUp(wxKeyEvent& event)
{
  // While the mouse holds the button, letting go of Space does not click; OnLeftUp decides then.
  if (event.GetKeyCode() == WXK_SPACE && m_selected && !m_tracking) {
    m_selected = false;
    Refresh();
    if (IsEnabled()) Click();
    return;
  }
  event.Skip();
}

void CStyledButton::OnSysColour(wxSysColourChangedEvent& event)
{
  event.Skip();
  ResetColours();
  Refresh();
}

// At 96 DPI a label of 40 x 16 pixels gives 40 + 16 = 56 by 16 + 10 = 26, and the minimum width
// makes it 75 x 26. Without kTextWordBreak only line ends in the label break it.
wxSize CStyledButton::DoGetBestClientSize() const
{
  wxClientDC dc(const_cast<CStyledButton*>(this));
  dc.SetFont(GetFont());
  const wxRect text = CTextLayout::Layout(dc, GetLabel(), wxRect(0, 0, 10000, 10000), kTextCalcRect);
  int w = text.width + 2 * FromDIP(8), h = text.height + 2 * FromDIP(5);
  if (m_icon.IsOk()) {
    w += m_icon.GetWidth() + m_marginX;
    h = std::max(h, m_icon.GetHeight() + 2 * m_marginY);
  }
  return wxSize(std::max(w, FromDIP(75)), std::max(h, FromDIP(23)));
}

void CStyledButton::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  DrawItem(dc);
}

// Hovered or pressed comes before focused: a focused button under the pointer takes colour 0, not
// 4.
wxColour CStyledButton::FaceColour() const
{
  return (m_hover || m_pressed) ? m_colours[0] : m_focused ? m_colours[4] : m_colours[2];
}

wxColour CStyledButton::CaptionColour(bool lit) const
{
  const wxColour& wanted = lit ? m_colours[1] : m_colours[3];
  // The caption colours suit the face pictures; the plain face is the desktop theme's.
  if (m_paintSkin) return wanted;
  return ReadableOn(wanted, FaceColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
}

void CStyledButton::DrawBackground(wxDC& dc, const wxRect& rect)
{
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(FaceColour()));
  dc.DrawRectangle(rect);
}

void CStyledButton::DrawBorder(wxDC& dc, const wxRect& r)
{
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  // Light and shadow change places when pressed, which turns the raised edge into a sunken one.
  const wxColour& topLeft = m_pressed ? shadow : light;
  const wxColour& bottomRight = m_pressed ? light : shadow;
  const int x2 = r.GetRight(), y2 = r.GetBottom();
  dc.SetPen(wxPen(topLeft));
  dc.DrawLine(r.x, y2, r.x, r.y);
  dc.DrawLine(r.x, r.y, x2, r.y);
  dc.SetPen(wxPen(bottomRight));
  dc.DrawLine(x2, r.y, x2, y2);
  // DrawLine leaves out its end point, so the line runs to r.x - 1 to include the bottom-left
  // corner.
  dc.DrawLine(x2, y2, r.x - 1, y2);
}

// With margin 3, a 16 x 16 image in a 100 x 30 item at 0,0 goes to 3,7 beside a caption, which
// then starts at 19 and is 81 wide. Without a caption the image is centred at 42,7. The caption
// rectangle must come in as the space still free.
wxPoint CStyledButton::PlaceContent(const wxSize& image, bool hasCaption, const wxRect& item, wxRect& caption,
                                    bool pressed) const
{
  wxPoint at;
  if (hasCaption) {
    at.x = item.x + m_marginX;
    const int shift = image.x + m_marginX;
    caption.x += shift;
    caption.width -= shift;
  } else {
    at.x = item.x + (item.width - image.x) / 2;
  }
  at.y = item.y + (item.height - image.y) / 2;
  // SetPressedOffset governs the image alone; DrawText moves the caption without asking this flag.
  if (pressed && !m_checkMode && m_pressedOffsetImage) at += wxPoint(m_pressedX, m_pressedY);
  return at;
}

void CStyledButton::DrawIcon(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed,
                             bool disabled)
{
  // In check mode the idle icon stands for unchecked, even under the pointer; otherwise hovering
  // or pressing brings the main icon.
  const bool idle = m_idleIcon.IsOk() && !pressed && (m_checkMode || !m_hover);
  const wxBitmap& icon = idle ? m_idleIcon : m_icon;
  // Must come before Backdrop, which needs the position; it also narrows the caption rectangle
  // that DrawText gets later.
  const wxPoint at = PlaceContent(icon.GetSize(), hasCaption, item, caption, pressed);
  const wxImage readable = readableicon::ReadableOn(icon.ConvertToImage(), Backdrop(item, wxRect(at, icon.GetSize())));
  dc.DrawBitmap(wxBitmap(disabled ? readableicon::Disabled(readable) : readable), at, true);
}

// Paints the layers below the content into a bitmap of the client's size, so coordinates match
// those on screen, and cuts out the area. A change to those layers in DrawItem has to be repeated
// here.
wxImage CStyledButton::Backdrop(const wxRect& item, const wxRect& area)
{
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return wxImage();
  wxBitmap canvas(size);
  {
    // The DC lives in its own block: the bitmap has to be released from it before it is converted
    // to an image.
    wxMemoryDC dc(canvas);
    dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : FaceColour()));
    dc.Clear();
    // The steps of DrawItem that paint under the content, in its order.
    if (m_transparent) CSkinBackground::PaintBehind(this, dc);
    if (!(m_transparent && m_paintSkin)) DrawBackground(dc, item);
    // A copy to throw away, so that DrawBitmap cannot move the real caption a second time.
    wxRect caption = item;
    if (m_paintSkin) DrawBitmap(dc, !GetLabel().empty(), item, caption, m_pressed, m_disabled, m_focused);
  }
  const wxRect inside = area.Intersect(wxRect(size));
  // GetSubImage needs an area wholly inside the image. A 32 pixel high icon on a 23 pixel high
  // button starts at y = -4 and ends here.
  if (inside != area) return wxImage();
  return canvas.ConvertToImage().GetSubImage(area);
}

// The plain button has no face picture. A subclass that paints one can also adjust the caption
// rectangle, which the icon and caption steps then use.
void CStyledButton::DrawBitmap(wxDC&, bool, const wxRect&, wxRect&, bool, bool, bool) {}

void CStyledButton::DrawText(wxDC& dc, const wxString& text, const wxRect&, wxRect& caption, bool pressed,
                             bool disabled)
{
  if (pressed && !m_checkMode) caption.Offset(m_pressedX, m_pressedY);
  const unsigned format =
      kTextCenter | kTextWordBreak | (IsRightToLeftLanguage() ? static_cast<unsigned>(kTextRtlReading) : 0u);
  // Measured with the format and width used for drawing, so the lines break alike. Layout starts
  // at the top of its rectangle, so the height is needed to centre the block: 13 in 30 starts 8
  // lower.
  const wxRect measured = CTextLayout::Layout(dc, text, caption, format | kTextCalcRect);
  const wxRect at(caption.x, caption.y + (caption.height - measured.height) / 2, caption.width, measured.height);
  dc.SetTextForeground(disabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)
                                : CaptionColour(m_hover || pressed));
  CTextLayout::Layout(dc, text, at, format);
}

void CStyledButton::DrawItem(wxDC& dc)
{
  // The window font for the current language, re-made only when the font or the language changes.
  const std::string& language = GetCurrentLanguage();
  if (!m_paintFont.IsOk() || m_paintFontBase != GetFont() || m_paintFontLanguage != language) {
    m_paintFontBase = GetFont();
    m_paintFontLanguage = language;
    // The window font stands in, so there is a font to draw with and later paints do not try again
    // until the font or language changes.
    if (!RecreateFontForLanguage(m_paintFont, m_paintFontBase)) m_paintFont = m_paintFontBase;
  }
  dc.SetFont(m_paintFont);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // A checked button looks pressed for as long as it stays checked.
  m_pressed = m_checkMode ? (m_selected || m_checked) : m_selected;
  m_focused = HasFocus();
  m_disabled = !IsEnabled();
  wxRect rect(GetClientSize());
  const bool skin = UsesSkin(rect);
  m_paintSkin = skin;

  // The parent's background first, so that anything not painted over shows the dialog behind.
  if (m_transparent) CSkinBackground::PaintBehind(this, dc);

  if (!m_flat && (m_focused || m_default)) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    // Everything after this, skin pictures included, is laid out inside the black frame.
    rect.Deflate(1);
  }
  // A transparent button with a skin gets no fill, so the parent's background shows wherever the
  // pictures leave it free.
  if (!(m_transparent && skin)) DrawBackground(dc, rect);

  if (m_pressed) {
    if (m_flat) {
      if (m_drawBorder) DrawBorder(dc, rect);
    } else if (!skin) {
      dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(rect);
    }
  } else if (m_flat) {
    if (m_hover && m_drawBorder) DrawBorder(dc, rect);
  } else if (!skin) {
    // The raised double edge: light outside top-left, dark outside bottom-right. Where the desktop's
    // highlight is about as light as the face (a light theme), a light outer edge would leave the
    // button without a top and left border: the outer edge then takes the shadow's colour.
    const int x1 = rect.x, y1 = rect.y, x2 = rect.GetRight(), y2 = rect.GetBottom();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    // Compared with the normal background, whatever the present state. A white highlight (1.0) on
    // a 240 grey face (0.94) differs by 0.06, below 0.19, so the shadow colour is used.
    const bool visible = std::abs(highlight.GetLuminance() - m_colours[2].GetLuminance()) >= kVisibleContrast;
    dc.SetPen(wxPen(visible ? highlight : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(x1, y2, x1, y1);
    dc.DrawLine(x1, y1, x2 + 1, y1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)));
    dc.DrawLine(x1 + 1, y2 - 1, x1 + 1, y1 + 1);
    dc.DrawLine(x1 + 1, y1 + 1, x2, y1 + 1);
    // Drawn after the light lines, so the corners they share at bottom left and top right end up
    // dark.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawLine(x1, y2, x2, y2);
    dc.DrawLine(x2, y2, x2, y1 - 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
    dc.DrawLine(x2 - 1, y2 - 1, x2 - 1, y1);
  }

  const wxString caption = GetLabel();
  const bool hasCaption = !caption.empty();
  wxRect captionRect = rect;
  if (skin) DrawBitmap(dc, hasCaption, rect, captionRect, m_pressed, m_disabled, m_focused);
  if (m_icon.IsOk()) DrawIcon(dc, hasCaption, rect, captionRect, m_pressed, m_disabled);
  if (hasCaption) DrawText(dc, caption, rect, captionRect, m_pressed, m_disabled);

  // Flat buttons get no dotted frame; their focus shows through background colour 4.
  if (!m_flat && m_focused && !skin) {
    wxRect focus = rect;
    focus.Deflate(3);
    DrawDottedRect(dc, focus.x, focus.y, focus.GetRight() + 1, focus.GetBottom() + 1,
                   wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  }
}
