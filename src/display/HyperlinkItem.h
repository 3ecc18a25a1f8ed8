#pragma once
// One link of a picture's hyperlink file: its ID, unique number (-1: let the control number it),
// text, rectangle in the file's coordinates and the related texts.
#include <string>
#include <vector>

class CHyperlinkItem {
public:
  int id = 0;
  int unique = 0;
  std::string text;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::vector<std::string> btnr;
  std::vector<std::string> btnrExt;
};
