#pragma once
// The modeless find window (dialog 226). In page mode it belongs to a viewer's view host and its
// Find Next searches the page of the viewer's HTML control; in list mode it steps through the rows
// of a list owner (the special-tools list). Cancel hides it; its owner destroys it.
#include <memory>
#include <optional>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/LangEdit.h"
#include "controls/SkinBackground.h"

class CDialogKeys;
class CDocViewHost;
class CFindDirectionBox;
class CFindLink;
class CSkinButton;
class CSkinLabel;
class IFindListOwner;
class IViewerServices;
class wxCheckBox;
class wxTextCtrl;

class CFindDlg : public wxDialog {
public:
  // Control numbers; the labels and Cancel take the program texts of their numbers.
  enum {
    kFindNext = 1178,
    kSearchText = 1179,
    kDirection = 1180,
    kMatchCase = 1181,
    kWholeWord = 1182,
    kCancel = 2043,
    kDirectionLabel = 4029,
    kFindWhatLabel = 4024,
    kMatchCaseLabel = 4026,
    kWholeWordLabel = 4027,
  };
  // Caption and help number.
  static constexpr int kDialogNumber = 226;
  static constexpr int kFindNextText = 2110;
  static constexpr int kDirectionText = 4023;
  static constexpr int kNotFoundText = 4028;
  // Find options as the check boxes give them.
  static constexpr int kWholeWordOption = 2;
  static constexpr int kMatchCaseOption = 4;
  static constexpr int kListMode = 0;
  static constexpr int kPageMode = 1;

  // Page mode: made hidden for the host, which shows it; the window enters itself into the link.
  CFindDlg(CFindLink& link, CDocViewHost& owner);
  // List mode: shown at once. services: the program's message dialog (not owned, outlives the window).
  CFindDlg(CFindLink& link, IFindListOwner& owner, IViewerServices& services);
  ~CFindDlg() override;
  CFindDlg(const CFindDlg&) = delete;
  CFindDlg& operator=(const CFindDlg&) = delete;

  // Find Next as its button runs it (the host's repeated find, the list's forwarded command).
  void FindNext() { OnFindNext(); }
  // The modes of ApplyFindWindowMode; shown without activation (2, 4) the window also ends above the
  // window of its owner (the viewer, the list's dialog), which a question or message of that window
  // may have raised over it.
  int ShowInMode(int mode);
  // A key pressed in the owner's window right after a question or message of the find (the host's
  // TakeFindWindowKey): Enter and F3 run Find Next, Escape hides the window as Cancel does. True when
  // taken; Find Next runs once the key's own handling has returned.
  bool TakeKeyAfterPrompt(const wxKeyEvent& event);
  // The owner lets the window go before destroying it: the window's deletion waits for the event
  // loop, and nothing it still receives until then may reach the owner or the link.
  void ReleaseOwner();

  int GetMode() const { return m_mode; }
  int GetDesign() const { return m_design; }
  // The options of the ticked check boxes: match case 4, whole words 2.
  int GetFindOptions() const;
  // The search-text box as it stands, in program text.
  std::string GetSearchText() const { return m_edit.GetText(); }

  CSkinButton* GetButton(int number) const;
  CSkinLabel* GetLabel(int number) const;
  wxTextCtrl* GetSearchBox() const { return m_edit.GetControl(); }
  CFindDirectionBox* GetDirectionBox() const { return m_direction; }
  wxCheckBox* GetCheckBox(int number) const;

private:
  // What both constructors do; false when the window could not be made.
  bool CreateWindow();
  void BuildControls();
  // Sizers over the template's controls: its order and places, grown where a text needs more room.
  void ArrangeControls();
  void BindEvents();
  // What the window does once its controls exist: icon, texts, design, fonts, first direction.
  void InitialiseDialog();
  void ApplyTexts();
  void ApplyDesign();
  void ApplyButtonColours();
  // Beside a modal viewer the window needs a GTK window group of its own to get any input.
  void JoinOwnWindowGroup();

  void KeepAboveOwner();
  // The viewer, or the list's dialog; null without one.
  wxWindow* OwnerWindow() const;

  void OnSearchTextChange();
  void OnFindNext();
  void FindInPage(const std::string& text, int options);
  void FindInList(const std::string& text, int options);
  // True when the text or the options differ from those the hits were last counted for.
  bool SearchChanged(const std::string& text, int options) const;
  void OnCancel();
  void OnCharHook(wxKeyEvent& event);

  CSkinBackground m_background;
  CLangEdit m_edit;
  CFindDirectionBox* m_direction = nullptr;
  wxFont m_languageFont;
  // Not owned; the window's owner keeps the link past the window's deferred destruction.
  CFindLink* m_link = nullptr;
  CDocViewHost* m_pageOwner = nullptr;
  IFindListOwner* m_listOwner = nullptr;
  IViewerServices* m_services = nullptr;
  // What the hits were counted for; none before the first count.
  std::optional<std::string> m_lastText;
  int m_lastOptions = 0;
  int m_design = 0;
  int m_mode = kListMode;
  // Set while a Find Next runs, its not-found message or wrap question included: one does not start
  // inside the other.
  bool m_finding = false;
  std::unique_ptr<CDialogKeys> m_keys;
};
