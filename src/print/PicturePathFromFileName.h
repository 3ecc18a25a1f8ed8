#pragma once
// The picture reference of a picture section from the file name in its processing instruction:
// "SECTION.0042.TIF" gives "TIF/0042", "picture.tif" gives "picture"; a name without "." (or none)
// gives the publication date.
#include <string>

std::string PicturePathFromFileName(const std::string& fileName, const std::string& publicationDate);
