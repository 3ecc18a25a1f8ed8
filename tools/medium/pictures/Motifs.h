#pragma once
// The drawn motifs of the medium's pictures.
#include <string>

namespace medium {

class CCanvas;

// Draws the motif into the rectangle (x, y, w, h) of the canvas, keeping its proportions. An unknown
// motif name gives a neutral picture frame. Known: "motorcycle", "part" ("engine"), "tool", "symbol-warn",
// "symbol-info", "typeplate", "splash", "logo", "photo".
void DrawMotif(CCanvas& canvas, const std::string& motif, double x, double y, double w, double h);

}  // namespace medium
