#pragma once
// Word-wrapped, aligned text on any wxDC (screen, memory, printer): the text is laid out line by
// line inside a rectangle, drawn or only measured. Lines end at CR LF, LF or CR; with word
// breaking a line is also broken at blanks where it would pass the rectangle's right edge (a word
// wider than the rectangle stays whole). On a DC whose y axis grows upwards the lines run
// downwards all the same (towards smaller y).
#include <wx/dc.h>
#include <wx/string.h>

#include <vector>

enum : unsigned {
  kTextLeft = 0,
  kTextCenter = 1u << 0,
  kTextRight = 1u << 1,
  kTextWordBreak = 1u << 2,
  kTextCalcRect = 1u << 3,    // measure only, draw nothing
  kTextNoPrefix = 1u << 4,    // without it "&x" shows as "x" and "&&" as "&"
  kTextExpandTabs = 1u << 5,  // tab stops every eight characters
  kTextRtlReading = 1u << 6,  // right-to-left paragraph direction
};

class CTextLayout {
public:
  // Lays out the text in rect; draws it unless kTextCalcRect is given. The result is the bounding
  // rectangle, anchored at rect's left and top, as wide as the widest line and as high as the lines.
  static wxRect Layout(wxDC& dc, const wxString& text, const wxRect& rect, unsigned format);
  // The lines the text breaks into for the width (no width limit when maxWidth <= 0 or without
  // word breaking).
  static std::vector<wxString> BreakLines(const wxDC& dc, const wxString& text, int maxWidth, unsigned format);
  // +1 when y grows downwards on the DC, -1 when it grows upwards.
  static int YDirection(const wxDC& dc);
};
