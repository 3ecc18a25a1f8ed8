#pragma once
// The controller behind the main window: the model list, the navigation tree and their painters,
// the availability of every document type for the selected model and node, the model picture,
// and the feature objects the main window and its dialogs ask for (made on first request).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/identification/AppViewerServices.h"
#include "app/main/ModelPictureDecoder.h"
#include "app/painters/ModelRowPainter.h"
#include "app/painters/NavTreePainter.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"

class CAppSettings;
class CDocChoiceModel;
class CInfoType;
class CMainDlg;
class CModelInfo;
class CAppSpecialToolsServices;
class CAppSearchServices;
class CSearchController;
class CContentIndex;
class ISearchServices;
class CModelUsageController;
class CPrintJob;
class CSpecialToolsModel;
class wxWindow;
class CPrinterDefaults;
class CSetupController;
class CDocViewHost;
class CVehicleValidity;

class CMainController {
public:
  // One document-type button of the main window and the small state icon beside it.
  struct STypeButton {
    const char* typeName;
    int button;
    int iconButton;
    int icon;       // shown while the type is available
    int flagIndex;  // index of the type flag handed to the search (-1: none)
  };
  static constexpr int kUnavailableIcon = 170;
  static constexpr int kPlanButton = 2123;
  static constexpr int kPlanIconButton = 2116;
  static constexpr int kPlanIcon = 240;
  static constexpr int kServiceDataButton = 2025;
  static constexpr int kInspectionButton = 2050;

  // printer: the application's printer defaults (not owned, kept for the program run).
  CMainController(CAppSettings* settings, CPrinterDefaults& printer);
  virtual ~CMainController();
  CMainController(const CMainController&) = delete;
  CMainController& operator=(const CMainController&) = delete;

  CSetupController* GetSetupController();
  CDocChoiceModel* GetDocChoiceModel();
  CDocViewHost* GetDocViewHost();
  // The rows of the model usage dialog, kept from the first use to the end of the program.
  CModelUsageController* GetModelUsageController();
  // The rows of the special-tools dialog, kept from the first use to the end of the program.
  CSpecialToolsModel* GetSpecialToolsModel();
  // The full-text search's state, kept from the first use to the end of the program (its history above all).
  CSearchController* GetSearchController();
  // What the search dialog opens hits through.
  ISearchServices& GetSearchServices();
  // The print job of the special-tools list.
  CPrintJob* GetPrintJob();
  CPrinterDefaults& GetPrinterDefaults() const { return m_viewerServices.GetPrinterDefaults(); }
  // Loads the special-tools document of a model and main group of the type and runs the dialog on it
  // under the two title texts.
  void RunSpecialTools(const CInfoType& type, const std::string& modelKey, const std::string& mainGroup,
                       const std::string& modelText, const std::string& groupText, wxWindow* parent = nullptr);
  // The special-tools dialog of the model and main group of a shown document (its path below the
  // brand folder); false when that document lists no tool or a dialog is open already.
  bool OpenToolListOf(const std::string& documentPath);
  // The vehicle-validity context the document opener identifies vehicles with.
  CVehicleValidity* GetValidityContext();
  // The windows the document display calls up, for every opener and viewer made here.
  IViewerServices& GetViewerServices() { return m_viewerServices; }

  CModelList& GetModelList() { return m_models; }
  CNavTreeModel& GetNavTree() { return m_navTree; }
  CModelRowPainter& GetModelPainter() { return m_modelPainter; }
  CNavTreePainter& GetTreePainter() { return m_treePainter; }
  CAppSettings* GetSettings() const { return m_settings; }
  int GetDesign() const;
  // A picture on its way to the window before is dropped.
  void SetMainDialog(CMainDlg* dialog);
  CMainDlg* GetMainDialog() const { return m_mainDlg; }

  // Fills the main window at its opening: models, the (hidden) tree with its root selected, and
  // the first model after the all-models entry.
  void Start();
  // The main window is on the screen: the content index is taken or built from now on, so that its
  // build does not compete with the window's opening for the processor.
  void OnMainWindowShown();
  void OnModelSelected();
  void OnTreeSelected();
  // The trigram index of the open language database (null without a database or cache folder).
  CContentIndex* GetContentIndex() const { return m_contentIndex.get(); }
  // After a change of language: the lists of the new language, the search history emptied.
  void ReloadForLanguage();
  void EnableInspectionButton();
  bool ModelHasInspectionDocs() const;
  // The selected model into the settings (written with the settings file at the end).
  void RememberModel();
  // 1 when the settings hold exactly one model entry, which reads back.
  int RestoreModel();
  std::string GetTreeNoticeText() const;
  // Loads the tree for the current language and rebuilds the tree control; false without a root.
  bool LoadNavigationTree();

