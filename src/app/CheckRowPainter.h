#pragma once
// Painter of the build states of the identification lists (CValidityItem rows): check picture,
// title, VIN text and a grey note line; unavailable rows are drawn light grey.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CCheckRowPainter : public CItemPainter {
public:
  CCheckRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  // The fonts come from the dialog through SetFont.
  void InitFonts() override {}

  // Keeps the two fonts and makes the note font (height 14, italic, "Arial") from the normal one.
  void SetFont(const wxFont& normal, const wxFont& bold);

  int GetTitleWidth() const { return m_titleWidth; }
  const wxFont& GetNoteFont() const { return m_noteFont; }

  static constexpr int kTextIndent = 25;

private:
  int m_titleWidth = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxFont m_noteFont;
};
