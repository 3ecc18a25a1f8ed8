#pragma once
// Painter of the build states of the identification lists (CValidityItem rows): check picture,
// title, VIN text and a grey note line; unavailable rows are drawn light grey.
#include "app/painters/ValidityRowPainter.h"

class CCheckRowPainter : public CValidityRowPainter {
public:
  CCheckRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
};
