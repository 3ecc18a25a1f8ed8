#pragma once
// The program's document window: a modal dialog with a toolbar and the HTML control of its view host.
// It shows a built document, an HTML page or a picture page; links, list buttons and the Total button
// open further viewers on top of it, so viewers nest.
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/SkinBackground.h"
#include "display/ViewerLauncher.h"
#include "display/ViewerToolbar.h"

class CAppSettings;
class CDocViewHost;
class CVehicleValidity;
class CXmlDocBuilder;
class IViewerServices;

class CViewerDlg : public wxDialog {
public:
  enum : int {
    kDialogNumber = 153,
    kPlaceholder = 5004,  // the host makes the HTML control in its place
    kTotalTooltipText = 6000,
    kMissingFileText = 4009,
  };

  // host: not owned, lives longer than the viewer; services: the program's windows this viewer and the
  // viewers it opens call up (not owned, outlive the viewer); builder: the builder of the shown document or null.
  CViewerDlg(CDocViewHost* host, IViewerServices& services, const std::string& shownPath,
             const std::string& documentPath, CXmlDocBuilder* builder, wxWindow* parent);
  ~CViewerDlg() override;

  // Settings made before the viewer runs.
  void SetShowNormal(int flag) { m_showNormal = flag; }
  void SetFindButtonVisible(int flag) { m_findButtonVisible = flag; }
  void SetTotalAllowed(int flag) { m_totalAllowed = flag; }
  // Call after SetTotalAllowed: the button shows for a filtered kind when permitted or allowed.
  void SetTotalButton(int isFiltered, int permitted);
  void SetPendingSearch(const std::string& searchText, const std::string& listType);
  void SetImagePage(const std::string& picturePath, const std::string& width, const std::string& height);

  // Initialises the window on its first run, then runs it modally.
  int ShowModal() override;
  int DoModal() { return ShowModal(); }

  const std::string& GetDocumentPath() const { return m_documentPath; }
  const std::string& GetShownPath() const { return m_shownPath; }
  CDocViewHost* GetViewHost() const { return m_host; }
  CXmlDocBuilder* GetBuilder() const { return m_builder; }
  IViewerServices& GetServices() const { return m_launcher.GetServices(); }
  // Shows the documents this viewer's links and buttons build, nested over it.
  CViewerLauncher& GetLauncher() { return m_launcher; }
  // The builder's settings, else the host's.
  CAppSettings* GetSettings() const;
  // Where this viewer's links write their files: the builder's output folder, else the settings'
  // temporary folder.
  std::string GetOutputFolder() const;
  CViewerToolbar& GetToolbar() { return m_toolbar; }
  // The viewer's own validity context, made on first use.
  CVehicleValidity* GetValidityContext();

  // Find window. Every way of bringing it up (the button, Ctrl+F and F3, the page's "app:" link, a
  // pending search) is the button's: the viewer notes the window open and destroys it when it closes.
  void OnFindButton();
  void StartFind(const std::string& text);
  // The search a document was opened with, once its page has loaded: a plain search brings up the find
  // window on its first hit; a search in a type's list document opens that list (listType not empty).
  void RunPendingSearch(const std::string& searchText, const std::string& listType);
  void SetFindWindowOpened(int flag) { m_findWindowOpened = flag; }
  void SetOwnsFindWindow(int flag) { m_ownsFindWindow = flag; }

  // The viewer's keys wherever the focus is in it: Ctrl+F and F3 the find window, F1 help, Alt+Left and
  // Alt+Right back and forward, Escape closes. Asked by the window's key hook and by the page before
  // the page has the key; true when the key was taken.
  bool TakeKey(const wxKeyEvent& event);

  // Toolbar.
  void OnCloseButton();
  void OnHelpButton();
  void OnBack();
  void OnForward();
  void OnStop();
  void OnRefresh();
  void OnPrint();
  void OnToolsPage();
  void OnTotal();
  void OnAdList() { OnTypeList("AD"); }
  void OnTdList() { OnTypeList("TD"); }
  void OnBsList() { OnTypeList("BS"); }
  void OnSwList() { OnTypeList("SW"); }
  void OnRepschList() { OnTypeList("REPSCH"); }
  void OnWauList() { OnTypeList("WAU"); }
  void OnTypeList(const std::string& typeName);
  // The search twins of the list buttons: the type's list document as total documentation, with the
  // text highlighted once its page has loaded.
  void SearchAdList(const std::string& text) { SearchTypeList("AD", text); }
  void SearchTdList(const std::string& text) { SearchTypeList("TD", text); }
  void SearchBsList(const std::string& text) { SearchTypeList("BS", text); }
  void SearchSwList(const std::string& text) { SearchTypeList("SW", text); }
  void SearchRepschList(const std::string& text) { SearchTypeList("REPSCH", text); }
  void SearchWauList(const std::string& text) { SearchTypeList("WAU", text); }
  void SearchTypeList(const std::string& typeName, const std::string& text);
  // The twin of a type name ("TD", "AD", "BS", "SW", "REPSCH" or "WAU", exactly); another does nothing.
  void RunTypeSearch(const std::string& typeName, const std::string& text);
  // Shows the list buttons whose list documents exist beside the shown document.
  void UpdateTypeButtons();
  // Opens the list document of the type with the vehicle identification it needs.
  void OpenTypeFlow(const std::string& listPath, const std::string& typeName);

