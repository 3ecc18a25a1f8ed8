#pragma once
// Main groups offered by the search dialog's group box: the id as pairs of characters in a column
// of 40 pixels and the group's text; "KG" shows its text alone.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CGroupItemPainter : public CItemPainter {
public:
  static constexpr int kIndent = 5;
  static constexpr int kIdColumn = 40;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  void InitFonts() override {}
  void SetFonts(const wxFont* regular, const wxFont* bold)
  {
    m_regular = regular;
    m_bold = bold;
  }

private:
  const wxFont* m_regular = nullptr;
  const wxFont* m_bold = nullptr;
};
