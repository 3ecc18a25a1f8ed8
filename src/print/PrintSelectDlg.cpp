/*
 * Shows a modal list of picture sections with ticks and ends with wxID_OK or wxID_CANCEL. The
 * ticks live in the CPrintSelection passed in, not in the controls, so they outlast the dialog,
 * and cancelling does not undo them. Clicks and keys first settle the list's current row, then go
 * through OnSelectionChange, which has the selection flip that row's tick and sets the OK button
 * from the new count. The selection in turn reaches the list box through the dialog pointer and
 * paints with fonts the dialog owns, so both links are made in the constructor and cut in the
 * destructor.
 */
#include "print/PrintSelectDlg.h"

#include <wx/sizer.h>

#include <vector>

#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "print/PrintSelection.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"

namespace {

// Dialog units, like the template below: 7 + 314 + 7 gives the width 328, and the button row's 132
// + 14 plus a margin of 7 gives the height 153.
constexpr int kWidth = 328;
constexpr int kHeight = 153;

// Read twice: BuildControls creates the controls from it, and ArrangeControls takes the widths and
// heights again as minimum sizes. The English texts are placeholders until SetTexts runs.
std::vector<SDialogControl> SelectTemplate()
{
  using K = EControlKind;
  return {
      {CPrintSelectDlg::kPromptLabel, K::Label, 7, 7, 314, 10, 0, "Select items to print:", 0},
      {CPrintSelectDlg::kSectionList, K::ListBox, 7, 20, 314, 106, kCtlTabStop | kCtlVScroll | kCtlBorder, "", 0},
      {CPrintSelectDlg::kSelectAll, K::PushButton, 7, 132, 60, 14, kCtlTabStop, "Select All", 0},
      {CPrintSelectDlg::kOk, K::DefPushButton, 217, 132, 50, 14, kCtlTabStop, "OK", 0},
      {CPrintSelectDlg::kCancel, K::PushButton, 271, 132, 50, 14, kCtlTabStop, "Cancel", 0},
  };
}

int DesignOf(const CPrintSelection& selection)
{
  // Without settings the design is 0, which SetLook treats as no skin for the buttons.
  CAppSettings* settings = selection.GetSettings();
  return settings ? settings->GetGeneralLayout().GetDesign() : 0;
}

}  // namespace

CPrintSelectDlg::CPrintSelectDlg(CPrintSelection& selection, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Print Select Dialog", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_selection(selection),
      m_design(DesignOf(selection))
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, kWidth, kHeight);
  BuildControls();
  SetTexts();
  SetLook();
  // FillList finds the list box through this pointer and returns without filling anything while it
  // is null, so the pointer is set first.
  m_selection.SetDialog(this);
  m_selection.FillList();
  MakeFonts();
  // Sizes are taken from the controls' texts and fonts, so this has to follow SetTexts and
  // MakeFonts.
  ArrangeControls();
  BindEvents();
  UpdateOk();
  // Centring needs the final size, which ArrangeControls has just fitted.
  CentreOnParent();
}

CPrintSelectDlg::~CPrintSelectDlg()
{
  // The list box goes with the dialog: the selection must not reach it afterwards.
  m_selection.SetFonts(nullptr, nullptr);
  // The selection can live on for the next print command; with the pointer null, its FillList and
  // ToggleCurrent do nothing.
  m_selection.SetDialog(nullptr);
}

CSkinButton* CPrintSelectDlg::GetButton(int number) const { return CDialogTemplate::FindAs<CSkinButton>(this, number); }

void CPrintSelectDlg::BuildControls()
{
  CDialogTemplate dialogTemplate(SelectTemplate());
  dialogTemplate.UseSkinControls();
  // One highlighted row at a time: the current row is the selection.
  dialogTemplate.SetFactory(
      EControlKind::ListBox,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CKeyedListBox(parent, id, pos, size, false, wxBORDER_SUNKEN);
      });
  dialogTemplate.Build(this);
  // Both pointers stay null if the control is absent or of another class, which is why later uses
  // test them.
  m_list = dynamic_cast<CKeyedListBox*>(CDialogTemplate::FindControl(this, kSectionList));
  m_prompt = dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(this, kPromptLabel));
  if (CSkinButton* ok = GetButton(kOk)) SetDefaultItem(ok);
}

void CPrintSelectDlg::SetTexts()
{
  // The control numbers double as text numbers, so a control's number is enough to look up its
  // label; the title uses the dialog number in the same way.
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  if (m_prompt) m_prompt->SetText(GetProgramText(kPromptLabel));
  for (int number : {kOk, kCancel, kSelectAll})
    if (CSkinButton* button = GetButton(number)) button->SetLabel(ToWx(GetProgramText(number)));
}

void CPrintSelectDlg::SetLook()
{
  m_background.Set(&m_design, GetDataPath() + "Design/BkPattrn.bmp", true);
  m_background.Attach(this);
  for (int number : {kOk, kCancel, kSelectAll}) {
    CSkinButton* button = GetButton(number);
    if (!button) continue;
    button->SetImages(m_design != 0, GetDataPath() + "Design/Taste2.bmp");
    button->ApplyDesignColours(m_design != 0);
  }
}

