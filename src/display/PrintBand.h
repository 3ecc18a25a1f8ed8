#pragma once
// One band of a printed page: its header or its footer.
#include <string>

// One band's texts: "&b" right-aligns what follows it, a second "&b" centres the text between the
// two; "&p" is the page number and "&P" the page count.
struct SPrintBand {
  std::string left, center, right;
  static SPrintBand FromCodes(const std::string& text);
  bool UsesPageNumbers() const;
};
