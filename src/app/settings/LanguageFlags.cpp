/*
 * Supplies the flag picture for a language, preferring the embedded bitmap and otherwise painting
 * one from rectangles, lines and simple shapes in a memory DC. Fill leaves its transparent pen and
 * its brush selected in the DC, and later shapes in the same branch rely on that pen.
 */
#include "app/settings/LanguageFlags.h"

#include <wx/dcmemory.h>

#include <vector>

#include "controls/ResourceBitmaps.h"

namespace {

void Fill(wxDC& dc, const wxColour& colour, int x, int y, int w, int h)
{
  // Without an outline the rectangle covers exactly w by h pixels, so neighbouring areas meet
  // without a border.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(x, y, w, h);
}

// Equal stripes across (horizontal) or down (vertical) the whole flag.
void Stripes(wxDC& dc, const std::vector<wxColour>& colours, bool horizontal)
{
  const int n = static_cast<int>(colours.size());
  for (int i = 0; i < n; ++i) {
    if (horizontal) {
      // Both edges come from the same formula, so stripes meet without gaps and the rounding is
      // spread: three stripes over 20 rows run 0-6, 6-13 and 13-20.
      const int top = i * kFlagHeight / n, bottom = (i + 1) * kFlagHeight / n;
      Fill(dc, colours[i], 0, top, kFlagWidth, bottom - top);
    } else {
      const int left = i * kFlagWidth / n, right = (i + 1) * kFlagWidth / n;
      Fill(dc, colours[i], left, 0, right - left, kFlagHeight);
    }
  }
}

const wxColour kRed(206, 17, 38), kWhite(255, 255, 255), kBlue(0, 56, 147), kGreen(0, 146, 70), kBlack(0, 0, 0),
    kGold(255, 206, 0), kYellow(252, 209, 22), kSkyBlue(13, 94, 175);

}  // namespace

wxBitmap DrawLanguageFlag(const std::string& code)
{
  wxBitmap bitmap(kFlagWidth, kFlagHeight, 24);
  wxMemoryDC dc(bitmap);
  if (code == "01") {
    Stripes(dc, {kBlack, kRed, kGold}, true);
  } else if (code == "02") {
    Fill(dc, wxColour(1, 33, 105), 0, 0, kFlagWidth, kFlagHeight);
    dc.SetPen(wxPen(kWhite, 4));
    dc.DrawLine(0, 0, kFlagWidth, kFlagHeight);
    dc.DrawLine(0, kFlagHeight, kFlagWidth, 0);
    dc.SetPen(wxPen(kRed, 1));
    dc.DrawLine(0, 0, kFlagWidth, kFlagHeight);
    dc.DrawLine(0, kFlagHeight, kFlagWidth, 0);
    // The white bars are 6 thick and the red ones 4, each starting one pixel further in, which
    // leaves a white edge of one pixel on both sides.
    Fill(dc, kWhite, 13, 0, 6, kFlagHeight);
    Fill(dc, kWhite, 0, 7, kFlagWidth, 6);
    Fill(dc, kRed, 14, 0, 4, kFlagHeight);
    Fill(dc, kRed, 0, 8, kFlagWidth, 4);
  } else if (code == "03") {
    Stripes(dc, {kBlue, kWhite, kRed}, false);
  } else if (code == "04") {
    Stripes(dc, {kGreen, kWhite, kRed}, false);
  } else if (code == "06") {
    // Naming yellow twice makes the middle band 10 rows high between two red ones of 5.
    Stripes(dc, {kRed, kYellow, kYellow, kRed}, true);
  } else if (code == "07") {
    Fill(dc, kRed, 0, 0, kFlagWidth, kFlagHeight);
    Fill(dc, kWhite, 14, 4, 4, 12);
    Fill(dc, kWhite, 10, 8, 12, 4);
  } else if (code == "08") {
    Fill(dc, kWhite, 0, 0, kFlagWidth, kFlagHeight);
    // The pen is still the transparent one from Fill, so the disc gets no outline.
    dc.SetBrush(wxBrush(wxColour(188, 0, 45)));
    dc.DrawCircle(kFlagWidth / 2, kFlagHeight / 2, 6);
  } else if (code == "16") {
    Stripes(dc, {kWhite, kBlue, kRed}, true);
  } else if (code == "17") {
    Stripes(dc, {kWhite, kRed}, true);
    dc.SetBrush(wxBrush(wxColour(17, 69, 126)));
    const wxPoint triangle[] = {{0, 0}, {16, kFlagHeight / 2}, {0, kFlagHeight}};
    dc.DrawPolygon(3, triangle);
  } else if (code == "18") {
    for (int i = 0; i < 9; ++i) {
      const int top = i * kFlagHeight / 9, bottom = (i + 1) * kFlagHeight / 9;
      Fill(dc, i % 2 ? kWhite : kSkyBlue, 0, top, kFlagWidth, bottom - top);
    }
    // The fifth stripe ends at 5 * 20 / 9 = 11, so a corner field 11 high closes flush with it.
    Fill(dc, kSkyBlue, 0, 0, 12, 11);
    Fill(dc, kWhite, 5, 0, 2, 11);
    Fill(dc, kWhite, 0, 4, 12, 2);
  } else if (code == "21") {
    Stripes(dc, {wxColour(174, 28, 40), kWhite, wxColour(33, 70, 139)}, true);
  } else {
    Fill(dc, wxColour(200, 200, 200), 0, 0, kFlagWidth, kFlagHeight);
  }
  // A thin frame keeps white flags apart from a white list.
  dc.SetPen(wxPen(wxColour(120, 120, 120)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, kFlagWidth, kFlagHeight);
  // The bitmap has to be released from the DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap LoadLanguageFlag(int resourceId, const std::string& code)
{
  wxBitmap bitmap = LoadResourceBitmap(resourceId);
  return bitmap.IsOk() ? bitmap : DrawLanguageFlag(code);
}
