/*
 * Runs the setup dialog: it builds the controls from a template, exchanges their states with
 * member values and passes those to the controller. Opening loads the settings, fills the language
 * box and then sets pictures, captions and layout. Edits go into the members at once, while a
 * language choice takes effect immediately and has the captions and the layout redone. OK saves
 * through the controller; Escape and closing the window put the former language back. The template
 * also serves as the fixed reference from which each new layout is computed.
 */
#include "app/settings/SetupDlg.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/settings/LanguageCombo.h"
#include "app/settings/SetupController.h"
#include "app/startup/StartupDialogs.h"
#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/ImageFrame.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WindowHelpers.h"
#include "controls/WxText.h"
#include "storage/TextStore.h"

namespace {

// The frame comes first so that the controls on it lie above it.
std::vector<SDialogControl> SetupTemplate()
{
  return {
      {CSetupDlg::kGroupFrame, EControlKind::GroupBox, 4, 2, 204, 81, 0, "", 0},
      {CSetupDlg::kLanguageLabel, EControlKind::Label, 10, 15, 88, 10, 0, "Language", 0},
      {CSetupDlg::kLanguageCombo, EControlKind::DropDownList, 102, 11, 99, 108, kCtlTabStop, "", 0},
      {CSetupDlg::kDesignLabel, EControlKind::Label, 10, 34, 88, 10, 0, "Design", 0},
      {CSetupDlg::kDesignCheck, EControlKind::CheckBox, 102, 34, 12, 10, kCtlTabStop, "", 0},
      {CSetupDlg::kSplashLabel, EControlKind::Label, 10, 49, 88, 10, 0, "Splash Window", 0},
      {CSetupDlg::kSplashCheck, EControlKind::CheckBox, 102, 49, 12, 10, kCtlTabStop, "", 0},
      {CSetupDlg::kSearchLabel, EControlKind::Label, 10, 64, 90, 17, 0, "Search Length", 0},
      {CSetupDlg::kSearchEdit, EControlKind::Edit, 102, 64, 45, 12, kCtlTabStop | kCtlBorder, "", 0},
      {CSetupDlg::kOkButton, EControlKind::DefPushButton, 81, 88, 50, 19, kCtlTabStop, "OK", 0},
      {CSetupDlg::kHelpButton, EControlKind::PushButton, 184, 88, 24, 19, kCtlTabStop, "", 0},
  };
}

// Only the ASCII digits count, so digits of other scripts are refused as well.
bool IsDigitKey(int key) { return key >= '0' && key <= '9'; }

void KeepDigitsOnly(wxTextCtrl* edit)
{
  const wxString text = edit->GetValue();
  wxString digits;
  for (const wxUniChar c : text)
    if (IsDigitKey(static_cast<int>(c.GetValue()))) digits += c;
  // ChangeValue sends no text event, so the handler that calls this is not entered again. Text
  // that is already clean is left alone, which also keeps the cursor where it is.
  if (digits != text) edit->ChangeValue(digits);
}

// A control's place in the template, in the dialog's pixels.
wxRect TemplateRect(wxWindow* dialog, int number)
{
  // The place is computed from the template and not from the control, so moves made earlier do not
  // enter into it. An unknown number gives an empty rectangle.
  for (const SDialogControl& c : SetupTemplate())
    if (c.number == number) return CDialogTemplate::ToPixels(dialog, c.x, c.y, c.width, c.height);
  return wxRect();
}

// In dialog units like the template. The frame and the help button end at 208 and the buttons at
// 107, which leaves a margin of 4 to the right and below; OK, from 81 to 131, has its middle at
// 106, half the width.
constexpr int kWidth = 212;
constexpr int kHeight = 111;

}  // namespace