void CPrintSelectDlg::MakeFonts()
{
  // The fonts are members because the row painter keeps only pointers to them. FillList ran before
  // the painter had these fonts, so the list is refilled once they are set.
  const wxFont dialogFont = GetFont();
  CreateStyledFont(m_plainFont, 0, "", dialogFont);
  CreateStyledFont(m_boldFont, 0, "B", dialogFont);
  if (CSkinButton* ok = GetButton(kOk); ok && RecreateFontForLanguage(m_okFont, dialogFont)) ok->SetFont(m_okFont);
  m_selection.SetFonts(&m_plainFont, &m_boldFont);
  if (m_list) m_list->Refill();
}

void CPrintSelectDlg::ArrangeControls()
{
  // Each control keeps at least its template size and takes what its text needs beyond it.
  for (const SDialogControl& c : SelectTemplate()) {
    wxWindow* control = CDialogTemplate::FindControl(this, c.number);
    if (!control) continue;
    // wxWidgets caches the best size; dropping it makes GetBestSize measure the present text and
    // font.
    control->InvalidateBestSize();
    wxSize size = ConvertDialogToPixels(wxSize(c.width, c.height));
    // The list box keeps its template size as the minimum whatever it contains; its proportion of
    // 1 in the column lets it take spare height instead.
    if (c.kind != EControlKind::ListBox) size.IncTo(control->GetBestSize());
    control->SetMinSize(size);
  }
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const auto control = [this](int number) { return CDialogTemplate::FindControl(this, number); };

  // The gaps repeat the template's: OK ends at 217 + 50 = 267 and Cancel starts at 271, hence 4
  // units. Likewise the prompt ends at 17 with the list at 20, and the list ends at 126 with the
  // buttons at 132.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(control(kSelectAll), 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer(1);
  buttons->Add(control(kOk), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, du(4, 0).x);
  buttons->Add(control(kCancel), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, du(4, 0).x);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(control(kPromptLabel), 0, wxEXPAND);
  column->Add(control(kSectionList), 1, wxEXPAND | wxTOP, du(0, 3).y);
  column->Add(buttons, 0, wxEXPAND | wxTOP, du(0, 6).y);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxEXPAND | wxALL, du(7, 7).x);
  SetSizerAndFit(outer);
}

void CPrintSelectDlg::BindEvents()
{
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kOk: EndModal(wxID_OK); break;
      case kCancel: EndModal(wxID_CANCEL); break;
      case kSelectAll: OnSelectAll(); break;
      default: event.Skip();
    }
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  if (!m_list) return;
  // The second press of a quick pair arrives as a double click, so both events share the handler
  // and two fast clicks flip the tick twice.
  m_list->Bind(wxEVT_LEFT_DOWN, &CPrintSelectDlg::OnListClick, this);
  m_list->Bind(wxEVT_LEFT_DCLICK, &CPrintSelectDlg::OnListClick, this);
  m_list->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    // Entering the list by Tab makes the first row current, so Space has a row to work on. A mouse
    // click sets its row before taking the focus and so is not overridden here.
    if (m_list->GetCount() > 0 && m_list->GetCurSel() < 0) m_list->SetSelection(0);
    event.Skip();
  });
  // No row stays highlighted once the list has lost the focus.
  m_list->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    m_list->SetSelection(wxNOT_FOUND);
    m_list->Refill();
    event.Skip();
  });
}

void CPrintSelectDlg::UpdateOk()
{
  if (CSkinButton* ok = GetButton(kOk)) ok->Enable(m_selection.CountSelected() > 0);
}

void CPrintSelectDlg::OnSelectionChange()
{
  if (!m_list) return;
  // The flip acts on the list's current row, so callers set that row beforehand; without a current
  // row no tick changes.
  m_selection.ToggleCurrent();
  const int current = m_list->GetCurSel();
  m_list->SetSelection(current);
  m_list->Refresh();
  // Repaints at once instead of waiting for the next paint event.
  m_list->Update();
  m_list->SetFocus();
  UpdateOk();
}

void CPrintSelectDlg::OnSelectAll()
{
  // TickAll changes only the flags; refilling the list makes them visible.
  m_selection.TickAll();
  m_selection.FillList();
  UpdateOk();
}

void CPrintSelectDlg::MoveCurrent(int step)
{
  if (!m_list) return;
  // The ends do not wrap: with 5 rows, a step of +1 from row 4 gives 5 and is ignored. The test
  // for no current row is separate because -1 + 1 = 0 would pass as a valid target.
  const int target = m_list->GetCurSel() + step;
  if (m_list->GetCurSel() < 0 || target < 0 || target >= m_list->GetCount()) return;
  m_list->SetSelection(target);
  m_list->Refresh();
}

void CPrintSelectDlg::OnListClick(wxMouseEvent& event)
{
  // The event is not skipped on either path, so the control's default mouse handling does not run
  // and the focus has to be set here or in OnSelectionChange.
  const int row = m_list->VirtualHitTest(event.GetPosition().y);
  // A click below the rows only takes the focus.
  if (row == wxNOT_FOUND) {
    m_list->SetFocus();
    return;
  }
  m_list->SetSelection(row);
  OnSelectionChange();
}

void CPrintSelectDlg::OnCharHook(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  // Only while the list has the focus does Enter flip a tick; these keys return without Skip, so
  // Enter does not go on to press the default button. Elsewhere they keep their usual meaning.
  if (m_list && FindFocus() == m_list) {
    switch (key) {
      case WXK_SPACE:
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER: OnSelectionChange(); return;
      case WXK_UP:
      case WXK_LEFT: MoveCurrent(-1); return;
      case WXK_DOWN:
      case WXK_RIGHT: MoveCurrent(1); return;
      default: break;
    }
  }
  event.Skip();
}
