/*
 * Common ground of the tree item painters: the system's highlight and text colours are read once
 * at construction, the font is rebuilt from the owner's on request, and text is drawn in reading
 * order.
 */
#include "controls/TreeItemPainter.h"

#include <wx/settings.h>

#include "controls/KeyedTreeCtrl.h"
#include "controls/LanguageFont.h"
#include "controls/WxText.h"

CTreeItemPainter::CTreeItemPainter()
    : m_highlightColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)),
      m_textColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))
{}

int CTreeItemPainter::AdjustWidth(int textWidth, CKeyedItem* /*item*/, wxDC& /*dc*/) { return textWidth; }

void CTreeItemPainter::CopyOwnerFont()
{
  if (!m_owner) return;
  RecreateFontForLanguage(m_font, m_owner->GetFont());
}

void CTreeItemPainter::DrawItemText(wxDC& dc, const std::string& text, int x, int y)
{
  dc.DrawText(ToWxReading(text), x, y);
}
