#pragma once
// Painter of the criteria of the identification lists (CValidityItem rows: special equipment,
// retrofits and the like): check picture, order number column, title, the criterion's type in
// small print below the check box, and a grey note line.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CEquipmentRowPainter : public CItemPainter {
public:
  CEquipmentRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  void InitFonts() override {}

  // Keeps the two fonts; makes the note font (height 14, italic, "Arial") and the small font
  // (height 12, "Arial") from the normal one.
  void SetFont(const wxFont& normal, const wxFont& bold);

  int GetTitleWidth() const { return m_titleWidth; }
  const wxFont& GetNoteFont() const { return m_noteFont; }
  const wxFont& GetSmallFont() const { return m_smallFont; }

  static constexpr int kTextIndent = 25;
  static constexpr int kOrderColumn = 27;
  static constexpr int kDashColumn = 6;
  static constexpr int kNoteIndent = 58;

private:
  int m_titleWidth = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxFont m_noteFont;
  wxFont m_smallFont;
};
