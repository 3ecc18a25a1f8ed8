/*
 * Holds three lists of documents to choose from (position texts, document files, maintenance
 * plans), and binds one of them to the chooser dialog. A Load method fills its list and records
 * the group in m_loaded; BindList then picks list and painter by that group, and PreselectFirst
 * and GetSelectionText work on the bound list box. OpenEntry passes the chosen row to a document
 * opener that is created once and reused. Heading rows are shown but can be neither preselected
 * nor opened.
 */
#include "app/main/DocChoiceModel.h"

#include "app/main/DocChooserDlg.h"
#include "app/main/MainController.h"
#include "app/main/MainDlg.h"
#include "display/DocOpener.h"
#include "controls/KeyedListBox.h"
#include "framework/TreeEntry.h"
#include "framework/TrimText.h"
#include "model/DocFileRecord.h"
#include "model/DocReference.h"
#include "model/HardwareNodes.h"
#include "model/InfoType.h"
#include "model/ModelInfo.h"
#include "model/PlanDescriptions.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/RecordFile.h"

namespace {

// FindPositionDocument reads these columns by index, 0 for adr_id up to 7 for basis_gueltig, and
// binds the five parameters in the order of the question marks. A change of either order must be
// made there as well.
const char* const kPositionQuery =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
    "P.description, P.basis_gueltig FROM TEXT_POS as P inner join ADR as A on P.app_id = A.app_id and "
    "P.adr_id = A.adr_id where (A.app_id = ?) and (A.adr_hardware = ?) and (A.adr_variante = ?) and "
    "(A.adr_language = ?) and (A.adr_anchor = ?);";
const char* const kFileQuery =
    "select N.file_name from NAV_DAT N inner join ADR A on N.adr_id = A.adr_id and A.app_id = N.app_id "
    "where A.app_id = ? and A.adr_id = ?;";

std::string NodeKeyOf(CMainDlg* main)
{
  const CTreeEntry* node = main ? main->GetSelectedNode() : nullptr;
  return node ? node->GetField4() : std::string();
}

std::string ModelKeyOf(CMainDlg* main)
{
  const CModelInfo* model = main ? main->GetSelectedModel() : nullptr;
  return model ? model->GetTypSchl() : std::string();
}

const CNodeTextSource* NodeTextsOf(CMainDlg* main)
{
  return main && main->GetController() ? &main->GetController()->GetNavTree() : nullptr;
}

// The caller owns the returned row until a list accepts it. The bare file name goes into the
// reference, the path with its folder into the file name.
CDocReference* NewPlanRow(const std::string& number, const std::string& model, const std::string& file,
                          const std::string& description, const std::string& folder)
{
  auto* row =
      new CDocReference(CAppDatabase::GetBrandFolder(), "W-PLAN", number, model, GetCurrentLanguage(), file, "0", 0);
  row->SetDescription(description);
  row->SetFileName(folder + file);
  return row;
}

}  // namespace

CDocChoiceModel::CDocChoiceModel(CAppSettings* settings, IViewerServices& services)
    : m_services(services), m_settings(settings)
{}

CDocChoiceModel::~CDocChoiceModel()
{
  ClearLists();
  m_opener.reset();
}

void CDocChoiceModel::SetOpenerDesign(int design)
{
  if (m_opener) m_opener->SetDesign(design);
}

// Resetting m_loaded makes ShownGroup go by the type key again until the next load.
void CDocChoiceModel::ClearLists()
{
  m_chosen = nullptr;
  m_loaded.reset();
  m_docFiles.Clear();
  m_positions.Clear();
  m_plans.Clear();
}

// Trailing blanks are trimmed first, so a padded name such as "W-PLAN  " still matches. A name not
// listed here counts as a document.
CDocChoiceModel::EGroup CDocChoiceModel::GroupOf(const CInfoType& key)
{
  const std::string name = TrimmedRight(key.GetName());
  if (name == "POS" || name == "WRKST-POS" || name == "I-POS" || name == "DYN-I-POS" || name == "R-W-HINWEISE")
    return EGroup::Position;
  if (name == "W-PLAN") return EGroup::Plan;
  return EGroup::Document;
}

