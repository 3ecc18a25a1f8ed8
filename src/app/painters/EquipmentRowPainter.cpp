#include "app/painters/EquipmentRowPainter.h"

#include <algorithm>

#include "app/painters/RowPainting.h"
#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "framework/TrimText.h"
#include "model/ValidityItem.h"

using namespace rowpaint;

namespace {

// Kinds whose entries carry an order number worth showing.
bool HasOrderNumber(const std::string& kind) { return kind == "SA" || kind == "LA" || kind == "BU"; }

}  // namespace

void CEquipmentRowPainter::SetFont(const wxFont& normal, const wxFont& bold)
{
  CValidityRowPainter::SetFont(normal, bold);
  MakeArialFont(normal, m_smallFont, 12, false);
}

int CEquipmentRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected)
{
  if (IsFreshFill(*this)) m_titleWidth = 0;
  const wxFont* normal = FontIfOk(m_normalFont);
  const int left = rect.GetLeft();
  CVertBox column(left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + rect.GetHeight(), &dc);
  auto* row = dynamic_cast<CValidityItem*>(item);
  PreparePlainRow(*this, dc, rect, draw);
  column.Advance(0, 2);
  if (row) {
    const std::string title = TrimmedRight(row->GetTitle());
    if (!draw) MeasureTextWidth(normal, title, m_titleWidth);
    const bool usable = row->IsInRange() && row->IsAvailable();
    const int lineTop = column.GetUsed().bottom;
    // A retrofit has no order number: its row is laid out as a build state's, the title and the note
    // right after the check box, and not behind a blank column (the retrofit dialog lists retrofits only).
    const bool retrofit = row->IsRetrofit();
    {
      CHorzBox line(&column);
      StartCheckLine(dc, line, left, row->GetCheckState(), !usable, draw);
      if (HasOrderNumber(TrimmedRight(row->GetKind()))) {
        line.DrawText(normal, row->GetAuNr(), draw, kOrderColumn);
        line.DrawText(normal, "-", draw, kDashColumn);
      } else if (!retrofit) {
        line.DrawText(normal, " ", draw, kOrderColumn + kDashColumn);
      }
      line.DrawText(normal, title, draw, m_titleWidth);
      line.Advance(2, 0);
    }
    if (const std::string type = TrimmedRight(row->GetInfoTypeId()); !type.empty()) {
      // The criterion's type sits under the check box, reaching up to 3 px back into the first
      // line, but never closer to the box than kTypeGap (its bottom lies lower than that when the
      // line is short); it starts where the box does, not on the row's edge with the frame.
      const int boxBottom = lineTop + kCheckPictureGap + kCheckPictureHeight;
      column.Advance(0, std::max(-3, boxBottom + kTypeGap - column.GetUsed().bottom));
      CHorzBox line(&column);
      line.Advance(kCheckPictureLeft, 0);
      line.DrawText(FontIfOk(m_smallFont), type, draw);
    }
    DrawNoteLine(*this, dc, column, m_noteFont, TrimmedRight(row->GetDescription()),
                 retrofit ? kTextIndent : kNoteIndent, usable, draw);
  }
  const int height = EndValidityRow(*this, dc, column, rect, draw, selected);
  if (!draw) SetLastWidth(column.GetUsed().Width());
  return height;
}
