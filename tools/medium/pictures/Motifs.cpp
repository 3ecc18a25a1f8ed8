/*
 * Draws a named picture into a rectangle of a canvas. DrawMotif first fills the whole rectangle
 * with a background chosen by the name, then hands an SFrame to the function for that name. Those
 * functions work in fixed 400 x 300 coordinates, which the frame scales and shifts to the target,
 * so one drawing serves all sizes. Within each function shapes are painted back to front, and
 * moving a call changes what is hidden. Names without a drawing of their own get the landscape of
 * Photo.
 */
#include "medium/pictures/Motifs.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "medium/pictures/Canvas.h"

namespace medium {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Maps a 400 x 300 drawing frame into the target rectangle, centred, proportions kept.
struct SFrame {
  // The offset of the frame's origin in output pixels and the scale factor.
  double ox, oy, k;
  SFrame(double x, double y, double w, double h, double fw = 400, double fh = 300)
  {
    // The smaller ratio makes the frame fit both ways, and the offsets split what is left over. A
    // 480 x 300 target gives k = min(1.2, 1) = 1, ox = 40 and oy = 0. k must be set first, as both
    // offsets use it.
    k = std::min(w / fw, h / fh);
    ox = x + (w - fw * k) / 2;
    oy = y + (h - fh * k) / 2;
  }
  // X and Y are for positions, L is for lengths such as radii, stroke widths and text heights. A
  // length passed through X or Y would wrongly gain the offset.
  double X(double v) const { return ox + v * k; }
  double Y(double v) const { return oy + v * k; }
  double L(double v) const { return v * k; }
  CCanvas::CPoints P(std::initializer_list<std::pair<double, double>> pts) const
  {
    CCanvas::CPoints out;
    for (const auto& p : pts) out.emplace_back(X(p.first), Y(p.second));
    return out;
  }
};

// These colours are set by calls to Rgb at program start, so drawing from a static initialiser in
// another file could find them still black.
const SRgb kInk = Rgb(0x1D2329);
const SRgb kSteel = Rgb(0x8A949C);
const SRgb kDarkSteel = Rgb(0x4C565E);
const SRgb kBrand = Rgb(0x1F5F8B);
const SRgb kBrandDark = Rgb(0x12334D);
const SRgb kAccent = Rgb(0xC8641B);
const SRgb kWhite = Rgb(0xFFFFFF);

void Wheel(CCanvas& c, const SFrame& f, double cx, double cy)
{
  // The tyre covers radii 41 to 55 and the rim 36 to 40, which leaves a thin gap between them; the
  // spokes end at 36, where the rim begins.
  c.Ring(f.X(cx), f.Y(cy), f.L(48), f.L(14), kInk);
  c.Ring(f.X(cx), f.Y(cy), f.L(38), f.L(4), kSteel);
  for (int i = 0; i < 10; ++i) {
    // Ten spokes, kPi / 5 or 36 degrees apart.
    const double a = i * kPi / 5;
    c.Line(f.X(cx), f.Y(cy), f.X(cx + 36 * std::cos(a)), f.Y(cy + 36 * std::sin(a)), f.L(2.2), kSteel);
  }
  // Drawn after the spokes to hide the point where they meet.
  c.FillEllipse(f.X(cx), f.Y(cy), f.L(9), f.L(9), kDarkSteel);
  c.FillEllipse(f.X(cx), f.Y(cy), f.L(4), f.L(4), kSteel);
}

// The order gives the depth: ground and shadow, wheels, chassis, engine, exhaust and then the
// bodywork, which covers the upper ends of the frame tubes.
void Motorcycle(CCanvas& c, const SFrame& f)
{
  c.FillRect(f.X(0), f.Y(248), f.X(400), f.Y(252), Rgb(0xB8C2CB));
  c.FillEllipse(f.X(200), f.Y(250), f.L(170), f.L(7), Rgb(0xC3CCD3));
  Wheel(c, f, 95, 200);
  Wheel(c, f, 310, 200);
  // swing arm and fork
  c.Line(f.X(95), f.Y(200), f.X(190), f.Y(180), f.L(9), kDarkSteel);
  c.Line(f.X(310), f.Y(200), f.X(272), f.Y(98), f.L(8), kSteel);
  c.Line(f.X(300), f.Y(200), f.X(264), f.Y(100), f.L(5), kDarkSteel);
  // frame
  c.Line(f.X(150), f.Y(120), f.X(270), f.Y(100), f.L(8), kDarkSteel);
  c.Line(f.X(150), f.Y(120), f.X(190), f.Y(180), f.L(8), kDarkSteel);
  c.Line(f.X(270), f.Y(100), f.X(235), f.Y(178), f.L(8), kDarkSteel);
  // engine block with cylinders
  c.FillRoundRect(f.X(175), f.Y(140), f.X(250), f.Y(195), f.L(8), kSteel);
  // Five bars, 3 units high and 9 apart, from 146 to 185, inside the block's 140 to 195. The round
  // cover drawn next hides part of the lower ones.
  for (int i = 0; i < 5; ++i) c.FillRect(f.X(180), f.Y(146 + i * 9), f.X(245), f.Y(149 + i * 9), Rgb(0x6E7880));
  c.FillEllipse(f.X(212), f.Y(182), f.L(13), f.L(13), kDarkSteel);
  c.Ring(f.X(212), f.Y(182), f.L(13), f.L(2), kInk);
  // exhaust
  c.Line(f.X(235), f.Y(190), f.X(150), f.Y(210), f.L(7), Rgb(0x9AA3AA));
  c.FillRoundRect(f.X(70), f.Y(198), f.X(155), f.Y(216), f.L(9), Rgb(0xA9B2B8));
  // tank, seat, tail
  c.FillPolygon(f.P({{180, 118}, {205, 92}, {262, 88}, {275, 104}, {250, 130}, {190, 134}}), kBrand);
  // A lighter patch on the tank that reads as a reflection, so it has to follow the tank.
  c.FillPolygon(f.P({{195, 98}, {230, 92}, {258, 92}, {232, 100}}), Rgb(0x5B93BA));
  c.FillPolygon(f.P({{100, 112}, {182, 114}, {186, 126}, {112, 126}}), kInk);
  c.FillPolygon(f.P({{68, 104}, {104, 108}, {112, 126}, {80, 124}}), kBrand);
  // handlebar, headlight, front fender
  c.Line(f.X(262), f.Y(88), f.X(285), f.Y(72), f.L(5), kInk);
  c.FillEllipse(f.X(292), f.Y(104), f.L(11), f.L(13), Rgb(0xF4D35E));
  c.Ring(f.X(292), f.Y(104), f.L(11), f.L(3), kDarkSteel);
  // Shares its centre with the front wheel. The ring starts at 58 - 2.5 = 55.5, just outside the
  // tyre's 55, so it must move and grow with the wheel.
  c.Ring(f.X(310), f.Y(200), f.L(58), f.L(5), kBrand);
}

void Part(CCanvas& c, const SFrame& f)
{
  // cylinder head: block, cooling fins, bolts, spark-plug bore
  c.FillRoundRect(f.X(80), f.Y(70), f.X(320), f.Y(230), f.L(14), Rgb(0xA7B0B7));
  // The fins run from 64 to 336 and so stick out 16 units on both sides of the block; the panel
  // drawn next covers their middle and leaves only the ends and edges in view.
  for (int i = 0; i < 7; ++i)
    c.FillRoundRect(f.X(64), f.Y(82 + i * 20), f.X(336), f.Y(90 + i * 20), f.L(4), Rgb(0x8A949C));
  c.FillRoundRect(f.X(110), f.Y(96), f.X(290), f.Y(204), f.L(10), Rgb(0xC4CBD0));
  // Four bolts, placed symmetrically about the centre (200, 150), each a dark disc with a
  // hexagonal head.
  for (double bx : {128.0, 272.0})
    for (double by : {114.0, 186.0}) {
      c.FillEllipse(f.X(bx), f.Y(by), f.L(10), f.L(10), kDarkSteel);
      c.FillPolygon(
          f.P({{bx - 5, by - 3}, {bx, by - 6}, {bx + 5, by - 3}, {bx + 5, by + 3}, {bx, by + 6}, {bx - 5, by + 3}}),
          kSteel);
    }
  c.FillEllipse(f.X(200), f.Y(150), f.L(30), f.L(30), kDarkSteel);
  c.FillEllipse(f.X(200), f.Y(150), f.L(16), f.L(16), kInk);
  c.Ring(f.X(200), f.Y(150), f.L(30), f.L(3), kInk);
  // item numbers as a legend would use them
  const double th = f.L(14);
  for (auto [n, x, y] : {std::tuple{"1", 128.0, 60.0}, std::tuple{"2", 200.0, 60.0}, std::tuple{"3", 300.0, 250.0}}) {
    c.FillEllipse(f.X(x), f.Y(y), f.L(12), f.L(12), kBrand);
    // The text size is already in output pixels, so it is subtracted after X and Y have mapped the
    // centre; inside the call to X it would be scaled twice.
    c.Text(f.X(x) - CCanvas::TextWidth(n, th) / 2, f.Y(y) - th / 2, th, n, kWhite);
  }
}

// The shaft is drawn between the two end points first, then a disc over each end. Everything else
// is placed relative to these points, so the spanner can be moved by changing them alone.
void Tool(CCanvas& c, const SFrame& f)
{
  // open-ended spanner lying diagonally
  const double ax = 95, ay = 225, bx = 300, by = 80;
  c.Line(f.X(ax), f.Y(ay), f.X(bx), f.Y(by), f.L(30), kSteel);
  c.Line(f.X(ax + 4), f.Y(ay - 6), f.X(bx - 4), f.Y(by + 6), f.L(8), Rgb(0xB9C1C7));
  c.FillEllipse(f.X(bx), f.Y(by), f.L(42), f.L(42), kSteel);
  c.FillEllipse(f.X(ax), f.Y(ay), f.L(32), f.L(32), kSteel);
  c.Ring(f.X(ax), f.Y(ay), f.L(17), f.L(6), kDarkSteel);
  // The hole and the jaw opening below are not cut out but painted in tones that lie between the
  // two ends of the background gradient set in DrawMotif; if that gradient changes, these must
  // follow. The disc's radius of 14 meets the inner edge of the ring, 17 - 3.
  c.FillEllipse(f.X(ax), f.Y(ay), f.L(14), f.L(14), Rgb(0xE8ECEF));
  // jaw opening
  c.FillPolygon(f.P({{bx - 14, by - 2}, {bx + 10, by - 30}, {bx + 46, by - 30}, {bx + 46, by + 6}, {bx + 14, by + 14}}),
                Rgb(0xEDF1F4));
}

void Warning(CCanvas& c, const SFrame& f)
{
  c.FillPolygon(f.P({{200, 20}, {370, 280}, {30, 280}}), kInk);
  // The smaller yellow triangle leaves the dark one visible as the border.
  c.FillPolygon(f.P({{200, 52}, {342, 264}, {58, 264}}), Rgb(0xF5C400));
  c.FillRoundRect(f.X(188), f.Y(110), f.X(212), f.Y(205), f.L(8), kInk);
  c.FillEllipse(f.X(200), f.Y(232), f.L(14), f.L(14), kInk);
}

void Info(CCanvas& c, const SFrame& f)
{
  c.FillEllipse(f.X(200), f.Y(150), f.L(135), f.L(135), kBrand);
  c.FillEllipse(f.X(200), f.Y(85), f.L(18), f.L(18), kWhite);
  c.FillRoundRect(f.X(184), f.Y(118), f.X(216), f.Y(240), f.L(6), kWhite);
  // The upper serif extends only to the left, from 168 to the stem's right edge at 216, while the
  // foot below spans 168 to 232 evenly about the centre, which makes the shape a lower-case i.
  c.FillRect(f.X(168), f.Y(118), f.X(216), f.Y(132), kWhite);
  c.FillRect(f.X(168), f.Y(226), f.X(232), f.Y(240), kWhite);
}

void TypePlate(CCanvas& c, const SFrame& f)
{
  c.FillRoundRect(f.X(8), f.Y(8), f.X(392), f.Y(292), f.L(16), Rgb(0x3C454C));
  c.FillRoundRect(f.X(14), f.Y(14), f.X(386), f.Y(286), f.L(12), Rgb(0xC9CFD4));
  // A plain rectangle, kept 8 units inside the rounded plate so that its square corners do not
  // reach the plate's round ones.
  c.VerticalGradient(f.X(22), f.Y(22), f.X(378), f.Y(278), Rgb(0xE4E8EB), Rgb(0xB5BDC3));
  for (double x : {34.0, 366.0})
    for (double y : {34.0, 266.0}) {
      c.FillEllipse(f.X(x), f.Y(y), f.L(7), f.L(7), Rgb(0x7B858D));
      // The small light disc sits 1.5 units up and to the left, so the rivets look lit from the
      // same side.
      c.FillEllipse(f.X(x - 1.5), f.Y(y - 1.5), f.L(3), f.L(3), Rgb(0xD9DEE2));
    }
  c.FillRect(f.X(50), f.Y(30), f.X(350), f.Y(70), kBrandDark);
  const double big = f.L(22);
  c.Text(f.X(200) - CCanvas::TextWidth("QOR-PELVANOR", big) / 2, f.Y(39), big, "QOR-PELVANOR", kWhite);
  // The blanks line up the values in one column, which works because each character advances by
  // the same width. The loop below runs over exactly these five lines.
  const char* const lines[] = {"TYPE     K101", "VIN      WQP0K101X0A000017", "kW/RPM   92/8500", "kg       225 / 430",
                               "MADE IN  2010"};
  const double small = f.L(14);
  for (int i = 0; i < 5; ++i) {
    // Row i takes 88 + 38i to 115.5 + 38i, with its rule at the bottom. Rows 0 and 1, from 88 and
    // from 126, are the areas that the hot spots in DesignPictures.cpp cover, so the start and the
    // spacing must change in both places.
    c.FillRect(f.X(50), f.Y(88 + i * 38 + 26), f.X(350), f.Y(88 + i * 38 + 27.5), Rgb(0x8A949C));
    c.Text(f.X(56), f.Y(92 + i * 38), small, lines[i], kInk);
  }
}

void Splash(CCanvas& c, const SFrame& f)
{
  // a faint wheel pair as a watermark
  for (double cx : {110.0, 290.0}) {
    // White at 0.10 only shows on the dark splash background. Where two of these shapes overlap,
    // the white adds up to 1 - 0.9 x 0.9 = 0.19, so the crossings look slightly brighter.
    c.Ring(f.X(cx), f.Y(205), f.L(58), f.L(10), kWhite, 0.10);
    c.Ring(f.X(cx), f.Y(205), f.L(8), f.L(6), kWhite, 0.10);
  }
  c.Line(f.X(110), f.Y(205), f.X(200), f.Y(160), f.L(8), kWhite, 0.10);
  c.Line(f.X(200), f.Y(160), f.X(290), f.Y(205), f.L(8), kWhite, 0.10);
  c.FillRect(f.X(40), f.Y(128), f.X(360), f.Y(131), kAccent);
  const double big = f.L(30);
  c.Text(f.X(200) - CCanvas::TextWidth("Qor-Pelvanor", big) / 2, f.Y(80), big, "Qor-Pelvanor", kWhite);
  const double small = f.L(8.5);
  const std::string sub = "Werkstattdokumentation  -  Workshop documentation";
  c.Text(f.X(200) - CCanvas::TextWidth(sub, small) / 2, f.Y(144), small, sub, Rgb(0xC9D6E0));
  const std::string name = "Tessid";
  c.Text(f.X(200) - CCanvas::TextWidth(name, f.L(16)) / 2, f.Y(262), f.L(16), name, Rgb(0xF0B482));
}

void Logo(CCanvas& c, const SFrame& f)
{
  // The panel supplies the dark ground for the white lettering, because DrawMotif gives this motif
  // a white background.
  c.FillRoundRect(f.X(20), f.Y(70), f.X(380), f.Y(230), f.L(20), kBrandDark);
  c.FillRect(f.X(50), f.Y(182), f.X(350), f.Y(186), kAccent);
  const double big = f.L(34);
  c.Text(f.X(200) - CCanvas::TextWidth("Qor-Pelvanor", big) / 2, f.Y(118), big, "Qor-Pelvanor", kWhite);
}

void Photo(CCanvas& c, const SFrame& f)
{
  // One polygon forms both peaks, at (150, 120) and (280, 150), with the dip between them at (230,
  // 200).
  c.FillPolygon(f.P({{40, 250}, {150, 120}, {230, 200}, {280, 150}, {360, 250}}), Rgb(0x9AA8B3));
  c.FillEllipse(f.X(300), f.Y(80), f.L(28), f.L(28), Rgb(0xF0B482));
}

}  // namespace

