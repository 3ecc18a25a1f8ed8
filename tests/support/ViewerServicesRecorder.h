#pragma once
// Stand-ins for what the document display asks of the program: a recorder of the built documents the
// builder would show, and one of the windows a viewer would call up.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/DocumentShower.h"
#include "display/ViewerServices.h"
#include "display/XmlDocBuilder.h"

class CShowerRecorder : public IDocumentShower {
public:
  void ShowBuilt(CXmlDocBuilder& builder, const SViewerRequest& request) override
  {
    requests.push_back(request);
    texts.push_back(builder.GetDocumentText());
    if (onShow) onShow();
  }
  std::optional<std::string> CurrentKindKeyword() const override { return currentKind; }
  void NotWritten(CXmlDocBuilder&, const std::string& path) override { messages.push_back(path); }

  std::vector<SViewerRequest> requests;
  std::vector<std::string> texts;
  // The paths the builder could not write.
  std::vector<std::string> messages;
  std::function<void()> onShow;
  std::optional<std::string> currentKind;
};

// Records the picture-sheet prints it is asked for.
class CSheetPrintRecorder : public IPictureSheetPrinter {
public:
  explicit CSheetPrintRecorder(std::vector<std::string>& prints) : m_prints(prints) {}
  void PrintSelection(const std::string& documentPath, wxWindow*) override { m_prints.push_back(documentPath); }

private:
  std::vector<std::string>& m_prints;
};

class CViewerServicesRecorder : public IViewerServices {
public:
  bool IdentifyVehicle(CVehicleValidity& context, int installation, int basicFlag, int directTotal,
                       const std::function<void()>& onOk) override
  {
    identifications.push_back({&context, installation, basicFlag, directTotal});
    if (confirm && onOk) onOk();
    return confirm;
  }
  void ShowMessage(const std::string& text, int /*design*/) override { messages.push_back(text); }
  std::unique_ptr<IPictureSheetPrinter> MakePictureSheetPrinter(CAppSettings*) override
  {
    ++sheetPrinters;
    return std::make_unique<CSheetPrintRecorder>(sheetPrints);
  }

  struct SIdentification {
    CVehicleValidity* context;
    int installation, basicFlag, directTotal;
  };
  std::vector<SIdentification> identifications;
  std::vector<std::string> messages;
  bool confirm = false;
  int sheetPrinters = 0;
  // The document paths of the picture-sheet prints.
  std::vector<std::string> sheetPrints;
};
