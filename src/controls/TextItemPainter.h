#pragma once
// The plain list painter: one line of text per item, from a text function (the item's key when
// there is none), with a small margin, one line high even for an empty text; right-aligned in
// right-to-left languages.
#include <functional>
#include <string>

#include <wx/font.h>

#include "controls/ItemPainter.h"

class CTextItemPainter : public CItemPainter {
public:
  using TextOf = std::function<std::string(const CKeyedItem& item)>;
  explicit CTextItemPainter(TextOf text = TextOf(), int fontHeight = 14, std::string fontStyle = std::string());

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  // The font from the owner control (height and style given at construction).
  void InitFonts() override;

  static constexpr int kMargin = 3;

private:
  std::string TextFor(const CKeyedItem& item) const;

  TextOf m_text;
  int m_fontHeight;
  std::string m_fontStyle;
  wxFont m_font;
};
