#pragma once
// Picture sheets of the shown document: the print selection dialog over its picture sections, then
// the chosen ones on A4 landscape sheets in the preview. Keeps one print job and one selection for
// the life of its view host.
#include <memory>
#include <string>

#include "display/PictureSheetPrinter.h"
#include "print/PrintJob.h"
#include "print/PrintSelection.h"

class CAppSettings;
class CPrinterDefaults;

class CPictureSheetPrinter : public IPictureSheetPrinter {
public:
  // settings: not owned, may be null. printer: the application's, outlives this.
  CPictureSheetPrinter(CAppSettings* settings, CPrinterDefaults& printer);
  ~CPictureSheetPrinter() override;

  void PrintSelection(const std::string& documentPath, wxWindow* parent) override;

  // Made on first use, then kept.
  CPrintJob& GetPrintJob();
  CPrintSelection& GetPrintSelection();

protected:
  // The selection dialog run modally; wxID_OK or wxID_CANCEL.
  virtual int RunSelectDialog(CPrintSelection& selection, wxWindow* parent);
  // The preview of the job's pages, run modally; the page source is set and lives until it returns.
  virtual void RunPreview(CPrintJob& job, wxWindow* parent);

private:
  CAppSettings* m_settings = nullptr;
  CPrinterDefaults& m_printer;
  std::unique_ptr<CPrintJob> m_job;
  std::unique_ptr<CPrintSelection> m_selection;
};
