#pragma once
// The find window that a list dialog shares with its model (the special-tools list): made on first
// use in list mode, shown and hidden by the dialog, fed a text and run from it. Its owner, the list
// dialog, keeps this object for its own life; the end of the object destroys the window and its
// link, so the next dialog starts with an empty search box.
#include <memory>
#include <string>

#include <wx/weakref.h>

#include "display/FindDlg.h"

class CAppSettings;
class CFindLink;
class IFindListOwner;
class IViewerServices;

class CListFindWindow {
public:
  // settings: what the link gives the window its design flag from (not owned, may be null).
  // services: the program's message dialog (not owned, outlives this object).
  CListFindWindow(CAppSettings* settings, IViewerServices& services);
  ~CListFindWindow();
  CListFindWindow(const CListFindWindow&) = delete;
  CListFindWindow& operator=(const CListFindWindow&) = delete;

  // Makes the link and the window for the owner when there is none, then puts the focus into the
  // search box and shows the window restored.
  void OpenFindWindow(IFindListOwner& owner);
  // The modes of the view host's find window (ApplyFindWindowMode); 0 without a window.
  int ShowFindWindow(int mode);
  CFindLink* GetFindWindowOwner() const { return m_link.get(); }
  CFindDlg* GetFindWindow() const { return m_window.get(); }
  // Puts the text into the search box, with its change event.
  void SetFindWindowSearchText(const std::string& text);
  // Find Next, when there is a window.
  void ForwardFindWindowCommand();
  void DestroyFindWindow();
  void DeleteFindWindowOwner();

private:
  CAppSettings* m_settings = nullptr;
  IViewerServices& m_services;
  // A top-level window: wx deletes it once destroyed; the reference goes null then.
  wxWeakRef<CFindDlg> m_window;
  std::unique_ptr<CFindLink> m_link;
};
