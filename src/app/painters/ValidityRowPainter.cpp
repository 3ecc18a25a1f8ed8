/*
 * Keeps the fonts the identification list painters share and starts their rows: the check picture
 * is drawn first, then the line advances to the text indent, even when draw is false.
 */
#include "app/painters/ValidityRowPainter.h"

#include "app/painters/RowPainting.h"
#include "controls/HorzBox.h"

void CValidityRowPainter::SetFont(const wxFont& normal, const wxFont& bold)
{
  m_normalFont = normal;
  m_boldFont = bold;
  rowpaint::MakeArialFont(normal, m_noteFont, 14, true);
}

void CValidityRowPainter::StartCheckLine(wxDC& dc, CHorzBox& line, int rowLeft, int checkState, bool grey,
                                         bool draw) const
{
  rowpaint::DrawCheckPicture(dc, line, rowLeft, checkState, draw);
  line.Advance(kTextIndent, 0);
  if (draw && grey) dc.SetTextForeground(RowGrey(rowpaint::kDisabledGrey));
}
