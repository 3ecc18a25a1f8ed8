/*
 * Owns the parts behind the main window and keeps the window in step with the selected model, tree
 * node and language. Most helpers are made at their first request and then kept, while the models
 * and the navigation tree are members the window's lists show. A selection refreshes the type
 * buttons, and a model selection also queues its picture, which the decoder hands back later.
 * SetMainDialog must come before Start, which fills both lists. The search controller only borrows
 * the content index, so it is told before the index is replaced.
 */
#include "app/main/MainController.h"

#include <algorithm>

#include "app/main/AppSearchServices.h"
#include "app/main/DocChoiceModel.h"
#include "app/main/MainDlg.h"
#include "app/settings/SetupController.h"
#include "app/tools/AppSpecialToolsServices.h"
#include "app/tools/ModelUsageController.h"
#include "model/InfoTypeSw.h"
#include "print/PrintJob.h"
#include "search/ContentIndex.h"
#include "search/SearchController.h"
#include "tools/SpecialToolsDlg.h"
#include "tools/SpecialToolsModel.h"
#include "display/DocViewHost.h"
#include "display/PixCtrl.h"
#include "display/ViewerLists.h"
#include "model/VehicleValidity.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "framework/AsciiCase.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/DocFileList.h"
#include "model/InfoType.h"
#include "model/ModelInfo.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SettingsEntry.h"
#include "storage/SettingsFolders.h"
#include "storage/TextStore.h"
#include "framework/ItemPtrList.h"

namespace {

// Bound in order to application id, model variant and language. ModelHasInspectionDocs reads the
// second column, the information type.
const char* const kInspectionQuery =
    "SELECT A.adr_id, A.adr_infotype FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and "
    "N.adr_id = A.adr_id where (A.app_id = ?) and (A.adr_variante = ?) and (A.adr_language = ?);";

const char* const kTreeAxis = "HW";

// The length test refuses a name that is nothing but ".pdf".
bool EndsWithPdf(const std::string& name) { return name.size() > 4 && EndsWithNoCase(name, ".PDF"); }

// The file of the open language database; "" when none is open.
std::string OpenDatabaseFile()
{
  CAppDatabase& database = CAppDatabase::Instance();
  return database.IsDatabaseOpen() ? database.GetDb().GetFileName() : std::string();
}

}  // namespace

CMainController::CMainController(CAppSettings* settings, CPrinterDefaults& printer)
    : m_settings(settings),
      m_viewerServices(printer),
      // Read while the painter below and the window are made.
      m_navTree(OpenDatabaseFile(), GetCurrentLanguage(), kTreeAxis),
      m_pictureDecoder([this](CModelPictureDecoder::SResult&& result) { ShowDecodedPicture(std::move(result)); })
{
  // Lets a viewer open the tool list that belongs to a document, knowing only its path.
  m_viewerServices.SetToolListOpener([this](const std::string& path) { return OpenToolListOf(path); });
}

// The order follows who uses whom: the tools model goes before the services it refers to, the
// search before its services, and the viewer lists are cleared once their users are gone.
CMainController::~CMainController()
{
  m_setup.reset();
  m_viewHost.reset();
  m_docChoice.reset();
  m_validity.reset();
  m_modelUsage.reset();
  m_toolsModel.reset();
  m_toolServices.reset();
  m_printJob.reset();
  m_search.reset();
  m_searchServices.reset();
  ClearViewerContextList();
  ClearViewerKindList();
}

// Made at the first call; later calls return the same object, which stays owned here. The other
// getters of this kind work alike.
CDocViewHost* CMainController::GetDocViewHost()
{
  if (!m_viewHost) m_viewHost = std::make_unique<CDocViewHost>(m_settings, m_viewerServices);
  return m_viewHost.get();
}

CModelUsageController* CMainController::GetModelUsageController()
{
  if (!m_modelUsage) m_modelUsage = std::make_unique<CModelUsageController>(m_settings);
  return m_modelUsage.get();
}

CSpecialToolsModel* CMainController::GetSpecialToolsModel()
{
  // The services must exist before the model, which is given a reference to them. Both are made
  // together, so a model implies services.
  if (!m_toolsModel) {
    m_toolServices = std::make_unique<CAppSpecialToolsServices>(*this);
    m_toolsModel = std::make_unique<CSpecialToolsModel>(m_settings, *m_toolServices);
  }
  return m_toolsModel.get();
}

