#pragma once
// The plain tree painter: the display text of the item's node in the owner's model.
#include "controls/TreeItemPainter.h"

class CTextTreeItemPainter : public CTreeItemPainter {
public:
  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  std::string ItemText(CKeyedItem* item) override;
  // The text and a margin on each side.
  int AdjustWidth(int textWidth, CKeyedItem* /*item*/, wxDC& /*dc*/) override { return textWidth + 2 * kMargin; }

  static constexpr int kMargin = 2;
};
