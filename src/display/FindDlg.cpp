#include "display/FindDlg.h"

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/DocViewHost.h"
#include "display/FindDirectionBox.h"
#include "display/FindLink.h"
#include "display/FindListOwner.h"
#include "display/FindWindowMode.h"
#include "display/PageFinder.h"
#include "display/ViewerServices.h"
#include "framework/TrimText.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"

namespace {

constexpr int kWidth = 262;
constexpr int kHeight = 57;
// The closed direction box is as high as the search box; the template's height includes the list.
constexpr int kClosedBoxHeight = 12;

// Table order is the tab order: the search text, the options, the direction, the two buttons.
std::vector<SDialogControl> FindTemplate()
{
  return {
      {CFindDlg::kFindWhatLabel, EControlKind::Label, 7, 8, 68, 10, 0, "Suchen nach:", 0},
      {CFindDlg::kSearchText, EControlKind::Edit, 78, 7, 120, 12, kCtlTabStop, "", 0},
      {CFindDlg::kMatchCase, EControlKind::CheckBox, 7, 24, 12, 13, kCtlTabStop | kCtlGroup, "", 0},
      {CFindDlg::kMatchCaseLabel, EControlKind::Label, 21, 25, 122, 10, 0, "Mach Case", 0},
      {CFindDlg::kWholeWord, EControlKind::CheckBox, 7, 38, 12, 13, kCtlTabStop, "", 0},
      {CFindDlg::kWholeWordLabel, EControlKind::Label, 21, 39, 122, 10, 0, "Match whole word only", 0},
      {CFindDlg::kDirectionLabel, EControlKind::Label, 148, 25, 50, 10, 0, "Direction", 0},
      {CFindDlg::kDirection, EControlKind::DropDownList, 148, 37, 50, 30, kCtlTabStop, "", 0},
      {CFindDlg::kFindNext, EControlKind::DefPushButton, 205, 6, 50, 14, kCtlTabStop, "Find Next", 0},
      {CFindDlg::kCancel, EControlKind::PushButton, 205, 24, 50, 14, kCtlTabStop, "Cancel", 0},
  };
}

int DesignOf(const CFindLink& link)
{
  CAppSettings* settings = link.GetSettings();
  return settings ? settings->GetGeneralLayout().GetDesign() : 0;
}

}  // namespace

CFindDlg::CFindDlg(CFindLink& link, CDocViewHost& owner)
    : m_link(&link), m_pageOwner(&owner), m_services(&owner.GetServices()), m_design(DesignOf(link))
{
  if (!CreateWindow()) return;
  m_mode = kPageMode;
  if (wxTextCtrl* box = GetSearchBox()) box->SetFocus();
}

CFindDlg::CFindDlg(CFindLink& link, IFindListOwner& owner, IViewerServices& services)
    : m_link(&link), m_listOwner(&owner), m_services(&services), m_design(DesignOf(link))
{
  if (!CreateWindow()) return;
  m_mode = kListMode;
  if (wxTextCtrl* box = GetSearchBox()) box->SetFocus();
  Show();
}

bool CFindDlg::CreateWindow()
{
  m_link->SetFindWindow(this, this);
  if (!Create(nullptr, wxID_ANY, "Fennox Browser Search", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
    wxLogError("Find window: the window of dialog %d could not be made", kDialogNumber);
    return false;
  }
  JoinOwnWindowGroup();
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, kWidth, kHeight);
  BuildControls();
  BindEvents();
  InitialiseDialog();
  ArrangeControls();
  CentreOnScreen();
  return true;
}

// The link and the host belong to the owner, who may have let them go before the deferred
// destruction of the window reaches this point.
CFindDlg::~CFindDlg() = default;