CSearchController* CMainController::GetSearchController()
{
  if (!m_search) {
    m_search = std::make_unique<CSearchController>(m_settings);
    // The index may still be null here; UpdateContentIndex passes on a later one.
    m_search->SetContentIndex(m_contentIndex.get());
  }
  return m_search.get();
}

ISearchServices& CMainController::GetSearchServices()
{
  if (!m_searchServices) m_searchServices = std::make_unique<CAppSearchServices>(*this);
  return *m_searchServices;
}

CPrintJob* CMainController::GetPrintJob()
{
  if (!m_printJob) m_printJob = std::make_unique<CPrintJob>(m_settings, GetPrinterDefaults());
  return m_printJob.get();
}

void CMainController::RunSpecialTools(const CInfoType& type, const std::string& modelKey, const std::string& mainGroup,
                                      const std::string& modelText, const std::string& groupText, wxWindow* parent)
{
  CSpecialToolsModel* model = GetSpecialToolsModel();
  // The dialog fills its lists as it is made: the rows come first.
  model->LoadForDocument(type, modelKey, mainGroup);
  ShowSpecialTools(modelText, groupText, parent);
}

// GetSpecialToolsModel must have run before, because m_toolServices is dereferenced in the same
// call. RunSpecialTools and OpenToolListOf both see to that and load the rows first.
void CMainController::ShowSpecialTools(const std::string& modelText, const std::string& groupText, wxWindow* parent)
{
  CSpecialToolsDlg dialog(*m_toolServices, *GetSpecialToolsModel(), modelText, groupText, parent);
  dialog.ShowModal();
}