  // Links (the reaction to every navigation the HTML control reports).
  void OnLinkClicked(const std::string& url);
  static bool IsDocumentLink(const std::string& url);
  static bool IsNewViewerLink(const std::string& url);

  // The help topic of a page path: the kind of page shown.
  static unsigned HelpTopicFor(const std::string& path);

  // State for the window's owner and for tests.
  int HasTypeButtons() const { return m_typeButtons; }
  int GetShowTotal() const { return m_showTotal; }
  int GetTotalAllowed() const { return m_totalAllowed; }
  int IsNestedViewerOpened() const { return m_nestedViewerOpened; }
  bool OpenedMaximised() const { return m_openedMaximised; }
  const wxRect& GetInitialRect() const { return m_initialRect; }
  // The open viewers, outermost first.
  static const std::vector<CViewerDlg*>& OpenViewers();
  // What the main window does at its first idle time so that the first document opened waits for
  // as little as later ones: the web engine prewarmed (see CHtmlCtrl::PrewarmWebEngine), then, on a
  // later turn of the event loop, the parts every viewer builds of its own (the dialog's font, the
  // toolbar's buttons and pictures) built once in a dialog that is never shown.
  static void PrewarmFirstOpen();

  // Counts the windows a flow of this viewer runs over it (nested viewers, the identification before
  // one, the tools list); the flag stays set once a document or list document was opened in one. While
  // one runs, the find window is hidden and the viewer takes no link.
  void BeginNested();
  void EndNested();
  int IsNestedRunning() const { return m_nestedRunning; }
  void SetNestedViewerOpened() { m_nestedViewerOpened = 1; }

private:
  void BuildControls();
  void InitViewer();
  void ApplyDesign();
  void SetTexts();
  void SizeWindow();
  // The narrowest client width that shows every shown toolbar button, none on another: the buttons
  // on the right keep their distance to the right edge, the others their place (as they stand now).
  int ToolbarClientWidth() const;
  void UpdateHistoryButtons();
  bool IsNoticePage() const;
  // Brings the host's find window up (made on first use, else restored and raised) and notes it open
  // and owned; needs the host.
  void BringUpFindWindow();
  // Whether the find window is to be hidden now: a message or question of the find is up, or a window
  // of this viewer's runs over it.
  bool FindWindowHidden() const;

  void OnButton(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnMove(wxMoveEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnHelpEvent(wxHelpEvent& event);
  void OnLinkNotice(wxCommandEvent& event);
  void OnFindRequest(wxCommandEvent& event);
  void ShowFindWindowFor(bool hide);

  CSkinBackground m_background;
  CViewerToolbar m_toolbar;
  CDocViewHost* m_host = nullptr;
  CXmlDocBuilder* m_builder = nullptr;
  std::unique_ptr<CVehicleValidity> m_validity;
  CViewerLauncher m_launcher;
  int m_findButtonVisible = 1;
  int m_pendingSearch = 0;
  int m_totalAllowed = 0;
  int m_ownsFindWindow = 0;
  int m_nestedViewerOpened = 0;
  int m_nestedRunning = 0;
  // Set while a link of the page is handled, the identification and the nested viewer it may show
  // included.
  bool m_linkRunning = false;
  std::string m_picturePath, m_pictureWidth, m_pictureHeight;
  std::string m_searchText, m_listType;
  int m_design = 0;
  int m_typeButtons = 0;
  wxRect m_initialRect;
  std::string m_shownPath;
  std::string m_documentPath;
  int m_showNormal = 0;
  int m_findWindowOpened = 0;
  int m_showTotal = 0;
  wxSize m_lastClientSize;
  bool m_initialised = false;
  bool m_openedMaximised = false;
};
