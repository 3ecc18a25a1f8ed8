/*
 * Renders a motif, with an optional caption strip beneath it, on a canvas, then converts that to a
 * wxImage and encodes it into a byte string; an empty string means the canvas or the encoding
 * failed.
 */
#include "medium/pictures/Pictures.h"

#include <algorithm>

#include <wx/image.h>

#include "medium/pictures/Canvas.h"
#include "medium/pictures/ImageEncoder.h"
#include "medium/pictures/Motifs.h"

namespace medium {

std::string MakePicture(const std::string& motif, int width, int height, EPictureFormat format,
                        const std::string& caption)
{
  CCanvas canvas(width, height);
  if (!canvas.IsOk()) return std::string();
  double motifHeight = height;
  if (!caption.empty()) {
    // A caption strip below the motif; its text shrinks to fit the width.
    const double strip = std::clamp(height * 0.12, 9.0, 40.0);
    // At height 18 or less the 9-unit minimum strip would take half the picture or more, so the
    // caption is dropped and the motif keeps the full height.
    if (strip < height * 0.5) {
      motifHeight = height - strip;
      canvas.FillRect(0, motifHeight, width, height, Rgb(0x12334D));
      double th = std::max(5.0, strip * 0.55);
      const double w = CCanvas::TextWidth(caption, th);
      if (w > width * 0.94) th = std::max(3.0, th * width * 0.94 / w);
      // Measured again because th may have shrunk; centring with the old w would push the text
      // left.
      const double tw = CCanvas::TextWidth(caption, th);
      canvas.Text((width - tw) / 2, motifHeight + (strip - th) / 2, th, caption, Rgb(0xFFFFFF));
    }
  }
  DrawMotif(canvas, motif, 0, 0, width, motifHeight);
  wxImage image;
  canvas.ToImage(image);
  std::string out;
  if (!EncodeImage(image, format, out)) return std::string();
  return out;
}

}  // namespace medium