// Finds model and main group in the folders of a document's path and shows their tools; false when
// no dialog was shown. Below the brand folder, "SW/21_12/ABC/DE/x.xml" gives variant "ABC" and
// main group "21".
bool CMainController::OpenToolListOf(const std::string& documentPath)
{
  CSpecialToolsModel* model = GetSpecialToolsModel();
  // One dialog at a time: the model holds the rows of the open one.
  if (model->GetView()) return false;
  std::string path = documentPath;
  // Both kinds of separator may occur, and the search below knows only the forward slash.
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string brand = "/" + CAppDatabase::GetBrandFolder() + "/";
  const size_t start = path.find(brand);
  if (start == std::string::npos) return false;
  // Type, hardware, variant and language follow the brand folder.
  std::vector<std::string> parts;
  size_t at = start + brand.size();
  // Each of the four parts must end in a slash, so a path that stops before a file name is
  // refused.
  for (int i = 0; i < 4; ++i) {
    const size_t end = path.find('/', at);
    if (end == std::string::npos) return false;
    parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  const std::string& variant = parts[2];
  const std::string mainGroup = parts[1].empty() || parts[1] == "KG" ? "KG" : parts[1].substr(0, 2);
  CInfoTypeSw type;
  // Without rows there is nothing to show, so an empty result counts as not opened.
  if (!model->LoadForDocument(type, variant, mainGroup) || model->GetLoadedRows().GetCount() == 0) return false;

  std::string modelText = variant;
  // Adds the designation when the variant is among the loaded models; otherwise the bare variant
  // serves as the title.
  for (int i = 0; i < m_models.GetCount(); ++i) {
    const auto* info = dynamic_cast<const CModelInfo*>(m_models.GetAt(i));
    if (!info || info->GetTypSchl() != variant) continue;
    const std::string name = TrimmedRight(info->GetModellBez());
    if (!name.empty()) modelText += " - " + name;
    break;
  }
  const std::string groupText =
      mainGroup == "KG" ? GetProgramText(3146) : TrimmedRight(mainGroup + " - " + m_navTree.GetNodeText(mainGroup));
  ShowSpecialTools(modelText, groupText, nullptr);
  return true;
}

CVehicleValidity* CMainController::GetValidityContext()
{
  if (!m_validity) m_validity = std::make_unique<CVehicleValidity>(m_settings);
  return m_validity.get();
}

// The table that both button updates walk through. Maintenance plans are not in it, because files
// in a folder decide about them and not a document lookup.
const std::vector<CMainController::STypeButton>& CMainController::TypeButtons()
{
  static const std::vector<STypeButton> buttons = {
      {"R-W-HINWEISE", 2121, 1056, 163, 0}, {"I-POS", 2050, 1053, 196, 3},  {"POS", 2000, 1047, 157, 1},
      {"WRKST-POS", 2001, 1048, 161, 2},    {"REPSCH", 2114, 1213, 237, 4}, {"TD", 2002, 1050, 159, 5},
      {"AD", 2003, 1051, 160, 6},           {"SW", 2051, 1080, 195, 8},     {"SERVICEDAT", 2025, 1052, 158, 7},
  };
  return buttons;
}

CSetupController* CMainController::GetSetupController()
{
  if (!m_setup) m_setup = std::make_unique<CSetupController>(m_settings);
  return m_setup.get();
}

CDocChoiceModel* CMainController::GetDocChoiceModel()
{
  if (!m_docChoice) m_docChoice = std::make_unique<CDocChoiceModel>(m_settings, m_viewerServices);
  return m_docChoice.get();
}

int CMainController::GetDesign() const { return m_settings ? m_settings->GetGeneralLayout().GetDesign() : 0; }

std::string CMainController::SelectedModelKey() const
{
  const CModelInfo* model = m_mainDlg ? m_mainDlg->GetSelectedModel() : nullptr;
  return model ? model->GetTypSchl() : std::string();
}

// The node's id as the document lookups take it; "" without a window or a selection.
std::string CMainController::SelectedNodeId() const
{
  const CTreeEntry* node = m_mainDlg ? m_mainDlg->GetSelectedNode() : nullptr;
  return node ? node->GetField4() : std::string();
}

// Replaces the whole list, so the list box must be refilled afterwards: its lines stand for the
// old entries.
void CMainController::LoadModels()
{
  std::vector<std::string> parameters{GetDataPath() + "QorStamm/"};
  m_models.Clear();
  m_models.LoadFrom(parameters);
}

void CMainController::SelectFirstModel()
{
  if (!m_mainDlg) return;
  CKeyedListBox* list = m_mainDlg->GetModelListBox();
  // With several models the second line is chosen, with one model the only line; an empty list
  // stays without a selection.
  if (list->GetCount() > 0) list->SetCurSel(m_models.GetCount() > 1 ? 1 : 0);
}

// Trims the list's keys but not the argument, so the caller passes a trimmed key. When nothing
// matches, the selection stays as it was.
bool CMainController::SelectModelByTypeKey(const std::string& typeKey)
{
  if (!m_mainDlg || typeKey.empty()) return false;
  CKeyedListBox* list = m_mainDlg->GetModelListBox();
  for (int line = 0; line < list->GetCount(); ++line) {
    const auto* model = dynamic_cast<const CModelInfo*>(list->GetItemAt(line));
    if (model && TrimmedRight(model->GetTypSchl()) == typeKey) {
      list->SetCurSel(line);
      return true;
    }
  }
  return false;
}

// The list box gets its painter and list before the models are loaded, and Refill then shows them.
// The tree comes before the first model is selected, and without a tree no model is selected.
void CMainController::Start()
{
  CKeyedListBox* list = m_mainDlg->GetModelListBox();
  list->SetPainter(&m_modelPainter);
  list->SetList(&m_models);
  LoadModels();
  list->Refill();
  if (LoadNavigationTree()) SelectFirstModel();
}

void CMainController::OnMainWindowShown() { UpdateContentIndex(); }

void CMainController::UpdateContentIndex()
{
  const std::string path = OpenDatabaseFile();
  // Nothing to do when the index already belongs to this file, or when there is still no file. The
  // same file without an index is tried again, for instance when the cache folder was missing
  // before.
  if (path == m_contentIndexFor && (m_contentIndex || path.empty())) return;
  // The search must drop its pointer before the index it points to is destroyed.
  if (m_search) m_search->SetContentIndex(nullptr);
  m_contentIndex.reset();
  m_contentIndexFor = path;
  const std::string cache = CSettingsFolders::GetCacheFolder();
  if (path.empty() || cache.empty()) return;
  m_contentIndex = std::make_unique<CContentIndex>(path, cache);
  m_contentIndex->Start();
  if (m_search) m_search->SetContentIndex(m_contentIndex.get());
}

// Reads the tree for the current language and shows it with the root selected. False means that
// reading failed or that there is no root; without a window only the reading and the root count.
bool CMainController::LoadNavigationTree()
{
  const std::string lang = GetCurrentLanguage();
  const std::string data = GetDataPath();
  std::vector<std::string> parameters{"0",
                                      "150",
                                      data + "Tessid/cdinfo/NavDat" + lang,
                                      lang,
                                      lang,
                                      kTreeAxis,
                                      data + "QorStamm/",
                                      data + "Tessid/cdinfo/",
                                      "3"};
  if (!m_navTree.LoadFrom(parameters)) return false;
  // The last parameter also carries an answer back: LoadFrom can replace the "3" with this word,
  // and the user then decides whether to go on.
  if (parameters[8] == "OVERFLOW_LEVEL" && m_mainDlg && !m_mainDlg->AskToShowDeepTree()) m_mainDlg->EndAsExit();
  if (!m_mainDlg) return m_navTree.GetRoot() != nullptr;
  CKeyedTreeCtrl* tree = m_mainDlg->GetTreeCtrl();
  // The tree control must hold the new nodes before one of them can be selected by key.
  tree->Rebuild();
  const CTreeNode* root = m_navTree.GetRoot();
  if (!root) return false;
  tree->SelectByKey(m_navTree.KeyOf(root));
  return true;
}

void CMainController::OnModelSelected()
{
  if (!m_mainDlg) return;
  // The old picture goes at once, even when no model is selected; the new one is only queued, so
  // the buttons below do not wait for it.
  ForgetModelPicture();
  if (m_mainDlg->GetSelectedModel()) LoadModelPictureSoon();
  UpdateNodeTypes();
  UpdateServiceAndPlanButtons();
}

void CMainController::OnTreeSelected()
{
  if (!m_mainDlg) return;
  UpdateNodeTypes();
  UpdateServiceAndPlanButtons();
}

// The lookup only asks whether a document exists, so no list is filled for a button's state.
int CMainController::GetTypeAvailability(const CInfoType& type, const std::string& nodeId, const std::string& modelKey)
{
  return CDocFileList::HasDocument(type.BuildLookupParameters(nodeId, modelKey, CInfoType::ELookup::DocumentFiles)) ? 1
                                                                                                                    : 0;
}

void CMainController::UpdateTypeButton(const STypeButton& entry)
{
  std::unique_ptr<CInfoType> type(CInfoType::CreateFromName(entry.typeName));
  // A name that yields no type counts as unavailable, just like a type without documents.
  const bool available = type && GetTypeAvailability(*type, SelectedNodeId(), SelectedModelKey()) != 0;
  m_mainDlg->SetTypeButton(entry.button, entry.iconButton, available ? 2 : 0, available,
                           available ? entry.icon : kUnavailableIcon);
  // A negative index marks a button that has no flag.
  if (entry.flagIndex >= 0) m_mainDlg->SetTypeFlag(entry.flagIndex, available ? 1 : 0);
}

// Updates the buttons that depend on the node, provided the selected item belongs to the loaded
// tree. The service-data button is left to UpdateServiceAndPlanButtons, which both selection
// handlers call next.
void CMainController::UpdateNodeTypes()
{
  const CKeyedItem* item = m_mainDlg->GetSelectedNode();
  if (!item) return;
  if (m_navTree.FindNode(item->GetKey())) {
    for (const STypeButton& entry : TypeButtons())
      if (entry.button != kServiceDataButton) UpdateTypeButton(entry);
  }
  m_mainDlg->FocusNavigation();
}

void CMainController::UpdateServiceAndPlanButtons()
{
  for (const STypeButton& entry : TypeButtons())
    if (entry.button == kServiceDataButton) UpdateTypeButton(entry);
  // State 3 is kept once set: it is written back here and the plan files are not looked for.
  if (m_mainDlg->GetTypeButtonState(kPlanButton) == 3) {
    // Without the plan folder the button stays out of use for the whole run.
    m_mainDlg->SetTypeButton(kPlanButton, kPlanIconButton, 3, false, kUnavailableIcon);
    return;
  }
  // One file is enough for the state; a plan folder may hold a thousand.
  const bool any = !FindPlanFiles(SelectedModelKey(), 1).empty();
  m_mainDlg->SetTypeButton(kPlanButton, kPlanIconButton, any ? 2 : 0, any, any ? kPlanIcon : kUnavailableIcon);
}

// Gives the folder with a slash at its end, so callers append a file name directly. A blank key,
// or one that would lead elsewhere, gives "", which FindPlanFiles takes as no plans.
std::string CMainController::PlanFolder(const std::string& modelKey)
{
  const std::string model = TrimmedBoth(modelKey);
  if (model.empty()) return std::string();
  std::string folder;
  // The type key comes from the database: it names one folder below the plans, never more.
  if (!JoinBelowRoot(GetProductDataPath() + CAppDatabase::GetBrandFolder() + "/W-PLAN", model, folder) ||
      model.find('/') != std::string::npos || model.find('\\') != std::string::npos)
    return std::string();
  return folder + "/" + GetCurrentLanguage() + "/";
}

// Collects at most limit names, as they are listed and without their folder.
std::vector<std::string> CMainController::FindPlanFiles(const std::string& modelKey, size_t limit)
{
  std::vector<std::string> files;
  const std::string folder = PlanFolder(modelKey);
  if (folder.empty()) return files;
  for (const std::string& name : FindMatchingFiles(folder, "*.pdf")) {
    std::string actual;
    if (files.size() >= limit) break;
    // The pattern alone is not enough: a directory can be named like a plan, and a name has to
    // resolve to something on disk.
    if (EndsWithPdf(name) && ResolveExistingPath(folder + name, actual) && !IsDirectory(actual)) files.push_back(name);
  }
  return files;
}

void CMainController::SetMainDialog(CMainDlg* dialog)
{
  // A picture still being decoded was meant for the window that is going, so it is dropped before
  // the pointer changes.
  if (dialog != m_mainDlg) m_pictureDecoder.Cancel();
  m_mainDlg = dialog;
}

// Puts together one request that can name two sources, the stored bytes in the database and a
// file, and returns before either is read. ShowDecodedPicture gets the outcome.
void CMainController::LoadModelPicture(const CModelInfo& model)
{
  std::string name = model.GetBild();
  TrimTrailingWhiteSpace(name);
  ForgetModelPicture();
  std::string path;
  // The picture name comes from the database: it stays inside the model-picture folder.
  const bool pathOk = !name.empty() && JoinBelowRoot(GetDataPath() + "Mod_Bild", name, path);
  CModelPictureDecoder::SRequest request;
  // The stored bytes run to megabytes: the decoder's thread reads them as well as decoding them.
  if (CAppDatabase::Instance().IsDatabaseOpen() && !name.empty()) {
    request.database = CAppDatabase::Instance().GetDb().GetFileName();
    request.pictureName = name;
  }
  const std::string upper = UpperAscii(name);
  // Only names with one of these endings are asked for as files. The text may stand anywhere in
  // the name, so "A.TIFF" passes through ".TIF".
  if (pathOk && (upper.find(".JPG") != std::string::npos || upper.find(".TIF") != std::string::npos ||
                 upper.find(".BMP") != std::string::npos))
    request.file = path;
  // With neither source the control stays empty, as ForgetModelPicture left it.
  if (request.database.empty() && request.file.empty()) return;
  // Kept for ShowDecodedPicture, which gets no names with the result. They are set after
  // ForgetModelPicture has cancelled the earlier request.
  m_pictureName = name;
  m_picturePath = pathOk ? path : std::string();
  request.area = m_mainDlg->GetPictureCtrl()->GetPictureArea();
  m_pictureDecoder.Request(std::move(request));
}

void CMainController::ShowDecodedPicture(CModelPictureDecoder::SResult&& result)
{
  if (!m_mainDlg) return;
  // A failure is logged without ending the method, so a picture that came from the file is still
  // shown.
  if (result.failure) {
    CAppDatabase::Instance().LogFailure("reading the model picture " + m_pictureName, "MODELL_BILD", *result.failure);
  }
  using ESource = CModelPictureDecoder::ESource;
  // The source noted is the picture's name for database bytes and the path for a file. The raw
  // bytes are kept only in the first case.
  if (result.source == ESource::Database) {
    m_modelPicture = std::move(result.bytes);
    m_pictureSource = m_pictureName;
    m_mainDlg->ShowModelPicture(m_picturePath, std::move(result.picture));
  } else if (result.source == ESource::File) {
    // Whether it opened or not: a picture that did not leaves the control empty.
    m_pictureSource = m_picturePath;
    m_mainDlg->ShowModelPictureFile(m_picturePath, std::move(result.picture));
  }
}

bool CMainController::IsModelPictureLoading() const { return m_pictureDecoder.IsBusy(); }

// Needs a window. Cancelling stops a running decode, and the raised counter makes a load that is
// still queued give up, so no old picture can appear after the clearing.
void CMainController::ForgetModelPicture()
{
  m_pictureDecoder.Cancel();
  m_mainDlg->ClearModelPicture();
  ++m_pictureRequest;
  m_modelPicture.clear();
  m_pictureSource.clear();
}

// Reading a large model picture takes a moment and decoding it a tenth of a second and more. The
// request is made after the selection's event, once the buttons are set and drawn, and the read and
// the decoding run on the decoder's thread; when the user runs down the list with the arrow keys,
// only the picture of the model the list stops on is read.
void CMainController::LoadModelPictureSoon()
{
  // If the counter is 7 when the call is queued and two more selections raise it to 9, the calls
  // holding 7 and 8 do nothing and the one holding 9 loads.
  const unsigned request = m_pictureRequest;
  CMainDlg* dialog = m_mainDlg;
  std::weak_ptr<int> alive = m_alive;
  dialog->CallAfter([this, dialog, alive, request] {
    // The test of alive must come first: the other two read members of the controller, which may
    // be gone when the queued call runs.
    if (alive.expired() || m_mainDlg != dialog || request != m_pictureRequest) return;
    if (const CModelInfo* model = dialog->GetSelectedModel()) LoadModelPicture(*model);
  });
}

// Looks through the model's documents in the current language and stops at the first inspection
// type. A closed database or a failed query gives false, the latter with a log entry.
bool CMainController::ModelHasInspectionDocs() const
{
  if (!CAppDatabase::Instance().IsDatabaseOpen()) return false;
  try {
    CSqlQuery query =
        CAppDatabase::Instance().GetDb().ExecQuery(kInspectionQuery, {1, SelectedModelKey(), GetCurrentLanguage()});
    while (!query.Eof()) {
      const std::string type = query.GetStringField(1, "");
      if (type == "I-POS" || type == "DYN-I-POS") return true;
      query.NextRow();
    }
    query.Finalize();
  } catch (const CppSQLite3Exception& e) {
    CAppDatabase::Instance().LogFailure("looking for inspection documents of model " + SelectedModelKey(), e);
  }
  return false;
}

// Only switches the button on; without inspection documents its state is left alone.
void CMainController::EnableInspectionButton()
{
  if (m_mainDlg && ModelHasInspectionDocs()) m_mainDlg->EnableTypeButton(kInspectionButton);
}

void CMainController::RememberModel()
{
  const CModelInfo* model = m_mainDlg ? m_mainDlg->GetSelectedModel() : nullptr;
  // Without a selected model the entry written earlier stays.
  if (model && m_settings) m_settings->WriteEntry(model->ToEntry());
}

// Gives 1 only when exactly one model entry is stored; none or several give 0.
int CMainController::RestoreModel()
{
  if (!m_settings) return 0;
  CItemPtrList* entries = m_settings->ReadEntries(CModelInfo::kTypeId);
  int restored = 0;
  if (entries && entries->GetCount() == 1) {
    if (auto* entry = static_cast<CSettingsEntry*>(entries->GetAt(0))) {
      CModelInfo model;
      model.FromEntry(*entry);
      restored = 1;
    }
  }
  // The list read belongs to this method, so it is released on either outcome.
  CSettingsEntry::DeleteList(entries);
  return restored;
}

std::string CMainController::GetTreeNoticeText() const { return GetProgramText(3214); }

// Follows a change of language: search history, content index, models and tree are renewed in
// turn. The models are read before the tree, so that the old choice can be looked up in the new
// list.
void CMainController::ReloadForLanguage()
{
  if (m_search) m_search->ClearHistory();
  UpdateContentIndex();
  if (!m_mainDlg) return;
  CKeyedListBox* list = m_mainDlg->GetModelListBox();
  // The model chosen stays chosen in the other language: its type key names it in both.
  const std::string chosen = TrimmedRight(SelectedModelKey());
  // The chosen key was copied beforehand, because this call replaces the model it came from.
  LoadModels();
  list->Refill();
  if (LoadNavigationTree()) {
    // When the new language does not have the model, the usual first choice is made.
    if (!SelectModelByTypeKey(chosen)) SelectFirstModel();
    // Called explicitly so that title, picture and buttons follow the new list whichever way the
    // model was selected.
    m_mainDlg->OnModelSelectionChanged();
    m_mainDlg->GetTreeCtrl()->Expand(m_navTree.KeyOf(m_navTree.GetRoot()));
    m_mainDlg->GetTreeCtrl()->SelectByKey(m_navTree.KeyOf(m_navTree.GetRoot()));
    return;
  }
  // Without a tree, everything drawn from the old language is emptied: nodes, button states and
  // picture.
  m_mainDlg->GetTreeCtrl()->Rebuild();
  m_mainDlg->ResetTypeButtons();
  ForgetModelPicture();
  // The model of the other language is gone with its list: the title must not name it any longer.
  m_mainDlg->UpdateTitle();
}
