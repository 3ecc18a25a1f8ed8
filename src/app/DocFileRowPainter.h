#pragma once
// Painter of the chooser's document rows (CDocFileRecord): main-group headings in bold, a picture
// on group rows, the hardware column ("21 00" for sub groups) and the node's text. The widest row
// sets the list's horizontal extent.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CDocFileRowPainter : public CItemPainter {
public:
  CDocFileRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  void InitFonts() override {}

  // The chooser's fonts (kept, not made).
  void SetFont(const wxFont& normal, const wxFont& bold);

  int GetDescriptionWidth() const { return m_descriptionWidth; }
  int GetHardwareWidth() const { return m_hardwareWidth; }

  static constexpr int kIndent = 20;
  static constexpr int kGap = 5;
  static constexpr int kSubGroupColumn = 35;
  static constexpr int kGroupColumn = 20;
  static constexpr int kRowSlack = 30;

private:
  int m_descriptionWidth = 0;
  int m_hardwareWidth = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
};
