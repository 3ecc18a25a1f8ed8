#pragma once
// The wx image handlers the program's pictures need (BMP, PNG, JPEG, TIFF), registered once
// for the whole program; whoever decodes a picture calls it first.
void EnsureImageHandlers();
