// Feeds arbitrary bytes to the picture probing and decoding: the header probe, the imaging library's
// open from memory (which refuses cut-short and oversized pictures), a resampled copy of a part that
// the input chooses, and the free. Pictures whose header claims more than 128 x 128 pixels are probed
// only: wx decodes into full-size buffers that it clears first (TIFF twice over), so a megapixel
// claimed by 4 KB of input costs milliseconds of clearing memory per input and little decoder code that a
// smaller picture does not reach.
#include "controls/Picture.h"
#include "display/ImagingLibrary.h"
#include "framework/Log.h"

#include <wx/init.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  static auto wx = std::make_unique<wxInitializer>();
  if (!wx->IsOk() || CImagingLibrary::Initialise() != 1) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  int width = 0, height = 0;
  if (!CPicture::ProbeSize(data, size, width, height)) return 0;
  if (static_cast<long long>(width) * height > 128 * 128) return 0;
  const CImagingLibrary::Handle picture = CImagingLibrary::OpenMemory(data, size);
  if (!picture) return 0;
  int w = 0, h = 0;
  if (!CImagingLibrary::GetSize(picture, w, h) || w <= 0 || h <= 0) std::abort();
  const SPixRect part{w / 4, h / 3, w - w / 5, h};
  const wxImage scaled = CImagingLibrary::ScaledImage(picture, 1 + size % 40, 1 + data[size - 1] % 30, &part);
  if (scaled.IsOk() && (scaled.GetWidth() != static_cast<int>(1 + size % 40))) std::abort();
  CImagingLibrary::Free(picture);
  return 0;
}
