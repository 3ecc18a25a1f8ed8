#pragma once
// Painter of the print selection's rows: a tick box picture and the picture section's title in a
// column as wide as the widest title measured so far, at least one text line high; white rows, a
// dotted frame round the selected one.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CPrintSelectRowPainter : public CItemPainter {
public:
  CPrintSelectRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  // The fonts come from the dialog (SetFonts).
  void InitFonts() override {}

  // Not owned; only the title font draws.
  void SetFonts(const wxFont* title, const wxFont* bold)
  {
    m_titleFont = title;
    m_boldFont = bold;
  }
  int GetTitleWidth() const { return m_titleWidth; }

private:
  int m_titleWidth = 0;
  const wxFont* m_titleFont = nullptr;
  const wxFont* m_boldFont = nullptr;
};
