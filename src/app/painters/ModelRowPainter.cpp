/*
 * Paints a model's designation as one padded text line and reports its size to the list. The focus
 * frame goes first, then the text, and the used area of the column box gives the height and the
 * width.
 */
#include "app/painters/ModelRowPainter.h"

#include <wx/window.h>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/KeyedListBox.h"
#include "controls/VertBox.h"
#include "model/ModelInfo.h"

namespace {
// A little air above and below the name: the list is read at arm's length in the workshop.
constexpr int kPadTop = 3;
constexpr int kPadBottom = 3;
}  // namespace

int CModelRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected)
{
  // The frame follows the rectangle passed in, not the measured height, so it can be drawn before
  // the text is laid out.
  if (draw && selected && GetOwnerList() && wxWindow::FindFocus() == GetOwnerList())
    DrawDottedRect(dc, rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(),
                   rect.GetTop() + rect.GetHeight(), *wxWHITE);
  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight(),
                  &dc);
  // The type id is checked before the static_cast; null or another type adds neither text nor
  // padding.
  if (item && item->GetType() == CModelInfo::kTypeId) {
    column.Advance(0, kPadTop);
    {
      CHorzBox row(&column);
      row.Advance(kIndent, 0);
      row.DrawText(m_regular, static_cast<const CModelInfo*>(item)->GetModellBez(), draw);
      KeepOneTextLine(row, m_regular);
    }
    column.Advance(0, kPadBottom);
  }
  // The left indent is already part of the used width; the second kIndent leaves the same margin
  // on the right.
  SetLastWidth(column.GetUsed().Width() + kIndent);
  return column.GetUsed().Height();
}
