#include "display/ImagingLibrary.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "controls/ImageHandlers.h"
#include "controls/Picture.h"
#include "framework/Log.h"
#include "storage/FileSystem.h"
#include "storage/RegularFile.h"

struct SImagingPicture {
  int width = 0;
  int height = 0;
  wxImage full;                                      // decoded on first need when a preview exists
  wxImage preview;                                   // a large JPEG at 1/2, 1/4 or 1/8 scale
  wxImage detail;                                    // a larger reduced decoding, made on need
  wxImage ahead;                                     // the whole picture scaled for its first paint
  std::shared_ptr<std::vector<unsigned char>> jpeg;  // kept for the deferred decodings
  bool fullFailed = false;                           // no further decoding: the preview stands in
};

namespace {

using SPicture = SImagingPicture;

struct SLibrary {
  std::mutex mutex;
  std::map<CImagingLibrary::Handle, SPicture> pictures;
  CImagingLibrary::Handle next = 1;
  int users = 0;
  std::string error;
};

SLibrary& Lib()
{
  static SLibrary lib;
  return lib;
}

unsigned Be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
std::uint32_t Le32(const unsigned char* p)
{
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool IsJpeg(const unsigned char* d, std::size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// An uncompressed BMP holds all its rows (wx's reader would fill the missing ones with anything).
bool IsBmpComplete(const unsigned char* d, std::size_t n, int width, int height)
{
  if (n < 34 || d[0] != 'B' || d[1] != 'M') return true;
  const std::uint32_t offset = Le32(d + 10), header = Le32(d + 14);
  if (header < 40) return offset < n;
  const unsigned bits = unsigned(d[28]) | (unsigned(d[29]) << 8);
  const std::uint32_t compression = Le32(d + 30);
  if (compression != 0 && compression != 3) return offset < n;
  const unsigned long long row = ((static_cast<unsigned long long>(width) * bits + 31) / 32) * 4;
  return offset + row * static_cast<unsigned long long>(height) <= n;
}

// A decoder cut off from its bytes midway warns on standard error: a stop waits for the next step.
bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(); }
const char* const kStopped = "Decoding stopped";

bool Decode(const unsigned char* data, std::size_t length, wxImage& image, int maxWidth = 0, int maxHeight = 0)
{
  EnsureImageHandlers();
  wxLogNull quiet;  // a damaged picture is told by the result
  const wxBitmapType type = CPicture::DecoderType(data, length);
  wxMemoryInputStream stream(data, length);
  image = wxImage();
  if (maxWidth > 0) {
    image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, maxWidth);
    image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, maxHeight);
  }
  return type != wxBITMAP_TYPE_INVALID && image.LoadFile(stream, type) && image.IsOk() && image.GetWidth() > 0 &&
         image.GetHeight() > 0;
}

// The JPEG scale denominator of a preview whose longer side keeps at least 1024 pixels; 1 for none.
int PreviewDenominator(int width, int height)
{
  if (static_cast<long long>(width) * height <= 4LL * 1024 * 1024) return 1;
  const int longer = std::max(width, height);
  for (int d : {8, 4, 2})
    if (longer / d >= 1024) return d;
  return 1;
}

// The pixels a JPEG decoded at 1/denominator has along a side of length pixels.
int ScaledSide(int length, int denominator) { return (length + denominator - 1) / denominator; }

// The largest denominator whose reduced decoding still has the needed share of the picture's
// pixels along both sides, with a pixel to spare; 1 when only the full resolution has them.
int DenominatorFor(int width, int height, double need)
{
  for (int d : {8, 4, 2})
    if (ScaledSide(width, d) >= need * width + 1 && ScaledSide(height, d) >= need * height + 1) return d;
  return 1;
}

// The first decoding of a large JPEG: as far as fitting it into the area shown needs, when that is
// known and a reduced decoding serves it; else the preview of PreviewDenominator.
int OpeningDenominator(int width, int height, const wxSize& shownIn)
{
  const int preview = PreviewDenominator(width, height);
  if (preview == 1 || shownIn.x <= 0 || shownIn.y <= 0) return preview;
  const double fit = std::min(static_cast<double>(shownIn.x) / width, static_cast<double>(shownIn.y) / height);
  const int d = DenominatorFor(width, height, fit);
  return d > 1 ? d : preview;
}

