#include "display/ViewerLauncher.h"

#include "display/DocViewHost.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLists.h"
#include "display/XmlDocBuilder.h"
#include "model/ValidityKind.h"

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

void CViewerLauncher::NotWritten(const std::string& path)
{
  std::fprintf(stderr, "Tessid: cannot write %s\n", path.c_str());
}
