/*
 * Lays out a model row as a column holding one indented line. Rows must be measured before any is
 * drawn, because drawing uses the widest name but does not raise it.
 */
#include "controls/EntryPainter.h"

#include <algorithm>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "model/ModelInfo.h"

int CEntryPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight(),
                  &dc);
  // The type check makes the cast below valid; a null item or another type adds nothing to the
  // column.
  if (item && item->GetType() == CModelInfo::kTypeId) {
    const std::string text = static_cast<const CModelInfo*>(item)->GetModellBez();
    if (!draw) MeasureTextWidth(nullptr, text, m_widestTextWidth);
    column.Advance(0, 1);
    {
      CHorzBox row(&column);
      row.Advance(kTextIndent, 0);
      const wxFont* font = m_font.IsOk() ? &m_font : nullptr;
      row.DrawText(font, text, draw, m_widestTextWidth);
      KeepOneTextLine(row, font);
    }
    column.Advance(0, 2);
  }
  if (!draw) SetWidestWidth(std::max(GetWidestWidth(), column.GetUsed().Width() + kRowSlack));
  return column.GetUsed().Height();
}
