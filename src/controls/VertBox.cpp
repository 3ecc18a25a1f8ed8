/*
 * Stacks elements downwards: the next free rectangle starts at the used bottom edge, which each
 * advance lowers.
 */
#include "controls/VertBox.h"

CVertBox::CVertBox(int left, int top, int right, int bottom, wxDC* dc) { Init(left, top, right, bottom, dc, nullptr); }

CVertBox::CVertBox(CLayoutBox* parent)
{
  const SBoxRect r = parent->GetNextRect();
  Init(r.left, r.top, r.right, r.bottom, parent->GetDC(), parent);
}

SBoxRect CVertBox::GetNextRect() const { return {m_used.left, m_used.bottom, m_available.right, m_available.bottom}; }

SBoxRect CVertBox::Advance(int width, int height)
{
  m_used.bottom += height;
  // From left 10 and right 50, width 30 changes nothing; width 60 moves right to 70.
  if (m_used.left + width > m_used.right) m_used.right = m_used.left + width;
  return m_used;
}
