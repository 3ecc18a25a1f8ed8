#pragma once
// Rows of the model usage dialog: a model's designation in a column as wide as the widest measured
// so far; the header row bold on grey with more air around it.
#include <wx/colour.h>
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CModelUsagePainter : public CItemPainter {
public:
  static constexpr int kIndent = 5;
  // The header row's background.
  static inline const wxColour kHeaderGrey{212, 208, 200};

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  // The fonts come from the dialog (SetFonts).
  void InitFonts() override {}

  // Not owned; null draws with the DC's font.
  void SetFonts(const wxFont* normal, const wxFont* bold)
  {
    m_normal = normal;
    m_bold = bold;
  }
  int GetTextWidth() const { return m_textWidth; }
  // The rows of another tool line up afresh.
  void ResetTextWidth() { m_textWidth = 0; }

  // A solid fill of the rectangle and the text colour over a transparent text background.
  static void FillBackground(wxDC& dc, const wxRect& rect, const wxColour& colour, const wxColour& textColour);

private:
  int m_textWidth = 0;
  const wxFont* m_normal = nullptr;
  const wxFont* m_bold = nullptr;
};
