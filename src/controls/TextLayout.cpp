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
      do {
        out += ' ';
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    if (c == '\n' || c == '\r') column = -1;
    out += c;
    ++column;
  }
  return out;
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
  paragraphs.push_back(current);

  const bool wrap = (format & kTextWordBreak) && maxWidth > 0;
  for (const wxString& para : paragraphs) {
    if (!wrap || dc.GetTextExtent(para).x <= maxWidth) {
      lines.push_back(para);
      continue;
    }
    // Greedy: as many words as fit; blanks at a break are dropped.
    wxString line;
    size_t pos = 0;
    while (pos < para.length()) {
      size_t end = para.find(' ', pos);
      if (end == wxString::npos) end = para.length();
      const wxString word = para.substr(pos, end - pos);
      const wxString candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && dc.GetTextExtent(candidate).x > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      pos = end + 1;
      if (end == para.length()) break;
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
  return wxRect(rect.x, rect.y, widest, ydir * height);
}
