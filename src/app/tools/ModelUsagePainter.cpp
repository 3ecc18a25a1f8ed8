/*
 * Measures and draws the rows of the list through one routine: Paint steps a vertical box
 * downwards, and its draw flag decides whether the row is painted or only measured. Measuring
 * passes update the shared text width and drawing passes use what they left there, so the rows
 * need measuring first for their column to fit.
 */
#include "app/tools/ModelUsagePainter.h"

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "model/ModelInfo.h"

namespace {

// Around the text: 1 above and below every row; the header 3 more above and 7 more below.
constexpr int kPad = 1;
constexpr int kHeaderAbove = 3;
constexpr int kHeaderBelow = 7;
// Beyond the widest row the list scrolls a little further.
constexpr int kExtentSlack = 30;

}  // namespace

void CModelUsagePainter::FillBackground(wxDC& dc, const wxRect& rect, const wxColour& colour,
                                        const wxColour& textColour)
{
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  dc.SetTextForeground(textColour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

int CModelUsagePainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  const auto* model = dynamic_cast<const CModelInfo*>(item);
  if (!model) return 0;
  const bool header = model->GetHeadingFlag() != 0;
  // wxRect's right and bottom are the last pixels inside, the box gets the edges just past them:
  // left 0 and width 100 give GetRight() 99 and the edge 100.
  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1, &dc);
  if (header) {
    if (draw) FillBackground(dc, rect, kHeaderGrey, *wxBLACK);
    column.Advance(0, kHeaderAbove);
  }
  const wxFont* font = header ? m_bold : m_normal;
  // An invalid font is treated like a missing one.
  if (font && !font->IsOk()) font = nullptr;
  if (!draw) MeasureTextWidth(font, model->GetModellBez(), m_textWidth);
  column.Advance(0, kPad);
  {
    CHorzBox line(&column);
    line.Advance(kIndent, 0);
    line.DrawText(font, model->GetModellBez(), draw, m_textWidth);
    KeepOneTextLine(line, font);
  }
  column.Advance(0, kPad);
  if (header) column.Advance(0, kHeaderBelow);
  if (!draw) SetLastWidth(column.GetUsed().Width() + kExtentSlack);
  // A plain row is its text line plus 2, the header row its text line plus 12 (3 + 1 above, 1 + 7
  // below).
  return column.GetUsed().Height();
}