CImagingLibrary::Handle Store(SLibrary& lib, SPicture&& picture)
{
  CImagingLibrary::Handle h = lib.next;
  while (h == 0 || lib.pictures.count(h)) ++h;
  lib.next = h + 1;
  lib.pictures.emplace(h, std::move(picture));
  lib.error.clear();
  return h;
}

// what: "opening the picture file /a/b.jpg".
CImagingLibrary::Handle Fail(SLibrary& lib, const std::string& what, const std::string& text)
{
  LogError(what + " failed: " + text);
  lib.error = text;
  return 0;
}

// Decodes without the library: the picture, or the failure's text.
std::unique_ptr<SPicture> DecodePicture(const unsigned char* data, std::size_t length, const wxSize& shownIn,
                                        const std::atomic<bool>* stop, std::string& failure)
{
  int width = 0, height = 0;
  auto refuse = [&failure](const char* text) {
    failure = text;
    return nullptr;
  };
  if (!data || length == 0) return refuse("No picture data");
  if (!CPicture::ProbeSize(data, length, width, height)) return refuse("Unknown or damaged picture format");
  if (width <= 0 || height <= 0) return refuse("Picture without pixels");
  if (static_cast<long long>(width) * height > CImagingLibrary::kMaxPixels) return refuse("Picture too large");
  if (CPicture::DecoderType(data, length) == wxBITMAP_TYPE_INVALID) return refuse(CPicture::kGifRefused);
  auto picture = std::make_unique<SPicture>();
  picture->width = width;
  picture->height = height;
  if (IsJpeg(data, length)) {
    if (!CImagingLibrary::IsJpegComplete(data, length)) return refuse("Picture data cut short");
    const int denominator = OpeningDenominator(width, height, shownIn);
    if (denominator > 1) {
      if (Stopped(stop)) return refuse(kStopped);
      if (!Decode(data, length, picture->preview, width / denominator, height / denominator))
        return refuse("Picture cannot be decoded");
      picture->jpeg = std::make_shared<std::vector<unsigned char>>(data, data + length);
      return picture;
    }
  } else if (!IsBmpComplete(data, length, width, height)) {
    return refuse("Picture data cut short");
  }
  if (Stopped(stop)) return refuse(kStopped);
  if (!Decode(data, length, picture->full)) return refuse("Picture cannot be decoded");
  // The decoded size is the one the callers get.
  picture->width = picture->full.GetWidth();
  picture->height = picture->full.GetHeight();
  return picture;
}

const wxImage* FullImage(SPicture& p)
{
  if (!p.full.IsOk() && p.jpeg && !p.fullFailed) {
    if (!Decode(p.jpeg->data(), p.jpeg->size(), p.full) || p.full.GetWidth() != p.width ||
        p.full.GetHeight() != p.height) {
      LogWarning("a picture of " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                 " pixels does not decode in full; its preview stands in");
      p.full = wxImage();
      p.fullFailed = true;
    } else {
      p.jpeg.reset();
      p.detail = wxImage();
    }
  }
  if (p.full.IsOk()) return &p.full;
  return p.preview.IsOk() ? &p.preview : nullptr;
}

// Serves a destination that needs that share of the picture's pixels along a side.
bool Serves(const wxImage& level, int width, double need)
{
  return level.IsOk() && need <= static_cast<double>(level.GetWidth()) / width;
}

