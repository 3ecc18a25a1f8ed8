#pragma once
// Painter of the chooser's position and maintenance-plan rows (CDocReference): group rows in bold
// with their hardware column, the basic-documentation and dynamic-inspection pictures, the
// description and its plus line. The widest row sets the list's horizontal extent.
#include "app/painters/ChooserRowPainter.h"

class CDocRowPainter : public CChooserRowPainter {
public:
  CDocRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;

  static constexpr int kTextColumn = 600;
  static constexpr int kPlusIndent = 36;
  static constexpr int kPlusColumn = 9;
};
