#include "controls/ItemPainter.h"

#include "controls/WxText.h"

void CItemPainter::SetOwnerList(CKeyedListBox* list)
{
  m_ownerList = list;
  m_ownerCombo = nullptr;
}

void CItemPainter::SetOwnerCombo(CKeyedComboBox* combo)
{
  m_ownerCombo = combo;
  m_ownerList = nullptr;
}

void CItemPainter::SetWidestWidth(int width)
{
  m_widestWidth = width;
  if (width == 0) m_lastWidth = 0;
}

bool CItemPainter::TakeLastWidthIfWider()
{
  if (m_lastWidth <= m_widestWidth) return false;
  m_widestWidth = m_lastWidth;
  return true;
}

void CItemPainter::DrawRowText(wxDC& dc, const std::string& text, int x, int y)
{
  dc.DrawText(ToWxReading(text), x, y);
}

wxSize CItemPainter::MeasureRowText(wxDC& dc, const std::string& text) { return dc.GetTextExtent(ToWxReading(text)); }
