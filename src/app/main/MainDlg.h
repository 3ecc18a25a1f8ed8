#pragma once
// The main window: the model list, the model picture with the type plate, the document-type
// buttons with their state icons, and exit and help. The lists and the availability belong to the
// main controller; a press on an available type button runs the document-type dispatch.
#include <memory>
#include <map>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"
#include "display/ImagingLibrary.h"

class CDialogKeys;
class CDocTypeButton;
class CImageFrame;
class CInfoType;
class CKeyedListBox;
class CKeyedTreeCtrl;
class CMainController;
class CModelInfo;
class CPixCtrl;
class CSkinButton;
class CSkinLabel;
class CTreeEntry;
class wxBoxSizer;

class CMainDlg : public wxDialog {
public:
  enum {
    kDialogNumber = 102,
    kModelList = 3001,
    kTree = 1078,
    kExit = 2011,
    kHelp = 2012,
    kSetup = 2014,
    kForeword = 2027,
    kSearch = 2110
  };

  // The window's own area, inside the window manager's frame, at every start.
  static constexpr int kClientWidth = 1100;
  static constexpr int kClientHeight = 720;

  CMainDlg(CMainController* controller, wxWindow* parent);
  ~CMainDlg() override;

  // What the controller reads and sets.
  CKeyedListBox* GetModelListBox() const { return m_models; }
  CKeyedTreeCtrl* GetTreeCtrl() const { return m_tree; }
  CModelInfo* GetSelectedModel() const;
  CTreeEntry* GetSelectedNode() const;
  // State 0, 2 or 3 of a document-type button, whether it is enabled and the icon beside it.
  void SetTypeButton(int button, int iconButton, int state, bool enable, int icon);
  int GetTypeButtonState(int button) const;
  void EnableTypeButton(int button);
  CDocTypeButton* GetTypeButton(int button) const;
  CSkinButton* GetIconButton(int iconButton) const;
  int GetIconOf(int iconButton) const;
  void SetTypeFlag(int index, int value);
  CPixCtrl* GetPictureCtrl() const { return m_picture; }
  CPixCtrl* GetPlateCtrl() const { return m_plate; }
  int GetTypeFlag(int index) const { return index >= 0 && index < 9 ? m_typeFlags[index] : 0; }
  void ResetTypeButtons();
  void ClearModelPicture();
  // The model picture decoded from memory (hot spots looked up beside the name) or from the file.
  bool ShowModelPicture(const std::string& name, CImagingLibrary::CDecoded&& picture);
  bool ShowModelPictureFile(const std::string& path, CImagingLibrary::CDecoded&& picture);
  // The question before a navigation tree deeper than shown; false for No.
  bool AskToShowDeepTree();
  // Ends the window as the exit button does (the selected model is remembered).
  void EndAsExit();
  // The focus after a node change: the tree when it is shown, else the model list.
  void FocusNavigation();
  // The model list's selection changed: the controller's reaction, the title, the focus.
  void OnModelSelectionChanged();

  // Runs the dispatch for the type of an available button.
  void OpenInfoType(const CInfoType& type);
  // The special-tools dialog for the selected model and the main group that the group title begins
  // with (the whole vehicle when it names none), under the two titles.
  void OpenSpecialTools(const CInfoType& type, const std::string& modelTitle, const std::string& groupTitle);
  void OnMaintenancePlans();
  CMainController* GetController() const { return m_controller; }
  int GetDesign() const { return m_design; }
  // Window title: publication title, selected model (none without one), date of the publication.
  std::string MakeTitle() const;
  // Puts MakeTitle into the title bar: after the model list or its selection changed.
  void UpdateTitle();
  // The design setting changed: pictures, colours and icons again.
  void ApplyDesign();
  void RefreshTexts();
  // The setup dialog; design and language changes take effect at once, a cancel undoes them.
  void OnSetup();
  // The hint page of the language in a normal-size viewer; the foreword page maximised.
  void ShowStartNotice();
  void OnForeword();
  // The full-text search over the main window, preset with the model, the node and the types.
  void OnSearch();
  CSkinButton* GetSearchButton() const { return m_searchButton; }
  CSkinButton* GetHelpButton() const { return m_help; }
  CSkinLabel* GetNoticeLabel() const { return m_treeNotice; }
  CSkinLabel* GetModelLabel() const { return m_modelLabel; }
  CSkinLabel* GetPlateLabel() const { return m_plateLabel; }
  // The ring drawn around a focused picture control (the window's client coordinates).
  static wxRect GetFocusRing(const wxWindow* picture);
  // The window menu's commands: 16 to 31 open the about box, as the appended "Tessid - Info" item.
  void OnSysCommand(int command);
  // Tests that look at the main window alone switch the start notice off.
  static void EnableStartNotice(bool on);

private:
  void CreateControls();
  void LayoutFrame();
  // Type buttons as high as their captions need, the help button as wide.
  void FitButtons();
  void FitNotice();
  void RefreshFocusRing(wxWindow* picture);
  void OnPaint(wxPaintEvent& event);
  void CreateFonts();
  void ApplyFonts();
  std::string SelectedModelName() const;
  void OnTypeButton(int button);
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnShow(wxShowEvent& event);
  // GTK gives a dialog no window menu of its own: the same item sits in the window's context menu.
  void OnContextMenu(wxContextMenuEvent& event);
  void ShowPageInViewer(const std::string& page, bool normalSize);

  CMainController* m_controller;
  int m_design = 0;
  CSkinBackground m_background;
  CImageFrame* m_frame = nullptr;
  CSkinLabel* m_modelLabel = nullptr;
  CKeyedListBox* m_models = nullptr;
  CPixCtrl* m_picture = nullptr;
  CKeyedTreeCtrl* m_tree = nullptr;
  CSkinLabel* m_treePanel = nullptr;
  CSkinLabel* m_treeNotice = nullptr;
  CSkinLabel* m_plateLabel = nullptr;
  CPixCtrl* m_plate = nullptr;
  CSkinButton* m_exit = nullptr;
  CSkinButton* m_help = nullptr;
  CSkinButton* m_setup = nullptr;
  CSkinButton* m_foreword = nullptr;
  CSkinButton* m_searchButton = nullptr;
  wxFont m_languageFont;
  std::map<int, CDocTypeButton*> m_typeButtons;
  std::map<int, CSkinButton*> m_iconButtons;
  std::map<int, int> m_icons;
  int m_typeFlags[9] = {};
  std::string m_pubTitle, m_pubDate, m_pubVersion;
  wxFont m_regular, m_bold, m_larger;
  bool m_exitPending = false;
  bool m_firstIdle = true;
  std::unique_ptr<CDialogKeys> m_keys;
};
