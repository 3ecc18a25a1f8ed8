/*
 * Turns a click on a document-type button into a chooser run, a direct open or the special-tools
 * dialog. It loads the model's lists for the selected model and node, and the number of rows
 * loaded decides which. Position texts are tried first, then the type's document files. The static
 * helpers build and split the titles that the special-tools dialog is given.
 */
#include "app/main/DocTypeDispatch.h"

#include "app/main/DocChoiceModel.h"
#include "app/main/DocChooserDlg.h"
#include "app/main/MainController.h"
#include "app/main/MainDlg.h"
#include "controls/KeyedTreeCtrl.h"
#include "display/XmlDocBuilder.h"
#include "framework/TreeModel.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/DocFileRecord.h"
#include "model/DocReference.h"
#include "framework/TreeEntry.h"
#include "model/InfoType.h"
#include "model/ModelInfo.h"

void CDocTypeDispatch::RunChooser(CDocChooserDlg& chooser)
{
  chooser.ShowModal();
  // The chooser still exists here, so its chosen text can be read after the modal run.
  m_main->GetTreeCtrl()->SelectByKey(chooser.GetChosenText());
}

void CDocTypeDispatch::OpenInfoType(const CInfoType& type)
{
  std::string name = type.GetName();
  TrimTrailingWhiteSpace(name);
  CMainController* controller = m_main->GetController();
  CDocChoiceModel* model = controller->GetDocChoiceModel();
  // Made before anything is loaded because its destructor empties the model's lists: on each
  // return, direct opens included, the rows last until OpenEntry is done.
  CDocChooserDlg chooser(type, m_main, model, nullptr);
  ResetTempXmlNumbering();

  // Plans depend on the model alone, so they come before the test for a node; even a single plan
  // goes through the chooser.
  if (name == "W-PLAN") {
    if (model->LoadMaintenancePlans(type, m_main) >= 1) RunChooser(chooser);
    return;
  }
  if (!m_main->GetSelectedNode()) return;

  // A position type without position texts falls through to its document files.
  if (CDocChoiceModel::GroupOf(type) == CDocChoiceModel::EGroup::Position && model->LoadPositionDocs(type, m_main)) {
    if (model->GetPosTextCount() > 1) {
      RunChooser(chooser);
      return;
    }
    if (model->GetPosTextCount() == 1) {
      model->SetMainController(controller);
      CDocReference* entry = model->GetPosTextAt(0);
      model->OpenEntry(type, entry, entry->IsFlagOne() ? 1 : 0);
      return;
    }
  }

  if (!model->LoadTypeDocs(type, m_main)) return;
  const int count = model->GetDocFileCount();
  const CDocFileRecord* first = model->GetDocFileAt(0);
  const bool firstFlagged = first && first->GetHeadingFlag() != 0;
  // Two rows of which the first is a heading are one document, so row 1 is opened directly; two
  // real rows need the chooser.
  if (count >= 2 && !(count == 2 && firstFlagged)) {
    RunChooser(chooser);
    return;
  }
  CDocFileRecord* entry = model->GetDocFileAt(firstFlagged ? 1 : 0);
  if (!entry) return;
  if (entry->GetField2() == "SW") {
    OpenSpecialTools(type, ModelTitleOf(*m_main), GroupTitle());
    return;
  }
  model->SetMainController(controller);
  model->OpenEntry(type, entry, model->PositionFlagOf(entry));
}

// "211 - Engine" gives "211" and then "21"; a title that starts with the dash gives "".
std::string CDocTypeDispatch::MainGroupOf(const std::string& groupTitle)
{
  const size_t dash = groupTitle.find('-');
  if (dash == std::string::npos) return "KG";
  // The blank of " - " goes with the dash.
  const std::string group = groupTitle.substr(0, dash > 0 ? dash - 1 : 0);
  return group.substr(0, 2);
}

std::string CDocTypeDispatch::ModelTitleOf(const CMainDlg& main)
{
  const CModelInfo* model = main.GetSelectedModel();
  if (!model) return std::string();
  std::string title = model->GetTypSchl();
  const std::string name = TrimmedRight(model->GetModellBez());
  if (!name.empty()) title += " - " + name;
  return TrimmedRight(title);
}

std::string CDocTypeDispatch::GroupTitle() const
{
  const CTreeEntry* node = m_main->GetSelectedNode();
  if (!node) return std::string();
  const std::string id = TrimmedRight(node->GetField4());
  std::string text = node->GetField6();
  // The main node's text stands alone, without its id.
  if (id == "KG") return TrimmedRight(text);
  // Special tools hang at main groups: a sub group is named with its main group's text.
  const CTreeModel* tree = m_main->GetTreeCtrl() ? m_main->GetTreeCtrl()->GetModel() : nullptr;
  if (id.size() > 2 && tree) {
    const CTreeNode* found = tree->FindNode(node->GetKey());
    const CTreeNode* parent = found ? found->GetParent() : nullptr;
    if (const auto* entry = parent ? dynamic_cast<const CTreeEntry*>(parent->GetItem()) : nullptr)
      text = entry->GetField6();
  }
  return TrimmedRight(id + " - " + text);
}

void CDocTypeDispatch::OpenSpecialTools(const CInfoType& type, const std::string& modelTitle,
                                        const std::string& groupTitle)
{
  // Without a selected model the type key passed on is empty.
  const CModelInfo* model = m_main->GetSelectedModel();
  m_main->GetController()->RunSpecialTools(type, model ? model->GetTypSchl() : std::string(), MainGroupOf(groupTitle),
                                           modelTitle, groupTitle, nullptr);
}
