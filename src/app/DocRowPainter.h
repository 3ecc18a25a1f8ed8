#pragma once
// Painter of the chooser's position and maintenance-plan rows (CDocReference): group rows in bold
// with their hardware column, the basic-documentation and dynamic-inspection pictures, the
// description and its plus line. The widest row sets the list's horizontal extent.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CDocRowPainter : public CItemPainter {
public:
  CDocRowPainter() = default;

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
  static constexpr int kTextColumn = 600;
  static constexpr int kPlusIndent = 36;
  static constexpr int kPlusColumn = 9;
  static constexpr int kRowSlack = 30;

private:
  int m_descriptionWidth = 0;
  int m_hardwareWidth = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
};
