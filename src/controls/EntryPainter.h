#pragma once
// List painter of model rows: the model name of each CModelInfo item, laid out with layout boxes.
// While measuring it remembers the widest name, and every row then draws its name in a box that
// wide, so the names line up in one column.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CEntryPainter : public CItemPainter {
public:
  CEntryPainter() = default;

  // Measures (draw false) or draws one row; answers its height: the text height (one line at least,
  // for an empty name too) + 3. Measuring raises the widest name width and the widest row width
  // (5 + widest name + 30); the last width stays as it is.
  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  // The painter keeps the font it was given.
  void InitFonts() override {}

  // The font to draw with; an invalid font draws with the device context's current font.
  void SetFont(const wxFont& font) { m_font = font; }
  int GetWidestTextWidth() const { return m_widestTextWidth; }

  static constexpr int kTextIndent = 5;
  static constexpr int kRowSlack = 30;

private:
  int m_widestTextWidth = 0;
  wxFont m_font;
};
