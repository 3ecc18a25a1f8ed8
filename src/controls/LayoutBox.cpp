/*
 * Places text and bitmaps one after another in a box that may be nested in a parent box. Each
 * element starts from the next free rectangle, shrinks or grows it to the size it takes, reports
 * that through Place and then ends any column indentation that is not to be kept. A box reports
 * its used size to its parent when it is destroyed, or earlier through Reflow, so it must end
 * before its parent does.
 */
#include "controls/LayoutBox.h"

#include "controls/ResBitmapCache.h"
#include "controls/TextLayout.h"
#include "controls/WxText.h"

CLayoutBox::~CLayoutBox()
{
  // Ending a box reports its size to the parent.
  if (m_parent) m_parent->Advance(m_indent + m_used.Width(), m_used.Height());
}

void CLayoutBox::Init(int left, int top, int right, int bottom, wxDC* dc, CLayoutBox* parent)
{
  m_parent = parent;
  m_wordBreak = false;
  m_leftAligned = true;
  m_centred = false;
  m_keepColumn = false;
  m_columnMark = 0;
  m_indent = 0;
  m_dc = dc;
  // A nested box inherits the direction, so heights have the same sign throughout the nesting.
  m_ydir = parent ? parent->m_ydir : (dc ? CTextLayout::YDirection(*dc) : 1);
  m_available = {left, top, right, bottom};
  m_used = {left, top, left, top};
}

// Only the size is passed on; the position of the rectangle has no effect.
SBoxRect CLayoutBox::Place(int left, int top, int right, int bottom) { return Advance(right - left, bottom - top); }

void CLayoutBox::FinishElement()
{
  if (!m_keepColumn) {
    m_columnMark = 0;
    m_indent = 0;
  }
}

SBoxRect CLayoutBox::DrawText(const wxFont* font, const std::string& text, bool draw, int width, int height)
{
  SBoxRect r = GetNextRect();
  if (!text.empty() && m_dc) {
    // The device context is shared, so its font is put back after measuring.
    const wxFont old = m_dc->GetFont();
    if (font && font->IsOk()) m_dc->SetFont(*font);
    unsigned format = kTextNoPrefix;
    if (!m_leftAligned || m_wordBreak || m_centred) {
      if (m_wordBreak) format |= kTextWordBreak;
      if (!m_leftAligned) format |= kTextRight;
      if (m_centred) format |= kTextCenter;
      if (width != 0) r.right = r.left + width;
    }
    const wxString wx = ToWx(text);
    const wxRect area(r.left, r.top, r.Width(), r.Height());
    if (draw) CTextLayout::Layout(*m_dc, wx, area, format);
    // Measured even when nothing is drawn, so a trial run without drawing advances the box too.
    const wxRect measured = CTextLayout::Layout(*m_dc, wx, area, format | kTextCalcRect);
    r.right = r.left + measured.width;
    r.bottom = r.top + measured.height;
    if (font && font->IsOk()) m_dc->SetFont(old);
  } else {
    r.right = r.left;
    r.bottom = r.top;
  }
  // A given width wins over the measured one: text 60 wide with width 100 takes 100.
  if (width != 0) r.right = r.left + width;
  if (height != 0) r.bottom = r.top + height;
  Place(r.left, r.top, r.right, r.bottom);
  FinishElement();
  return r;
}

SBoxRect CLayoutBox::DrawBitmap(int resourceId, int width, int height, bool draw, int fixedWidth, int fixedHeight)
{
  SBoxRect r = GetNextRect();
  if (draw && m_dc) {
    // A bitmap that is not found is not drawn, yet its space is still taken below.
    if (const CResDib* dib = CResBitmapCache::Instance().Get(resourceId))
      dib->Draw(*m_dc, r.left, r.top, width, height * m_ydir);
  }
  r.right = r.left + (fixedWidth ? fixedWidth : width);
  r.bottom = r.top + (fixedHeight ? fixedHeight : height * m_ydir);
  Place(r.left, r.top, r.right, r.bottom);
  FinishElement();
  return r;
}

void CLayoutBox::Reflow()
{
  if (!m_parent) return;
  // The parent must take in the used part first, so that its next free rectangle lies beyond it.
  m_parent->Place(m_used.left, m_used.top, m_used.right, m_used.bottom);
  m_available = m_parent->GetNextRect();
  if (m_columnMark) {
    // Needs the old left edge, so it comes before m_used is reset: mark 120 and left 20 give 100.
    // The new used area is empty, so the destructor does not report the earlier part twice.
    m_indent = m_columnMark - m_used.left;
    m_used = {m_columnMark, m_available.top, m_columnMark, m_available.top};
  } else {
    m_used = {m_available.left, m_available.top, m_available.left, m_available.top};
  }
}
