#pragma once
// The main window's small icons by their resource numbers: the state of each document type, exit
// and help. An embedded resource of that number wins; otherwise the icon is drawn here.
#include <wx/bitmap.h>
#include <wx/icon.h>

class CAppIcons {
public:
  static constexpr int kSize = 20;
  // Invalid for a number the program has no icon for.
  static wxIcon Get(int id);
};
