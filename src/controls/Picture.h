#pragma once
// Our imaging layer: a picture opened from a file or from memory (PNG, JPEG, BMP, TIFF),
// its size, resampling, drawing into a rectangle and conversion to a bitmap. Pictures come from
// the medium, so their declared size is checked before anything is decoded.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <cstddef>
#include <string>

#include "storage/MediumLimits.h"

class CPicture {
public:
  // Pictures above this many pixels or this many bytes are refused as damaged.
  static constexpr long long kMaxPixels = 40LL * 1000 * 1000;
  static constexpr std::size_t kMaxFileBytes = medium_limits::kPictureFileBytes;

  CPicture() = default;

  // A path below the working folder is resolved without regard to case; false (and no picture)
  // when the file is missing, unreadable, of an unknown kind or damaged.
  bool OpenFile(const std::string& path);
  bool OpenMemory(const void* data, std::size_t size);
  void Free() { m_image = wxImage(); }

  bool IsOk() const { return m_image.IsOk(); }
  int GetWidth() const { return IsOk() ? m_image.GetWidth() : 0; }
  int GetHeight() const { return IsOk() ? m_image.GetHeight() : 0; }

  // Resamples to the size in place; false (picture unchanged) for a size that is not positive.
  bool Resample(int width, int height);
  // The picture stretched into the rectangle (no drawing for an empty rectangle).
  bool Draw(wxDC& dc, const wxRect& rect) const;
  wxBitmap MakeBitmap() const;

  const wxImage& GetImage() const { return m_image; }

  // Width and height from the header of a PNG, JPEG, BMP, GIF or TIFF stream, without decoding;
  // false when the header is not one of these or is cut short.
  static bool ProbeSize(const unsigned char* data, std::size_t size, int& width, int& height);
  // The one wx decoder for the header's format, so that no other handler ever sees the bytes;
  // wxBITMAP_TYPE_INVALID for an unknown format and for GIF, whose wx decoder reads out of its
  // buffers on damaged frames.
  static wxBitmapType DecoderType(const unsigned char* data, std::size_t size);
  static constexpr const char* kGifRefused = "GIF pictures are not opened";

private:
  wxImage m_image;
};
