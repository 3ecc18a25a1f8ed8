#pragma once
// What the chooser's two row painters share: the chooser's fonts (kept, not made), the widths of
// the description and hardware columns, and the column geometry. The widest row sets the list's
// horizontal extent.
#include <wx/font.h>

#include <string>

#include "controls/ItemPainter.h"

class CChooserRowPainter : public CItemPainter {
public:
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

  // The width of the hardware column for the hardware: a main group's, a sub group's, or for a
  // deeper node the text's own (0), which the two fixed columns would cut.
  static int HardwareColumn(const std::string& hardware);

protected:
  CChooserRowPainter() = default;

  int m_descriptionWidth = 0;
  int m_hardwareWidth = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
};
