/*
 * Lays out one group row in a vertical box, either drawing it or only measuring it as the draw
 * flag says, and hands back the used height while the used width goes to SetLastWidth.
 */
#include "search/GroupItemPainter.h"

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "framework/TrimText.h"
#include "model/MainGroupId.h"
#include "storage/KeyValueItem.h"

int CGroupItemPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight(),
                  &dc);
  if (item && item->GetType() == CKeyValueItem::kType) {
    // The type check above is what makes this static cast valid; null and items of other types get
    // no text.
    const auto* group = static_cast<const CKeyValueItem*>(item);
    std::string id = group->GetKeyText();
    std::string text = group->GetValueText();
    TrimTrailingWhiteSpace(id);
    TrimTrailingWhiteSpace(text);
    column.Advance(0, 1);
    {
      CHorzBox row(&column);
      row.Advance(kIndent, 0);
      // The comparison needs the trailing blanks trimmed above; without the id column the text
      // starts at the indent.
      if (id != "KG") row.DrawText(m_regular, ShownMainGroupId(id), draw, kIdColumn);
      row.DrawText(m_regular, text, draw);
      KeepOneTextLine(row, m_regular);
    }
    column.Advance(0, 2);
  }
  SetLastWidth(column.GetUsed().Width());
  return column.GetUsed().Height();
}
