#pragma once
// Painter of the chooser's document rows (CDocFileRecord): main-group headings in bold, a picture
// on group rows, the hardware column ("21 00" for sub groups) and the node's text. The widest row
// sets the list's horizontal extent.
#include "app/painters/ChooserRowPainter.h"

class CDocFileRowPainter : public CChooserRowPainter {
public:
  CDocFileRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
};
