/*
 * Lays out one row of the special-tools list from left to right and reports the space it takes.
 * Paint runs the same steps whether it draws or only measures, so every position has to advance
 * alike in both cases. It chooses the fonts by the kind of row, places sign, number and
 * description, then hands the order number to DrawColumn or DrawOrderSigns and ends with the
 * plate. DrawHighlighted splits a text at the search hits while the find mode is on. The fixed
 * widths add up so that the order column starts at the same place in header and tool rows.
 */
#include "tools/SpecialToolPainter.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "controls/HorzBox.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/ReadableColour.h"
#include "controls/ReadableIcon.h"
#include "controls/VertBox.h"
#include "controls/WxText.h"
#include "framework/TrimText.h"
#include "model/SpecialToolItem.h"
#include "storage/Language.h"
#include "tools/ToolWholeWord.h"

const wxColour CSpecialToolPainter::kHeaderColour(0xD4, 0xD0, 0xC8);

namespace {

const wxColour kHighlightRed(0xFF, 0x00, 0x00);
constexpr int kSignWidth = 20;
constexpr int kNumberWidth = 60;
constexpr int kDescriptionWidth = 325;
// The header's first title spans the number and description columns: 60 + 325 = 385.
constexpr int kHeaderTitleWidth = 385;
constexpr int kOrderWidth = 150;
constexpr int kBangWidth = 10;
constexpr int kIconWidth = 11;
constexpr int kIconHeight = 10;
// Wide enough to run through any list: the separator is a line of dashes in the plate column.
constexpr int kSeparatorDashes = 900;

// The font's description with another height and weight, realised for the current language.
wxFont VariantOf(const wxFont& base, int height, int weight)
{
  CFontDescription description = DescribeFont(base);
  // A height of 0 keeps that of the base font.
  if (height != 0) description.height = height;
  description.weight = weight;
  wxFont font = base;
  CreateLanguageFont(font, description);
  return font;
}

void FillRow(wxDC& dc, const wxRect& rect)
{
  dc.SetBrush(wxBrush(CSpecialToolPainter::kHeaderColour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

}  // namespace

void CSpecialToolPainter::SetIcon(const wxIcon& icon)
{
  m_icon = icon;
  // Cleared first, so that an invalid icon or a failed conversion leaves an image that is not OK,
  // which DrawOrderSigns tests before it draws. Scaling here spares doing it for each painted row.
  m_iconImage = wxImage();
  if (!icon.IsOk()) return;
  wxBitmap bitmap;
  bitmap.CopyFromIcon(icon);
  if (!bitmap.IsOk()) return;
  const wxImage image = bitmap.ConvertToImage().Scale(kIconWidth, kIconHeight, wxIMAGE_QUALITY_HIGH);
  if (image.IsOk()) m_iconImage = image;
}

void CSpecialToolPainter::DrawHighlighted(CLayoutBox& box, const wxFont* font, const std::string& text, int width,
                                          bool draw) const
{
  const bool wholeWord = (m_options & kWholeWord) != 0;
  // Found among the characters, and each part drawn in the text's own case and code page.
  const int codePage = GetLanguageCodePage();
  const std::u16string wide = CodePageToUtf16(text, codePage);
  const std::u16string hay = ToolFindText(text, (m_options & kMatchCase) != 0);
  const std::u16string needle = ToolFindText(m_searchText, (m_options & kMatchCase) != 0);
  const auto find = [&](std::size_t from) {
    // An empty needle would be found at every position without moving on, and the loop below would
    // not end. Hits are positions in hay but cut parts out of wide, so both must have the same
    // length; otherwise the text is drawn without red.
    if (needle.empty() || hay.size() != wide.size()) return std::u16string::npos;
    return wholeWord ? FindWholeToolWord(hay, needle, from) : hay.find(needle, from);
  };
  const auto part = [&](std::size_t from, std::size_t count) {
    return Utf16ToCodePage(wide.substr(from, count), codePage);
  };
  wxDC* dc = box.GetDC();
  std::size_t start = 0;
  int used = 0;
  for (std::size_t pos = find(0); pos != std::u16string::npos; pos = find(start)) {
    used += box.DrawText(font, part(start, pos - start), draw).Width();
    // The row's own colour is put back after each hit, because the text between the hits has to
    // keep it.
    const wxColour previous = dc ? dc->GetTextForeground() : wxColour();
    if (draw && dc) dc->SetTextForeground(ReadableInRow(*dc, kHighlightRed));
    used += box.DrawText(font, part(pos, needle.size()), draw).Width();
    if (draw && dc) dc->SetTextForeground(previous);
    start = pos + needle.size();
  }
  // The rest keeps what is left of the column; a column already overrun takes the rest's own width.
  int rest = width;
  // With a width of 150 and 90 used up to the last hit, the rest gets 60. With 160 used it gets 0,
  // which stands for its own width.
  if (start > 0) rest = width > used ? width - used : 0;
  box.DrawText(font, start > 0 ? part(start, std::u16string::npos) : text, draw, rest);
}

void CSpecialToolPainter::DrawColumn(CLayoutBox& box, const wxFont* font, const std::string& text, int width, bool draw,
                                     bool highlight) const
{
  if (highlight && m_mode == 1)
    DrawHighlighted(box, font, text, width, draw);
  else
    box.DrawText(font, text, draw, width);
}

void CSpecialToolPainter::DrawOrderSigns(wxDC& dc, CLayoutBox& line, const std::string& order,
                                         const wxFont& boldListFont, bool draw) const
{
  // The signs stand in place of the order text, which is not drawn. Whatever is shown, the line
  // moves on by 150 in all: 10 for the "!" and 140 left over, or the whole 150. The icon does not
  // move the line itself, so the plate starts at the same place with or without it.
  int left = kOrderWidth;
  if (order.find('!') != std::string::npos) {
    line.DrawText(&boldListFont, "!", draw, kBangWidth);
    left -= kBangWidth;
  }
  if (order.find('>') != std::string::npos && draw && m_iconImage.IsOk()) {
    const SBoxRect next = line.GetNextRect();
    // The row's fill is the brush the list left: a dark theme's window or the selection, where the
    // red flag is lost.
    const wxBrush& fill = dc.GetBrush();
    const wxColour under = fill.IsOk() ? fill.GetColour() : RowColour();
    dc.DrawBitmap(wxBitmap(readableicon::ReadableOn(m_iconImage, under)), next.left, line.GetUsed().top + 1, true);
  }
  line.Advance(left, 0);
}

int CSpecialToolPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  // Cleared first, so that a row of another type or one not shown reports neither width nor
  // height.
  SetLastWidth(0);
  const auto* row =
      item && item->GetType() == CSpecialToolItem::kTypeId ? static_cast<CSpecialToolItem*>(item) : nullptr;
  if (!row || !row->GetShownFlag()) return 0;

  const std::string number = TrimmedRight(row->GetToolNumber());
  const std::string description = TrimmedRight(row->GetDescription());
  const std::string order = TrimmedRight(row->GetOrderNumber());
  std::string plate = row->GetPlate();
  const bool header = row->GetHeaderFlag() != 0;
  const bool separator = row->IsSeparatorRow();

  // GetRight and GetBottom give the last pixel inside the rectangle; the box takes the edge after
  // it.
  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1, &dc);
  const wxFont windowFont = GetOwnerList() ? GetOwnerList()->GetFont() : dc.GetFont();
  const wxFont boldListFont = VariantOf(windowFont, 0, 700);
  // Without a usable normal font the list's own font serves, and the DC's when the painter has no
  // list.
  const wxFont normalFont = m_normalFont && m_normalFont->IsOk() ? *m_normalFont : windowFont;
  wxFont lineFont;
  if (header) {
    if (draw) {
      FillRow(dc, rect);
      // The header's fill is a fixed light grey, so its text is black whatever the theme.
      dc.SetTextForeground(*wxBLACK);
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    column.Advance(0, 8);
    lineFont = VariantOf(windowFont, 14, 700);
  } else {
    column.Advance(0, 3);
    lineFont = row->IsToolSet() ? VariantOf(normalFont, 14, 700) : normalFont;
  }
  column.Advance(0, 2);
  int width = 0;
  {
    // The order column starts at 429 before the shift: 4 + 22 + 385 + 10 + 8 in the header, 4 + 20
    // + 385 + 15 + 5 for a set, 4 + 25 + 385 + 10 + 5 for a member and 4 + 22 + 385 + 13 + 5 for a
    // single tool. Changing one of these widths means changing its counterpart, and kOrderColumn
    // too.
    CHorzBox line(&column);
    line.Advance(4, 0);
    int space = 0;
    int signOverflow = 0;
    if (header) {
      line.Advance(22, 0);
      if (draw) FillRow(dc, rect);
      column.Advance(0, 6);
      line.DrawText(&lineFont, number, draw, m_columnShift + kHeaderTitleWidth);
    } else {
      // The sign takes at least its own width, so that a bold sign never runs into the number; the
      // description gives up what it takes beyond its column.
      auto drawSign = [&](const char* sign) {
        // GetTextExtent measures with the DC's font, so the line's font has to be set first. A
        // sign 26 wide overflows by 6, and the description gets 6 less.
        dc.SetFont(lineFont);
        const int signWidth = std::max(kSignWidth, dc.GetTextExtent(sign).x);
        signOverflow = signWidth - kSignWidth;
        line.DrawText(&lineFont, sign, draw, signWidth);
        space = 5;
      };
      switch (row->GetSetState()) {
        case CSpecialToolItem::kSetOpen: drawSign("(-) "); break;
        case CSpecialToolItem::kSetClosed: drawSign("(+) "); break;
        case CSpecialToolItem::kMemberShown: line.Advance(25, 0); break;
        default:
          line.Advance(22, 0);
          space = 3;
          break;
      }
      if (separator) {
        // Steps back past the row's left edge, so that the dashes drawn as the plate begin outside
        // the row and cross it from the edge on.
        line.Advance(-80, 0);
        plate.append(kSeparatorDashes, '-');
      } else {
        // A number wider than its column takes the room from the description: the two never overlap
        // and the order column stays where the header puts its title.
        dc.SetFont(lineFont);
        // Between 60 and 222 (60 + 325 / 2). A number 90 wide leaves the description 325 - 30 =
        // 295, plus the shift. The " - " is measured even in find mode, which draws the number
        // without it, so the columns stay put when the mode changes.
        const int numberWidth =
            std::clamp(dc.GetTextExtent(ToWx(number + " - ")).x, kNumberWidth, kNumberWidth + kDescriptionWidth / 2);
        if (m_mode == 1)
          DrawHighlighted(line, &lineFont, number, numberWidth, draw);
        else
          line.DrawText(&lineFont, number + " - ", draw, numberWidth);
        // Only the description may break into further lines; the flag is taken back before the
        // order number and plate are drawn.
        line.m_wordBreak = true;
        DrawColumn(line, &lineFont, description,
                   m_columnShift + kDescriptionWidth - (numberWidth - kNumberWidth) - signOverflow, draw, true);
        line.m_wordBreak = false;
      }
    }
    line.Advance(space + 10, 0);
    // Only the sign, number and description of a set are bold; its order number and plate use the
    // normal font.
    if (!header) lineFont = normalFont;
    if (!separator) {
      line.Advance(header ? 8 : 5, 0);
      if (header) {
        line.DrawText(&lineFont, order, draw, kOrderWidth);
      } else if (order.find_first_of("!>") == std::string::npos) {
        DrawColumn(line, &lineFont, order, kOrderWidth, draw, true);
      } else {
        DrawOrderSigns(dc, line, order, boldListFont, draw);
      }
    }
    DrawColumn(line, &lineFont, plate, 0, draw, !header);
    // The separator fills whatever width the list has; it asks for none.
    if (!separator) width = line.GetUsed().right - rect.GetLeft();
  }
  SetLastWidth(width);
  return column.GetUsed().Height();
}
