#include "display/FindDirectionBox.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>

#include "controls/LineText.h"
#include "controls/WxText.h"

CFindDirectionBox::CFindDirectionBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CKeyedComboBox(parent, id, pos, size, false, false)
{}

wxCoord CFindDirectionBox::OnMeasureItem(size_t /*item*/) const
{
  // A language font taller than the line would lose its descenders.
  return std::max(FromDIP(kLineHeight), GetCharHeight());
}

wxCoord CFindDirectionBox::OnMeasureItemWidth(size_t item) const
{
  if (item >= static_cast<size_t>(GetLineCount())) return -1;
  return GetTextExtent(ToWxReading(LineDisplayText(GetLineText(static_cast<int>(item))))).x + 2 * FromDIP(kTextIndent);
}

wxSize CFindDirectionBox::DoGetBestSize() const
{
  wxSize best = CKeyedComboBox::DoGetBestSize();
  wxCoord widest = 0;
  for (int i = 0; i < GetLineCount(); ++i) widest = std::max(widest, OnMeasureItemWidth(static_cast<size_t>(i)));
  const int besideText = GetSize().x - GetTextRect().width;
  if (besideText > 0) best.x = std::max(best.x, widest + besideText);
  return best;
}

void CFindDirectionBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
  if (item < 0 || item >= GetLineCount()) return;
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The closed box keeps wx's own background and text colour (focus look); the list draws its lines.
  if (!(flags & wxODCB_PAINTING_CONTROL)) {
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  }
  const wxString text = ToWxReading(LineDisplayText(GetLineText(item)));
  // In the closed box the line sits in the middle of the field.
  const int y = (flags & wxODCB_PAINTING_CONTROL) ? rect.y + (rect.height - dc.GetCharHeight()) / 2 : rect.y;
  dc.DrawText(text, rect.x + FromDIP(kTextIndent), y);
}
