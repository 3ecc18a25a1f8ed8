#include "controls/ReadableIcon.h"

#include "controls/ReadableColour.h"

namespace {

// Below this share the icon reads as lost on the backdrop. The light look's icons all stand above it:
// their outlines, letters and fills; a dark icon on a dark face has almost nothing.
constexpr double kLeastShare = 0.3;
constexpr double kLeastContrast = 3.0;
// How much of a disabled icon is left over what is behind it.
constexpr double kDisabledOpacity = 1.0 / 3.0;
// Pixels fainter than this are the icon's smoothed edges and count for nothing.
constexpr unsigned char kVisibleAlpha = 128;

unsigned char Alpha(const wxImage& image, int x, int y)
{
  if (image.HasAlpha()) return image.GetAlpha(x, y);
  return image.HasMask() && image.IsTransparent(x, y) ? 0 : 255;
}

wxColour Pixel(const wxImage& image, int x, int y)
{
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

unsigned char Mix(unsigned char from, unsigned char to, double share)
{
  return static_cast<unsigned char>(from + (to - from) * share + 0.5);
}

wxColour Mix(const wxColour& from, const wxColour& to, double share)
{
  return wxColour(Mix(from.Red(), to.Red(), share), Mix(from.Green(), to.Green(), share),
                  Mix(from.Blue(), to.Blue(), share));
}

// The colour the pixel shows laid over the backdrop pixel.
wxColour Over(const wxColour& pixel, unsigned char alpha, const wxColour& backdrop)
{
  return Mix(backdrop, pixel, alpha / 255.0);
}

// An image with alpha, the mask's transparent pixels made fully transparent.
wxImage WithAlpha(const wxImage& icon)
{
  wxImage copy = icon.Copy();
  if (!copy.HasAlpha()) copy.InitAlpha();
  return copy;
}

// Whether the backdrop under the icon's visible pixels is, on the whole, one that black stands out
// from more than white: a light face, which the icons are drawn for and keep their look on.
bool IsLight(const wxImage& icon, const wxImage& backdrop)
{
  long red = 0, green = 0, blue = 0, count = 0;
  for (int y = 0; y < icon.GetHeight(); ++y)
    for (int x = 0; x < icon.GetWidth(); ++x) {
      if (Alpha(icon, x, y) < kVisibleAlpha) continue;
      red += backdrop.GetRed(x, y);
      green += backdrop.GetGreen(x, y);
      blue += backdrop.GetBlue(x, y);
      ++count;
    }
  if (count == 0) return true;
  const wxColour mean(red / count, green / count, blue / count);
  return ContrastRatio(*wxBLACK, mean) >= ContrastRatio(*wxWHITE, mean);
}

bool Fits(const wxImage& icon, const wxImage& backdrop)
{
  return icon.IsOk() && backdrop.IsOk() && backdrop.GetWidth() >= icon.GetWidth() &&
         backdrop.GetHeight() >= icon.GetHeight();
}

}  // namespace

namespace readableicon {

double StandingOutShare(const wxImage& icon, const wxImage& backdrop)
{
  if (!Fits(icon, backdrop)) return 0;
  int visible = 0, standing = 0;
  for (int y = 0; y < icon.GetHeight(); ++y)
    for (int x = 0; x < icon.GetWidth(); ++x) {
      const unsigned char alpha = Alpha(icon, x, y);
      if (alpha < kVisibleAlpha) continue;
      ++visible;
      const wxColour under = Pixel(backdrop, x, y);
      standing += ContrastRatio(Over(Pixel(icon, x, y), alpha, under), under) >= kLeastContrast;
    }
  return visible ? static_cast<double>(standing) / visible : 0;
}

wxImage ReadableOn(const wxImage& icon, const wxImage& backdrop)
{
  if (!Fits(icon, backdrop) || IsLight(icon, backdrop) || StandingOutShare(icon, backdrop) >= kLeastShare) return icon;
  wxImage readable = WithAlpha(icon);
  for (int y = 0; y < readable.GetHeight(); ++y)
    for (int x = 0; x < readable.GetWidth(); ++x) {
      const unsigned char alpha = readable.GetAlpha(x, y);
      if (alpha == 0) continue;
      const wxColour under = Pixel(backdrop, x, y);
      const wxColour target = ContrastRatio(*wxWHITE, under) >= ContrastRatio(*wxBLACK, under) ? *wxWHITE : *wxBLACK;
      const wxColour pixel = Pixel(readable, x, y);
      wxColour moved = pixel;
      for (int step = 1; step <= 10 && ContrastRatio(Over(moved, alpha, under), under) < kLeastContrast; ++step)
        moved = Mix(pixel, target, step / 10.0);
      readable.SetRGB(x, y, moved.Red(), moved.Green(), moved.Blue());
    }
  return readable;
}

wxImage ReadableOn(const wxImage& icon, const wxColour& backdrop)
{
  if (!icon.IsOk() || !backdrop.IsOk()) return icon;
  wxImage plain(icon.GetWidth(), icon.GetHeight());
  plain.SetRGB(wxRect(plain.GetSize()), backdrop.Red(), backdrop.Green(), backdrop.Blue());
  return ReadableOn(icon, plain);
}

wxImage Disabled(const wxImage& icon)
{
  if (!icon.IsOk()) return icon;
  wxImage grey = WithAlpha(icon);
  unsigned char* rgb = grey.GetData();
  unsigned char* alpha = grey.GetAlpha();
  const long n = static_cast<long>(grey.GetWidth()) * grey.GetHeight();
  for (long i = 0; i < n; ++i, rgb += 3) {
    const auto value = static_cast<unsigned char>(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]);
    rgb[0] = rgb[1] = rgb[2] = value;
    alpha[i] = static_cast<unsigned char>(alpha[i] * kDisabledOpacity + 0.5);
  }
  return grey;
}

}  // namespace readableicon