// The smallest decoding held that serves the need; else the picture decoded again at the smallest
// reduced scale that does, or in full when none does.
const wxImage* ImageFor(SPicture& p, double need)
{
  if (Serves(p.preview, p.width, need)) return &p.preview;
  if (Serves(p.detail, p.width, need)) return &p.detail;
  if (p.full.IsOk() || !p.jpeg || p.fullFailed) return FullImage(p);
  const int d = DenominatorFor(p.width, p.height, need);
  if (d == 1) return FullImage(p);
  wxImage larger;
  if (!Decode(p.jpeg->data(), p.jpeg->size(), larger, p.width / d, p.height / d)) {
    LogWarning("a picture of " + std::to_string(p.width) + " x " + std::to_string(p.height) +
               " pixels does not decode at 1/" + std::to_string(d) + " of its size; its preview stands in");
    p.fullFailed = true;
    return p.preview.IsOk() ? &p.preview : nullptr;
  }
  // A decoder that picked a smaller scale than asked leaves only the full resolution.
  if (!Serves(larger, p.width, need)) return FullImage(p);
  p.detail = std::move(larger);
  return &p.detail;
}

// Averages k x k blocks of the area into one pixel each: a fast first step of a large reduction.
wxImage BoxReduce(const wxImage& src, const wxRect& area, int k)
{
  const int ow = area.width / k, oh = area.height / k;
  wxImage out(ow, oh, false);
  const bool alpha = src.HasAlpha();
  if (alpha) out.SetAlpha();
  const int sw = src.GetWidth();
  const unsigned char* s = src.GetData();
  const unsigned char* sa = alpha ? src.GetAlpha() : nullptr;
  unsigned char* o = out.GetData();
  unsigned char* oa = alpha ? out.GetAlpha() : nullptr;
  std::vector<std::uint32_t> acc(static_cast<std::size_t>(ow) * 4);
  const std::uint32_t n = static_cast<std::uint32_t>(k) * k;
  for (int oy = 0; oy < oh; ++oy) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int dy = 0; dy < k; ++dy) {
      const std::size_t rowStart = static_cast<std::size_t>(area.y + oy * k + dy) * sw + area.x;
      const unsigned char* row = s + rowStart * 3;
      const unsigned char* rowA = sa ? sa + rowStart : nullptr;
      for (int ox = 0; ox < ow; ++ox) {
        std::uint32_t* a = &acc[static_cast<std::size_t>(ox) * 4];
        for (int dx = 0; dx < k; ++dx, row += 3) {
          a[0] += row[0];
          a[1] += row[1];
          a[2] += row[2];
        }
        if (rowA)
          for (int dx = 0; dx < k; ++dx) a[3] += *rowA++;
      }
    }
    for (int ox = 0; ox < ow; ++ox, o += 3) {
      const std::uint32_t* a = &acc[static_cast<std::size_t>(ox) * 4];
      o[0] = static_cast<unsigned char>(a[0] / n);
      o[1] = static_cast<unsigned char>(a[1] / n);
      o[2] = static_cast<unsigned char>(a[2] / n);
      if (oa) *oa++ = static_cast<unsigned char>(a[3] / n);
    }
  }
  return out;
}

wxImage ScaleArea(const wxImage& src, const wxRect& area, int width, int height)
{
  const int k = std::min(area.width / width, area.height / height);
  wxImage part;
  if (k >= 2) {
    part = BoxReduce(src, area, k);
  } else if (area == wxRect(0, 0, src.GetWidth(), src.GetHeight())) {
    part = src;
  } else {
    part = src.GetSubImage(area);
  }
  if (part.GetWidth() == width && part.GetHeight() == height) return part;
  return part.Scale(width, height, wxIMAGE_QUALITY_BILINEAR);
}

// The source area cut to the picture; false when nothing of it is left or the size is not drawable.
bool CutSource(const SPicture& p, int width, int height, const SPixRect* source, SPixRect& s)
{
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > CImagingLibrary::kMaxPixels) return false;
  s = source ? *source : SPixRect{0, 0, p.width, p.height};
  s.left = std::max(s.left, 0);
  s.top = std::max(s.top, 0);
  s.right = std::min(s.right, p.width);
  s.bottom = std::min(s.bottom, p.height);
  return s.right > s.left && s.bottom > s.top;
}

// The share of the picture's pixels along a side that a destination of the source area needs.
double Need(int width, int height, const SPixRect& s)
{
  return std::max(static_cast<double>(width) / s.Width(), static_cast<double>(height) / s.Height());
}

