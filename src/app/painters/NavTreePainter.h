#pragma once
// Items of the navigation tree: the node id as pairs of characters in a narrow column, then the
// node's text, all bold; a dotted white frame on the selected item while the tree has the focus.
#include <wx/font.h>

#include "controls/TreeItemPainter.h"

class CNavTreePainter : public CTreeItemPainter {
public:
  static constexpr int kIndent = 3;
  static constexpr int kTextColumn = 70;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  std::string ItemText(CKeyedItem* item) override;
  int AdjustWidth(int textWidth, CKeyedItem* item, wxDC& dc) override;
  void SetFonts(const wxFont* regular, const wxFont* bold)
  {
    m_regular = regular;
    m_bold = bold;
  }

private:
  const wxFont* m_regular = nullptr;
  const wxFont* m_bold = nullptr;
};