CSetupDlg::CSetupDlg(CSetupController* controller, wxWindow* parent) : m_controller(controller), m_parent(parent)
{
  Create(parent, wxID_ANY, "Setup", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  startup::ApplyReadingDirection(this);
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "Arial", 8, kWidth, kHeight);

  // The factories replace the standard controls with the program's own classes and must be
  // registered before Build creates the controls.
  CDialogTemplate dialogTemplate(SetupTemplate());
  dialogTemplate.SetFactory(EControlKind::GroupBox,
                            [](wxWindow* p, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* { return new CImageFrame(p, id, pos, size); });
  dialogTemplate.SetFactory(
      EControlKind::Label,
      [](wxWindow* p, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinLabel(p, id, ToWx(c.text), pos, size);
      });
  dialogTemplate.SetFactory(
      EControlKind::DropDownList,
      [](wxWindow* p, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        // The template's height of 108 is not passed on; -1 lets the box take its own natural
        // height, which ArrangeRows then reckons with.
        return new CLanguageCombo(p, id, pos, wxSize(size.x, -1));
      });
  dialogTemplate.SetFactory(
      EControlKind::DefPushButton,
      [](wxWindow* p, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinButton(p, id, ToWx(c.text), pos, size, EButtonKind::DefaultPush);
      });
  dialogTemplate.SetFactory(
      EControlKind::PushButton,
      [](wxWindow* p, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinButton(p, id, ToWx(c.text), pos, size);
      });
  dialogTemplate.Build(this);
  auto find = [this](int number) { return CDialogTemplate::FindControl(this, number); };
  // A control that is missing or of another class gives a null pointer here, which is why the uses
  // below test the pointer first.
  m_frame = dynamic_cast<CImageFrame*>(find(kGroupFrame));
  m_languageLabel = dynamic_cast<CSkinLabel*>(find(kLanguageLabel));
  m_designLabel = dynamic_cast<CSkinLabel*>(find(kDesignLabel));
  m_splashLabel = dynamic_cast<CSkinLabel*>(find(kSplashLabel));
  m_searchLabel = dynamic_cast<CSkinLabel*>(find(kSearchLabel));
  m_combo = dynamic_cast<CLanguageCombo*>(find(kLanguageCombo));
  m_designCheck = dynamic_cast<wxCheckBox*>(find(kDesignCheck));
  m_splashCheck = dynamic_cast<wxCheckBox*>(find(kSplashCheck));
  m_searchEdit = dynamic_cast<wxTextCtrl*>(find(kSearchEdit));
  m_ok = dynamic_cast<CSkinButton*>(find(kOkButton));
  m_help = dynamic_cast<CSkinButton*>(find(kHelpButton));

  if (m_ok) {
    m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); });
    SetDefaultItem(m_ok);
  }
  if (m_help) m_help->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { RequestHelp(kDialogNumber, 1); });
  if (m_designCheck) m_designCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDesignClicked(); });
  // Unlike the design box, this one changes nothing in the dialog's look, so storing the value is
  // enough.
  if (m_splashCheck) m_splashCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ControlsToValues(); });
  if (m_searchEdit) {
    // Digits only, with Shift as without; editing and moving keys and the shortcuts (Ctrl, Alt) pass.
    m_searchEdit->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
      // Only a skipped event reaches the edit field. Arrow keys carry no character and arrive as
      // WXK_NONE, and backspace lies below WXK_SPACE, so both pass; a "5" passes as a digit, while
      // an "a" is dropped.
      const int key = event.GetUnicodeKey();
      if (key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE || IsDigitKey(key) || event.ControlDown() ||
          event.AltDown())
        event.Skip();
    });
    // What comes in otherwise (a paste) keeps only its digits.
    m_searchEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // The cleaning comes first so that m_searchLimit takes over the digits only: a pasted "4a5"
      // is stored as "45".
      KeepDigitsOnly(m_searchEdit);
      ControlsToValues();
    });
  }
  if (m_combo) m_combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnLanguageChange(); });
  // The event is not skipped, so the default close handling does not run and OnCancel alone
  // decides how the dialog ends.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_INIT_DIALOG, &CSetupDlg::OnInitDialog, this);

  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  if (m_ok) m_keys->SetDefaultButton(m_ok);
  m_keys->SetEscapeAction([this] { OnCancel(); });
  m_background.Attach(this);
  if (parent)
    CentreOnParent();
  else
    CentreOnScreen();
}

CSetupDlg::~CSetupDlg()
{
  // The controller may already serve another dialog, so its pointer is cleared only if it still
  // points here; otherwise it would be left pointing at a destroyed window.
  if (m_controller && m_controller->GetDialog() == this) m_controller->SetDialog(nullptr);
}

void CSetupDlg::OnInitDialog(wxInitDialogEvent&)
{
  if (m_controller) {
    // The order matters: Load writes into the dialog through the pointer set here, and it may put
    // "07" in force, which Fill must find as the current language to select it. ApplyDesign in
    // turn needs the loaded design value.
    m_controller->SetDialog(this);
    m_controller->Load();
  }
  if (m_combo) m_combo->Fill();
  ApplyDesign();
  SetCaptions();
  // Covers a dialog without a controller as well as settings that hold no limit.
  if (m_searchLimit.empty()) m_searchLimit = CSetupController::DefaultSearchLimit();
  ValuesToControls();
  if (m_combo) m_combo->SetFocus();
}

