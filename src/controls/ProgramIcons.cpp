#include "controls/ProgramIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <wx/app.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "controls/ResourceBitmaps.h"
#include "controls/StyledButton.h"
#include "framework/Log.h"

namespace {

constexpr int kIconSize = CProgramIcons::kSize;

wxColour Ink() { return wxColour(40, 60, 110); }
wxColour Paper() { return wxColour(250, 250, 240); }
wxColour Green() { return wxColour(60, 140, 60); }

// A sheet with the type's letters: the list documents.
void DrawSheet(wxGraphicsContext& gc, const wxString& letters, const wxColour& colour)
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(Paper()));
  gc.DrawRectangle(2.5, 1.5, 15, 17);
  gc.SetFont(wxFont(wxFontInfo(letters.length() > 2 ? 5 : 7).Bold().Family(wxFONTFAMILY_SWISS)), colour);
  double w = 0, h = 0;
  gc.GetTextExtent(letters, &w, &h);
  gc.DrawText(letters, 10 - w / 2, 10 - h / 2);
}

void DrawArrow(wxGraphicsContext& gc, bool left, const wxColour& fill = Green())
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(fill));
  wxGraphicsPath path = gc.CreatePath();
  const double d = left ? 1 : -1;
  const double tip = left ? 2 : 18;
  path.MoveToPoint(tip, 10);
  path.AddLineToPoint(tip + d * 8, 2);
  path.AddLineToPoint(tip + d * 8, 6);
  path.AddLineToPoint(tip + d * 16, 6);
  path.AddLineToPoint(tip + d * 16, 14);
  path.AddLineToPoint(tip + d * 8, 14);
  path.AddLineToPoint(tip + d * 8, 18);
  path.CloseSubpath();
  gc.DrawPath(path);
}

void DrawPrinter(wxGraphicsContext& gc)
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(wxColour(250, 250, 250)));
  gc.DrawRectangle(5.5, 1.5, 9, 7);
  gc.SetBrush(wxBrush(wxColour(150, 160, 175)));
  gc.DrawRectangle(1.5, 7.5, 17, 7);
  gc.SetBrush(wxBrush(wxColour(250, 250, 250)));
  gc.DrawRectangle(5.5, 12.5, 9, 6);
}

void DrawHelp(wxGraphicsContext& gc)
{
  gc.SetPen(wxPen(wxColour(20, 70, 160), 1));
  gc.SetBrush(wxBrush(wxColour(40, 110, 210)));
  gc.DrawEllipse(1, 1, 18, 18);
  gc.SetFont(wxFont(wxFontInfo(10).Bold().Family(wxFONTFAMILY_SWISS)), *wxWHITE);
  double w = 0, h = 0;
  gc.GetTextExtent("?", &w, &h);
  gc.DrawText("?", 10 - w / 2, 10 - h / 2);
}

// A tool set: a case with a sign on its lid, "+" opens all sets, "-" closes them.
void DrawSetCase(wxGraphicsContext& gc, bool plus)
{
  gc.SetPen(wxPen(wxColour(70, 70, 80), 1));
  gc.SetBrush(wxBrush(wxColour(150, 150, 160)));
  gc.DrawRectangle(1.5, 6.5, 17, 11);
  gc.SetBrush(wxBrush(wxColour(190, 190, 200)));
  gc.DrawRectangle(7.5, 3.5, 5, 3);
  gc.SetPen(wxPen(*wxWHITE, 2));
  gc.StrokeLine(6, 12, 14, 12);
  if (plus) gc.StrokeLine(10, 8, 10, 16);
}

// Two check boxes, one behind the other: tick every entry, or untick every one.
void DrawTickBoxes(wxGraphicsContext& gc, bool ticked)
{
  const auto box = [&](double x, double y) {
    gc.SetPen(wxPen(Ink(), 1));
    gc.SetBrush(wxBrush(Paper()));
    gc.DrawRectangle(x + 0.5, y + 0.5, 12, 12);
    if (!ticked) return;
    gc.SetPen(wxPen(Green(), 2));
    wxGraphicsPath tick = gc.CreatePath();
    tick.MoveToPoint(x + 3, y + 6.5);
    tick.AddLineToPoint(x + 5.5, y + 9.5);
    tick.AddLineToPoint(x + 10, y + 3);
    gc.StrokePath(tick);
  };
  box(6, 1);
  box(1, 6);
}

