/*
 * Registers the missing picture handlers on the first call.
 */
#include "controls/ImageHandlers.h"

#include <wx/image.h>

void EnsureImageHandlers()
{
  // The initialiser of a local static runs once, so later calls cost next to nothing.
  static const bool done = [] {
    // The lookup avoids a second handler for a type; wxImage owns the ones added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
    return true;
  }();
  (void)done;
}
