#pragma once
// The application's side of what the document display calls up: the vehicle identification dialog
// the program's message dialog and the picture-sheet printing. The main controller owns one and hands
// it to every opener.
#include "display/ViewerServices.h"

class CPrinterDefaults;

class CAppViewerServices : public IViewerServices {
public:
  // printer: the application's one set of printer defaults, kept for the program run.
  explicit CAppViewerServices(CPrinterDefaults& printer) : m_printer(printer) {}

  bool IdentifyVehicle(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                       const std::function<void()>& onOk) override;
  void ShowMessage(const std::string& text, int design) override;
  std::unique_ptr<IPictureSheetPrinter> MakePictureSheetPrinter(CAppSettings* settings) override;
  bool OpenToolList(const std::string& documentPath) override
  {
    return m_toolListOpener && m_toolListOpener(documentPath);
  }
  // The main controller's special-tools dialog for a shown document.
  void SetToolListOpener(std::function<bool(const std::string&)> opener) { m_toolListOpener = std::move(opener); }

  CPrinterDefaults& GetPrinterDefaults() const { return m_printer; }

private:
  CPrinterDefaults& m_printer;
  std::function<bool(const std::string&)> m_toolListOpener;
};
