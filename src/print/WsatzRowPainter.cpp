/*
 * Lays one row out from left to right on a horizontal line inside the page's box, and reports how
 * far the box grew. Measuring and drawing run through the same steps and both update the number
 * width, which carries over from row to row. Rows therefore have to come in page order, with
 * StartPage before the first row of a page in either pass.
 */
#include "print/WsatzRowPainter.h"

#include <wx/image.h>

#include <string>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "framework/TrimText.h"
#include "model/SpecialToolItem.h"

namespace {

constexpr int kIndent = 155;
constexpr int kSignWidth = 60;
// The number column is the widest number and this much for " - ".
constexpr int kNumberGap = 70;
// Number and description share this width.
constexpr int kNumberAndDescription = 1010;
constexpr int kColumnGap = 15;
constexpr int kOrderWidth = 370;
constexpr int kBangWidth = 25;
constexpr int kPlateWidth = 350;
constexpr int kIconWidth = 31, kIconHeight = 25, kIconDrop = 4;
// The printed separator: a run of dashes in the plate column.
constexpr int kSeparatorDashes = 35;

}  // namespace

void CWsatzRowPainter::SetIcon(const wxIcon& icon)
{
  // Cleared first, so an invalid icon or a failed scaling does not leave the previous picture in
  // use.
  m_icon = wxBitmap();
  if (!icon.IsOk()) return;
  wxBitmap bitmap;
  bitmap.CopyFromIcon(icon);
  // One pixel a logical unit, as the page's pictures are drawn.
  const wxImage image = bitmap.ConvertToImage().Scale(kIconWidth, kIconHeight, wxIMAGE_QUALITY_HIGH);
  if (image.IsOk()) m_icon = wxBitmap(image);
}

int CWsatzRowPainter::PaintRow(CLayoutBox& box, const CSpecialToolItem& row, const wxFont& rowFont, bool draw)
{
  // Leaves before the number is measured, so a hidden row cannot widen the column.
  if (!row.GetShownFlag()) return 0;
  const std::string number = TrimmedRight(row.GetToolNumber());
  const std::string description = TrimmedRight(row.GetDescription());
  const std::string order = TrimmedRight(row.GetOrderNumber());
  std::string plate = TrimmedRight(row.GetPlate());
  const bool separator = row.IsSeparatorRow();

  const wxFont bold = rowFont.Bold();
  const wxFont& lineFont = row.IsToolSet() ? bold : rowFont;
  if (number.find("---") != std::string::npos)
    m_numberWidth = 0;
  else if (wxDC* dc = box.GetDC())
    MeasureTextWidth(*dc, &lineFont, number, m_numberWidth);

  const int before = box.GetUsed().Height();
  box.Advance(0, 2);
  {
    CHorzBox line(&box);
    line.m_wordBreak = true;
    line.Advance(kIndent, 0);
    switch (row.GetSetState()) {
      case CSpecialToolItem::kSetOpen: line.DrawText(&lineFont, "(-) ", draw, kSignWidth); break;
      case CSpecialToolItem::kSetClosed: line.DrawText(&lineFont, "(+) ", draw, kSignWidth); break;
      default: line.Advance(kSignWidth, 0); break;
    }
    if (separator) {
      // Takes back the sign's place, so the dashes start at 155 + 15 = 170.
      line.Advance(-kSignWidth, 0);
      plate.append(kSeparatorDashes, '-');
    } else {
      // The two widths add up to 1080 whatever the number: at 200 the number gets 270 and the
      // description 810, so the order column stays put.
      line.DrawText(&lineFont, number + " - ", draw, m_numberWidth + kNumberGap);
      line.DrawText(&lineFont, description, draw, kNumberAndDescription - m_numberWidth);
    }
    line.Advance(kColumnGap, 0);
    if (!separator) {
      if (order.find_first_of("!>") == std::string::npos) {
        line.DrawText(&rowFont, order, draw, kOrderWidth);
      } else {
        // The signs replace the order text within the same 370: for "!>" the "!" takes 25, the
        // icon is painted after it without moving the line, and the last advance adds 345.
        int left = kOrderWidth;
        if (order.find('!') != std::string::npos) {
          line.DrawText(&bold, "!", draw, kBangWidth);
          left -= kBangWidth;
        }
        if (order.find('>') != std::string::npos && draw && m_icon.IsOk() && box.GetDC())
          box.GetDC()->DrawBitmap(m_icon, line.GetNextRect().left, line.GetUsed().top + kIconDrop, true);
        line.Advance(left, 0);
      }
    }
    line.DrawText(&rowFont, plate, draw, kPlateWidth);
  }
  return box.GetUsed().Height() - before;
}
