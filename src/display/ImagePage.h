#pragma once
// The picture page of an "image::" link: Image.htm written from a fixed template, showing the
// picture at its pixel size on the screen and at its size in millimetres on paper.
#include <string>

class CImagePage {
public:
  // "image::path::print width::print height::screen width::screen height" (the scheme removed
  // wherever it stands); missing parts stay empty.
  struct SLink {
    std::string path, printWidth, printHeight, screenWidth, screenHeight;
  };
  static SLink ParseLink(const std::string& url);

  // The leading decimal digits of a size as a number (0 without any).
  static int SizeValue(const std::string& text);
  // "yes" when the picture and its frame do not fit into the work area, else "no".
  static std::string ScrollValue(const SLink& link, int workAreaWidth, int workAreaHeight);
  // The page text for the link; every value is HTML-escaped.
  static std::string MakeText(const SLink& link, const std::string& scrollbars);
  // Writes the page as 8-bit text (no byte-order mark); false when it cannot be written.
  static bool Write(const std::string& file, const std::string& text);
};
