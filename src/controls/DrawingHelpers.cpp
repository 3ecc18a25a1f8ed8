/*
 * Font, drawing and measuring helpers that work on a caller's device context or layout box. The
 * two font makers describe an existing font, override some fields and leave the creation to
 * CreateLanguageFont. Text is measured by a layout box that draws nothing, so widths follow the
 * same layout code as painted rows.
 */
#include "controls/DrawingHelpers.h"

#include <wx/dcscreen.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

#include "controls/HorzBox.h"
#include "controls/LanguageFont.h"
#include "controls/Picture.h"

namespace {

CFontDescription WindowFontDescription(const wxWindow* window)
{
  if (!window) return CFontDescription();
  return DescribeFont(window->GetFont());
}

}  // namespace

bool CreateWindowFont(const wxWindow* window, wxFont& font, int height, const std::string& style)
{
  CFontDescription d = WindowFontDescription(window);
  d.height = height;
  d.weight = style.find('B') != std::string::npos ? 700 : 400;
  d.outPrecision = d.clipPrecision = d.quality = d.pitchAndFamily = 0;
  return CreateLanguageFont(font, d);
}

bool CreateFaceFont(const wxFont* source, wxFont& font, const std::string& face, int height, const std::string& style)
{
  CFontDescription d = source ? DescribeFont(*source) : CFontDescription();
  d.faceName = face.substr(0, 31);
  d.height = height;
  d.weight = style == "B" ? 700 : 400;
  d.outPrecision = d.clipPrecision = d.quality = d.pitchAndFamily = 0;
  return CreateLanguageFont(font, d);
}

void DrawDottedRect(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour)
{
  const wxPen old = dc.GetPen();
  dc.SetPen(wxPen(colour, 1));
  // The count runs on over all four sides, so the rhythm does not restart at a corner. The number
  // of points is even, so the end meets the start correctly: 5 by 4 pixels give 3 + 4 + 3 + 4 = 14
  // points, 7 of them drawn.
  int n = 0;
  auto dot = [&](int x, int y) {
    if (n++ % 2 == 0) dc.DrawPoint(x, y);
  };
  // The four sides in drawing order; each corner is visited once.
  for (int y = top; y < bottom - 1; ++y) dot(left, y);
  for (int x = left; x < right - 1; ++x) dot(x, bottom - 1);
  for (int y = bottom - 1; y > top; --y) dot(right - 1, y);
  for (int x = right - 1; x > left; --x) dot(x, top);
  dc.SetPen(old);
}

wxRect DrawPictureFitted(wxDC& dc, const CLayoutBox& box, const std::string& path, int left, int right, int gap,
                         int height)
{
  CPicture picture;
  if (!picture.OpenFile(path)) return wxRect();
  const int top = box.GetUsed().bottom + gap;
  // A height of 0 would divide by zero; the picture then keeps the given span.
  if (picture.GetHeight() > 0) {
    const int fitted =
        static_cast<int>(std::trunc(static_cast<double>(height) * picture.GetWidth() / picture.GetHeight()));
    // Half the surplus goes to each side. Height 100 and a 300 by 200 picture give 150; the span
    // 0..100 becomes -25..125. A narrower picture makes half negative and shrinks the span.
    const int half = (fitted - (right - left)) / 2;
    left -= half;
    right += half;
  }
  const wxRect rect(left, top, right - left, height);
  picture.Draw(dc, rect);
  return rect;
}

void MeasureTextWidth(const wxFont* font, const std::string& text, int& widest)
{
  wxScreenDC dc;
  dc.SetFont(font && font->IsOk() ? *font : *wxNORMAL_FONT);
  MeasureTextWidth(dc, nullptr, text, widest);
}

void MeasureTextWidth(wxDC& dc, const wxFont* font, const std::string& text, int& widest)
{
  CHorzBox box;
  // The box is made far larger than a line of text, so that its edges do not limit the
  // measurement.
  box.Init(0, 0, 1000000, 1000000, &dc, nullptr);
  box.DrawText(font, text, false);
  // The value only rises, so a caller can pass one variable through many texts.
  widest = std::max(widest, box.GetUsed().Width());
}

void KeepOneTextLine(CHorzBox& line, const wxFont* font)
{
  wxDC* dc = line.GetDC();
  if (!dc) return;
  const wxFont old = dc->GetFont();
  if (font && font->IsOk()) dc->SetFont(*font);
  // The height a one-line text gets from the layout.
  const int height = std::max(1, dc->GetCharHeight());
  // The row shares its device context with others, so the font goes back.
  if (font && font->IsOk()) dc->SetFont(old);
  // Advance keeps the larger height: a row already 16 high stays 16 when the font needs 13.
  line.Advance(0, line.GetYDirection() * height);
}
