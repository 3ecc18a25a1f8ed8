/*
 * Lays out a document reference as one line with pictures, hardware and description, and a second
 * line when there is additional text. The type and the heading flag decide the font and the
 * indents. As in the other chooser painter, measuring records the widest row and drawing passes it
 * on to the list.
 */
#include "app/painters/DocRowPainter.h"

#include "app/painters/RowPainting.h"
#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "framework/TrimText.h"
#include "model/DocReference.h"

using namespace rowpaint;

int CDocRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  if (IsFreshFill(*this)) m_descriptionWidth = m_hardwareWidth = 0;
  const int left = rect.GetLeft();
  CVertBox column(left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + rect.GetHeight(), &dc);
  column.Advance(0, 2);
  // Declared outside the row's block because the padding at the end depends on it too.
  bool group = false;
  if (auto* row = dynamic_cast<CDocReference*>(item)) {
    group = row->GetHeadingFlag() != 0;
    const wxFont& chosen = group ? m_boldFont : m_normalFont;
    const wxFont* font = FontIfOk(chosen);
    const std::string hardware = row->GetField4();
    const std::string type = row->GetField2();
    const bool plan = type == "W-PLAN";
    const std::string description = TrimmedRight(row->GetDescription());
    // These two widths feed the getters of the base class; the drawing below uses fixed columns
    // instead.
    if (!draw) {
      MeasureTextWidth(font, description, m_descriptionWidth);
      MeasureTextWidth(font, hardware, m_hardwareWidth);
    }
    {
      CHorzBox line(&column);
      if (group) DrawRowPicture(dc, line, left, "NoDoc.bmp", 5, 15, 2, 10, draw);
      // The two markers go to the right end of the description column.
      if (row->IsFlagOne()) DrawRowPicture(dc, line, left, "gul.bmp", 1270, 15, 2, 10, draw);
      if (type == "DYN-I-POS") DrawRowPicture(dc, line, left, "dyn.bmp", 1295, 15, 2, 10, draw);
      // An ordinary row indents twice, so its description starts at 20 + 20 + 5 = 45, level with
      // that of a group row "21", whose hardware column takes the second 20. A W-PLAN row that is
      // not a group starts at 5.
      if (!plan) line.Advance(kIndent, 0);
      if (group) {
        if (hardware != "KG") line.DrawText(font, SplitHardware(hardware), draw, HardwareColumn(hardware));
      } else if (!plan) {
        line.Advance(kIndent, 0);
      }
      line.Advance(kGap, 0);
      line.DrawText(font, description, draw, kTextColumn);
      KeepOneTextLine(line, font);
    }
    const std::string plus = TrimmedRight(row->GetAdditionalText());
    if (!plus.empty()) {
      CHorzBox line(&column);
      // 36 for the indent and 9 for the plus sign make 45, which puts this text right under an
      // ordinary row's description.
      line.Advance(kPlusIndent, 0);
      line.DrawText(font, "+", draw, kPlusColumn);
      line.DrawText(font, plus, draw, kTextColumn);
    }
  }
  column.Advance(0, group ? 5 : 2);
  if (!draw) SetLastWidth(column.GetUsed().Width() + kRowSlack);
  KeepWidestRow(*this, draw);
  return column.GetUsed().Height();
}