// Shapes are clipped by the canvas but not by this rectangle, so a drawing must stay within its
// 400 x 300 frame or it will spill over what lies beside it.
void DrawMotif(CCanvas& c, const std::string& motif, double x, double y, double w, double h)
{
  // The background covers the whole rectangle, also where the motif's proportions leave a margin.
  SRgb top = Rgb(0xF4F6F8), bottom = Rgb(0xE2E7EB);
  if (motif == "motorcycle") {
    top = Rgb(0xEEF3F7);
    bottom = Rgb(0xD7E0E7);
  } else if (motif == "splash") {
    top = Rgb(0x1B4566);
    bottom = Rgb(0x0C1E2D);
  } else if (motif == "typeplate")
    top = bottom = Rgb(0x5F6A72);
  else if (motif == "symbol-warn" || motif == "warn" || motif == "symbol-info" || motif == "info" || motif == "logo")
    top = bottom = kWhite;
  else if (motif != "part" && motif != "engine" && motif != "tool") {
    // Reached by the names that will end in Photo; part, engine and tool are excluded above so
    // that they keep the tones set at the start.
    top = Rgb(0xE9EEF2);
    bottom = Rgb(0xCDD6DD);
  }
  // The gradient is opaque and replaces what was in the rectangle.
  c.VerticalGradient(x, y, x + w, y + h, top, bottom);
  const SFrame f(x, y, w, h);
  // The names are matched a second time and must agree with the chain above. A new motif needs a
  // branch in both: without the first it gets Photo's background, without this one it is drawn as
  // Photo.
  if (motif == "motorcycle")
    Motorcycle(c, f);
  else if (motif == "part" || motif == "engine")
    Part(c, f);
  else if (motif == "tool")
    Tool(c, f);
  else if (motif == "symbol-warn" || motif == "warn")
    Warning(c, f);
  else if (motif == "symbol-info" || motif == "info")
    Info(c, f);
  else if (motif == "typeplate")
    TypePlate(c, f);
  else if (motif == "splash")
    Splash(c, f);
  else if (motif == "logo")
    Logo(c, f);
  else
    Photo(c, f);
}

}  // namespace medium
