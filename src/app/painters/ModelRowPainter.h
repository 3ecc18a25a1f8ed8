#pragma once
// Rows of the main window's model list: the model's designation, a dotted white frame on the
// selected row while the list has the focus.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CModelRowPainter : public CItemPainter {
public:
  static constexpr int kIndent = 5;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  void InitFonts() override {}
  // Not owned; null draws with the DC's font.
  void SetFonts(const wxFont* regular, const wxFont* bold)
  {
    m_regular = regular;
    m_bold = bold;
  }

private:
  const wxFont* m_regular = nullptr;
  const wxFont* m_bold = nullptr;
};
