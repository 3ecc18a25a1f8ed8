#pragma once
// Prints the picture sheets of a shown document: the user picks its picture sections, then sees and
// prints them. The print library implements it; the program's services make one for each view host.
#include <string>

class wxWindow;

class IPictureSheetPrinter {
public:
  virtual ~IPictureSheetPrinter() = default;
  // documentPath: the XML file the viewer shows (an "#anchor" after it is allowed). parent: the
  // viewer, the dialogs' parent (may be null).
  virtual void PrintSelection(const std::string& documentPath, wxWindow* parent) = 0;
};
