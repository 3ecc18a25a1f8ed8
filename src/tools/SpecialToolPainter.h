#pragma once
// Rows of the special-tools lists on screen: tool sets with their open or closed sign, the members of
// open sets, single tools, the separator row and the one-row header of column titles. Columns: sign,
// number, description (widened by the column shift), order number, plate. While the list's find is in
// use the search text is shown red in the number, description, order number and plate.
#include <string>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "controls/ItemPainter.h"

class CLayoutBox;
class CSpecialToolItem;

class CSpecialToolPainter : public CItemPainter {
public:
  // Find options: whole words only, match case (both may be set).
  static constexpr int kWholeWord = 2;
  static constexpr int kMatchCase = 4;
  // The header row's fill.
  static const wxColour kHeaderColour;
  // Where the order column starts, from the row's left, before the column shift.
  static constexpr int kOrderColumn = 429;

  CSpecialToolPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  void InitFonts() override {}

  // Rows are drawn in the normal font; null draws in the DC's font. Not owned.
  void SetFonts(const wxFont* normal, const wxFont* bold)
  {
    m_normalFont = normal;
    m_boldFont = bold;
  }
  // The sign of order numbers with ">"; an invalid icon leaves its place empty.
  void SetIcon(const wxIcon& icon);
  // 1 shows the search text red, 0 draws plainly.
  void SetMode(int mode) { m_mode = mode; }
  void SetOptions(int options) { m_options = options; }
  void SetSearchText(const std::string& text) { m_searchText = text; }

  // The description column (the header's first title) grows by 0.6 of a change of the dialog's width.
  void AddColumnShift(int dx) { m_columnShift += dx * 6 / 10; }
  void ResetColumnShift() { m_columnShift = 0; }
  int GetColumnShift() const { return m_columnShift; }

  const wxFont* GetNormalFont() const { return m_normalFont; }
  const wxFont* GetBoldFont() const { return m_boldFont; }
  int GetMode() const { return m_mode; }
  int GetOptions() const { return m_options; }
  const std::string& GetSearchText() const { return m_searchText; }

private:
  // The text in the font, the search text's occurrences red; the width (0: the text's own) is what the
  // whole text takes in the row.
  void DrawHighlighted(CLayoutBox& box, const wxFont* font, const std::string& text, int width, bool draw) const;
  // The text plainly, or highlighted while the mode is on.
  void DrawColumn(CLayoutBox& box, const wxFont* font, const std::string& text, int width, bool draw,
                  bool highlight) const;
  void DrawOrderSigns(wxDC& dc, CLayoutBox& line, const std::string& order, const wxFont& boldListFont,
                      bool draw) const;

  int m_columnShift = 0;
  const wxFont* m_normalFont = nullptr;
  const wxFont* m_boldFont = nullptr;
  int m_mode = 0;
  std::string m_searchText;
  int m_options = 0;
  wxIcon m_icon;
  // The icon at the size it is drawn.
  wxImage m_iconImage;
};
