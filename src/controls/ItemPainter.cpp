/*
 * Holds what the row painters share: the owner that supplies the colours, the width bookkeeping
 * and the text output. A measuring pass sets the last width, and TakeLastWidthIfWider then carries
 * it into the widest.
 */
#include "controls/ItemPainter.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "controls/KeyedListBox.h"
#include "controls/WxText.h"

void CItemPainter::SetOwnerList(CKeyedListBox* list)
{
  m_ownerList = list;
  // Clearing the other pointer keeps at most one owner at a time.
  m_ownerCombo = nullptr;
}

void CItemPainter::SetOwnerCombo(CKeyedComboBox* combo)
{
  m_ownerCombo = combo;
  m_ownerList = nullptr;
}

wxColour CItemPainter::RowColour() const { return m_ownerList ? m_ownerList->GetRowColour() : *wxWHITE; }

wxColour CItemPainter::RowTextColour() const { return m_ownerList ? m_ownerList->GetRowTextColour() : *wxBLACK; }

void CItemPainter::FillPlainRow(wxDC& dc, const wxRect& rect) const
{
  dc.SetBrush(wxBrush(RowColour()));
  // With a visible pen the rectangle would get an outline in that pen's colour.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  dc.SetTextForeground(RowTextColour());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

wxColour CItemPainter::RowGrey(double share) const
{
  const wxColour text = RowTextColour(), fill = RowColour();
  const auto mix = [share](unsigned char from, unsigned char to) {
    // Adding 0.5 before the cast rounds to nearest. From 0 to 255 at 128 / 255 gives 128.5, cut to
    // 128; a darker target just makes the difference negative.
    return static_cast<unsigned char>(from + (to - from) * share + 0.5);
  };
  return wxColour(mix(text.Red(), fill.Red()), mix(text.Green(), fill.Green()), mix(text.Blue(), fill.Blue()));
}

void CItemPainter::SetWidestWidth(int width)
{
  m_widestWidth = width;
  if (width == 0) m_lastWidth = 0;
}

bool CItemPainter::TakeLastWidthIfWider()
{
  // Equal widths do not count as growth: 120 against 100 answers true, and a second call false.
  if (m_lastWidth <= m_widestWidth) return false;
  m_widestWidth = m_lastWidth;
  return true;
}

void CItemPainter::DrawRowText(wxDC& dc, const std::string& text, int x, int y)
{
  dc.DrawText(ToWxReading(text), x, y);
}

// Uses the same conversion as DrawRowText, so that the size fits the text drawn.
wxSize CItemPainter::MeasureRowText(wxDC& dc, const std::string& text) { return dc.GetTextExtent(ToWxReading(text)); }
