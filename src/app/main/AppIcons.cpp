#include "app/main/AppIcons.h"

#include <map>

#include <wx/dcmemory.h>

#include "controls/ResourceBitmaps.h"

namespace {

struct SGlyph {
  wxColour colour;
  const char* letters;
  bool round;
};

// Colours of the type families: repair work blue, inspection green, data orange, tools grey.
const std::map<int, SGlyph>& Glyphs()
{
  static const std::map<int, SGlyph> glyphs = {
      {170, {wxColour(190, 190, 190), "", true}},      // type not available
      {157, {wxColour(30, 90, 190), "R", false}},      // repair
      {161, {wxColour(20, 120, 160), "W", false}},     // workshop installation
      {163, {wxColour(120, 60, 170), "H", false}},     // repair and maintenance hints
      {196, {wxColour(40, 140, 60), "I", false}},      // inspection
      {237, {wxColour(150, 100, 30), "\xDC", false}},  // overviews
      {159, {wxColour(210, 120, 20), "T", false}},     // technical data
      {160, {wxColour(200, 70, 30), "A", false}},      // torques
      {158, {wxColour(180, 140, 0), "S", false}},      // service data
      {195, {wxColour(90, 90, 100), "W", false}},      // special tools
      {240, {wxColour(30, 130, 110), "P", false}},     // maintenance plans
      {144, {wxColour(190, 40, 40), "X", true}},       // exit
      {142, {wxColour(40, 100, 200), "?", true}},      // help
  };
  return glyphs;
}

wxIcon Draw(const SGlyph& glyph)
{
  const int n = CAppIcons::kSize;
  const wxColour key(255, 0, 255);
  wxBitmap bitmap(n, n, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(key));
    dc.Clear();
    dc.SetPen(wxPen(glyph.colour.ChangeLightness(70)));
    dc.SetBrush(wxBrush(glyph.colour));
    if (glyph.round)
      dc.DrawEllipse(1, 1, n - 2, n - 2);
    else
      dc.DrawRoundedRectangle(1, 1, n - 2, n - 2, 4);
    if (*glyph.letters) {
      wxFont font(wxFontInfo(9).Bold().Family(wxFONTFAMILY_SWISS));
      dc.SetFont(font);
      dc.SetTextForeground(*wxWHITE);
      const wxString text = wxString(glyph.letters, wxCSConv(wxFONTENCODING_CP1252));
      const wxSize size = dc.GetTextExtent(text);
      dc.DrawText(text, (n - size.x) / 2, (n - size.y) / 2);
    }
  }
  bitmap.SetMask(new wxMask(bitmap, key));
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  return icon;
}

}  // namespace

wxIcon CAppIcons::Get(int id)
{
  // Kept for the whole run: icons must not be destroyed after wx has shut down.
  static auto* cache = new std::map<int, wxIcon>;
  if (auto it = cache->find(id); it != cache->end()) return it->second;
  wxIcon icon = LoadResourceIcon(id);
  if (!icon.IsOk()) {
    auto glyph = Glyphs().find(id);
    if (glyph != Glyphs().end()) icon = Draw(glyph->second);
  }
  (*cache)[id] = icon;
  return icon;
}