// A framed landscape: the tool's picture.
void DrawLandscape(wxGraphicsContext& gc)
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(wxColour(200, 225, 250)));
  gc.DrawRectangle(1.5, 3.5, 17, 13);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(wxColour(240, 190, 40)));
  gc.DrawEllipse(12, 5, 4, 4);
  gc.SetBrush(wxBrush(Green()));
  wxGraphicsPath hills = gc.CreatePath();
  hills.MoveToPoint(2, 16);
  hills.AddLineToPoint(7, 9);
  hills.AddLineToPoint(11, 13);
  hills.AddLineToPoint(14, 11);
  hills.AddLineToPoint(18, 16);
  hills.CloseSubpath();
  gc.FillPath(hills);
}

// A motorcycle from the side: the models that use a tool.
void DrawMotorcycle(wxGraphicsContext& gc)
{
  gc.SetBrush(*wxTRANSPARENT_BRUSH);
  gc.SetPen(wxPen(wxColour(40, 40, 50), 2));
  gc.DrawEllipse(1, 10, 7, 7);
  gc.DrawEllipse(12, 10, 7, 7);
  gc.SetPen(wxPen(wxColour(190, 30, 30), 2));
  wxGraphicsPath frame = gc.CreatePath();
  frame.MoveToPoint(4.5, 13.5);
  frame.AddLineToPoint(8, 8);
  frame.AddLineToPoint(13, 8);
  frame.AddLineToPoint(15.5, 13.5);
  gc.StrokePath(frame);
  gc.SetPen(wxPen(wxColour(40, 40, 50), 2));
  gc.StrokeLine(13, 8, 12, 4);
  gc.StrokeLine(10.5, 4, 14, 4);
}

// Leaving the preview: a sheet with a red arrow out of it to the left.
void DrawLeaveSheet(wxGraphicsContext& gc)
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(Paper()));
  gc.DrawRectangle(7.5, 1.5, 11, 17);
  gc.SetPen(wxPen(wxColour(150, 160, 175), 1));
  for (double y = 5.5; y < 16; y += 3) gc.StrokeLine(10, y, 16, y);
  gc.SetPen(wxPen(wxColour(120, 20, 20), 1));
  gc.SetBrush(wxBrush(wxColour(210, 40, 40)));
  wxGraphicsPath arrow = gc.CreatePath();
  arrow.MoveToPoint(1, 10);
  arrow.AddLineToPoint(6, 5);
  arrow.AddLineToPoint(6, 8);
  arrow.AddLineToPoint(12, 8);
  arrow.AddLineToPoint(12, 12);
  arrow.AddLineToPoint(6, 12);
  arrow.AddLineToPoint(6, 15);
  arrow.CloseSubpath();
  gc.DrawPath(arrow);
}

// The printer of 146 with a cog in front: the printer's setup.
void DrawPrinterSetup(wxGraphicsContext& gc)
{
  DrawPrinter(gc);
  gc.SetPen(wxPen(wxColour(60, 60, 70), 3));
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 4;
    gc.StrokeLine(14 + 4.5 * std::cos(a), 14 + 4.5 * std::sin(a), 14 - 4.5 * std::cos(a), 14 - 4.5 * std::sin(a));
  }
  gc.SetPen(wxPen(wxColour(60, 60, 70), 1));
  gc.SetBrush(wxBrush(wxColour(200, 200, 210)));
  gc.DrawEllipse(11, 11, 6, 6);
}

// The order indicator: a flag pointing right, in the width x height cell given by the scale.
void DrawIndicator(wxGraphicsContext& gc, double scale)
{
  gc.Scale(scale, scale);
  gc.SetPen(wxPen(wxColour(150, 20, 20), 1));
  gc.SetBrush(wxBrush(wxColour(220, 50, 30)));
  wxGraphicsPath flag = gc.CreatePath();
  flag.MoveToPoint(1, 1);
  flag.AddLineToPoint(10, 5);
  flag.AddLineToPoint(1, 9);
  flag.AddLineToPoint(3.5, 5);
  flag.CloseSubpath();
  gc.DrawPath(flag);
}

