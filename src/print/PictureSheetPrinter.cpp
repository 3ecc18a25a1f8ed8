/*
 * Runs the two modal steps of printing picture sheets: choosing sections, then previewing the
 * chosen ones. PrintSelection lends the long-lived print job a page source and a list from its own
 * stack; this holds because the preview is modal and the job is detached before they end.
 */
#include "print/PictureSheetPrinter.h"

#include "model/PublicationInfo.h"
#include "print/PictureSectionList.h"
#include "print/PicturePageSource.h"
#include "print/PrintPreviewDlg.h"
#include "print/PrintSelectDlg.h"

namespace {

// The value CPrintJob::SetOrientation takes for landscape.
constexpr int kLandscape = 2;

}  // namespace

CPictureSheetPrinter::CPictureSheetPrinter(CAppSettings* settings, CPrinterDefaults& printer)
    : m_settings(settings), m_printer(printer)
{}

CPictureSheetPrinter::~CPictureSheetPrinter() = default;

CPrintJob& CPictureSheetPrinter::GetPrintJob()
{
  if (!m_job) m_job = std::make_unique<CPrintJob>(m_settings, m_printer);
  return *m_job;
}

CPrintSelection& CPictureSheetPrinter::GetPrintSelection()
{
  if (!m_selection) m_selection = std::make_unique<CPrintSelection>(m_settings);
  return *m_selection;
}

int CPictureSheetPrinter::RunSelectDialog(CPrintSelection& selection, wxWindow* parent)
{
  CPrintSelectDlg dialog(selection, parent);
  return dialog.ShowModal();
}

void CPictureSheetPrinter::RunPreview(CPrintJob& job, wxWindow* parent)
{
  CPrintPreviewDlg dialog(job, parent);
  dialog.ShowModal();
}

void CPictureSheetPrinter::PrintSelection(const std::string& documentPath, wxWindow* parent)
{
  CPrintSelection& selection = GetPrintSelection();
  selection.Load(documentPath);
  if (RunSelectDialog(selection, parent) == wxID_OK) {
    CPictureSectionList chosen;
    selection.CollectSelected(chosen);
    const CPublicationInfo publication;
    CPicturePageSource source(publication.GetPublicationDate());
    CPrintJob& job = GetPrintJob();
    job.SetPageSource(&source);
    source.SetEntries(&chosen);
    // Paper and orientation are written through to the shared CPrinterDefaults, not kept in the
    // job.
    job.SetPaperA4();
    job.SetOrientation(kLandscape);
    RunPreview(job, parent);
    // The source and the chosen sections end here; the job keeps no pointer to them.
    job.SetPageSource(nullptr);
    chosen.DeleteAll();
  }
  // Reached after OK and after cancel, so the kept selection does not hold this document's
  // sections until the next call.
  selection.Clear();
}
