#pragma once
// One row of the printed tool list, in tenths of a millimetre: the set sign, number and description
// (the description wraps in its column), order number (or its "!" and ">" signs), plate. The number
// column grows to the widest number since the page began or since the separator row.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/icon.h>

class CLayoutBox;
class CSpecialToolItem;

class CWsatzRowPainter {
public:
  CWsatzRowPainter() = default;
  virtual ~CWsatzRowPainter() = default;
  CWsatzRowPainter(const CWsatzRowPainter&) = delete;
  CWsatzRowPainter& operator=(const CWsatzRowPainter&) = delete;

  // The sign of order numbers with ">"; an invalid icon leaves its place empty.
  void SetIcon(const wxIcon& icon);
  // A page starts its number column afresh.
  void StartPage() { m_numberWidth = 0; }
  int GetNumberWidth() const { return m_numberWidth; }

  // Draws (or with draw false only measures) the row below the box's used extent and moves the box
  // down by it; the height it took. A row that is not shown takes none.
  int PaintRow(CLayoutBox& box, const CSpecialToolItem& row, const wxFont& rowFont, bool draw);

private:
  int m_numberWidth = 0;
  wxBitmap m_icon;
};