void CSetupDlg::ValuesToControls()
{
  // While the flag is set, ControlsToValues returns at once, so a half-written set of controls
  // cannot flow back into the members.
  m_exchanging = true;
  if (m_designCheck) m_designCheck->SetValue(m_design != 0);
  if (m_splashCheck) m_splashCheck->SetValue(m_splash != 0);
  if (m_searchEdit) m_searchEdit->ChangeValue(ToWx(m_searchLimit));
  m_exchanging = false;
}

void CSetupDlg::ControlsToValues()
{
  if (m_exchanging) return;
  if (m_designCheck) m_design = m_designCheck->GetValue() ? 1 : 0;
  if (m_splashCheck) m_splash = m_splashCheck->GetValue() ? 1 : 0;
  if (m_searchEdit) m_searchLimit = FromWx(m_searchEdit->GetValue());
}

// Runs at opening and at each click on the design box, so every branch has to undo what the other
// one set: with the design the icon and the label of the help button are emptied, without it they
// are filled again.
void CSetupDlg::ApplyDesign()
{
  if (m_ok) m_ok->SetImages(m_design != 0, startup::DesignPicture("Taste2.bmp"));
  if (m_help) m_help->SetImages(m_design != 0, startup::DesignPicture("Help.bmp"));
  m_background.Set(&m_design, startup::DesignPicture("BkPattrn.bmp"), true);
  if (m_frame) m_frame->SetImage(&m_design, startup::DesignPicture("BkPattrn.bmp"));
  if (m_help) {
    // The help picture carries its own sign; without the design the help icon, or a "?" when the
    // program has no such icon.
    if (m_design) {
      m_help->SetIconHandles(wxIcon(), wxIcon());
      m_help->SetLabel(wxString());
    } else {
      // SetIcon reports success with 0; any other result leads to the "?" label.
      const bool hasIcon = m_help->SetIcon(kHelpIcon, 0) == 0;
      m_help->SetLabel(hasIcon ? wxString() : wxString("?"));
    }
  }
  // Already set when ArrangeRows first measures the label, as OnInitDialog calls ApplyDesign
  // before SetCaptions.
  if (m_searchLabel) m_searchLabel->m_wordBreak = true;
  startup::SetButtonColours(m_ok, m_design);
  startup::SetButtonColours(m_help, m_design);
  startup::RedrawNow(this);
}

void CSetupDlg::SetCaptions()
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  if (m_ok) m_ok->SetLabel(ToWx(GetProgramText(kOkButton)));
  // A label's control number is also the number of its program text, so no separate table is
  // needed.
  for (CSkinLabel* label : {m_designLabel, m_splashLabel, m_languageLabel, m_searchLabel})
    if (label) label->SetText(GetProgramText(IdToControlNumber(label->GetId())));
  wxFont font;
  // The fonts have to be set before the layout, because ArrangeRows measures the wrapped text in
  // the label's font. When no font is made for the language, the labels keep the one they have.
  if (RecreateFontForLanguage(font, GetFont())) {
    if (m_ok) m_ok->SetFont(font);
    for (CSkinLabel* label : {m_designLabel, m_splashLabel, m_languageLabel, m_searchLabel})
      if (label) label->SetFont(font);
  }
  // The box must have its new width before ArrangeRows, which derives the width of frame and
  // dialog from it.
  if (m_combo) m_combo->FitNames();
  ArrangeRows();
}