void CFindDlg::BuildControls()
{
  CDialogTemplate dialogTemplate(FindTemplate());
  dialogTemplate.UseSkinControls();
  dialogTemplate.SetFactory(
      EControlKind::DropDownList,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        const int height = parent->ConvertDialogToPixels(wxSize(0, kClosedBoxHeight)).y;
        return new CFindDirectionBox(parent, id, pos, wxSize(size.x, height));
      });
  dialogTemplate.Build(this);
  m_direction = dynamic_cast<CFindDirectionBox*>(CDialogTemplate::FindControl(this, kDirection));
  m_edit.Attach(dynamic_cast<wxTextCtrl*>(CDialogTemplate::FindControl(this, kSearchText)));
  if (CSkinButton* findNext = GetButton(kFindNext)) SetDefaultItem(findNext);
}

void CFindDlg::ArrangeControls()
{
  // Each control keeps at least its template size and takes what its text needs beyond it.
  for (const SDialogControl& c : FindTemplate()) {
    wxWindow* control = CDialogTemplate::FindControl(this, c.number);
    if (!control) continue;
    const int height = c.number == kDirection ? kClosedBoxHeight : c.height;
    control->InvalidateBestSize();
    wxSize size = ConvertDialogToPixels(wxSize(c.width, height));
    size.IncTo(control->GetBestSize());
    control->SetMinSize(size);
  }
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const auto control = [this](int number) { return CDialogTemplate::FindControl(this, number); };

  auto* findRow = new wxBoxSizer(wxHORIZONTAL);
  findRow->Add(control(kFindWhatLabel), 0, wxALIGN_CENTER_VERTICAL);
  findRow->Add(control(kSearchText), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, du(3, 0).x);

  // The two options with their labels, the direction to their right, its box under its label.
  auto* options = new wxFlexGridSizer(2, 3, du(0, 1).y, 0);
  options->AddGrowableCol(1);
  options->Add(control(kMatchCase), 0, wxALIGN_CENTER_VERTICAL);
  options->Add(control(kMatchCaseLabel), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, du(2, 0).x);
  options->Add(control(kDirectionLabel), 0, wxALIGN_BOTTOM | wxLEFT | wxEXPAND, du(5, 0).x);
  options->Add(control(kWholeWord), 0, wxALIGN_CENTER_VERTICAL);
  options->Add(control(kWholeWordLabel), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, du(2, 0).x);
  options->Add(control(kDirection), 0, wxALIGN_TOP | wxLEFT | wxEXPAND, du(5, 0).x);

  // Find Next beside the search text, Cancel beside the first option; both as wide as the wider.
  auto* grid = new wxFlexGridSizer(2, 2, du(0, 4).y, du(7, 0).x);
  grid->AddGrowableCol(0);
  grid->Add(findRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  grid->Add(control(kFindNext), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  grid->Add(options, 0, wxEXPAND);
  // In a box of its own Cancel takes the column's width but keeps its height.
  auto* cancelColumn = new wxBoxSizer(wxVERTICAL);
  cancelColumn->Add(control(kCancel), 0, wxEXPAND);
  grid->Add(cancelColumn, 0, wxEXPAND);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, du(7, 0).x);
  outer->InsertSpacer(0, du(0, 6).y);
  outer->AddSpacer(du(0, 6).y);
  SetSizerAndFit(outer);
}

void CFindDlg::BindEvents()
{
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kFindNext: OnFindNext(); break;
      case kCancel: OnCancel(); break;
      default: event.Skip();
    }
  });
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { OnSearchTextChange(); }, ControlNumberToId(kSearchText));
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { OnCancel(); });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive() && m_mode == kPageMode && m_pageOwner) m_pageOwner->FindWindowActivated();
  });
  // The close box hides the window as Cancel does; only its owner destroys it.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    OnCancel();
  });
}

void CFindDlg::JoinOwnWindowGroup()
{
  GtkWindowGroup* group = gtk_window_group_new();
  gtk_window_group_add_window(group, GTK_WINDOW(GetHandle()));
  g_object_unref(group);  // the window holds the group now
}