// The toolbar and dialog pictures; false for a number without one.
bool DrawPicture(wxGraphicsContext& gc, int iconId)
{
  switch (iconId) {
    case 168: {  // close
      gc.SetPen(wxPen(wxColour(190, 30, 30), 3));
      gc.StrokeLine(4, 4, 16, 16);
      gc.StrokeLine(16, 4, 4, 16);
      break;
    }
    case 148: DrawArrow(gc, true); break;
    case 149: DrawArrow(gc, false); break;
    case 145: DrawArrow(gc, true, wxColour(70, 120, 200)); break;  // close a dialog: back where it came from
    case 147: {                                                    // stop
      gc.SetPen(wxPen(wxColour(120, 20, 20), 1));
      gc.SetBrush(wxBrush(wxColour(210, 40, 40)));
      gc.DrawRectangle(4, 4, 12, 12);
      break;
    }
    case 167: {  // refresh
      gc.SetPen(wxPen(Green(), 2));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      wxGraphicsPath arc = gc.CreatePath();
      arc.AddArc(10, 10, 6, 0.6, 5.6, true);
      gc.StrokePath(arc);
      gc.SetBrush(wxBrush(Green()));
      wxGraphicsPath head = gc.CreatePath();
      head.MoveToPoint(17, 2);
      head.AddLineToPoint(17, 9);
      head.AddLineToPoint(11, 7);
      head.CloseSubpath();
      gc.FillPath(head);
      break;
    }
    case 160: DrawSheet(gc, "AD", wxColour(30, 90, 170)); break;
    case 159: DrawSheet(gc, "TD", wxColour(30, 90, 170)); break;
    case 197: DrawSheet(gc, "BS", wxColour(140, 70, 20)); break;
    case 195: DrawSheet(gc, "SW", wxColour(140, 70, 20)); break;
    case 237: DrawSheet(gc, "REP", wxColour(110, 30, 120)); break;
    case 239: DrawSheet(gc, "WAU", wxColour(110, 30, 120)); break;
    case 238: {  // total documentation: a stack of sheets
      gc.SetPen(wxPen(Ink(), 1));
      gc.SetBrush(wxBrush(Paper()));
      for (int i = 2; i >= 0; --i) gc.DrawRectangle(2.5 + 3 * i, 1.5 + 2 * i, 11, 13);
      break;
    }
    case 214: {  // find
      gc.SetPen(wxPen(Ink(), 2));
      gc.SetBrush(wxBrush(wxColour(200, 225, 250)));
      gc.DrawEllipse(2, 2, 11, 11);
      gc.SetPen(wxPen(Ink(), 3));
      gc.StrokeLine(12, 12, 18, 18);
      break;
    }
    case 146: DrawPrinter(gc); break;
    case 219: DrawPrinterSetup(gc); break;
    case 235: DrawLeaveSheet(gc); break;
    case 192: {  // tools page: a spanner
      gc.SetPen(wxPen(wxColour(90, 90, 100), 3));
      gc.StrokeLine(5, 15, 13, 7);
      gc.SetPen(wxPen(wxColour(90, 90, 100), 2));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      gc.DrawEllipse(11, 2, 7, 7);
      break;
    }
    case 242: DrawTickBoxes(gc, true); break;
    case 243: DrawTickBoxes(gc, false); break;
    case 218: DrawSetCase(gc, true); break;
    case 221: DrawSetCase(gc, false); break;
    case 220: DrawMotorcycle(gc); break;
    case 222: DrawLandscape(gc); break;
    case 142:  // help, and the help of the design look
    case 236: DrawHelp(gc); break;
    default: return false;
  }
  return true;
}

// The disabled looks: the picture of another number, greyed.
int GreyedSource(int iconId)
{
  switch (iconId) {
    case 230: return 214;  // find
    case 232: return 222;  // picture
    case 241: return 195;  // document
    default: return 0;
  }
}

wxIcon ToIcon(const wxImage& image)
{
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(image));
  return icon;
}

wxIcon DrawPictureIcon(int iconId)
{
  const bool paper = iconId == CProgramIcons::kPaperIndicator;
  const bool indicator = paper || iconId == CProgramIcons::kScreenIndicator;
  const int scale = paper ? CProgramIcons::kPaperScale : 1;
  const int width = indicator ? CProgramIcons::kIndicatorWidth * scale : kIconSize;
  const int height = indicator ? CProgramIcons::kIndicatorHeight * scale : kIconSize;
  const int greyed = GreyedSource(iconId);
  wxImage image(width, height);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), width * height, 0);
  bool drawn = indicator;
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc) {
      LogError("Drawing icon " + std::to_string(iconId) + " failed: no graphics context for an image");
      return wxIcon();
    }
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    if (indicator)
      DrawIndicator(*gc, scale);
    else
      drawn = DrawPicture(*gc, greyed ? greyed : iconId);
  }
  if (!drawn) return wxIcon();
  if (!greyed) return ToIcon(image);
  // Grey only: the disabled button they stand on dims them into what is behind (a copy lightened here
  // shone out of a dark theme).
  return ToIcon(CStyledButton::CreateGrayBitmap(wxBitmap(image)).ConvertToImage());
}

