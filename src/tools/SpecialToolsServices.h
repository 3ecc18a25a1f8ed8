#pragma once
// What the special-tools model needs of the program above it: the model-usage dialog, the pages its
// buttons show through the main controller's view host and builder, and the printing of the tool list.
// The program gives the model one of these when it makes it; tests give their own.
#include <string>

class CKeyedListBox;
class CSpecialToolItem;
class IViewerServices;
class wxWindow;

class ISpecialToolsServices {
public:
  virtual ~ISpecialToolsServices() = default;

  // Runs the model-usage dialog modally on the models that use the row's tool.
  virtual void ShowModelUsage(const CSpecialToolItem& row) = 0;
  // Shows a page of the medium (the tool units page) in a modal viewer, with a builder that reads no
  // document.
  virtual void ShowUnitsPage(const std::string& path) = 0;
  // Builds a tool's own document as total documentation and shows it in a modal viewer.
  virtual void ShowToolDocument(const std::string& documentPath) = 0;
  // Whether a default printer exists (the list can be printed).
  virtual bool HasDefaultPrinter() = 0;
  // Prints the lines the tool list shows, under the model and group texts, through the print preview
  // (portrait, the program's print job); parent owns the preview.
  virtual void PrintToolList(const std::string& modelText, const std::string& groupText, CKeyedListBox& toolList,
                             wxWindow* parent) = 0;
  // The program's windows that a viewer calls up (the tool picture's viewer).
  virtual IViewerServices& GetViewerServices() = 0;
};
