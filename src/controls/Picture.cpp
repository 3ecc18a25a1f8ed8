/*
 * Opens pictures from bytes or files, then scales, draws and converts them. Both ways of opening
 * drop the old picture first and go through Decode, which reads the size from the header, picks
 * one decoder by signature, checks the pixel count and only then lets wx decode. The header probes
 * read raw bytes at fixed offsets, so each read depends on a length check before it. After a
 * failed open the object holds no picture, and the other methods answer with false, 0 or an empty
 * bitmap.
 */
#include "controls/Picture.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include "controls/ImageHandlers.h"
#include "framework/Log.h"
#include "storage/FileSystem.h"
#include "storage/RegularFile.h"

namespace {

unsigned Be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
unsigned Le16(const unsigned char* p) { return (unsigned(p[1]) << 8) | p[0]; }
unsigned long Be32(const unsigned char* p)
{
  return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
         (static_cast<unsigned long>(p[2]) << 8) | p[3];
}
unsigned long Le32(const unsigned char* p)
{
  return (static_cast<unsigned long>(p[3]) << 24) | (static_cast<unsigned long>(p[2]) << 16) |
         (static_cast<unsigned long>(p[1]) << 8) | p[0];
}

bool ProbeJpeg(const unsigned char* d, std::size_t n, int& w, int& h)
{
  // Starts behind the two-byte start marker. The loop condition guarantees that marker and segment
  // length can be read.
  std::size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xFF) return false;
    const unsigned marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone without a length field, so only their two bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    const unsigned len = Be16(d + i + 2);
    if (len < 2) return false;
    // C4, C8 and CC lie in the frame header range but carry no picture size.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Behind the marker come length (2), precision (1), height (2) and width (2): nine bytes
      // from i.
      if (i + 9 > n) return false;
      h = static_cast<int>(Be16(d + i + 5));
      w = static_cast<int>(Be16(d + i + 7));
      return true;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by one at 20.
    i += 2 + len;
  }
  return false;
}

bool ProbeTiff(const unsigned char* d, std::size_t n, int& w, int& h)
{
  const bool le = d[0] == 'I';
  auto u16 = [&](std::size_t at) { return le ? Le16(d + at) : Be16(d + at); };
  auto u32 = [&](std::size_t at) { return le ? Le32(d + at) : Be32(d + at); };
  const unsigned long ifd = u32(4);
  if (ifd + 2 > n) return false;
  const unsigned count = u16(ifd);
  // -1 marks a tag not met yet; a directory lacking either size is refused below.
  long long width = -1, height = -1;
  for (unsigned k = 0; k < count; ++k) {
    const std::size_t e = ifd + 2 + std::size_t(k) * 12;
    if (e + 12 > n) return false;
    const unsigned tag = u16(e), type = u16(e + 2);
    // A short (type 3) fills only the first two bytes of the four-byte value field. In big-endian
    // order 02 80 00 00 must read as 640, where u32 would give 41943040.
    const unsigned long value = type == 3 ? u16(e + 8) : u32(e + 8);
    if (tag == 256) width = static_cast<long long>(value);
    if (tag == 257) height = static_cast<long long>(value);
  }
  if (width < 0 || height < 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

}  // namespace

// Writes w and h only on success. A size of 0 can still pass here; Decode refuses it.
bool CPicture::ProbeSize(const unsigned char* d, std::size_t n, int& w, int& h)
{
  if (!d) return false;
  if (n >= 24 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') {
    const unsigned long pw = Be32(d + 16), ph = Be32(d + 20);
    if (pw > 0x7FFFFFFF || ph > 0x7FFFFFFF) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
  }
  if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
    const unsigned long headerSize = Le32(d + 14);
    // The 12-byte header stores 16-bit sizes; the longer ones store signed 32-bit sizes.
    if (headerSize == 12) {
      w = static_cast<int>(Le16(d + 18));
      h = static_cast<int>(Le16(d + 20));
      return true;
    }
    const long pw = static_cast<int32_t>(Le32(d + 18)), ph = static_cast<int32_t>(Le32(d + 22));
    // The one value whose negation does not fit an int.
    if (pw == INT32_MIN || ph == INT32_MIN) return false;
    w = static_cast<int>(pw < 0 ? -pw : pw);
    h = static_cast<int>(ph < 0 ? -ph : ph);  // negative: stored top-down
    return true;
  }
  if (n >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F') {
    w = static_cast<int>(Le16(d + 6));
    h = static_cast<int>(Le16(d + 8));
    return true;
  }
  if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) return ProbeJpeg(d, n, w, h);
  if (n >= 8 && ((d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0) ||
                 (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42)))
    return ProbeTiff(d, n, w, h);
  return false;
}