// The group loaded last outranks the key, so the list that was filled is the one that gets bound.
// After LoadMaintenancePlans the plans are shown even for a key named "POS".
CDocChoiceModel::EGroup CDocChoiceModel::ShownGroup(const CInfoType& key) const
{
  return m_loaded.value_or(GroupOf(key));
}

int CDocChoiceModel::LoadPositionDocs(const CInfoType& key, CMainDlg* main)
{
  return LoadPositionDocs(key, NodeKeyOf(main), ModelKeyOf(main), NodeTextsOf(main));
}

int CDocChoiceModel::LoadTypeDocs(const CInfoType& key, CMainDlg* main)
{
  return LoadTypeDocs(key, NodeKeyOf(main), ModelKeyOf(main), NodeTextsOf(main));
}

int CDocChoiceModel::LoadMaintenancePlans(const CInfoType& /*key*/, CMainDlg* main)
{
  return LoadMaintenancePlans(ModelKeyOf(main));
}

int CDocChoiceModel::LoadPositionDocs(const CInfoType& key, const std::string& nodeKey, const std::string& modelKey,
                                      const CNodeTextSource* nodeTexts)
{
  std::vector<std::string> parameters = key.BuildLookupParameters(nodeKey, modelKey, CInfoType::ELookup::PositionTexts);
  m_positions.SetShownNodes(nodeTexts);
  // Set before the load, so the group holds even if the load fails and an empty position list is
  // bound.
  m_loaded = EGroup::Position;
  return m_positions.LoadFrom(parameters) ? 1 : 0;
}

int CDocChoiceModel::LoadTypeDocs(const CInfoType& key, const std::string& nodeKey, const std::string& modelKey,
                                  const CNodeTextSource* nodeTexts)
{
  std::vector<std::string> parameters = key.BuildLookupParameters(nodeKey, modelKey, CInfoType::ELookup::DocumentFiles);
  // A document of a node deeper than the tree shows still gets its node's text.
  const CHardwareNodes nodes(nodeTexts, GetCurrentLanguage());
  m_docFiles.SetNodeTexts(&nodes);
  m_loaded = EGroup::Document;
  const int loaded = m_docFiles.LoadFrom(parameters) ? 1 : 0;
  // The local nodes object dies when this method returns, so the list is given the caller's source
  // again and keeps no pointer to it.
  m_docFiles.SetNodeTexts(nodeTexts);
  return loaded;
}

// Returns -1 for an empty model key, 0 if the model has no plan folder, and otherwise the number
// of rows in the list. The old rows are gone in all three cases.
int CDocChoiceModel::LoadMaintenancePlans(const std::string& modelKey)
{
  m_plans.Clear();
  m_loaded = EGroup::Plan;
  const std::string model = TrimmedBoth(modelKey);
  if (model.empty()) return -1;
  const std::string folder = CMainController::PlanFolder(model);
  if (folder.empty()) return 0;

  int number = 0;
  // The list takes over a row it accepts; a refused one is deleted here and uses up no number. If
  // the first file is accepted, the second refused and the third accepted, the rows are numbered
  // 0000 and 0001.
  auto add = [&](const std::string& file, const std::string& description) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4d", number);
    CDocReference* row = NewPlanRow(text, model, file, description, folder);
    if (m_plans.InsertAt(m_plans.GetCount(), row, true))
      ++number;
    else
      delete row;
  };

  CRecordFile description(true);
  std::string content;
  // A description file that opens decides alone which plans are listed and in what order. The
  // folder is searched only if it can't be opened, not if it turns out to name no plans.
  if (description.Open(folder + model + ".dat", GetCurrentLanguage())) {
    description.ReadAllText(content);
    for (const SPlanDescription& plan : ParsePlanDescriptions(content)) add(plan.file, plan.text);
    return m_plans.GetCount();
  }
  for (const std::string& name : CMainController::FindPlanFiles(model)) {
    const size_t dot = name.rfind('.');
    // The description is the name up to its last dot, so "a.b.pdf" becomes "a.b"; a name without a
    // dot is used whole.
    add(name, dot == std::string::npos ? name : name.substr(0, dot));
  }
  return m_plans.GetCount();
}

