#pragma once
// Measures and draws one row of a list of search hits: in the search dialog's result list the
// information-type caption, the model-series label, the main group and the hit count under a header
// row; in the phrases dialog (phrase mode) one matched text with every occurrence of the search term
// in red, on as many lines as the row's width needs.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>

#include "controls/ItemPainter.h"

class CHorzBox;

class CSearchHitPainter : public CItemPainter {
public:
  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;
  // Makes the fonts that were not set: through the owning list box, 14 pixels, normal and bold.
  void InitFonts() override;

  // The row fonts (not owned: the search dialog keeps them while it is open).
  void SetFonts(const wxFont* normal, const wxFont* bold);
  void SetHighlightText(const std::string& text) { m_highlight = text; }
  const std::string& GetHighlightText() const { return m_highlight; }
  // The widest measured width and the widest type caption start afresh.
  void ResetWidths();
  // The information types ticked for the last search; the search controller fills it.
  std::vector<std::string>& GetTickedTypes() { return m_tickedTypes; }
  void SetPhraseMode(int on) { m_phraseMode = on; }
  int GetPhraseMode() const { return m_phraseMode; }
  // The widest type caption measured since the last reset, in pixels; the search dialog's hit areas
  // start from it.
  int GetCaptionWidth() const { return m_captionWidth; }
  // The main-group column's width: its fixed width, or what the widest group text measured since the
  // last reset needs with a gap after it (a header caption in a longer language).
  int GetGroupWidth() const { return m_groupWidth; }

  // The caption of the type column, by type, and by type and the document file's prefix.
  std::string TypeCaption(const std::string& type) const;
  std::string ListTypeCaption(const std::string& type, const std::string& prefix) const;

  // Colours of the rows: the header's fill (also its first line), the count text, the highlighted term.
  static const wxColour kHeaderColour;
  static const wxColour kCountColour;
  static const wxColour kHighlightColour;
  // Where the columns start from the row's left, past the caption column (widest caption + 25).
  static constexpr int kCaptionIndent = 4;
  static constexpr int kCaptionSpace = 25;
  static constexpr int kAfterCaption = 20;
  static constexpr int kLabelWidth = 225;
  static constexpr int kAfterLabel = 10;
  static constexpr int kGroupWidth = 125;
  static constexpr int kAfterGroup = 10;

  // What a row asks for right of its texts.
  static constexpr int kRowEnd = 3;

  // The lines (first and past-the-last unit) a phrase breaks into at the width in the font.
  static std::vector<std::pair<std::size_t, std::size_t>> BreakPhrase(wxDC& dc, const wxFont* font,
                                                                      const std::u16string& text, int width);

private:
  // The text in the row, word-wrapped at its width, every occurrence of the highlight (whatever its
  // case) in red and in its own case.
  static void DrawHighlighted(wxDC& dc, const wxFont* font, CHorzBox& line, bool draw, const std::string& highlight,
                              const std::string& text);

  int m_captionWidth = 0;
  int m_groupWidth = kGroupWidth;
  const wxFont* m_normal = nullptr;
  const wxFont* m_bold = nullptr;
  wxFont m_ownNormal;
  wxFont m_ownBold;
  std::string m_highlight;
  std::vector<std::string> m_tickedTypes;
  int m_phraseMode = 0;
};
