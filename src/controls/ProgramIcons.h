#pragma once
// The program's icons drawn in code, by resource number: the pictures of the toolbars and dialog
// buttons, and the main window's glyphs of the document types, exit and help, which draw some of
// the same numbers in a look of their own. Drawn on first request, never before wx runs, and kept
// for the whole run: icons must not be destroyed after wx has shut down.
#include <wx/icon.h>

class CProgramIcons {
public:
  // Every icon is this square, but the order indicators.
  static constexpr int kSize = 20;
  // The order indicator of the tool lists: on screen at its size, on paper a larger copy.
  static constexpr int kScreenIndicator = 150;
  static constexpr int kPaperIndicator = 151;
  static constexpr int kIndicatorWidth = 11;
  static constexpr int kIndicatorHeight = 10;
  static constexpr int kPaperScale = 4;

  // The toolbar and dialog picture of a number, else its main-window glyph; invalid for a number
  // that has neither. Embedded icon files are not looked at (LoadResourceIcon does that first).
  static wxIcon Get(int id);
  // The main window's glyph of a number; an embedded icon file of the number wins. Invalid when
  // there is neither.
  static wxIcon GetGlyph(int id);
};