struct SGlyph {
  wxColour colour;
  // Letters, or kTick for the tick of a document type that has documents.
  const char* letters;
  bool round;
};

// The document types' glyphs stand beside buttons that name the type in the language shown: a letter
// would be one language's initial (and two types share initials), so they carry a tick, and their
// colour tells the type family apart.
constexpr char kTick[] = "tick";  // known by its address, never drawn as letters

// Colours of the type families: repair work blue, inspection green, data orange, tools grey.
const std::map<int, SGlyph>& Glyphs()
{
  static const std::map<int, SGlyph> glyphs = {
      {170, {wxColour(190, 190, 190), "", true}},     // type not available
      {157, {wxColour(30, 90, 190), kTick, false}},   // repair
      {161, {wxColour(20, 120, 160), kTick, false}},  // workshop installation
      {163, {wxColour(120, 60, 170), kTick, false}},  // repair and maintenance hints
      {196, {wxColour(40, 140, 60), kTick, false}},   // inspection
      {237, {wxColour(150, 100, 30), kTick, false}},  // overviews
      {159, {wxColour(210, 120, 20), kTick, false}},  // technical data
      {160, {wxColour(200, 70, 30), kTick, false}},   // torques
      {158, {wxColour(180, 140, 0), kTick, false}},   // service data
      {195, {wxColour(90, 90, 100), kTick, false}},   // special tools
      {240, {wxColour(30, 130, 110), kTick, false}},  // maintenance plans
      {144, {wxColour(190, 40, 40), "X", true}},      // exit
      {142, {wxColour(40, 100, 200), "?", true}},     // help
  };
  return glyphs;
}

// Drawn on a transparent image: a colour key leaves the smoothed edges half key-coloured.
wxIcon DrawGlyph(int id, const SGlyph& glyph)
{
  const int n = kIconSize;
  wxImage image(n, n);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), n * n, 0);
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc) {
      LogError("Drawing glyph " + std::to_string(id) + " failed: no graphics context for an image");
      return wxIcon();
    }
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->SetPen(wxPen(glyph.colour.ChangeLightness(70)));
    gc->SetBrush(wxBrush(glyph.colour));
    if (glyph.round)
      gc->DrawEllipse(1, 1, n - 2, n - 2);
    else
      gc->DrawRoundedRectangle(1, 1, n - 2, n - 2, 4);
    if (glyph.letters == kTick) {
      wxGraphicsPath tick = gc->CreatePath();
      tick.MoveToPoint(n * 0.33, n * 0.52);
      tick.AddLineToPoint(n * 0.46, n * 0.66);
      tick.AddLineToPoint(n * 0.72, n * 0.36);
      gc->SetPen(wxPen(*wxWHITE, 3));
      gc->StrokePath(tick);
    } else if (*glyph.letters) {
      gc->SetFont(wxFont(wxFontInfo(9).Bold().Family(wxFONTFAMILY_SWISS)), *wxWHITE);
      const wxString text = wxString(glyph.letters, wxCSConv(wxFONTENCODING_CP1252));
      double w = 0, h = 0;
      gc->GetTextExtent(text, &w, &h);
      gc->DrawText(text, (n - w) / 2, (n - h) / 2);
    }
  }
  return ToIcon(image);
}

wxIcon DrawGlyphIcon(int id)
{
  auto glyph = Glyphs().find(id);
  return glyph == Glyphs().end() ? wxIcon() : DrawGlyph(id, glyph->second);
}

enum class ELook { Picture, Glyph };

// Kept for the whole run: icons must not be destroyed after wx has shut down.
wxIcon Cached(ELook look, int id)
{
  static auto* cache = new std::map<std::pair<ELook, int>, wxIcon>;
  if (auto it = cache->find({look, id}); it != cache->end()) return it->second;
  // Drawing needs wx's windowing: not before wx starts, not in a program without windows (a print run).
  const wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app || !app->IsGUI()) {
    LogError("Icon " + std::to_string(id) + " was asked for without wx's windowing; it is not drawn");
    return wxIcon();
  }
  wxIcon icon;
  if (look == ELook::Glyph) {
    icon = LoadEmbeddedIcon(id);
    if (!icon.IsOk()) icon = DrawGlyphIcon(id);
  } else {
    icon = DrawPictureIcon(id);
    if (!icon.IsOk()) icon = DrawGlyphIcon(id);
  }
  (*cache)[{look, id}] = icon;
  return icon;
}

}  // namespace

wxIcon CProgramIcons::Get(int id) { return Cached(ELook::Picture, id); }

wxIcon CProgramIcons::GetGlyph(int id) { return Cached(ELook::Glyph, id); }
