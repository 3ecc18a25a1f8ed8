#pragma once
// What the painters of the identification lists share: the dialog's fonts and the note font made
// from them, the title column that lines up from row to row, the indent of the texts behind the
// check box.
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CHorzBox;

class CValidityRowPainter : public CItemPainter {
public:
  // The fonts come from the dialog through SetFont.
  void InitFonts() override {}

  // Keeps the two fonts and makes the note font (height 14, italic, "Arial") from the normal one.
  void SetFont(const wxFont& normal, const wxFont& bold);

  int GetTitleWidth() const { return m_titleWidth; }
  const wxFont& GetNoteFont() const { return m_noteFont; }

  static constexpr int kTextIndent = 25;

protected:
  CValidityRowPainter() = default;

  // The first line of a row: the check box, then the texts at the indent, light grey when grey.
  void StartCheckLine(wxDC& dc, CHorzBox& line, int rowLeft, int checkState, bool grey, bool draw) const;

  int m_titleWidth = 0;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxFont m_noteFont;
};
