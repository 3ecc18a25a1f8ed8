/*
 * Measures and draws one row of the print selection with the same code, so both passes agree on
 * the height. The measuring pass widens the shared title column and records the row width; the
 * drawing pass uses that column, so rows are measured first.
 */
#include "print/PrintSelectRowPainter.h"

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "model/DocEntry.h"
#include "storage/DataPaths.h"

namespace {

constexpr int kTickLeft = 5, kTickRight = 16, kTickGap = 1, kTickHeight = 12;
constexpr int kTitleIndent = 25, kTitleGap = 20, kRowPadding = 2;

}  // namespace

// Returns the height used, or 0 for an item that is not a CDocEntry.
int CPrintSelectRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected)
{
  const int left = rect.GetLeft();
  CVertBox column(left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + rect.GetHeight(), &dc);
  if (draw) FillPlainRow(dc, rect);
  const auto* entry = dynamic_cast<const CDocEntry*>(item);
  if (!entry) return 0;
  // A missing or invalid font is passed on as null.
  const wxFont* title = m_titleFont && m_titleFont->IsOk() ? m_titleFont : nullptr;
  if (!draw) MeasureTextWidth(title, entry->GetTitle(), m_titleWidth);
  column.Advance(0, kRowPadding);
  if (draw) {
    const std::string picture = GetDataPath() + "Design/" + (entry->GetPrintFlag() ? "chkmarked.bmp" : "chkempty.bmp");
    DrawPictureFitted(dc, column, picture, left + kTickLeft, left + kTickRight, kTickGap, kTickHeight);
  }
  {
    CHorzBox line(&column);
    line.Advance(kTitleIndent, 0);
    line.DrawText(title, entry->GetTitle(), draw, m_titleWidth);
    KeepOneTextLine(line, title);
    line.Advance(kTitleGap, 0);
  }
  column.Advance(0, kRowPadding);
  const int height = column.GetUsed().Height();
  // The frame follows the height just used, not the height of the rectangle passed in.
  if (draw && selected)
    DrawDottedRect(dc, left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + height, RowTextColour());
  if (!draw) SetLastWidth(column.GetUsed().Width());
  return height;
}
