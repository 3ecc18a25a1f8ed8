#pragma once
// Deterministic pictures for the demo medium, drawn and encoded through wx's image handlers.
#include <string>
#include <vector>

namespace medium {

enum class EPictureFormat { Png, Jpeg, Bmp, Gif, Tiff };

// The encoded bytes of a picture: a simple drawn motif ("motorcycle", "part", "tool", "symbol-warn", ...)
// with an optional caption. The same arguments always give the same bytes.
std::string MakePicture(const std::string& motif, int width, int height, EPictureFormat format,
                        const std::string& caption = std::string());

// Writes every skin picture of Datas/Design/ (button sets with their D/F/P/FP variants, backgrounds,
// splash, type plate, row icons) below root (the medium's working folder). False on a write failure.
bool WriteDesignPictures(const std::string& root);

// The file names WriteDesignPictures writes below Datas/Design/ (pictures and the type plate's .hyp).
std::vector<std::string> DesignPictureFiles();

}  // namespace medium