wxBitmapType CPicture::DecoderType(const unsigned char* d, std::size_t n)
{
  int w = 0, h = 0;
  if (!ProbeSize(d, n, w, h)) return wxBITMAP_TYPE_INVALID;
  // The first byte is enough to tell the formats apart, since ProbeSize has matched the full
  // signature.
  switch (d[0]) {
    case 0x89: return wxBITMAP_TYPE_PNG;
    case 'B': return wxBITMAP_TYPE_BMP;
    case 0xFF: return wxBITMAP_TYPE_JPEG;
    case 'I':
    case 'M': return wxBITMAP_TYPE_TIFF;
    default: return wxBITMAP_TYPE_INVALID;  // GIF
  }
}

namespace {

// Why the bytes give no picture; null when they do, and the picture is in the image.
const char* Decode(const void* data, std::size_t size, wxImage& image)
{
  const auto* bytes = static_cast<const unsigned char*>(data);
  int w = 0, h = 0;
  if (!CPicture::ProbeSize(bytes, size, w, h)) return "unknown or damaged format";
  const wxBitmapType type = CPicture::DecoderType(bytes, size);
  if (type == wxBITMAP_TYPE_INVALID) return CPicture::kGifRefused;
  // Multiplied as long long, because 50000 x 50000 would overflow an int. 8000 x 5000 is just
  // allowed, 8000 x 5001 is not.
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > CPicture::kMaxPixels) return "no drawable size";
  EnsureImageHandlers();
  wxLogNull quiet;  // the reason is logged here, once
  wxMemoryInputStream stream(data, size);
  wxImage decoded;
  if (!decoded.LoadFile(stream, type) || !decoded.IsOk() || decoded.GetWidth() <= 0 || decoded.GetHeight() <= 0)
    return "it does not decode";
  // Assigned only after every check, so a failed decode leaves the caller's image as it was.
  image = decoded;
  return nullptr;
}

}  // namespace

bool CPicture::OpenMemory(const void* data, std::size_t size)
{
  Free();
  if (const char* reason = Decode(data, size, m_image)) {
    LogWarning("a picture of " + std::to_string(size) + " bytes cannot be opened: " + reason);
    return false;
  }
  return true;
}

bool CPicture::OpenFile(const std::string& path)
{
  Free();
  std::string actual;
  // A missing file is no failure of ours: painters ask for design pictures a medium may lack.
  if (path.empty() || !ResolveExistingPath(path, actual) || IsDirectory(actual)) return false;
  std::string bytes;
  std::string why;
  // When reading fails, the reason logged below is the one left in why; otherwise the branches set
  // it.
  if (ReadRegularFile(actual, kMaxFileBytes, bytes, why)) {
    if (bytes.empty())
      why = "its size is no picture's";
    else if (const char* reason = Decode(bytes.data(), bytes.size(), m_image))
      why = reason;
    else
      return true;
  }
  LogWarning("the picture " + QuoteForLog(actual) + " cannot be opened: " + why);
  return false;
}

bool CPicture::Resample(int width, int height)
{
  // The pixel limit holds for the target size too, so a small picture cannot be blown up beyond
  // it.
  if (!IsOk() || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return false;
  if (width == m_image.GetWidth() && height == m_image.GetHeight()) return true;
  m_image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
  return m_image.IsOk();
}

bool CPicture::Draw(wxDC& dc, const wxRect& rect) const
{
  if (!IsOk() || rect.width <= 0 || rect.height <= 0) return false;
  if (static_cast<long long>(rect.width) * rect.height > kMaxPixels) return false;
  // Scales a copy: the stored picture keeps its own resolution, and repeated drawing at different
  // sizes does not add up losses.
  wxImage scaled = (rect.width == m_image.GetWidth() && rect.height == m_image.GetHeight())
                       ? m_image
                       : m_image.Scale(rect.width, rect.height, wxIMAGE_QUALITY_HIGH);
  // The last argument draws with transparency, so the background shows through where the picture
  // has a mask or alpha.
  dc.DrawBitmap(wxBitmap(scaled), rect.x, rect.y, true);
  return true;
}

wxBitmap CPicture::MakeBitmap() const { return IsOk() ? wxBitmap(m_image) : wxBitmap(); }
