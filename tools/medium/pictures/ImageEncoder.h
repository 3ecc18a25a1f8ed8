#pragma once
// Encodes a wxImage through wx's image handlers, with options fixed so that the bytes never vary.
#include <string>

#include "medium/pictures/Pictures.h"

class wxImage;

namespace medium {

// Registers wx's image handlers once; safe to call from anywhere, no display or wxApp needed.
void EnsureImageHandlers();

// The encoded bytes, or false when the handler refuses the image.
bool EncodeImage(const wxImage& image, EPictureFormat format, std::string& out);

}  // namespace medium
