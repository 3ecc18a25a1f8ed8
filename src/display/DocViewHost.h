#pragma once
// The object behind a viewer window: it makes the viewer's HTML control in the placeholder, shows the
// first page (the hint and preface pages written from the database), forwards the browser buttons,
// prints the shown page and keeps the viewer's find window.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <wx/weakref.h>

#include "display/FindDlg.h"
#include "display/HtmlCtrl.h"
#include "display/PictureSheetPrinter.h"

class CAppSettings;
class CSqlDb;
class CFindLink;
class CViewerDlg;
class IViewerServices;
class wxWindow;

class CDocViewHost {
public:
  // settings: not owned, may be null (then the private temporary folder is used). services: the
  // program's message dialog and the other windows the host's viewer calls up (not owned, outlive the host).
  CDocViewHost(CAppSettings* settings, IViewerServices& services);
  virtual ~CDocViewHost();
  CDocViewHost(const CDocViewHost&) = delete;
  CDocViewHost& operator=(const CDocViewHost&) = delete;

  // Set by the viewer's constructor.
  void SetParentWindow(wxWindow* parent) { m_parentWindow = parent; }
  wxWindow* GetParentWindow() const { return m_parentWindow; }
  void SetViewer(CViewerDlg* viewer) { m_viewer = viewer; }
  CViewerDlg* GetViewer() const { return m_viewer; }
  CAppSettings* GetSettings() const { return m_settings; }
  IViewerServices& GetServices() const { return m_services; }
  // <working folder>/Datas/ as it was when the host was made.
  const std::string& GetDataFolder() const { return m_dataFolder; }

  bool IsDesignOn() const;

  // Makes the HTML control in the parent's control 5004 and shows the path (or URL) there; the hint
  // and preface pages of the data folder are written from the database and shown instead. Nothing
  // happens when the parent has no placeholder.
  void ShowHtmlIn(const std::string& pathOrUrl);
  // True when the path is the current language's hint or preface page of the data folder and the
  // page was written from the database into the temporary folder and shown.
  bool ShowNoticePage(const std::string& path);
  // Writes the pictures of those pages (HTML_IMAGES) into the folder, each of at most maxEach bytes and
  // all of them at most budget bytes together; one line tells how many the bounds left out, which it
  // answers. Throws CppSQLite3Exception.
  static int WritePagePictures(CSqlDb& db, const std::string& folder, size_t maxEach, uint64_t budget);
  // The files ShowNoticePage writes for the current language.
  std::string GetHintFile() const;
  std::string GetPrefaceFile() const;

  // The HTML control once ShowHtmlIn has made it; null before and after its window was destroyed
  // with the viewer.
  CHtmlCtrl* GetHtmlCtrl() const { return m_htmlCtrl.get(); }
  // What the find window searches: the HTML control; null without one.
  virtual IPageFinder* GetPageFinder() const { return m_htmlCtrl.get(); }

  void GoBack();
  void GoForward();
  void Stop();
  void Refresh();

  // Prints the shown page: the brand folder as header, the publication date and the page number as footer.
  void PrintHtml();
  // Prints picture sheets of the document (the viewer's document path): the selection of its picture
  // sections, then the preview. The sheet printer is made on first use and kept.
  void PrintSelection(const std::string& documentPath);
  IPictureSheetPrinter* GetSheetPrinter() const { return m_sheetPrinter.get(); }

  // Find window: made on first use (page mode), then shown restored.
  void ShowFindWindow();
  // 0 bring to the top (normal size when minimised), 1 minimised without activation, 2 shown without
  // activation, 3 hidden, 4 shown as it is without activation. Answers whether the window was visible
  // before, 0 without a find window, the mode itself above 4.
  int SetFindWindowMode(int mode);
  // After a question or message of the find, which the find window hid under: the window is shown
  // again without activation (mode 4), so the keyboard stays with the viewer under the prompt; the next
  // key the user presses there is still the find window's (TakeFindWindowKey).
  void ShowFindWindowAfterPrompt();
  // The viewer's first key after such a prompt: Enter and F3 run Find Next, Escape hides the window, as
  // in the window itself (true: taken). Any other key (a modifier on its own aside), the window's own
  // activation and any other mode set meanwhile hand the keys back to the viewer.
  bool TakeFindWindowKey(const wxKeyEvent& event);
  // The find window took the keyboard itself: the viewer's keys are the viewer's again.
  void FindWindowActivated() { m_findKeyPending = false; }
  CFindLink* GetFindLink() const { return m_findLink.get(); }
  CFindDlg* GetFindWindow() const { return m_findWindow.get(); }
  // Puts the text into the find window's search-text box (control 1179).
  void SetFindText(const std::string& text);
  // Runs the find window's Find Next once in the host's life.
  void RepeatFind();
  // Sets the viewer's flag that its find window is open; the viewer installs the handler.
  void SetViewerFindOpened(int value);
  void SetViewerFindOpenedHandler(std::function<void(int)> handler) { m_viewerFindOpened = std::move(handler); }
  void DeleteFindLink();
  void DeleteFindWindow();

  // Set while the find window's not-found message or the in-page find's wrap-around question is shown.
  int GetMessageFlag() const { return m_messageFlag; }
  void SetMessageFlag(int value) { m_messageFlag = value; }
  int GetQuestionFlag() const { return m_questionFlag; }
  void SetQuestionFlag(int value) { m_questionFlag = value; }

private:
  std::string TempFolder() const;
  wxWindow* FindWindowOf() const;

  wxWindow* m_parentWindow = nullptr;
  int m_messageFlag = 0;
  int m_questionFlag = 0;
  int m_repeated = 0;
  // The next key of the viewer is the find window's (ShowFindWindowAfterPrompt).
  bool m_findKeyPending = false;
  std::string m_dataFolder;
  // A top-level window: wx deletes it once destroyed, so the host only points at it; the reference
  // goes null with the window.
  wxWeakRef<CFindDlg> m_findWindow;
  std::unique_ptr<CFindLink> m_findLink;
  CViewerDlg* m_viewer = nullptr;
  // Belongs to the parent window once made there; the reference goes null with its window.
  wxWeakRef<CHtmlCtrl> m_htmlCtrl;
  CAppSettings* m_settings = nullptr;
  IViewerServices& m_services;
  std::unique_ptr<IPictureSheetPrinter> m_sheetPrinter;
  std::function<void(int)> m_viewerFindOpened;
};
