/*
 * Text passes through Prepare, is split into paragraphs at line ends and, when wrapping, into
 * pieces that are joined again up to the width. Layout measures and draws from the same lines, so
 * a measuring call foretells the drawn size if the DC's font, the width and the format stay the
 * same.
 */
#include "controls/TextLayout.h"

#include <algorithm>

namespace {

wxString Prepare(const wxString& text, unsigned format)
{
  wxString out;
  out.reserve(text.length());
  int column = 0;
  for (size_t i = 0; i < text.length(); ++i) {
    wxUniChar c = text[i];
    if (!(format & kTextNoPrefix) && c == '&') {
      if (i + 1 < text.length() && text[i + 1] == '&')
        ++i;  // "&&" is one ampersand
      else
        continue;  // "&x": the mnemonic mark goes
      c = '&';
    }
    if (c == '\t' && (format & kTextExpandTabs)) {
      // At least one blank, then up to the next multiple of eight: after one character a tab
      // becomes seven blanks.
      do {
        out += ' ';
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    // The increment below brings this to 0 for the first character of the next line.
    if (c == '\n' || c == '\r') column = -1;
    out += c;
    ++column;
  }
  return out;
}

}  // namespace

namespace {

// Ideographs, kana, their punctuation and full-width forms: a line may break around each of them.
bool BreaksAround(wxUniChar c)
{
  const wxUint32 v = c.GetValue();
  return (v >= 0x3000 && v <= 0x30FF) || (v >= 0x3400 && v <= 0x9FFF) || (v >= 0xF900 && v <= 0xFAFF) ||
         (v >= 0xFF00 && v <= 0xFFEF);
}

// What a line is made of: words, and single characters of such text, each with the blanks before it.
struct SPiece {
  wxString text;
  size_t blanksBefore = 0;
};

// "ab  cd" gives "ab" with 0 blanks and "cd" with 2. Blanks at the end belong to no piece and
// vanish.
std::vector<SPiece> Pieces(const wxString& para)
{
  std::vector<SPiece> pieces;
  SPiece current;
  const auto flush = [&] {
    // Returning early keeps the blanks counted so far, as every further blank in a row flushes
    // again.
    if (current.text.empty()) return;
    pieces.push_back(current);
    current = SPiece();
  };
  for (const wxUniChar c : para) {
    if (c == ' ') {
      flush();
      ++current.blanksBefore;
    } else if (BreaksAround(c)) {
      flush();
      pieces.push_back({wxString(c), current.blanksBefore});
      current.blanksBefore = 0;
    } else {
      current.text += c;
    }
  }
  flush();
  return pieces;
}

}  // namespace

int CTextLayout::YDirection(const wxDC& dc) { return dc.LogicalToDeviceY(1000) >= dc.LogicalToDeviceY(0) ? 1 : -1; }

std::vector<wxString> CTextLayout::BreakLines(const wxDC& dc, const wxString& raw, int maxWidth, unsigned format)
{
  const wxString text = Prepare(raw, format);
  std::vector<wxString> lines;
  std::vector<wxString> paragraphs;
  wxString current;
  for (size_t i = 0; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c == '\r' || c == '\n') {
      paragraphs.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n') ++i;
      continue;
    }
    current += c;
  }
  // Added even when empty: an empty text gives one empty line, and "a" with a line end gives two
  // lines.
  paragraphs.push_back(current);

  const bool wrap = (format & kTextWordBreak) && maxWidth > 0;
  for (const wxString& para : paragraphs) {
    if (!wrap || dc.GetTextExtent(para).x <= maxWidth) {
      lines.push_back(para);
      continue;
    }
    // Greedy: as many words as fit; blanks at a break are dropped. Japanese and Chinese text has no
    // blanks: a line may break before and after each of its characters, as it does on Windows.
    wxString line;
    for (const SPiece& piece : Pieces(para)) {
      const wxString candidate = line.empty() ? piece.text : line + wxString(' ', piece.blanksBefore) + piece.text;
      // The first piece of a line is taken without a width test, so one that is too wide stands
      // alone and no empty line comes before it.
      if (!line.empty() && dc.GetTextExtent(candidate).x > maxWidth) {
        lines.push_back(line);
        line = piece.text;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

wxRect CTextLayout::Layout(wxDC& dc, const wxString& text, const wxRect& rect, unsigned format)
{
  const int ydir = YDirection(dc);
  const std::vector<wxString> lines = BreakLines(dc, text, rect.width, format);
  const int lineHeight = std::max(1, dc.GetCharHeight());
  int widest = 0;
  std::vector<int> widths;
  widths.reserve(lines.size());
  for (const wxString& line : lines) {
    const int w = line.empty() ? 0 : dc.GetTextExtent(line).x;
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  const int height = text.empty() ? 0 : lineHeight * static_cast<int>(lines.size());
  if (!(format & kTextCalcRect) && !text.empty()) {
    // The right-to-left mark has no width, so the widths measured without it still hold.
    const wxString rlm = (format & kTextRtlReading) ? wxString(wxUniChar(0x200F)) : wxString();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      int x = rect.x;
      if (format & kTextRight)
        x = rect.x + rect.width - widths[i];
      else if (format & kTextCenter)
        x = rect.x + (rect.width - widths[i]) / 2;
      dc.DrawText(rlm + lines[i], x, rect.y + ydir * lineHeight * static_cast<int>(i));
    }
  }
  // The height is negative where y grows upwards: three lines of 16 give -48.
  return wxRect(rect.x, rect.y, widest, ydir * height);
}
