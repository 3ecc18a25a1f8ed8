#pragma once
// Dialog 216: the special-tools catalogue of one special-tools document. A title with the model and
// the main group, a header line of column titles and the tool list, in which tool sets open and close
// on a double click. Buttons: find (the shared list find window), print, the tool units page, open or
// close all sets, and for the selected tool the models that use it, its picture and its document.
// Its data lives in the special-tools model, which outlasts it; the dialog is made for one modal run.
#include <memory>
#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"
#include "display/ListFindWindow.h"
#include "tools/SpecialToolsView.h"

class CDialogKeys;
class CKeyedListBox;
class CSkinButton;
class CSkinLabel;
class CSpecialToolItem;
class CSpecialToolsModel;
class ISpecialToolsServices;

class CSpecialToolsDlg : public wxDialog, public ISpecialToolsView {
public:
  enum {
    kDialogNumber = 216,
    kClose = 1149,
    kFind = 2110,
    kPrint = 1046,
    kUnitsPage = 1151,
    kHelp = 2012,
    kTitleFrame = 1155,
    kTitle = 3000,
    kGroup = 1154,
    kOpenAll = 1160,
    kModelUsage = 1161,
    kPicture = 1162,
    kDocument = 1163,
    kHeaderList = 1081,
    kToolList = 1159,
  };
  // Program texts: the caption and title, the buttons' tooltips, the order signs' tooltips.
  static constexpr int kCaptionText = 2051;
  static constexpr int kOpenAllText = 3147;
  static constexpr int kModelUsageText = 3118;
  static constexpr int kPictureText = 3109;
  static constexpr int kDocumentText = 3110;
  static constexpr int kDealerSignText = 6001;
  static constexpr int kSuccessorSignText = 6002;
  // Icons of the buttons.
  static constexpr int kWindowIcon = 128;
  static constexpr int kPrintIcon = 146;
  static constexpr int kUnitsIcon = 192;
  static constexpr int kDocumentIcon = 195;
  static constexpr int kNoDocumentIcon = 241;
  static constexpr int kFindIcon = 214;
  static constexpr int kOpenAllIcon = 218;
  static constexpr int kCloseAllIcon = 221;
  static constexpr int kModelUsageIcon = 220;
  static constexpr int kPictureIcon = 222;
  static constexpr int kNoPictureIcon = 232;

  // services: the program's pages and printing (outlive the dialog). modelText and groupText: the
  // title's texts; the model text of every model starts with "MODELLE" and three more characters.
  CSpecialToolsDlg(ISpecialToolsServices& services, CSpecialToolsModel& model, const std::string& modelText,
                   const std::string& groupText, wxWindow* parent = nullptr);
  ~CSpecialToolsDlg() override;
  CSpecialToolsDlg(const CSpecialToolsDlg&) = delete;
  CSpecialToolsDlg& operator=(const CSpecialToolsDlg&) = delete;

  // The title as the label shows it.
  static std::string MakeTitle(const std::string& modelText);

  // ISpecialToolsView
  CKeyedListBox& GetHeaderList() override { return *m_header; }
  CKeyedListBox& GetToolList() override { return *m_tools; }
  void OnToolSelChange() override;
  void EnablePrintButton(bool enable) override;
  void EnableOpenAllButton(bool enable) override;
  void OnFind() override;
  void OpenFindWithText(const std::string& text) override;
  int ShowFindWindow(int mode) override;
  int SetFindActive(int value) override { return m_findActive = value; }
  wxWindow* GetMessageOwner() override { return this; }

  void OnToolDblClk();
  void OnExpandAll();
  void OnModelUsage();
  void OnPicture();
  void OnDocument();
  void OnUnitsPage();
  void OnPrint();

  int GetFindActive() const { return m_findActive; }
  const std::string& GetDirection() const { return m_direction; }
  CListFindWindow& GetFindWindow() { return m_findWindow; }
  CSkinButton* GetButton(int number) const;
  CSkinLabel* GetLabel(int number) const;
  // The tip over the tool list at a point of its client area: text 6001 over "!", 6002 over ">",
  // else empty.
  std::string ToolTipAt(const wxPoint& point) const;
  const wxSize& GetInitialSize() const { return m_initialSize; }

private:
  void BuildControls();
  void ArrangeControls();
  void BindEvents();
  void SetTexts();
  void ApplyDesign();
  void SetLabelFonts();
  void MakeFonts();
  CSpecialToolItem* SelectedRow() const;
  void RefillKeepingSelection();
  void OnCharHook(wxKeyEvent& event);
  void OnSizeChanged(wxSizeEvent& event);
  void OnActivated(wxActivateEvent& event);
  void OnToolListMouse(wxMouseEvent& event);
  // The find window follows the messages of the model: hidden while the not-found message or the wrap
  // question is up, or a window of the dialog's runs over it, else shown quietly.
  void FollowModelMessages();
  // Runs what shows a window over the dialog (a viewer, the model usage, the print preview): the find
  // window, which searches the list under it, is hidden meanwhile.
  void RunOverDialog(const std::function<void()>& show);

  ISpecialToolsServices& m_services;
  CSpecialToolsModel& m_model;
  std::string m_modelText;
  std::string m_groupText;
  std::string m_direction = "DOWN";
  int m_findActive = 0;
  int m_windowsOver = 0;
  int m_design = 0;
  wxSize m_initialSize;
  wxSize m_previousClientSize;
  CSkinBackground m_background;
  wxFont m_rowFont;
  wxFont m_boldRowFont;
  CListFindWindow m_findWindow;
  CKeyedListBox* m_header = nullptr;
  CKeyedListBox* m_tools = nullptr;
  std::unique_ptr<CDialogKeys> m_keys;
};
