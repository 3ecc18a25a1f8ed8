#pragma once
// Painter of the criteria of the identification lists (CValidityItem rows: special equipment,
// retrofits and the like): check picture, order number column, title, the criterion's type in
// small print below the check box, and a grey note line.
#include "app/painters/ValidityRowPainter.h"

class CEquipmentRowPainter : public CValidityRowPainter {
public:
  CEquipmentRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;

  // Keeps the two fonts; makes the note font (height 14, italic, "Arial") and the small font
  // (height 12, "Arial") from the normal one.
  void SetFont(const wxFont& normal, const wxFont& bold);

  const wxFont& GetSmallFont() const { return m_smallFont; }

  static constexpr int kOrderColumn = 27;
  static constexpr int kDashColumn = 6;
  static constexpr int kNoteIndent = 58;
  // Pixels between the check box's bottom and the line of the criterion's type below it.
  static constexpr int kTypeGap = 2;

private:
  wxFont m_smallFont;
};