// The name must pass the plain PDF check before it is joined to the folder, and a directory of
// that name is refused. The path is written only on success, so after false the caller's string is
// unchanged.
bool CDocChoiceModel::ResolvePlanFile(const CDocReference& plan, std::string& path)
{
  const std::string folder = CMainController::PlanFolder(plan.GetField3());
  const std::string name = plan.GetField6();
  if (folder.empty() || !IsPlainPdfName(name)) return false;
  std::string actual;
  if (!ResolveExistingPath(folder + name, actual) || IsDirectory(actual)) return false;
  path = actual;
  return true;
}

CDocReference* CDocChoiceModel::GetPosTextAt(int index) const { return m_positions.GetReferenceAt(index); }

CDocFileRecord* CDocChoiceModel::GetDocFileAt(int index) const
{
  // Null if the index yields no entry or one of another class.
  return dynamic_cast<CDocFileRecord*>(m_docFiles.GetAt(index));
}

CDocReference* CDocChoiceModel::GetPlanAt(int index) const { return m_plans.GetReferenceAt(index); }

// The caller owns the returned reference. Null means no row, no open database or no match.
CDocReference* CDocChoiceModel::FindPositionDocument(const CDocRecord* row) const
{
  if (!row || !CAppDatabase::Instance().IsDatabaseOpen()) return nullptr;
  const std::string type = row->GetField2();
  CDocReference* found = nullptr;
  try {
    CSqlDb& db = CAppDatabase::Instance().GetDb();
    // Hardware, variant, language and anchor come from fields 4, 3, 1 and 6 of the row. The type
    // is not part of the query; MatchesType compares it for each result below.
    CSqlQuery query =
        db.ExecQuery(kPositionQuery, {1, row->GetField4(), row->GetField3(), row->GetField1(), row->GetField6()});
    while (!query.Eof()) {
      const std::string rowType = query.GetStringField(1, "");
      if (CInfoType::MatchesType(type, rowType)) {
        const std::string adrId = query.GetStringField(0, "");
        auto* reference =
            new CDocReference(row->GetField5(), rowType, query.GetStringField(2, ""), query.GetStringField(3, ""),
                              query.GetStringField(4, ""), query.GetStringField(5, ""), query.GetStringField(7, ""), 0);
        reference->SetDescription(Utf8ToLanguageText(query.GetStringField(6, ""), GetCurrentLanguage()));
        // A later match replaces the earlier one, so with several matching rows the last one read
        // is returned.
        delete found;
        found = reference;
        // A second query on the same database, run while the outer one is still being stepped
        // through. If it yields no row, the reference is returned without SetFileName having been
        // called.
        CSqlQuery file = db.ExecQuery(kFileQuery, {1, adrId});
        if (!file.Eof()) found->SetFileName(file.GetStringField(0, ""));
        file.Finalize();
      }
      query.NextRow();
    }
    query.Finalize();
  } catch (const CppSQLite3Exception& e) {
    // What was found so far stands.
    CAppDatabase::Instance().LogFailure("reading the position document of anchor " + row->GetField6(), e);
  }
  return found;
}

// Runs the database lookup on each call and frees the reference it gets. No document found counts
// as 0.
int CDocChoiceModel::PositionFlagOf(const CDocRecord* row) const
{
  const std::unique_ptr<CDocReference> position(FindPositionDocument(row));
  return position && position->IsFlagOne() ? 1 : 0;
}