// A reduced decoding held serves while it has at least as many pixels as the destination needs.
bool HeldServes(const SPicture& p, int width, int height, const SPixRect& s)
{
  const double need = Need(width, height, s);
  return Serves(p.preview, p.width, need) || Serves(p.detail, p.width, need);
}

wxImage ScaledLocked(SPicture& p, int width, int height, const SPixRect* source)
{
  SPixRect s;
  if (!CutSource(p, width, height, source, s)) return wxImage();
  if (p.ahead.IsOk() && s == SPixRect{0, 0, p.width, p.height} && p.ahead.GetWidth() == width &&
      p.ahead.GetHeight() == height) {
    // Wanted once, by the first paint; the paint keeps its own copy.
    wxImage ahead = p.ahead;
    p.ahead = wxImage();
    return ahead;
  }
  const wxImage* level = ImageFor(p, Need(width, height, s));
  if (!level) return wxImage();
  const double fx = static_cast<double>(level->GetWidth()) / p.width;
  const double fy = static_cast<double>(level->GetHeight()) / p.height;
  wxRect area;
  area.x = std::min(static_cast<int>(s.left * fx), level->GetWidth() - 1);
  area.y = std::min(static_cast<int>(s.top * fy), level->GetHeight() - 1);
  area.width = std::clamp(static_cast<int>(s.right * fx + 0.999) - area.x, 1, level->GetWidth() - area.x);
  area.height = std::clamp(static_cast<int>(s.bottom * fy + 0.999) - area.y, 1, level->GetHeight() - area.y);
  return ScaleArea(*level, area, width, height);
}

}  // namespace

int CImagingLibrary::Initialise()
{
  EnsureImageHandlers();
  std::lock_guard lock(Lib().mutex);
  ++Lib().users;
  return 1;
}

void CImagingLibrary::Shutdown()
{
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (lib.users > 0 && --lib.users == 0) lib.pictures.clear();
}

std::string CImagingLibrary::GetLastErrorText()
{
  std::lock_guard lock(Lib().mutex);
  return Lib().error;
}

CImagingLibrary::CDecoded::CDecoded() = default;
CImagingLibrary::CDecoded::~CDecoded() = default;
CImagingLibrary::CDecoded::CDecoded(CDecoded&& other) noexcept = default;
CImagingLibrary::CDecoded& CImagingLibrary::CDecoded::operator=(CDecoded&& other) noexcept = default;

bool CImagingLibrary::CDecoded::GetSize(int& width, int& height) const
{
  if (!m_picture) return false;
  width = m_picture->width;
  height = m_picture->height;
  return true;
}

void CImagingLibrary::CDecoded::ScaleAhead(int width, int height)
{
  if (!m_picture) return;
  m_picture->ahead = wxImage();
  m_picture->ahead = ScaledLocked(*m_picture, width, height, nullptr);
}

CImagingLibrary::CDecoded CImagingLibrary::DecodeMemory(const void* data, std::size_t length, const wxSize& shownIn,
                                                        const std::atomic<bool>* stop)
{
  CDecoded decoded;
  decoded.m_what = "opening a picture of " + std::to_string(length) + " bytes";
  decoded.m_picture = DecodePicture(static_cast<const unsigned char*>(data), length, shownIn, stop, decoded.m_failure);
  return decoded;
}

CImagingLibrary::CDecoded CImagingLibrary::DecodeFile(const std::string& path, const wxSize& shownIn,
                                                      const std::atomic<bool>* stop)
{
  CDecoded decoded;
  std::string actual;
  if (path.empty() || !ResolveExistingPath(path, actual) || IsDirectory(actual)) {
    decoded.m_what = "opening the picture file " + path;
    decoded.m_failure = "Picture file not found";
    return decoded;
  }
  decoded.m_what = "opening the picture file " + actual;
  std::string bytes;
  std::string why;
  if (!ReadRegularFile(actual, kMaxFileBytes, bytes, why) || bytes.empty()) {
    decoded.m_failure = "Picture file cannot be read" + (why.empty() ? std::string() : ": " + why);
    return decoded;
  }
  decoded.m_picture = DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), shownIn, stop,
                                    decoded.m_failure);
  return decoded;
}

