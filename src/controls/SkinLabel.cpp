/*
 * Paints a text over the background of whatever lies behind the control. Painting and the height
 * and best-size queries all go through PrepareFont, so they measure in the font that is drawn.
 * OnPaint first has the background painted and notes in m_onSkin whether that was the design,
 * because GetTextColour depends on the answer.
 */
#include "controls/SkinLabel.h"

#include <wx/dcbuffer.h>

#include "controls/LanguageFont.h"
#include "controls/SkinBackground.h"
#include "controls/TextLayout.h"
#include "controls/WxText.h"
#include "storage/Language.h"

bool CSkinLabel::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos, const wxSize& size)
{
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetLabel(text);
  // Comes after SetLabel, because a default size is filled in from the measured label.
  SetInitialSize(size);
  Bind(wxEVT_PAINT, &CSkinLabel::OnPaint, this);
  return true;
}

void CSkinLabel::SetText(const std::string& text) { SetTextWx(ToWx(text)); }

void CSkinLabel::SetTextWx(const wxString& text)
{
  if (text == GetLabel()) return;
  SetLabel(text);
  if (IsShown()) Refresh();
}

bool CSkinLabel::MakeFont(const wxWindow* window, wxFont& font, int height, const std::string& style)
{
  CFontDescription d = window ? DescribeFont(window->GetFont()) : CFontDescription();
  d.height = height;
  // "B" wins over "K": a style with both gives a bold upright font.
  if (style.find('B') != std::string::npos) {
    d.weight = 700;
    d.italic = false;
  } else {
    d.weight = 400;
    d.italic = style.find('K') != std::string::npos;
  }
  d.outPrecision = d.clipPrecision = d.quality = d.pitchAndFamily = 0;
  return CreateLanguageFont(font, d);
}

void CSkinLabel::SetFont(const wxWindow* window, int height, const std::string& style)
{
  if (MakeFont(window, m_ownFont, height, style)) {
    // The best size depends on the font, so the remembered one must be dropped.
    InvalidateBestSize();
    Refresh();
  }
}

unsigned CSkinLabel::GetTextFormat() const
{
  unsigned format = kTextExpandTabs | kTextNoPrefix;
  if (m_align == kAlignRight) format |= kTextRight;
  if (m_align == kAlignCentre) format |= kTextCenter;
  if (m_wordBreak) format |= kTextWordBreak;
  if (IsRightToLeftLanguage()) format |= kTextRtlReading;
  return format;
}

// The label's own font comes first, then the window font remade for the language, then the window
// font as it is.
void CSkinLabel::PrepareFont(wxDC& dc) const
{
  wxFont font;
  if (m_ownFont.IsOk())
    font = m_ownFont;
  else if (!RecreateFontForLanguage(font, GetFont()))
    font = GetFont();
  dc.SetFont(font);
}

wxRect CSkinLabel::GetTextRect(wxDC& dc) const
{
  PrepareFont(dc);
  wxRect client(GetClientSize());
  if (m_centreVertically || m_alignBottom) {
    const wxRect measured = CTextLayout::Layout(dc, GetLabel(), client, GetTextFormat() | kTextCalcRect);
    const int free = client.height - measured.height;
    // Only y moves; the size stays that of the client area. With 40 pixels of height and text 16
    // high, 24 are free: centred text starts at 12, bottom text at 24. Centring wins when both
    // flags are set, and text that is too tall starts above the top edge.
    client.y += m_centreVertically ? free / 2 : free;
  }
  return client;
}

int CSkinLabel::GetTextHeight(int width) const
{
  wxClientDC dc(const_cast<CSkinLabel*>(this));
  PrepareFont(dc);
  return CTextLayout::Layout(dc, GetLabel(), wxRect(0, 0, width, 100000), GetTextFormat() | kTextCalcRect).height;
}

wxColour CSkinLabel::GetTextColour() const
{
  // Tested first, so a disabled label is grey on the design too.
  if (!IsEnabled()) return wxColour(128, 128, 128);
  // The design's pictures are light whatever the desktop's theme: a dark theme's light text would
  // vanish on them.
  if (m_onSkin && !UseForegroundColour()) return *wxBLACK;
  return GetForegroundColour();
}

void CSkinLabel::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  m_onSkin = CSkinBackground::PaintBehind(this, dc);
  const wxRect rect = GetTextRect(dc);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(GetTextColour());
  CTextLayout::Layout(dc, GetLabel(), rect, GetTextFormat());
}

wxSize CSkinLabel::DoGetBestClientSize() const
{
  wxClientDC dc(const_cast<CSkinLabel*>(this));
  PrepareFont(dc);
  const wxRect r = CTextLayout::Layout(dc, GetLabel(), wxRect(0, 0, 100000, 100000), kTextCalcRect | kTextNoPrefix);
  // An empty label still gets the height of one line.
  return wxSize(std::max(1, r.width), std::max(dc.GetCharHeight(), r.height));
}
