#pragma once
// The program's imaging library on wxImage: raster pictures (JPEG, TIFF, BMP, PNG) opened
// from a file or from memory and known by a nonzero handle, their size, resampled copies, drawing
// and bitmaps. Pictures come from the medium: the size in the header is checked before anything
// is decoded, and a cut-short or damaged picture does not open. A large JPEG is first decoded at
// a reduced scale, as far as the area it is shown in needs when the caller names it; a larger
// scale or the full resolution is decoded when a resampling first needs it. The decoding itself may
// run on any thread (CDecoded); handles, bitmaps and drawing belong to the user-interface thread.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "display/PixRect.h"
#include "storage/MediumLimits.h"

struct SImagingPicture;

class CImagingLibrary {
public:
  using Handle = std::uint32_t;

  // A picture decoded apart from the library, on any thread: plain image work, no bitmap. Adopt
  // takes it in on the user-interface thread; a failure is kept for Adopt to log.
  class CDecoded {
  public:
    CDecoded();
    ~CDecoded();
    CDecoded(CDecoded&& other) noexcept;
    CDecoded& operator=(CDecoded&& other) noexcept;
    bool IsOk() const { return m_picture != nullptr; }
    // The size the callers get once adopted; false after a failure.
    bool GetSize(int& width, int& height) const;
    // Scales the whole picture to that size ahead of its first paint: the adopted picture's first
    // ScaledImage of the whole picture at this size answers with it.
    void ScaleAhead(int width, int height);

  private:
    friend class CImagingLibrary;
    std::unique_ptr<SImagingPicture> m_picture;
    std::string m_what;     // "opening the picture file /a/b.jpg"
    std::string m_failure;  // why it did not decode
  };

  // Pictures above this many pixels or file bytes are refused before decoding.
  static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
  static constexpr std::size_t kMaxFileBytes = medium_limits::kPictureFileBytes;

  // Registers the image handlers; 1 on success. Pairs with Shutdown, which frees every picture
  // still open when the last user shuts down.
  static int Initialise();
  static void Shutdown();
  // Why the last operation failed (empty after a success).
  static std::string GetLastErrorText();

  // 0 on failure. A path below the working folder is resolved without regard to case. shownIn: the
  // area the picture is first fitted into, when known.
  static Handle OpenFile(const std::string& path, const wxSize& shownIn = wxSize());
  static Handle OpenMemory(const void* data, std::size_t length, const wxSize& shownIn = wxSize());
  // The decoding of OpenFile and OpenMemory alone, safe on any thread; nothing is logged yet. A stop
  // set before the pixels are decoded fails it, for a result nobody waits for any more.
  static CDecoded DecodeFile(const std::string& path, const wxSize& shownIn = wxSize(),
                             const std::atomic<bool>* stop = nullptr);
  static CDecoded DecodeMemory(const void* data, std::size_t length, const wxSize& shownIn = wxSize(),
                               const std::atomic<bool>* stop = nullptr);
  // The decoded picture's handle; 0 for a failed decoding, which is logged and becomes the last error.
  static Handle Adopt(CDecoded&& picture);
  // Width and height from the picture's header; false for an unknown handle.
  static bool GetSize(Handle picture, int& width, int& height);
  // A new picture of width x height made from the source area (picture pixels, right and bottom
  // exclusive, cut to the picture) or the whole picture; 0 on failure. The caller frees it.
  static Handle Resample(Handle picture, int width, int height, const SPixRect* source = nullptr);
  // True when such a resampling first has to decode a large JPEG again, at a larger scale or in
  // full (slow).
  static bool WillDecodeFull(Handle picture, int width, int height, const SPixRect* source = nullptr);
  // The same as an image, without a handle (an invalid image on failure).
  static wxImage ScaledImage(Handle picture, int width, int height, const SPixRect* source = nullptr);
  // The picture, or its source area, stretched into the destination.
  static bool Draw(Handle picture, wxDC& dc, const wxRect& destination, const SPixRect* source = nullptr);
  // A bitmap of the whole picture at full resolution; invalid for an unknown handle.
  static wxBitmap MakeBitmap(Handle picture);
  static void Free(Handle picture);
  static std::size_t GetOpenCount();

  // True when the bytes of a JPEG run to its end-of-image marker (not cut short).
  static bool IsJpegComplete(const unsigned char* data, std::size_t length);
};
