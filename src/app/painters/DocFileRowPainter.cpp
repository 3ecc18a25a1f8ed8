/*
 * Lays out a document record as a single line of picture, hardware and description. The measuring
 * pass records the row's width and the widest one so far, which the drawing pass hands to the list
 * as its horizontal extent.
 */
#include "app/painters/DocFileRowPainter.h"

#include "app/painters/RowPainting.h"
#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "framework/TrimText.h"
#include "model/DocRecord.h"

using namespace rowpaint;

int CDocFileRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  if (IsFreshFill(*this)) m_descriptionWidth = m_hardwareWidth = 0;
  const int left = rect.GetLeft();
  CVertBox column(left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + rect.GetHeight(), &dc);
  column.Advance(0, 2);
  if (auto* row = dynamic_cast<CDocRecord*>(item)) {
    const std::string hardware = row->GetField4();
    // Short hardware alone does not make a heading: "21" with a filled GetField6 stays in the
    // normal font.
    const bool heading = (hardware == "KG" || hardware.size() <= 2) && row->GetField6().empty();
    const wxFont& chosen = heading ? m_boldFont : m_normalFont;
    const wxFont* font = FontIfOk(chosen);
    const std::string description = TrimmedRight(row->GetHardwareText());
    if (!draw) {
      MeasureTextWidth(font, description, m_descriptionWidth);
      MeasureTextWidth(font, hardware, m_hardwareWidth);
    }
    CHorzBox line(&column);
    if (row->GetHeadingFlag()) DrawRowPicture(dc, line, left, "NoDoc.bmp", 5, 15, 2, 10, draw);
    line.Advance(kIndent, 0);
    if (hardware != "KG") {
      // The description of "21" starts at 20 + 20 + 5 = 45, that of "2100" at 20 + 20 + 35 + 5 =
      // 80.
      if (hardware.size() > 2) line.Advance(kIndent, 0);
      line.DrawText(font, SplitHardware(hardware), draw, HardwareColumn(hardware));
    }
    line.Advance(kGap, 0);
    line.DrawText(font, description, draw);
    KeepOneTextLine(line, font);
  }
  column.Advance(0, 3);
  // The width has to be stored, slack included, before KeepWidestRow compares it with the widest
  // one.
  if (!draw) SetLastWidth(column.GetUsed().Width() + kRowSlack);
  KeepWidestRow(*this, draw);
  return column.GetUsed().Height();
}
