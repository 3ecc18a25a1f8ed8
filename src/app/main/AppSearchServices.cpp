/*
 * Serves the search dialog by forwarding to the main controller. Openers made here get the
 * controller's own settings, validity context and view host, and the caller owns them.
 */
#include "app/main/AppSearchServices.h"

#include "app/main/MainController.h"
#include "app/main/MainDlg.h"
#include "display/DocOpener.h"
#include "model/InfoTypeSw.h"
#include "tools/SpecialToolsModel.h"

std::unique_ptr<CDocOpener> CAppSearchServices::MakeDocOpener(int design)
{
  auto opener = std::make_unique<CDocOpener>(m_controller.GetViewerServices(), design);
  opener->SetSettings(m_controller.GetSettings());
  opener->SetValidityContext(m_controller.GetValidityContext());
  opener->SetViewHost(m_controller.GetDocViewHost());
  return opener;
}

void CAppSearchServices::OpenSpecialTools(const std::string& variant, const std::string& mainGroup,
                                          const std::string& label, const std::string& groupLabel,
                                          const std::string& searchText, wxWindow* parent)
{
  // The model belongs to the controller and is not a copy, so the find mode and text set here must
  // be in place before RunSpecialTools starts.
  CSpecialToolsModel* model = m_controller.GetSpecialToolsModel();
  // The catalogue opens with its find running on the search text.
  model->SetFindMode(1);
  model->SetSearchText(searchText);
  m_controller.RunSpecialTools(CInfoTypeSw(), variant, mainGroup, label, groupLabel, parent);
}

wxWindow* CAppSearchServices::GetMainWindow() { return m_controller.GetMainDialog(); }
