#pragma once
// What the search dialog needs of the program above it: the openers of what a hit stands for. The
// program gives the dialog one of these when it opens it; tests give their own.
#include <memory>
#include <string>

class CDocOpener;
class wxWindow;

class ISearchServices {
public:
  virtual ~ISearchServices() = default;

  // A document opener set up with the program's settings, validity context, view host and viewer
  // services, in the given look.
  virtual std::unique_ptr<CDocOpener> MakeDocOpener(int design) = 0;
  // Runs the special-tools dialog modally over parent on the catalogue of a model series and main
  // group, its find running on the search text; label and group label are the dialog's title texts.
  virtual void OpenSpecialTools(const std::string& variant, const std::string& mainGroup, const std::string& label,
                                const std::string& groupLabel, const std::string& searchText, wxWindow* parent) = 0;
  // The main window, whose restored rectangle the dialog takes (null: none).
  virtual wxWindow* GetMainWindow() = 0;
};
