#pragma once
// A column: elements go one below the other and the column grows to its widest element.
#include "controls/LayoutBox.h"

class CVertBox : public CLayoutBox {
public:
  CVertBox() = default;
  // A top-level column over the rectangle of the DC.
  CVertBox(int left, int top, int right, int bottom, wxDC* dc);
  // A column in the parent's next rectangle, on the parent's DC.
  explicit CVertBox(CLayoutBox* parent);

  SBoxRect GetNextRect() const override;
  SBoxRect Advance(int width, int height) override;
};
