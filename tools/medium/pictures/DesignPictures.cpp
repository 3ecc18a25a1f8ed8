/*
 * Draws the program's design pictures in code and writes them to Datas/Design below a given root.
 * Buttons come from two tables: each set in kButtonSets is drawn once per state in kVariants, and
 * the file name is the set's name plus the state's suffix. The patterns, check boxes and icons
 * have a function each, while the splash and the type plate are taken from DrawMotif. WriteCanvas
 * turns a finished canvas into encoded bytes and WriteFile stores them. DesignPictureFiles lists
 * the same names without drawing, so the two public functions must be changed together.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <wx/image.h>

#include "medium/pictures/Canvas.h"
#include "medium/pictures/ImageEncoder.h"
#include "medium/pictures/Motifs.h"
#include "medium/pictures/Pictures.h"

namespace medium {

namespace {

// Skinned buttons: 3 x 1 so that the left and right squares and the repeated middle strip are distinct.
constexpr int kButtonW = 72;
// The width must stay three times the height: 72 = 3 x 24.
constexpr int kButtonH = 24;

// One row yields five files, one per entry of kVariants. The canvas has no transparency, so the
// corner colour has to match the surface the button stands on.
struct SButtonSet {
  const char* name;
  unsigned top, bottom;  // face gradient
  unsigned corner;       // what lies behind the rounded corners
  char glyph;            // drawn in the left square ('\0' none)
  bool glyphRight;       // in the right square instead: a button narrower than two squares shows that one
};

// Dialog buttons stand on BkPattrn, the main window's on MainBack; the corners take that colour.
const unsigned kDialogBack = 0xE3E8EC;
const unsigned kMainBack = 0xD6DEE5;
const SButtonSet kButtonSets[] = {
    {"Taste1", 0x2F5674, 0x1B354B, kMainBack, '\0', false},
    {"Taste2", 0x3A6A8C, 0x21435B, kDialogBack, '\0', false},
    {"Taste3", 0x3D6B67, 0x244543, kMainBack, '\0', false},
    {"Exit", 0x8A3B36, 0x5A2421, kMainBack, '\0', false},
    {"MHelp", 0x4A6A3A, 0x2E4624, kMainBack, '?', false},
    // The dialogs' help buttons are about square: their right square is drawn over the left one.
    {"Help", 0x4A6A3A, 0x2E4624, kDialogBack, '?', true},
    {"StepBk", 0x5A6470, 0x39424B, kDialogBack, '<', false},
};

enum class EState { Normal, Disabled, Focused, Pressed, FocusedPressed };
struct SVariant {
  const char* suffix;
  EState state;
};
// The suffix becomes part of the file name, so the empty one gives the plain name: Exit.bmp,
// ExitD.bmp, ExitF.bmp, ExitP.bmp and ExitFP.bmp.
const SVariant kVariants[] = {{"", EState::Normal},
                              {"D", EState::Disabled},
                              {"F", EState::Focused},
                              {"P", EState::Pressed},
                              {"FP", EState::FocusedPressed}};

// t is the share of black: 0.35 turns a channel value of 100 into 65.
SRgb Darker(SRgb c, double t) { return Mix(c, Rgb(0x000000), t); }

// Paints from the outside in: corner colour, dark outline, optional focus ring, face, highlight,
// glyph. Each layer is smaller than the one before, so what remains visible of the lower one forms
// a rim one pixel wide; another order would hide the rims.
CCanvas Button(const SButtonSet& set, EState state)
{
  CCanvas c(kButtonW, kButtonH);
  const double w = kButtonW, h = kButtonH, r = 5;
  c.Fill(Rgb(set.corner));
  SRgb top = Rgb(set.top), bottom = Rgb(set.bottom);
  const bool pressed = state == EState::Pressed || state == EState::FocusedPressed;
  const bool focused = state == EState::Focused || state == EState::FocusedPressed;
  if (state == EState::Disabled) {
    top = Rgb(0xA3ABB1);
    bottom = Rgb(0x848D94);
  } else if (pressed) {
    // Pressed swaps the gradient, dark above light, so that the face looks sunken. The old top is
    // kept because the next line overwrites it.
    const SRgb t = top;
    top = Darker(bottom, 0.15);
    bottom = Darker(t, 0.05);
  }
  c.FillRoundRect(0, 0, w, h, r, Darker(Rgb(set.bottom), 0.35));
  double inset = 1;
  if (focused) {
    c.FillRoundRect(1, 1, w - 1, h - 1, r - 1, Rgb(0xF0B482));
    // The face moves in by one more pixel, otherwise it would cover the focus ring.
    inset = 2;
  }
  // The radius shrinks with the inset, 4 or 3 instead of 5, so that the corners of all layers stay
  // concentric.
  c.FillRoundRectGradient(inset, inset, w - inset, h - inset, r - inset, top, bottom);
  // A light line along the top edge makes the button look raised, so pressed and disabled ones go
  // without. It starts and ends r pixels in to stay clear of the rounded corners.
  if (!pressed && state != EState::Disabled) c.FillRect(r, inset, w - r, inset + 1, Rgb(0xFFFFFF), 0.22);
  if (set.glyph) {
    const double off = pressed ? 1 : 0;
    const SRgb ink = state == EState::Disabled ? Rgb(0xD5DADE) : Rgb(0xFFFFFF);
    const std::string g(1, set.glyph);
    const double th = 12;
    // The right square starts at 72 - 24 = 48; the glyph is then centred in 24 x 24 pixels, and a
    // pressed button shifts it by one pixel right and down.
    const double square = set.glyphRight ? w - h : 0;
    c.Text(square + (h - CCanvas::TextWidth(g, th)) / 2 + off, (h - th) / 2 + off, th, g, ink);
  }
  return c;
}

// Line k follows x + y = 16k - 2. The tile is 64 px wide, a multiple of 16, so a line leaving one
// edge goes on in the neighbouring tile; k = 8 gives 126 and still crosses the bottom right
// corner, where x + y reaches 128.
CCanvas DialogPattern()
{
  CCanvas c(64, 64);
  c.Fill(Rgb(kDialogBack));
  // Fine diagonals every 16 px; drawn past the edges so the tile repeats without seams.
  for (int k = 0; k <= 8; ++k) c.Line(k * 16.0, -2, k * 16.0 - 68, 66, 1.0, Rgb(0x9FB0BE), 0.18);
  return c;
}

CCanvas MainPattern()
{
  CCanvas c(96, 96);
  c.VerticalGradient(0, 0, 96, 96, Rgb(kMainBack), Rgb(kMainBack));
  // Grid lines lie at 0, 24, 48 and 72. None is drawn at 96, because the next tile brings its own
  // at 0.
  for (int k = 0; k < 4; ++k) {
    c.FillRect(k * 24.0, 0, k * 24.0 + 1, 96, Rgb(0x9FB0BE), 0.16);
    c.FillRect(0, k * 24.0, 96, k * 24.0 + 1, Rgb(0x9FB0BE), 0.16);
  }
  return c;
}

void Tick(CCanvas& c)
{
  // The strokes share the point (5.2, 8.4), where the round ends of Line join them without a gap.
  c.Line(3.2, 6.2, 5.2, 8.4, 1.6, Rgb(0xFFFFFF));
  c.Line(5.2, 8.4, 9.0, 3.6, 1.6, Rgb(0xFFFFFF));
}

CCanvas CheckBox(int kind)  // 0 empty, 1 ticked, 2 ticked by implication (green)
{
  CCanvas c(12, 12);
  c.Fill(Rgb(0xFFFFFF));
  c.FillRoundRect(1, 1, 11, 11, 1.5, Rgb(0x4C565E));
  const SRgb face = kind == 1 ? Rgb(0x1F5F8B) : kind == 2 ? Rgb(0x3C8D40) : Rgb(0xFFFFFF);
  // One pixel smaller on each side than the dark box beneath, which leaves that one as the frame.
  c.FillRoundRect(2, 2, 10, 10, 1, face);
  if (kind) Tick(c);
  return c;
}

CCanvas NoDocIcon()
{
  CCanvas c(10, 10);
  c.Fill(Rgb(0xFFFFFF));
  // The tab and the body overlap in the same grey and so merge into one outline; the lighter shape
  // drawn last leaves a rim one pixel wide.
  c.FillRoundRect(0.5, 1.5, 4.5, 3.5, 0.5, Rgb(0x8A949C));
  c.FillRoundRect(0.5, 2.5, 9.5, 8.5, 1, Rgb(0x8A949C));
  c.FillRoundRect(1.5, 3.5, 8.5, 7.5, 0.5, Rgb(0xD5DADE));
  return c;
}

CCanvas BasisIcon()
{
  CCanvas c(10, 10);
  c.Fill(Rgb(0xFFFFFF));
  // A radius of 4.6 in a 10 px tile leaves a little white around the disc, so its smoothed edge is
  // not cut off.
  c.FillEllipse(5, 5, 4.6, 4.6, Rgb(0xC8961B));
  c.FillEllipse(5, 5, 1.8, 1.8, Rgb(0xFFFFFF));
  return c;
}

CCanvas DynamicIcon()
{
  CCanvas c(10, 10);
  c.Fill(Rgb(0xFFFFFF));
  c.FillEllipse(5, 5, 4.6, 4.6, Rgb(0x1F5F8B));
  c.FillPolygon({{3.4, 2.6}, {7.6, 5.0}, {3.4, 7.4}}, Rgb(0xFFFFFF));
  return c;
}

// The name must be one that DrawMotif knows; any other draws its fallback picture and reports
// nothing.
CCanvas MotifCanvas(const char* motif, int w, int h)
{
  CCanvas c(w, h);
  DrawMotif(c, motif, 0, 0, w, h);
  return c;
}

// Hot spots of the type plate, in the 400 x 300 frame it is drawn in.
const char* const kTypePlateHyp =
    "<!DOCTYPE HYPERLINKS><HYPERLINKS><IMAGE>Typenschild.jpg</IMAGE>\r\n"
    "<COORDS><LEFT>0</LEFT><TOP>0</TOP><RIGHT>400</RIGHT><BOTTOM>300</BOTTOM></COORDS>\r\n"
    "<LINK><ID>1</ID><UNIQUE>-1</UNIQUE><TEXT>Typ</TEXT>"
    "<COORDS><LEFT>50</LEFT><TOP>88</TOP><RIGHT>350</RIGHT><BOTTOM>116</BOTTOM></COORDS></LINK>\r\n"
    "<LINK><ID>2</ID><UNIQUE>-1</UNIQUE><TEXT>VIN</TEXT>"
    "<COORDS><LEFT>50</LEFT><TOP>126</TOP><RIGHT>350</RIGHT><BOTTOM>154</BOTTOM></COORDS></LINK>\r\n"
    "</HYPERLINKS>\r\n";

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
  // Empty content counts as a failure and leaves an existing file untouched.
  if (bytes.empty()) return false;
  // Binary mode keeps the picture bytes and the \r\n of the hot-spot text as they are on every
  // platform.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

bool WriteCanvas(const std::filesystem::path& folder, const std::string& name, const CCanvas& c, EPictureFormat format)
{
  wxImage image;
  c.ToImage(image);
  std::string bytes;
  // Encoding comes first, so a picture that cannot be encoded does not truncate the file already
  // there.
  return EncodeImage(image, format, bytes) && WriteFile(folder / name, bytes);
}

}  // namespace

// Bare file names without the folder: 7 sets x 5 states = 35 buttons plus the 12 single files.
std::vector<std::string> DesignPictureFiles()
{
  std::vector<std::string> names;
  for (const SButtonSet& set : kButtonSets)
    for (const SVariant& v : kVariants) names.push_back(std::string(set.name) + v.suffix + ".bmp");
  for (const char* n :
       {"BkPattrn.bmp", "MainBack.bmp", "Startpic.jpg", "StartpicD.jpg", "Typenschild.jpg", "Typenschild.hyp",
        "chkmarked.bmp", "chkempty.bmp", "chkgreen.bmp", "NoDoc.bmp", "gul.bmp", "dyn.bmp"})
    names.push_back(n);
  return names;
}

bool WriteDesignPictures(const std::string& root)
{
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(root) / "Datas" / "Design";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;

  // In the lines below the write stands before "&& ok", so one failure does not stop the remaining
  // files from being written; the result is true only if all succeeded.
  bool ok = true;
  for (const SButtonSet& set : kButtonSets)
    for (const SVariant& v : kVariants)
      ok = WriteCanvas(folder, std::string(set.name) + v.suffix + ".bmp", Button(set, v.state), EPictureFormat::Bmp) &&
           ok;
  ok = WriteCanvas(folder, "BkPattrn.bmp", DialogPattern(), EPictureFormat::Bmp) && ok;
  ok = WriteCanvas(folder, "MainBack.bmp", MainPattern(), EPictureFormat::Bmp) && ok;
  // The splash button is disabled, so its "D" picture is the one shown; both carry the same picture.
  const CCanvas splash = MotifCanvas("splash", 480, 300);
  ok = WriteCanvas(folder, "Startpic.jpg", splash, EPictureFormat::Jpeg) && ok;
  ok = WriteCanvas(folder, "StartpicD.jpg", splash, EPictureFormat::Jpeg) && ok;
  // At 400 x 300 the motif's frame maps one to one onto pixels, which is what lets the coordinates
  // in kTypePlateHyp fit the picture. Another size needs other hot spots.
  ok = WriteCanvas(folder, "Typenschild.jpg", MotifCanvas("typeplate", 400, 300), EPictureFormat::Jpeg) && ok;
  ok = WriteFile(folder / "Typenschild.hyp", kTypePlateHyp) && ok;
  ok = WriteCanvas(folder, "chkmarked.bmp", CheckBox(1), EPictureFormat::Bmp) && ok;
  ok = WriteCanvas(folder, "chkempty.bmp", CheckBox(0), EPictureFormat::Bmp) && ok;
  ok = WriteCanvas(folder, "chkgreen.bmp", CheckBox(2), EPictureFormat::Bmp) && ok;
  ok = WriteCanvas(folder, "NoDoc.bmp", NoDocIcon(), EPictureFormat::Bmp) && ok;
  ok = WriteCanvas(folder, "gul.bmp", BasisIcon(), EPictureFormat::Bmp) && ok;
  ok = WriteCanvas(folder, "dyn.bmp", DynamicIcon(), EPictureFormat::Bmp) && ok;
  return ok;
}

}  // namespace medium