void CDocChoiceModel::BindList(const CInfoType& key)
{
  if (!m_dialog) return;
  CKeyedListBox* list = m_dialog->GetListBox();
  switch (ShownGroup(key)) {
    case EGroup::Position:
      list->SetList(&m_positions);
      list->SetPainter(&m_positionPainter);
      // OK stays off for positions and plans until PreselectFirst or GetSelectionText meets a row
      // that is not a heading. The document case leaves the button as it is.
      m_dialog->EnableOk(false);
      break;
    case EGroup::Plan:
      list->SetList(&m_plans);
      list->SetPainter(&m_planPainter);
      m_dialog->EnableOk(false);
      break;
    case EGroup::Document:
      list->SetList(&m_docFiles);
      list->SetPainter(&m_documentPainter);
      break;
  }
  if (!m_opener) {
    CMainController* controller = m_dialog->GetMainDlg() ? m_dialog->GetMainDlg()->GetController() : nullptr;
    // Remembered from the first dialog that has a controller, because OpenEntry works without a
    // dialog and takes the validity context and view host from it.
    if (!m_mainController) m_mainController = controller;
    m_opener = std::make_unique<CDocOpener>(m_services, m_dialog->GetDesign());
  }
}

void CDocChoiceModel::SetFonts(const wxFont& normal, const wxFont& bold)
{
  m_positionPainter.SetFont(normal, bold);
  m_documentPainter.SetFont(normal, bold);
  m_planPainter.SetFont(normal, bold);
}

namespace {

// A missing item or one of an unknown type counts as a heading, so callers that ask for 0 pass
// over it.
int HeadingFlagOf(const CKeyedItem* item)
{
  if (!item) return 1;
  if (item->GetType() == CDocRecord::kTypeId) return static_cast<const CDocRecord*>(item)->GetHeadingFlag();
  if (item->GetType() == CDocReference::kTypeId) return static_cast<const CDocReference*>(item)->GetHeadingFlag();
  return 1;
}

}  // namespace

void CDocChoiceModel::PreselectFirst(const CInfoType& /*key*/)
{
  if (!m_dialog) return;
  CKeyedListBox* list = m_dialog->GetListBox();
  for (int i = 0; i < list->GetCount(); ++i) {
    if (HeadingFlagOf(list->GetItemAt(i)) == 0) {
      list->SetCurSel(i);
      m_dialog->EnableOk(true);
      break;
    }
  }
  m_dialog->RefreshSelection();
}

// Besides returning the text this switches the OK button, on for a document row and off for a
// heading. With nothing selected the button keeps its state.
std::string CDocChoiceModel::GetSelectionText()
{
  if (!m_dialog) return std::string();
  const CKeyedItem* item = m_dialog->GetListBox()->GetSelectedItem();
  if (!item) return std::string();
  std::string text;
  if (item->GetType() == CDocRecord::kTypeId) {
    const auto* record = static_cast<const CDocRecord*>(item);
    text = record->GetField4();
    m_dialog->EnableOk(record->GetHeadingFlag() == 0);
  } else if (item->GetType() == CDocReference::kTypeId) {
    const auto* reference = static_cast<const CDocReference*>(item);
    text = reference->GetField2() == "W-PLAN" ? std::string("KG") : reference->GetField4();
    m_dialog->EnableOk(reference->GetHeadingFlag() == 0);
  }
  TrimTrailingWhiteSpace(text);
  return text;
}

int CDocChoiceModel::OpenEntry(const CInfoType& key, CTextRecord* row, int basicFlag)
{
  // A heading row or no row stands for no document.
  if (!row || HeadingFlagOf(row) != 0) return 0;
  // BindList normally makes the opener; this covers an entry opened without a bound dialog. The
  // design is then the controller's, or 0 if none is known.
  if (!m_opener)
    m_opener = std::make_unique<CDocOpener>(m_services, m_mainController ? m_mainController->GetDesign() : 0);
  // The opener outlives a single call, so settings, validity context and view host are handed over
  // again before each opening.
  m_opener->SetSettings(m_settings);
  if (m_mainController) {
    m_opener->SetValidityContext(m_mainController->GetValidityContext());
    m_opener->SetViewHost(m_mainController->GetDocViewHost());
  }
  return m_opener->OpenDocument(key, row, basicFlag, 0);
}