  // The buttons in the order their states are set: the node-bound types, then service data.
  static const std::vector<STypeButton>& TypeButtons();
  // 1 when documents of the type exist for the node ("" none) and the model type key ("" none).
  static int GetTypeAvailability(const CInfoType& type, const std::string& nodeId, const std::string& modelKey);
  // <product data folder>Qor-Pelvanor/W-PLAN/<model>/<language>/ ("" for an empty model key).
  static std::string PlanFolder(const std::string& modelKey);
  // The plain "*.pdf" files (any case) of the model's plan folder, in byte order of their names; at
  // most limit of them.
  static std::vector<std::string> FindPlanFiles(const std::string& modelKey, size_t limit = SIZE_MAX);

  // The decoded picture of the selected model when it came from the database.
  const std::vector<unsigned char>& GetModelPicture() const { return m_modelPicture; }
  // Where the selected model's picture came from: "" none, else the database name or the file path.
  const std::string& GetModelPictureSource() const { return m_pictureSource; }
  // From the selected model's picture being handed to the decoder until it shows (or is dropped);
  // the read before, just after the selection's event, does not count.
  bool IsModelPictureLoading() const;

private:
  void LoadModels();
  // The trigram index of the open language database, started in the background when the database
  // is not the one it was made for.
  void UpdateContentIndex();
  // Runs the special-tools dialog on the rows the model holds.
  void ShowSpecialTools(const std::string& modelText, const std::string& groupText, wxWindow* parent);
  void SelectFirstModel();
  // Selects the line of the model with the type key; false when the list has none.
  bool SelectModelByTypeKey(const std::string& typeKey);
  // Reads the stored bytes and hands them, or the picture file, to the decoder.
  void LoadModelPicture(const CModelInfo& model);
  // The decoder's result of the newest request.
  void ShowDecodedPicture(CModelPictureDecoder::SResult&& result);
  // Reads and shows the selected model's picture after the current event (see the .cpp).
  void LoadModelPictureSoon();
  void ForgetModelPicture();
  void UpdateNodeTypes();
  void UpdateTypeButton(const STypeButton& entry);
  void UpdateServiceAndPlanButtons();
  std::string SelectedModelKey() const;
  std::string SelectedNodeId() const;

  CAppSettings* m_settings;
  CMainDlg* m_mainDlg = nullptr;
  CAppViewerServices m_viewerServices;
  std::unique_ptr<CSetupController> m_setup;
  std::unique_ptr<CDocViewHost> m_viewHost;
  std::unique_ptr<CDocChoiceModel> m_docChoice;
  std::unique_ptr<CVehicleValidity> m_validity;
  std::unique_ptr<CModelUsageController> m_modelUsage;
  std::unique_ptr<CAppSpecialToolsServices> m_toolServices;
  std::unique_ptr<CSpecialToolsModel> m_toolsModel;
  std::unique_ptr<CPrintJob> m_printJob;
  // Before the search controller, which holds it by address.
  std::unique_ptr<CContentIndex> m_contentIndex;
  std::string m_contentIndexFor;
  std::unique_ptr<CSearchController> m_search;
  std::unique_ptr<CAppSearchServices> m_searchServices;
  CNavTreeModel m_navTree;
  CNavTreePainter m_treePainter;
  CModelRowPainter m_modelPainter;
  CModelList m_models;
  std::vector<unsigned char> m_modelPicture;
  std::string m_pictureSource;
  // What the picture on its way is called: the name in the database and the path beside it.
  std::string m_pictureName, m_picturePath;
  // Counts the pictures asked for: a deferred decode that is no longer the newest is dropped.
  unsigned m_pictureRequest = 0;
  // Expires with the controller, so that a decode still queued on the window does nothing then.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  // Declared last: its thread has ended before the members it reports to go.
  CModelPictureDecoder m_pictureDecoder;
};