void CFindDlg::InitialiseDialog()
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  ApplyTexts();
  ApplyDesign();
  if (RecreateFontForLanguage(m_languageFont, GetFont())) {
    if (m_direction) m_direction->SetFont(m_languageFont);
    if (wxTextCtrl* box = GetSearchBox()) box->SetFont(m_languageFont);
  }
  if (m_link) m_link->SelectFirstDirection();
  OnSearchTextChange();
}

void CFindDlg::ApplyTexts()
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  for (int number : {kDirectionLabel, kMatchCaseLabel, kWholeWordLabel, kFindWhatLabel})
    if (CSkinLabel* label = GetLabel(number)) label->SetText(GetProgramText(number));
  if (CSkinButton* cancel = GetButton(kCancel)) cancel->SetLabel(ToWx(GetProgramText(kCancel)));
  if (CSkinButton* findNext = GetButton(kFindNext)) findNext->SetLabel(ToWx(GetProgramText(kFindNextText)));
  if (m_direction) m_direction->AddLine(GetProgramText(kDirectionText));
}

void CFindDlg::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  m_background.Set(&m_design, design + "BkPattrn.bmp", true);
  m_background.Attach(this);
  for (int number : {kFindNext, kCancel}) {
    if (CSkinButton* button = GetButton(number)) {
      button->SetImages(m_design != 0, design + "Taste2.bmp");
      button->SetDrawBorder(false);
    }
  }
  ApplyButtonColours();
  Refresh();
}

void CFindDlg::ApplyButtonColours()
{
  for (int number : {kFindNext, kCancel}) {
    CSkinButton* button = GetButton(number);
    if (!button) continue;
    button->ApplyDesignColours(m_design != 0);
  }
}

CSkinButton* CFindDlg::GetButton(int number) const { return CDialogTemplate::FindAs<CSkinButton>(this, number); }

CSkinLabel* CFindDlg::GetLabel(int number) const { return CDialogTemplate::FindAs<CSkinLabel>(this, number); }

wxCheckBox* CFindDlg::GetCheckBox(int number) const { return CDialogTemplate::FindAs<wxCheckBox>(this, number); }

int CFindDlg::GetFindOptions() const
{
  int options = 0;
  if (wxCheckBox* box = GetCheckBox(kMatchCase); box && box->IsChecked()) options |= kMatchCaseOption;
  if (wxCheckBox* box = GetCheckBox(kWholeWord); box && box->IsChecked()) options |= kWholeWordOption;
  return options;
}

void CFindDlg::OnSearchTextChange()
{
  CSkinButton* findNext = GetButton(kFindNext);
  wxTextCtrl* box = GetSearchBox();
  if (!findNext || !box) return;
  if (!box->IsEmpty()) {
    findNext->Enable(true);
    return;
  }
  findNext->Enable(false);
  box->SetFocus();
}

void CFindDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_F3:
      // Taken from every control, also from an empty box, where it does nothing.
      if (!GetSearchText().empty()) FindNext();
      return;
    default: event.Skip();
  }
}

bool CFindDlg::TakeKeyAfterPrompt(const wxKeyEvent& event)
{
  if (event.GetModifiers() != wxMOD_NONE) return false;
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_F3:
      // The next prompt must not come up inside the key handling of the viewer's page.
      if (!GetSearchText().empty()) CallAfter([this] { FindNext(); });
      return true;
    case WXK_ESCAPE: OnCancel(); return true;
    default: return false;
  }
}

void CFindDlg::OnFindNext()
{
  // A Find Next whose question or message is up runs a modal loop: the window, in a window group of its
  // own, would take a second one there and stack a second question over the first.
  if (m_finding) return;
  m_finding = true;
  std::string text = GetSearchText();
  text = TrimmedBoth(std::move(text));
  const int options = GetFindOptions();
  if (m_mode == kPageMode && m_pageOwner) {
    if (!text.empty()) FindInPage(text, options);
  } else if (m_mode == kListMode && m_listOwner) {
    FindInList(text, options);
  }
  m_finding = false;
}

