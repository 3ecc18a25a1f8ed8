/*
 * Keeps the state a page source draws with: the device context, page rectangle, page number and
 * option are replaced together for a page, the fonts once per preview. The two helpers work in the
 * logical units of the device context they draw or measure on.
 */
#include "print/PrintPageSource.h"

#include "controls/LayoutBox.h"

void CPrintPageSource::SetDrawContext(wxDC* dc, int left, int top, int right, int bottom, int option, int page)
{
  m_dc = dc;
  m_left = left;
  m_top = top;
  m_right = right;
  m_bottom = bottom;
  m_pageNumberOption = option;
  m_currentPage = page;
}

void CPrintPageSource::SetFonts(const wxFont& normal, const wxFont& bold, const wxFont& smaller, const wxFont& smallest)
{
  m_normalFont = normal;
  m_boldFont = bold;
  m_smallerFont = smaller;
  m_smallestFont = smallest;
}

void CPrintPageSource::DrawSeparatorLine(CLayoutBox& box, bool draw) const
{
  box.Advance(0, 10);
  if (draw && m_dc) {
    // Read after the first advance, so the line lies below the gap and not on the last row.
    const int y = box.GetUsed().bottom;
    m_dc->DrawLine(m_left + 150, y, m_right, y);
  }
  box.Advance(0, 10);
}

void CPrintPageSource::FitFontHeight(wxDC& dc, wxFont& font, int height)
{
  if (!font.IsOk() || height <= 0) return;
  // Measured at a probe size and scaled: the cell height grows in proportion to the size.
  constexpr double kProbe = 100.0;
  font.SetFractionalPointSize(kProbe);
  const wxFont old = dc.GetFont();
  dc.SetFont(font);
  const int measured = dc.GetCharHeight();
  if (old.IsOk()) dc.SetFont(old);
  // A height of 160 measured at size 100 and a wanted height of 40 give size 25.
  if (measured > 0) font.SetFractionalPointSize(kProbe * height / measured);
}
