#pragma once
// The documents one information type offers for the main window's model and node: position rows,
// document rows or maintenance-plan rows, the chooser's list and preselection, and the open of
// the row picked (through the document opener once there is one).
#include <memory>
#include <optional>
#include <string>

#include "app/painters/DocFileRowPainter.h"
#include "app/painters/DocRowPainter.h"
#include "model/DocFileList.h"
#include "model/GroupedPosTextList.h"
#include "model/PosTextList.h"

class CAppSettings;
class CDocChooserDlg;
class CDocOpener;
class CDocFileRecord;
class CDocRecord;
class CDocReference;
class CInfoType;
class CMainController;
class CMainDlg;
class CNodeTextSource;
class CTextRecord;
class IViewerServices;

class CDocChoiceModel {
public:
  enum class EGroup { Position, Plan, Document };

  // services: what the openers this model makes call up (not owned, outlives the model).
  CDocChoiceModel(CAppSettings* settings, IViewerServices& services);
  virtual ~CDocChoiceModel();
  CDocChoiceModel(const CDocChoiceModel&) = delete;
  CDocChoiceModel& operator=(const CDocChoiceModel&) = delete;

  static EGroup GroupOf(const CInfoType& key);
  // The list a chooser for the key shows: the one the last load filled, since a position type whose
  // documents have no position texts is offered from its document list; the key's own list when
  // nothing has been loaded since the lists were emptied.
  EGroup ShownGroup(const CInfoType& key) const;

  // The loaders take the selected node and model of the main window.
  int LoadPositionDocs(const CInfoType& key, CMainDlg* main);
  int LoadTypeDocs(const CInfoType& key, CMainDlg* main);
  // The number of plans, -1 without a model type key.
  int LoadMaintenancePlans(const CInfoType& key, CMainDlg* main);
  // The same for a given node key and model type key ("" for none).
  int LoadPositionDocs(const CInfoType& key, const std::string& nodeKey, const std::string& modelKey,
                       const CNodeTextSource* nodeTexts);
  int LoadTypeDocs(const CInfoType& key, const std::string& nodeKey, const std::string& modelKey,
                   const CNodeTextSource* nodeTexts);
  int LoadMaintenancePlans(const std::string& modelKey);

  int GetPosTextCount() const { return m_positions.GetCount(); }
  int GetDocFileCount() const { return m_docFiles.GetCount(); }
  int GetPlanCount() const { return m_plans.GetCount(); }
  CDocReference* GetPosTextAt(int index) const;
  CDocFileRecord* GetDocFileAt(int index) const;
  CDocReference* GetPlanAt(int index) const;
  // The position rows with their headings, as the chooser's list box shows them.
  const CKeyedList& GetPositionList() const { return m_positions; }

  // The position text of a document row's address, or null; the caller owns the result.
  CDocReference* FindPositionDocument(const CDocRecord* row) const;
  // The basic flag a document row of a position type opens with: its position text's, else 0.
  int PositionFlagOf(const CDocRecord* row) const;

  void SetMainController(CMainController* controller) { m_mainController = controller; }
  void SetDialog(CDocChooserDlg* dialog) { m_dialog = dialog; }
  // The dialog's list box shows the list of the key's group.
  void BindList(const CInfoType& key);
  void SetFonts(const wxFont& normal, const wxFont& bold);
  void PreselectFirst(const CInfoType& key);
  // The selected row's hardware ("KG" for a plan); enables the dialog's OK for document rows only.
  std::string GetSelectionText();
  void SetChosenEntry(CTextRecord* row) { m_chosen = row; }
  CTextRecord* GetChosenEntry() const { return m_chosen; }
  // Opens the row; 0 when nothing was opened.
  int OpenEntry(const CInfoType& key, CTextRecord* row, int basicFlag);
  // Empties the three lists (the chooser does it when it goes).
  void ClearLists();
  // Made by the first chooser run or the first direct open; null before.
  CDocOpener* GetOpener() const { return m_opener.get(); }
  void SetOpenerDesign(int design);

  // Whether a plan row's file is a plain ".pdf" name that lies in the model's plan folder; the
  // full path of the file on disk when it does.
  static bool ResolvePlanFile(const CDocReference& plan, std::string& path);

private:
  IViewerServices& m_services;
  CDocChooserDlg* m_dialog = nullptr;
  CAppSettings* m_settings;
  CDocRowPainter m_positionPainter;
  CDocFileRowPainter m_documentPainter;
  CDocFileList m_docFiles;
  CGroupedPosTextList m_positions;
  CPosTextList m_plans;
  CDocRowPainter m_planPainter;
  CTextRecord* m_chosen = nullptr;
  CMainController* m_mainController = nullptr;
  std::unique_ptr<CDocOpener> m_opener;
  std::optional<EGroup> m_loaded;
};