bool CFindDlg::SearchChanged(const std::string& text, int options) const
{
  return !m_lastText || *m_lastText != text || m_lastOptions != options;
}

void CFindDlg::FindInPage(const std::string& text, int options)
{
  // Without a page (no HTML control yet) nothing is found, as on a page without a document.
  IPageFinder* finder = m_pageOwner->GetPageFinder();
  if (finder && SearchChanged(text, options)) {
    // The highlights of a pending search are still to come; removing would race them.
    if (!finder->IsSearchPending()) finder->RemoveHighlights();
    finder->CountHits(text, options);
    m_lastText = text;
    m_lastOptions = options;
  }
  if (finder && finder->FindNextHit(text, options, 0) != 0) return;
  if (!m_pageOwner) return;
  const std::string message = GetProgramText(kNotFoundText);
  m_pageOwner->SetMessageFlag(1);
  m_pageOwner->SetFindWindowMode(3);
  m_services->ShowMessage(message, m_link ? DesignOf(*m_link) : m_design);
  // The viewer may have closed while the message was up; it took the owner along.
  if (!m_pageOwner) return;
  m_pageOwner->ShowFindWindowAfterPrompt();
  m_pageOwner->SetMessageFlag(0);
}

// The model relies on this order; its search text, options and set expansion are set at every
// Find Next, also when nothing changed.
void CFindDlg::FindInList(const std::string& text, int options)
{
  IFindListOwner& owner = *m_listOwner;
  if (SearchChanged(text, options)) {
    owner.SetFindMode(1);
    owner.CountMatches(text, options);
    m_lastText = text;
    m_lastOptions = options;
  }
  const int selection = owner.GetListSelection();
  owner.SetSearchText(text);
  owner.SetFindOptions(options);
  owner.ExpandMatchingSets(text, options);
  owner.RefillWithNextHit();
  if (owner.FindNext(text, options) != 0) return;
  const std::string message = GetProgramText(kNotFoundText);
  owner.SetPromptShown(1);
  ShowInMode(3);
  m_services->ShowMessage(message, owner.GetDesign());
  if (!m_listOwner) return;
  owner.SetListSelection(selection < 0 ? 0 : selection);
  ShowInMode(4);
  owner.SetPromptShown(0);
}

void CFindDlg::OnCancel()
{
  if (m_mode == kPageMode && m_pageOwner) {
    m_pageOwner->SetViewerFindOpened(0);
    m_pageOwner->SetFindWindowMode(3);
  } else if (m_mode == kListMode && m_listOwner) {
    m_listOwner->SetFindActive(0);
    ShowInMode(3);
  }
}

int CFindDlg::ShowInMode(int mode)
{
  const int result = ApplyFindWindowMode(this, mode);
  if (mode == 2 || mode == 4) KeepAboveOwner();
  return result;
}

wxWindow* CFindDlg::OwnerWindow() const
{
  wxWindow* owner = nullptr;
  if (m_pageOwner)
    owner = m_pageOwner->GetParentWindow();
  else if (m_listOwner)
    owner = m_listOwner->GetOwnerWindow();
  return owner ? wxGetTopLevelParent(owner) : nullptr;
}

void CFindDlg::KeepAboveOwner()
{
  wxWindow* owner = OwnerWindow();
  if (!owner || !IsShown() || !owner->IsShown()) return;
  GdkWindow* mine = GetHandle() ? gtk_widget_get_window(GetHandle()) : nullptr;
  GdkWindow* theirs = owner->GetHandle() ? gtk_widget_get_window(owner->GetHandle()) : nullptr;
  // Directly above the owner, not above every other program's windows; the focus stays where it is.
  if (mine && theirs) gdk_window_restack(mine, theirs, TRUE);
}

void CFindDlg::ReleaseOwner()
{
  m_pageOwner = nullptr;
  m_listOwner = nullptr;
  m_link = nullptr;
}
