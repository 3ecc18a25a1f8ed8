#pragma once
// What the document display needs of the program above it: the windows of other parts that a viewer
// and its opener call up. The application implements it and hands it to every opener it makes; openers,
// builders, viewers and hosts pass the same object on to what they open. Tests give their own.
#include <functional>
#include <memory>
#include <string>

#include "display/PictureSheetPrinter.h"

class CAppSettings;
class CVehicleValidity;

class IViewerServices {
public:
  virtual ~IViewerServices() = default;

  // Runs the vehicle identification dialog modally on a context loaded for one document and answers
  // whether the user confirmed it. installation: 1 for workshop documents; basicFlag < 0 leaves the
  // dialog's own setting; directTotal: the dialog ends at once with the total documentation. onOk runs
  // after a confirmed dialog while its choice is still in the context (the dialog's end empties it).
  virtual bool IdentifyVehicle(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                               const std::function<void()>& onOk) = 0;
  // Tells the user something in the program's message dialog (text in the current language's code page).
  virtual void ShowMessage(const std::string& text, int design) = 0;
  // A printer of picture sheets for one view host, which keeps it for its life; settings: the host's
  // (not owned, may be null).
  virtual std::unique_ptr<IPictureSheetPrinter> MakePictureSheetPrinter(CAppSettings* settings) = 0;
  // The special-tools catalogue of the model and main group of a shown document, run modally; false
  // when the program has none for it, and the viewer shows the tools list document instead.
  virtual bool OpenToolList(const std::string& documentPath)
  {
    (void)documentPath;
    return false;
  }
};
