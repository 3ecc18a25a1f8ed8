#include "display/ViewerLauncher.h"

#include "display/DocViewHost.h"
#include "display/ViewerServices.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLists.h"
#include "display/XmlDocBuilder.h"
#include "model/ValidityKind.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

void CViewerLauncher::ShowBuilt(CXmlDocBuilder& builder, const SViewerRequest& request)
{
  CDocViewHost host(builder.GetSettings(), m_services);
  CViewerDlg viewer(&host, m_services, request.page, request.documentPath, &builder, nullptr);
  viewer.SetTotalAllowed(request.totalAllowed);
  if (request.pendingSearch) viewer.SetPendingSearch(request.searchText, request.listType);
  if (request.showNormal) viewer.SetShowNormal(1);
  if (request.hasTotalButton) viewer.SetTotalButton(request.totalButton, request.totalPermitted);
  viewer.ShowModal();
}

std::optional<std::string> CViewerLauncher::CurrentKindKeyword() const
{
  if (const CValidityKind* kind = GetCurrentViewerKind()) return kind->GetKeyword();
  return std::nullopt;
}

void CViewerLauncher::NotWritten(CXmlDocBuilder& builder, const std::string& path)
{
  // The document cannot be shown: said with the text of a document that is not there, and the file
  // that failed. Why it failed is in the log already.
  CAppSettings* settings = builder.GetSettings();
  const int design = settings ? settings->GetGeneralLayout().GetDesign() : 0;
  m_services.ShowMessage(GetProgramText(kNotWrittenText) + "\r\n" + Utf8ToLanguageText(path, GetCurrentLanguage()),
                         design);
}
