/*
 * Works from the last two dots: in "A.B.0042.TIF" everything before "0042" is dropped, and with a
 * single dot only the extension goes.
 */
#include "print/PicturePathFromFileName.h"

std::string PicturePathFromFileName(const std::string& fileName, const std::string& publicationDate)
{
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return publicationDate;
  const std::string ext = fileName.substr(dot + 1);
  const std::string base = fileName.substr(0, dot);
  const size_t inner = base.rfind('.');
  if (inner == std::string::npos) return base;
  return ext + "/" + base.substr(inner + 1);
}
