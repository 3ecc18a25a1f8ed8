#include "medium/pictures/ImageEncoder.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/palette.h>

namespace medium {

namespace {

// GIF needs a palette: the image's own colours when there are at most 256 (first seen first), else a
// 6x6x6 colour cube plus 40 greys, every pixel moved to its nearest entry. wx's own quantiser is not used:
// its result depends on more than the pixels.
wxImage WithPalette(const wxImage& src)
{
  wxImage img = src.Copy();
  const int n = img.GetWidth() * img.GetHeight();
  unsigned char* d = img.GetData();
  std::map<unsigned, int> seen;
  std::vector<unsigned> order;
  for (int i = 0; i < n && order.size() <= 256; ++i) {
    const unsigned key = (unsigned(d[i * 3]) << 16) | (unsigned(d[i * 3 + 1]) << 8) | d[i * 3 + 2];
    if (seen.emplace(key, static_cast<int>(order.size())).second) order.push_back(key);
  }
  std::vector<unsigned char> r, g, b;
  if (order.size() <= 256) {
    for (unsigned k : order) {
      r.push_back(k >> 16);
      g.push_back((k >> 8) & 0xFF);
      b.push_back(k & 0xFF);
    }
  } else {
    for (int i = 0; i < 216; ++i) {
      r.push_back((i / 36) * 51);
      g.push_back(((i / 6) % 6) * 51);
      b.push_back((i % 6) * 51);
    }
    for (int i = 0; i < 40; ++i) {
      const unsigned char v = static_cast<unsigned char>(std::lround(i * 255.0 / 39));
      r.push_back(v);
      g.push_back(v);
      b.push_back(v);
    }
    for (int i = 0; i < n; ++i) {
      unsigned char* p = d + i * 3;
      int best = 0;
      long bestDist = -1;
      // Nearest cube entry and nearest grey; the closer one wins.
      const int ci = (p[0] + 25) / 51 * 36 + (p[1] + 25) / 51 * 6 + (p[2] + 25) / 51;
      const int gi = 216 + (((p[0] + p[1] + p[2]) / 3) * 39 + 127) / 255;
      for (int cand : {ci, gi}) {
        const long dr = long(p[0]) - r[cand], dg = long(p[1]) - g[cand], db = long(p[2]) - b[cand];
        const long dist = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || dist < bestDist) {
          bestDist = dist;
          best = cand;
        }
      }
      p[0] = r[best];
      p[1] = g[best];
      p[2] = b[best];
    }
  }
  img.SetPalette(wxPalette(static_cast<int>(r.size()), r.data(), g.data(), b.data()));
  return img;
}

}  // namespace

void EnsureImageHandlers()
{
  static std::once_flag once;
  std::call_once(once, [] {
    // BMP is one of wx's standard handlers, registered by wx's start-up, which the generator need not run.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    wxInitAllImageHandlers();
  });
}

bool EncodeImage(const wxImage& source, EPictureFormat format, std::string& out)
{
  out.clear();
  if (!source.IsOk()) return false;
  EnsureImageHandlers();
  wxImage img = source;
  wxBitmapType type = wxBITMAP_TYPE_PNG;
  switch (format) {
    case EPictureFormat::Png: type = wxBITMAP_TYPE_PNG; break;
    case EPictureFormat::Jpeg:
      type = wxBITMAP_TYPE_JPEG;
      img.SetOption(wxIMAGE_OPTION_QUALITY, 90);
      break;
    case EPictureFormat::Bmp: type = wxBITMAP_TYPE_BMP; break;
    case EPictureFormat::Gif:
      type = wxBITMAP_TYPE_GIF;
      img = WithPalette(source);
      break;
    case EPictureFormat::Tiff:
      type = wxBITMAP_TYPE_TIFF;
      img.SetOption(wxIMAGE_OPTION_COMPRESSION, 5);  // LZW
      break;
  }
  wxMemoryOutputStream stream;
  if (!img.SaveFile(stream, type)) return false;
  out.resize(static_cast<std::size_t>(stream.GetLength()));
  if (!out.empty()) stream.CopyTo(out.data(), out.size());
  return !out.empty();
}

}  // namespace medium
