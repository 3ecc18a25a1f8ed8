#pragma once
// How a shown page is printed: margins, default font, and the header and footer bands.
#include <string>

struct SWebPrintSetup {
  // Inches, as the page-setup values are kept.
  double marginLeft = 0.25, marginRight = 0.25, marginTop = 0.75, marginBottom = 0.75;
  // The web view's default font while it prints; empty keeps the one it has.
  std::string fontFamily;
  // UTF-8 texts with the band codes.
  std::string header;
  std::string footer;
};
