#include "search/SearchHitPainter.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/brush.h>
#include <wx/pen.h>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/KeyedListBox.h"
#include "controls/LangEdit.h"
#include "controls/LanguageFont.h"
#include "controls/ReadableColour.h"
#include "controls/VertBox.h"
#include "controls/WxText.h"
#include "framework/TrimText.h"
#include "search/SearchHit.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "storage/UnicodeCase.h"

const wxColour CSearchHitPainter::kHeaderColour(212, 208, 200);
const wxColour CSearchHitPainter::kCountColour(20, 20, 255);
const wxColour CSearchHitPainter::kHighlightColour(255, 0, 0);

namespace {

constexpr int kHeaderHeight = 14;

// The file prefixes of the list documents, in the order of the caption table's columns; a prefix
// that is none of them takes the last column.
constexpr std::array<const char*, 6> kListPrefixes = {"AD", "TD", "BS", "SW", "REPSCH", "WAU"};
using SCaptionRow = std::array<int, kListPrefixes.size() + 1>;
constexpr SCaptionRow kPosRow = {3204, 3205, 3206, 3207, 3210, 3216, 2000};
constexpr SCaptionRow kWorkshopRow = {3218, 3219, 3220, 3221, 3222, 3223, 2001};
constexpr SCaptionRow kHintsRow = {2121, 2121, 2121, 2121, 3224, 2121, 2121};
constexpr SCaptionRow kInspectionRow = {3200, 3201, 3202, 3203, 3211, 3217, 2050};
// A work-step hit with none of the procedure types ticked has no caption of its own outside the lists.
constexpr SCaptionRow kUntickedWorkStepRow = {3204, 3205, 3206, 3207, 3210, 3216, 0};

bool Holds(const std::vector<std::string>& names, const char* name)
{
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::size_t PrefixColumn(const std::string& prefix)
{
  const auto it = std::find(kListPrefixes.begin(), kListPrefixes.end(), prefix);
  return static_cast<std::size_t>(it - kListPrefixes.begin());
}

std::string CaptionFrom(const SCaptionRow& row, const std::string& prefix)
{
  const int number = row[PrefixColumn(prefix)];
  return number ? GetProgramText(number) : std::string();
}

// The list box's font with another height, weight and underline, made for the current language.
wxFont VariantOf(const wxFont& base, int height, int weight, bool underline)
{
  CFontDescription description = DescribeFont(base);
  description.height = height;
  if (weight) description.weight = weight;
  description.underline = underline;
  wxFont font = base;
  CreateLanguageFont(font, description);
  return font;
}

// Main groups of four characters read as two pairs ("1110" shows "11 10").
std::string ShownGroup(const std::string& group, bool header)
{
  if (header || group.size() <= 2) return group;
  return group.substr(0, 2) + " " + group.substr(2, 2);
}

// Characters of the scripts written without blanks between words: a line may break before or after each.
bool BreaksAnywhere(char16_t unit)
{
  return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xAC00 && unit <= 0xD7AF) ||
         (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

// Marks that close a phrase or a sentence never start a line.
bool StaysWithTheLineBefore(char16_t unit)
{
  static const std::u16string closing =
      u"\u3001\u3002\uFF0C\uFF0E\uFF09\u300D\u300F\u3011\uFF1F\uFF01\u30FC"
      u"\u3063\u30C3\u3083\u30E3\u3085\u30E5\u3087\u30E7.,;:!?)";
  return closing.find(unit) != std::u16string::npos;
}

bool CanBreakBefore(const std::u16string& text, std::size_t at)
{
  if (at == 0 || at >= text.size()) return false;
  const char16_t before = text[at - 1], after = text[at];
  if (after >= 0xDC00 && after <= 0xDFFF) return false;  // inside a surrogate pair
  if (before == u' ') return after != u' ';
  if (after == u' ' || StaysWithTheLineBefore(after)) return false;
  return BreaksAnywhere(before) || BreaksAnywhere(after);
}

int TextWidth(wxDC& dc, const std::u16string& text, std::size_t from, std::size_t to)
{
  return dc.GetTextExtent(Utf16ToWx(text.substr(from, to - from))).x;
}

void DrawHeaderLines(wxDC& dc, CVertBox& column, const wxRect& rect)
{
  const wxPen previousPen = dc.GetPen();
  const wxBrush previousBrush = dc.GetBrush();
  const wxColour colours[] = {CSearchHitPainter::kHeaderColour, *wxWHITE, wxColour(150, 150, 150), *wxBLACK};
  // The four lines end the row: the last is its bottom pixel row. Filled one pixel high, since a
  // line's antialiased ends would blend into the fill.
  int y = column.GetUsed().bottom - 1;
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (std::size_t i = 0; i < std::size(colours); ++i) {
    dc.SetBrush(wxBrush(colours[i]));
    dc.DrawRectangle(rect.GetLeft(), y, rect.GetWidth(), 1);
    if (i + 1 < std::size(colours)) {
      column.Advance(0, 1);
      ++y;
    }
  }
  dc.SetBrush(previousBrush);
  dc.SetPen(previousPen);
}

}  // namespace

void CSearchHitPainter::InitFonts()
{
  const auto make = [this](wxFont& font, const std::string& style) {
    if (const CKeyedListBox* list = GetOwnerList())
      list->MakeFont(font, kHeaderHeight, style);
    else
      CreateLineFont(font, nullptr, kHeaderHeight, style);
  };
  if (!m_normal) {
    make(m_ownNormal, "");
    m_normal = &m_ownNormal;
  }
  if (!m_bold) {
    make(m_ownBold, "B");
    m_bold = &m_ownBold;
  }
}

void CSearchHitPainter::SetFonts(const wxFont* normal, const wxFont* bold)
{
  m_normal = normal;
  m_bold = bold;
}

void CSearchHitPainter::ResetWidths()
{
  SetWidestWidth(0);
  m_captionWidth = 0;
  m_groupWidth = kGroupWidth;
}

std::string CSearchHitPainter::TypeCaption(const std::string& type) const
{
  if (type == "TD") return GetProgramText(2002);
  if (type == "AD") return GetProgramText(2003);
  if (type == "SERVICEDAT") return GetProgramText(2025);
  if (type == "SW") return GetProgramText(2051);
  if (type == "POS") return GetProgramText(2000);
  if (type == "WRKST-POS") return GetProgramText(2001);
  if (type == "R-W-HINWEISE") return GetProgramText(2121);
  if (type == "I-POS" || type == "DYN-I-POS") return GetProgramText(2050);
  if (type == "REPSCH") return GetProgramText(2114);
  if (CSearchHit::IsWorkStepType(type)) {
    const auto ticked = [this](const char* name) { return Holds(m_tickedTypes, name); };
    if (ticked("POS")) return GetProgramText(2000);
    if (ticked("WRKST-POS")) return GetProgramText(2001);
    if (ticked("R-W-HINWEISE")) return GetProgramText(2121);
    return GetProgramText(2000);
  }
  return type;
}

std::string CSearchHitPainter::ListTypeCaption(const std::string& type, const std::string& prefix) const
{
  if (type == "POS") return CaptionFrom(kPosRow, prefix);
  if (type == "WRKST-POS") return CaptionFrom(kWorkshopRow, prefix);
  if (type == "R-W-HINWEISE") return CaptionFrom(kHintsRow, prefix);
  if (type == "I-POS" || type == "DYN-I-POS") return CaptionFrom(kInspectionRow, prefix);
  if (CSearchHit::IsWorkStepType(type)) {
    const auto ticked = [this](const char* name) { return Holds(m_tickedTypes, name); };
    // A work step lies in the procedure document of the first ticked procedure type.
    if (ticked("POS")) return CaptionFrom(kPosRow, prefix);
    if (ticked("WRKST-POS")) return CaptionFrom(kWorkshopRow, prefix);
    if (ticked("R-W-HINWEISE")) return CaptionFrom(kHintsRow, prefix);
    return CaptionFrom(kUntickedWorkStepRow, prefix);
  }
  if (type == "SW") return GetProgramText(2051);
  return type;
}

std::vector<std::pair<std::size_t, std::size_t>> CSearchHitPainter::BreakPhrase(wxDC& dc, const wxFont* font,
                                                                                const std::u16string& text, int width)
{
  // Greedy: each line as much as fits, ended at the last blank or, in scripts without blanks, between
  // two characters; a word wider than the line is broken where the line ends. Blanks at a break go.
  const wxFont old = dc.GetFont();
  if (font && font->IsOk()) dc.SetFont(*font);
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.size();
    if (TextWidth(dc, text, start, end) > width) {
      std::size_t fits = start + 1, over = end;  // the longest prefix that fits lies in [fits, over)
      while (over - fits > 1) {
        const std::size_t middle = fits + (over - fits) / 2;
        if (TextWidth(dc, text, start, middle) <= width)
          fits = middle;
        else
          over = middle;
      }
      end = fits;
      if (end < text.size() && text[end] >= 0xDC00 && text[end] <= 0xDFFF) ++end;  // keep a pair whole
      if (end < text.size() && text[end] != u' ') {
        std::size_t at = end;
        while (at > start + 1 && !CanBreakBefore(text, at)) --at;
        if (CanBreakBefore(text, at)) end = at;
      }
    }
    std::size_t last = end;
    while (last > start && text[last - 1] == u' ') --last;
    lines.emplace_back(start, last);
    start = end;
    while (start < text.size() && text[start] == u' ') ++start;
  }
  if (lines.empty()) lines.emplace_back(0, 0);
  if (font && font->IsOk()) dc.SetFont(old);
  return lines;
}

void CSearchHitPainter::DrawHighlighted(wxDC& dc, const wxFont* font, CHorzBox& line, bool draw,
                                        const std::string& highlight, const std::string& text)
{
  // The term is found in UTF-16, folded unit by unit as the search folds it, so that what the search
  // found is what is marked: changing case in a multi-byte code page may change a text's length in
  // bytes, and the parts must keep the text's own case.
  const int codePage = GetLanguageCodePage();
  const std::u16string wide = CodePageToUtf16(text, codePage);
  std::u16string needle = CodePageToUtf16(highlight, codePage);
  std::u16string hay = wide;
  for (char16_t& unit : hay) unit = FoldCaseUnit(unit);
  for (char16_t& unit : needle) unit = FoldCaseUnit(unit);
  std::vector<std::pair<std::size_t, std::size_t>> marks;  // start and end of every occurrence
  if (!needle.empty())
    for (std::size_t pos = hay.find(needle); pos != std::u16string::npos; pos = hay.find(needle, pos + needle.size()))
      marks.emplace_back(pos, pos + needle.size());

  const int left = line.GetNextRect().left;
  const int width = line.GetAvailable().right - left - kRowEnd;
  const std::vector<std::pair<std::size_t, std::size_t>> lines = BreakPhrase(dc, font, wide, width);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) {
      line.Reflow();
      line.Advance(left - line.GetNextRect().left, 0);
    }
    const auto [begin, end] = lines[l];
    const auto part = [&](std::size_t from, std::size_t to, bool marked) {
      if (from >= to) return;
      const wxColour previous = dc.GetTextForeground();
      if (draw && marked) dc.SetTextForeground(ReadableInRow(dc, kHighlightColour));
      line.DrawText(font, Utf16ToCodePage(wide.substr(from, to - from), codePage), draw);
      if (draw && marked) dc.SetTextForeground(previous);
    };
    std::size_t at = begin;
    for (const auto& [markBegin, markEnd] : marks) {
      if (markEnd <= at || markBegin >= end) continue;
      part(at, std::max(at, markBegin), false);
      part(std::max(at, markBegin), std::min(end, markEnd), true);
      at = std::min(end, markEnd);
    }
    part(at, end, false);
    KeepOneTextLine(line, font);
  }
}

int CSearchHitPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  SetLastWidth(0);
  auto* hit = dynamic_cast<CSearchHit*>(item);
  if (!hit) return 0;

  const wxFont listFont = GetOwnerList() ? GetOwnerList()->GetFont() : dc.GetFont();
  const int phraseHeight = CLangEdit::FontHeightFor(GetCurrentLanguage());
  const wxFont phraseFont = VariantOf(listFont, phraseHeight, 0, false);
  const wxFont countFont = VariantOf(listFont, phraseHeight, 0, true);

  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1, &dc);
  const std::string label = hit->GetLabel();
  const std::string group = hit->GetField4();
  const std::string type = TrimmedRight(hit->GetField2());
  const std::string fileName = TrimmedRight(hit->GetFileName());
  const std::size_t dot = fileName.find('.');
  const std::string prefix = dot == std::string::npos ? std::string() : fileName.substr(0, dot);
  const std::string caption = type == prefix ? TypeCaption(type) : ListTypeCaption(type, prefix);

  const bool header = hit->IsHeader() != 0;
  wxFont headerFont;
  const wxFont* rowFont = m_normal && m_normal->IsOk() ? m_normal : &listFont;
  if (header) {
    if (draw) {
      dc.SetBrush(wxBrush(kHeaderColour));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(rect);
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      dc.SetTextForeground(*wxBLACK);
    }
    headerFont = VariantOf(listFont, kHeaderHeight, 700, false);
    rowFont = &headerFont;
  }
  column.Advance(0, 2);
  {
    CHorzBox line(&column);
    if (!draw) MeasureTextWidth(dc, rowFont, caption, m_captionWidth);
    if (m_phraseMode) {
      line.Advance(kCaptionIndent, 0);
      DrawHighlighted(dc, &phraseFont, line, draw, m_highlight, TrimmedBoth(hit->GetText()));
    } else {
      line.Advance(kCaptionIndent, 0);
      line.DrawText(rowFont, caption, draw, m_captionWidth + kCaptionSpace);
      KeepOneTextLine(line, rowFont);
      line.Advance(kAfterCaption, 0);
      if (hit->GetAllSeriesFlag()) {
        line.m_wordBreak = true;
        line.DrawText(rowFont, label, draw, kLabelWidth);
        line.m_wordBreak = false;
        line.Advance(kAfterLabel, 0);
      }
      if (hit->GetGroupColumnFlag()) {
        const std::string shown = ShownGroup(group, header);
        if (!draw) {
          int needed = 0;
          MeasureTextWidth(dc, rowFont, shown, needed);
          m_groupWidth = std::max(m_groupWidth, needed + kAfterGroup);
        }
        line.DrawText(rowFont, shown, draw, m_groupWidth);
      }
      if (header) {
        // Only the header shows its text: a hit's text is its content, read from the table when asked for.
        line.DrawText(rowFont, TrimmedRight(hit->GetText()), draw);
      } else {
        const wxColour previous = dc.GetTextForeground();
        if (draw) dc.SetTextForeground(ReadableInRow(dc, kCountColour));
        line.DrawText(&countFont, hit->GetHitCount(), draw);
        if (draw) dc.SetTextForeground(previous);
      }
    }
  }
  if (header) {
    column.Advance(0, 4);
    if (draw)
      DrawHeaderLines(dc, column, rect);
    else
      column.Advance(0, 3);
  } else {
    column.Advance(0, 3);
  }
  SetLastWidth(column.GetUsed().Width() + kRowEnd);
  return column.GetUsed().Height();
}
