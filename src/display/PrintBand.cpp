/*
 * Splits a header or footer text at its "&b" marks into left, center and right parts, and tells
 * whether a part holds a page-number code.
 */
#include "display/PrintBand.h"

SPrintBand SPrintBand::FromCodes(const std::string& text)
{
  SPrintBand band;
  const size_t first = text.find("&b");
  if (first == std::string::npos) {
    band.left = text;
    return band;
  }
  band.left = text.substr(0, first);
  const size_t second = text.find("&b", first + 2);
  if (second == std::string::npos) {
    band.right = text.substr(first + 2);
  } else {
    // With one mark the rest goes right, not center; further marks stay in the right part.
    band.center = text.substr(first + 2, second - first - 2);
    band.right = text.substr(second + 2);
  }
  return band;
}

bool SPrintBand::UsesPageNumbers() const
{
  for (const std::string* part : {&left, &center, &right})
    if (part->find("&p") != std::string::npos || part->find("&P") != std::string::npos) return true;
  return false;
}