CImagingLibrary::Handle CImagingLibrary::Adopt(CDecoded&& decoded)
{
  CDecoded taken = std::move(decoded);
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (!taken.m_picture) return Fail(lib, taken.m_what, taken.m_failure);
  return Store(lib, std::move(*taken.m_picture));
}

CImagingLibrary::Handle CImagingLibrary::OpenMemory(const void* data, std::size_t length, const wxSize& shownIn)
{
  return Adopt(DecodeMemory(data, length, shownIn));
}

CImagingLibrary::Handle CImagingLibrary::OpenFile(const std::string& path, const wxSize& shownIn)
{
  return Adopt(DecodeFile(path, shownIn));
}

bool CImagingLibrary::GetSize(Handle h, int& width, int& height)
{
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.pictures.find(h);
  if (it == lib.pictures.end()) return false;
  width = it->second.width;
  height = it->second.height;
  return true;
}

wxImage CImagingLibrary::ScaledImage(Handle h, int width, int height, const SPixRect* source)
{
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.pictures.find(h);
  if (it == lib.pictures.end()) return wxImage();
  return ScaledLocked(it->second, width, height, source);
}

bool CImagingLibrary::WillDecodeFull(Handle h, int width, int height, const SPixRect* source)
{
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.pictures.find(h);
  if (it == lib.pictures.end()) return false;
  const SPicture& p = it->second;
  SPixRect s;
  return !p.full.IsOk() && p.jpeg && !p.fullFailed && CutSource(p, width, height, source, s) &&
         !HeldServes(p, width, height, s);
}

CImagingLibrary::Handle CImagingLibrary::Resample(Handle h, int width, int height, const SPixRect* source)
{
  wxImage image = ScaledImage(h, width, height, source);
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (!image.IsOk())
    return Fail(lib, "resampling a picture to " + std::to_string(width) + " x " + std::to_string(height),
                "Picture cannot be resampled");
  SPicture picture;
  picture.width = image.GetWidth();
  picture.height = image.GetHeight();
  picture.full = image;
  return Store(lib, std::move(picture));
}

bool CImagingLibrary::Draw(Handle h, wxDC& dc, const wxRect& destination, const SPixRect* source)
{
  const wxImage image = ScaledImage(h, destination.width, destination.height, source);
  if (!image.IsOk()) return false;
  dc.DrawBitmap(wxBitmap(image), destination.x, destination.y, true);
  return true;
}

wxBitmap CImagingLibrary::MakeBitmap(Handle h)
{
  SLibrary& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.pictures.find(h);
  if (it == lib.pictures.end()) return wxBitmap();
  const wxImage* image = FullImage(it->second);
  return image ? wxBitmap(*image) : wxBitmap();
}

void CImagingLibrary::Free(Handle h)
{
  std::lock_guard lock(Lib().mutex);
  Lib().pictures.erase(h);
}

std::size_t CImagingLibrary::GetOpenCount()
{
  std::lock_guard lock(Lib().mutex);
  return Lib().pictures.size();
}

bool CImagingLibrary::IsJpegComplete(const unsigned char* d, std::size_t n)
{
  if (!d || n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
  std::size_t i = 2;
  while (i + 1 < n) {
    if (d[i] != 0xFF) return false;
    const unsigned marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    if (i + 4 > n) return false;
    const unsigned len = Be16(d + i + 2);
    if (len < 2) return false;
    i += 2 + len;
    if (marker != 0xDA) continue;
    // Entropy-coded data up to the next marker that is neither a stuffed 0xFF nor a restart.
    for (;;) {
      const void* ff = i < n ? std::memchr(d + i, 0xFF, n - i) : nullptr;
      if (!ff) return false;
      i = static_cast<std::size_t>(static_cast<const unsigned char*>(ff) - d);
      if (i + 1 >= n) return false;
      const unsigned next = d[i + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        i += 2;
      } else if (next == 0xFF) {
        ++i;
      } else {
        break;
      }
    }
  }
  return false;
}
