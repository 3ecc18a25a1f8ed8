/*
 * Lays out a validity item as a check line with its title, an optional VIN line and a note line.
 * The measuring pass (draw false) gathers the title width that the drawing pass uses as column
 * width, so measuring has to come first.
 */
#include "app/painters/CheckRowPainter.h"

#include "app/painters/RowPainting.h"
#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "framework/TrimText.h"
#include "model/ValidityItem.h"

using namespace rowpaint;

int CCheckRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected)
{
  // A fresh fill of the owner list (both widths back at 0) lines the titles up afresh.
  if (IsFreshFill(*this)) m_titleWidth = 0;
  const wxFont* normal = FontIfOk(m_normalFont);
  const int left = rect.GetLeft();
  CVertBox column(left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + rect.GetHeight(), &dc);
  auto* row = dynamic_cast<CValidityItem*>(item);
  PreparePlainRow(*this, dc, rect, draw);
  column.Advance(0, 2);
  // An item of another type, or null, gets no lines, just the padding above and below.
  if (row) {
    const std::string title = TrimmedRight(row->GetTitle());
    if (!draw) MeasureTextWidth(normal, title, m_titleWidth);
    // Both conditions count here, and the one result greys the check line and the note alike.
    const bool usable = row->IsInRange() && row->IsAvailable();
    {
      CHorzBox line(&column);
      StartCheckLine(dc, line, left, row->GetCheckState(), !usable, draw);
      line.DrawText(normal, title, draw, m_titleWidth);
      KeepOneTextLine(line, normal);
    }
    const std::string vin = TrimmedRight(row->GetVinInfo());
    // A blank VIN text takes no line, so the note moves up directly below the title.
    if (!vin.empty()) {
      CHorzBox line(&column);
      line.Advance(kTextIndent, 0);
      line.DrawText(normal, vin, draw);
    }
    DrawNoteLine(*this, dc, column, m_noteFont, TrimmedRight(row->GetDescription()), kTextIndent, usable, draw);
  }
  const int height = EndValidityRow(*this, dc, column, rect, draw, selected);
  if (!draw) SetLastWidth(column.GetUsed().Width());
  return height;
}
