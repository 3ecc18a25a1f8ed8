#pragma once
// A row: elements go side by side and the row grows to its tallest element.
#include "controls/LayoutBox.h"

class CHorzBox : public CLayoutBox {
public:
  // A top-level row: call Init.
  CHorzBox() = default;
  // A row in the parent's next rectangle, on the parent's DC.
  explicit CHorzBox(CLayoutBox* parent);

  SBoxRect GetNextRect() const override;
  SBoxRect Advance(int width, int height) override;
};
