#include "app/startup/TermsListBox.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "storage/Language.h"

CTermsListBox::CTermsListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_THEME)
{
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_SIZE, &CTermsListBox::OnSize, this);
}

void CTermsListBox::AddLine(const std::string& line)
{
  m_lines.push_back(line);
  SetItemCount(m_lines.size());
  Refresh();
}

void CTermsListBox::ResetContent()
{
  m_lines.clear();
  m_extent = 0;
  SetItemCount(0);
  Refresh();
}

const wxFont& CTermsListBox::TermsFont() const
{
  // Re-made when the language changed: its character set and face follow the language.
  if (!m_font.IsOk() || m_fontLanguage != GetCurrentLanguage()) {
    CreateWindowFont(GetParent() ? GetParent() : this, m_font, -12, "");
    m_fontLanguage = GetCurrentLanguage();
  }
  return m_font;
}

int CTermsListBox::LayOut(wxDC& dc, const std::string& line, const wxRect& rect, bool draw, int* width) const
{
  CVertBox column(rect.x, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1, &dc);
  {
    CHorzBox row(&column);
    row.Advance(5, 0);
    row.m_wordBreak = true;
    const wxFont& font = TermsFont();
    row.DrawText(font.IsOk() ? &font : nullptr, line, draw);
  }
  if (width) *width = column.GetUsed().Width();
  return column.GetUsed().Height();
}

wxCoord CTermsListBox::OnMeasureItem(size_t n) const
{
  if (n >= m_lines.size()) return 1;
  wxClientDC dc(const_cast<CTermsListBox*>(this));
  // The list's own width rather than the dialog's: the list has no horizontal scrolling, so a
  // line measured wider than it would be cut off at its right edge.
  const int width = std::max(40, GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
  int used = 0;
  const int height = LayOut(dc, m_lines[n], wxRect(0, 0, width, 10000), false, &used);
  m_extent = std::max(m_extent, used + 30);
  return std::max(1, height);
}

void CTermsListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t) const
{
  // Selection and focus are not shown: the terms are read, not chosen.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(rect);
}

void CTermsListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
  if (n >= m_lines.size()) return;
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  LayOut(dc, m_lines[n], rect, true);
}

void CTermsListBox::OnSize(wxSizeEvent& event)
{
  RefreshAll();  // heights depend on the width
  event.Skip();
}
