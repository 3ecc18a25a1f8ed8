/*
 * One method measures and draws list and combo box rows: without draw, Paint stores the row's
 * width and returns its height. InitFonts has to run before the height and style take effect;
 * until then Paint uses the font already set in the DC.
 */
#include "controls/TextItemPainter.h"

#include <algorithm>

#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "framework/KeyedItem.h"
#include "storage/Language.h"

CTextItemPainter::CTextItemPainter(TextOf text, int fontHeight, std::string fontStyle)
    : m_text(std::move(text)), m_fontHeight(fontHeight), m_fontStyle(std::move(fontStyle))
{}

void CTextItemPainter::InitFonts()
{
  if (CKeyedListBox* list = GetOwnerList())
    list->MakeFont(m_font, m_fontHeight, m_fontStyle);
  else if (CKeyedComboBox* combo = GetOwnerCombo())
    combo->MakeFont(combo, m_font, m_fontHeight, m_fontStyle);
}

std::string CTextItemPainter::TextFor(const CKeyedItem& item) const { return m_text ? m_text(item) : item.GetKey(); }

int CTextItemPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  if (!item) return 0;
  if (m_font.IsOk()) dc.SetFont(m_font);
  std::string text = TextFor(*item);
  wxSize size = MeasureRowText(dc, text);
  // An empty text measures no height: its row is still one line high.
  size.y = std::max(size.y, dc.GetCharHeight());
  if (!draw) {
    SetLastWidth(size.x + 2 * kMargin);
    return size.y + 2;
  }
  // GetRight is the last pixel inside, hence the + 1: in a row 100 wide from 0, a text 40 wide
  // starts at 100 - 3 - 40 = 57.
  int x = IsRightToLeftLanguage() ? rect.GetRight() + 1 - kMargin - size.x : rect.x + kMargin;
  DrawRowText(dc, text, x, rect.y + (rect.height - size.y) / 2);
  return size.y + 2;
}
