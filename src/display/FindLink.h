#pragma once
// The small object a find window and its owner share: the window itself and the settings it takes
// its design flag from.
class CAppSettings;
class CFindDlg;
class wxWindow;

class CFindLink {
public:
  explicit CFindLink(CAppSettings* settings) : m_settings(settings) {}
  virtual ~CFindLink() = default;

  // Entered by the find window's constructor and again by its creator; window is its wx window.
  void SetFindWindow(CFindDlg* findWindow, wxWindow* window)
  {
    m_findWindow = findWindow;
    m_window = window;
  }
  CFindDlg* GetFindWindow() const { return m_findWindow; }
  wxWindow* GetWindow() const { return m_window; }
  CAppSettings* GetSettings() const { return m_settings; }

  // Selects the first entry of the window's direction box (control 1180).
  void SelectFirstDirection();
  // Shows the window restored, when there is one.
  void RestoreWindow();

private:
  CFindDlg* m_findWindow = nullptr;
  wxWindow* m_window = nullptr;
  CAppSettings* m_settings = nullptr;
};