void CSetupDlg::ArrangeRows()
{
  // The frame's rows, top to bottom. GTK's combo and check boxes are taller than their places and
  // the search-limit text wraps to more lines in some languages: a row that the one above reaches
  // into moves down, and the frame, the buttons and the dialog grow by what the rows gained.
  const std::vector<std::vector<int>> rows = {{kLanguageLabel, kLanguageCombo},
                                              {kDesignLabel, kDesignCheck},
                                              {kSplashLabel, kSplashCheck},
                                              {kSearchLabel, kSearchEdit}};
  const int gap = ConvertDialogToPixels(wxSize(0, 2)).y;
  // The shift is carried from row to row and never shrinks, so a row below a moved one moves at
  // least as far and the spacing of the template is kept.
  int shift = 0;
  int above = 0;  // bottom of the row above, moved
  for (const std::vector<int>& row : rows) {
    std::vector<std::pair<wxWindow*, wxRect>> places;
    int top = INT_MAX, bottom = 0;
    for (int number : row) {
      wxWindow* control = CDialogTemplate::FindControl(this, number);
      if (!control) continue;
      wxRect place = TemplateRect(this, number);
      const wxSize size = control->GetSize();
      if (auto* label = dynamic_cast<CSkinLabel*>(control)) {
        // The label keeps its template width, since the text wraps at it, and only grows in
        // height; a short text leaves it at the template height.
        place.height = std::max(place.height, label->GetTextHeight(place.width));
      } else {
        // Check boxes keep the middle of their place, the others its top.
        if (dynamic_cast<wxCheckBox*>(control)) place.y -= (size.y - place.height) / 2;
        place.SetSize(size);
      }
      top = std::min(top, place.y);
      // GetBottom is the last row of pixels inside the rectangle, so one more gives the first row
      // below it.
      bottom = std::max(bottom, place.GetBottom() + 1);
      places.emplace_back(control, place);
    }
    if (places.empty()) continue;
    // If the row above ends at 50, the gap is 3 and this row would start at 48, the shift becomes
    // 5 and the row starts at 53. A row that starts at 60 leaves the shift as it was.
    shift = std::max(shift, above + gap - top);
    for (auto& [control, place] : places) control->SetSize(place.x, place.y + shift, place.width, place.height);
    above = bottom + shift;
  }
  // The search label reaches down to 81 dialog units and its edit field only to 76, so the label
  // marks the lower end of the rows in the template. What the moved rows reach beyond it is the
  // growth in height.
  const wxRect lastRow = TemplateRect(this, kSearchLabel);
  const int extra = std::max(0, above - (lastRow.GetBottom() + 1));
  // A language box widened for its longest name widens the frame and the dialog by as much: the help
  // button keeps to the right edge, OK to the middle.
  const int wider =
      m_combo ? std::max(0, m_combo->GetRect().GetRight() - TemplateRect(this, kLanguageCombo).GetRight()) : 0;
  if (m_frame) {
    wxRect frame = TemplateRect(this, kGroupFrame);
    frame.height += extra;
    frame.width += wider;
    m_frame->SetSize(frame);
  }
  // With 20 pixels gained in width, OK moves 10 to the right and help 20; both move down by the
  // growth in height.
  for (const auto& [number, right] : {std::pair<int, int>{kOkButton, wider / 2}, {kHelpButton, wider}})
    if (wxWindow* button = CDialogTemplate::FindControl(this, number))
      button->Move(TemplateRect(this, number).GetPosition() + wxPoint(right, extra));
  // Set from the template size plus the growth, so after a change to a language with shorter texts
  // the dialog becomes smaller again.
  SetTopLevelClientSize(this, ConvertDialogToPixels(wxSize(kWidth, kHeight)) + wxSize(wider, extra));
  // Grown before it shows: centred at the size it shows at.
  if (!IsShown()) {
    if (m_parent)
      CentreOnParent();
    else
      CentreOnScreen();
  }
}

void CSetupDlg::OnDesignClicked()
{
  // The new state has to be in m_design first, because ApplyDesign reads the member and not the
  // check box.
  ControlsToValues();
  ApplyDesign();
}

void CSetupDlg::OnLanguageChange()
{
  // The language must be in force before SetCaptions fetches the texts. Entries made so far are
  // not lost, because each edit has already gone into the members that ValuesToControls writes
  // back.
  if (m_controller) m_controller->ApplyLanguage();
  SetCaptions();
  ValuesToControls();
  startup::RedrawNow(this);
}

void CSetupDlg::OnOkButton()
{
  ControlsToValues();
  if (m_searchLimit.empty()) m_searchLimit = CSetupController::DefaultSearchLimit();
  if (m_controller) {
    // Has to come before Apply, which applies the language in force: a "07" still in force would
    // otherwise be applied as such instead of as "01".
    m_controller->CheckLanguage(1);
    m_controller->Apply();
  }
  EndModal(wxID_OK);
}

void CSetupDlg::OnCancel()
{
  if (m_controller) {
    // First the flag is set back to match the setup language, then that language is put in force
    // and applied, which undoes choices already made in the box.
    m_controller->CheckLanguage(0);
    m_controller->RestoreLanguage();
  }
  // EndModal is allowed only while the dialog runs modally; one shown otherwise is just hidden and
  // continues to exist.
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Hide();
}
