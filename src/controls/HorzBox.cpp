/*
 * A row's next element starts at the used right edge, which Advance moves on.
 */
#include "controls/HorzBox.h"

CHorzBox::CHorzBox(CLayoutBox* parent)
{
  const SBoxRect r = parent->GetNextRect();
  Init(r.left, r.top, r.right, r.bottom, parent->GetDC(), parent);
}

SBoxRect CHorzBox::GetNextRect() const { return {m_used.right, m_used.top, m_available.right, m_available.bottom}; }

SBoxRect CHorzBox::Advance(int width, int height)
{
  m_used.right += width;
  // Multiplying by m_ydir lets one comparison serve upward layouts too: with -1, -16 reaches
  // further than -13.
  if (m_ydir * (m_used.top + height) > m_ydir * m_used.bottom) m_used.bottom = m_used.top + height;
  return m_used;
}
