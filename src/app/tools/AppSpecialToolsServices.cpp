/*
 * Answers the requests of the special-tools model with short-lived builders, dialogs and page
 * sources on the stack, wired to objects borrowed from the main controller. The modal calls return
 * only when their window has closed, so the locals they refer to outlive the window. What stays
 * after a call belongs to the controller: the usage controller with its loaded models, and the
 * print job.
 */
#include "app/tools/AppSpecialToolsServices.h"

#include "app/main/MainController.h"
#include "app/tools/ModelUsageController.h"
#include "app/tools/ModelUsageDlg.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLauncher.h"
#include "display/XmlDocBuilder.h"
#include "model/PublicationInfo.h"
#include "model/ValidityKind.h"
#include "print/PrintJob.h"
#include "print/PrintPreviewDlg.h"
#include "print/PrinterDefaults.h"
#include "print/ToolListPageSource.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/TempFolderItem.h"

namespace {

std::string TempFolderOf(CAppSettings* settings)
{
  // Without settings a default-constructed folder item names the folder.
  return settings ? settings->GetTempFolder().GetFolder() : CTempFolderItem().GetFolder();
}

}  // namespace

void CAppSpecialToolsServices::ShowModelUsage(const CSpecialToolItem& row)
{
  CModelUsageController* usage = m_controller.GetModelUsageController();
  // Loaded before the dialog is made, because the dialog fills its lists from these models while
  // it initialises. When no model uses the tool, the dialog opens with an empty list.
  usage->LoadToolModels(row);
  CModelUsageDlg dialog(*usage, nullptr);
  dialog.ShowModal();
}

void CAppSpecialToolsServices::ShowUnitsPage(const std::string& path)
{
  // A builder without a document: the viewer shows the page as it is.
  CViewerLauncher launcher(m_controller.GetViewerServices());
  CTotalDok kind;
  // The builder gets the address of kind, so kind is declared first and destroyed after it.
  CXmlDocBuilder builder(launcher, std::string(), GetProductDataPath(), &kind, m_controller.GetSettings(), 0);
  CViewerDlg viewer(m_controller.GetDocViewHost(), m_controller.GetViewerServices(), path, path, &builder, nullptr);
  viewer.ShowModal();
}

void CAppSpecialToolsServices::ShowToolDocument(const std::string& documentPath)
{
  CViewerLauncher launcher(m_controller.GetViewerServices());
  CTotalDok kind;
  CXmlDocBuilder builder(launcher, documentPath, TempFolderOf(m_controller.GetSettings()), &kind,
                         m_controller.GetSettings(), 0);
  builder.WriteAndShow(0, std::string(), 0);
}

bool CAppSpecialToolsServices::HasDefaultPrinter() { return m_controller.GetPrinterDefaults().HasDefaultPrinter(); }

void CAppSpecialToolsServices::PrintToolList(const std::string& modelText, const std::string& groupText,
                                             CKeyedListBox& toolList, wxWindow* parent)
{
  const CPublicationInfo publication;
  CToolListPageSource source(modelText, groupText, publication.GetPublicationDate());
  source.SetListBox(&toolList);
  CPrintJob& job = *m_controller.GetPrintJob();
  source.PrepareJob(job);
  source.CopyShownRows();
  {
    // The inner scope destroys the preview before the job loses its page source below.
    CPrintPreviewDlg preview(job, parent);
    preview.DoModal();
  }
  // The source ends here; the job keeps living with the controller.
  job.SetPageSource(nullptr);
}

IViewerServices& CAppSpecialToolsServices::GetViewerServices() { return m_controller.GetViewerServices(); }
