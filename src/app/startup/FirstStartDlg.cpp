/*
 * Shows licence terms next to a language choice and reports acceptance or refusal through the
 * modal result. The constructor builds the controls and binds their events; OnInitDialog then
 * registers the dialog with the controller and fills in names, design, captions and terms. A
 * language change runs through the controller first, after which captions and terms are fetched
 * again, because both depend on the language in force. The controller holds a plain pointer to the
 * dialog, which the destructor takes back.
 */
#include "app/startup/FirstStartDlg.h"

#include "app/startup/FirstStartController.h"
#include "app/settings/LanguageCombo.h"
#include "app/startup/StartupDialogs.h"
#include "app/startup/TermsListBox.h"
#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/WxText.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"

namespace {

// The columns line up: the second button ends at 305 + 83 = 388, the right edge of the list at 7 +
// 381, which leaves 7 of the 395 units as margin. The gap between the buttons is 7 as well (215 +
// 83 = 298).
std::vector<SDialogControl> FirstStartTemplate()
{
  return {
      {CFirstStartDlg::kTermsList, EControlKind::ListBox, 7, 7, 381, 190, kCtlTabStop | kCtlVariableHeight, "", 0},
      {CFirstStartDlg::kLanguageCombo, EControlKind::DropDownList, 7, 205, 100, 58, kCtlTabStop, "", 0},
      {CFirstStartDlg::kOkButton, EControlKind::PushButton, 215, 204, 83, 19, kCtlTabStop, "OK", 0},
      {CFirstStartDlg::kExitButton, EControlKind::PushButton, 305, 204, 83, 19, kCtlTabStop, "EXIT", 0},
  };
}

}  // namespace

CFirstStartDlg::CFirstStartDlg(CFirstStartController* controller, wxWindow* parent) : m_controller(controller)
{
  // Without a controller or settings the design value stays 0.
  if (m_controller && m_controller->GetSettings())
    m_design = m_controller->GetSettings()->GetGeneralLayout().GetDesign();
  Create(parent, wxID_ANY, "Tessid", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  startup::ApplyReadingDirection(this);
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "Arial", 8, 395, 230);

  CDialogTemplate dialogTemplate(FirstStartTemplate());
  dialogTemplate.SetFactoryFor(kTermsList,
                               [](wxWindow* p, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size) -> wxWindow* { return new CTermsListBox(p, id, pos, size); });
  dialogTemplate.SetFactoryFor(
      kLanguageCombo,
      [](wxWindow* p, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        // Only the width comes from the template; -1 lets the combo box choose its own height
        // instead of the 58 units given there.
        return new CLanguageCombo(p, id, pos, wxSize(size.x, -1));
      });
  dialogTemplate.SetFactory(
      EControlKind::PushButton,
      [](wxWindow* p, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinButton(p, id, ToWx(c.text), pos, size);
      });
  dialogTemplate.Build(this);
  // The closed language combo is taller on GTK than its place: the dialog keeps a margin below it.
  CDialogTemplate::KeepBottomMargin(this, kDialogMargin);
  // The controls exist only after Build. A failed lookup or cast leaves null, and the other
  // methods check for that before each use.
  m_terms = dynamic_cast<CTermsListBox*>(CDialogTemplate::FindControl(this, kTermsList));
  m_combo = dynamic_cast<CLanguageCombo*>(CDialogTemplate::FindControl(this, kLanguageCombo));
  m_ok = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kOkButton));
  m_exit = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kExitButton));

  if (m_ok) m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); });
  if (m_exit) m_exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  if (m_combo) m_combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnLanguageChange(); });
  Bind(wxEVT_INIT_DIALOG, &CFirstStartDlg::OnInitDialog, this);

  // Enter outside the buttons ends the dialog as OK does, without applying the language again.
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetEnterAction([this] { EndModal(wxID_OK); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  m_background.Attach(this);
  CentreOnScreen();
}

CFirstStartDlg::~CFirstStartDlg()
{
  // Clears the registration only if it is still this dialog's own, so another dialog registered in
  // the meantime stays known to the controller.
  if (m_controller && m_controller->GetDialog() == this) m_controller->SetDialog(nullptr);
}

void CFirstStartDlg::OnInitDialog(wxInitDialogEvent& event)
{
  // Registered before anything else, since the controller reaches the combo box through this
  // pointer; without it ApplyLanguage does nothing.
  if (m_controller) m_controller->SetDialog(this);
  // The names must be in the box before SetCaptions, whose last step fits the box to them.
  if (m_combo) m_combo->Fill();
  ApplyDesign();
  SetCaptions();
  if (m_controller && m_terms) m_controller->FillTerms(*m_terms);
  if (m_terms) m_terms->SetFocus();
  // Lets the default handling of wx run too, which transfers data to the window.
  event.Skip();
}

void CFirstStartDlg::ApplyDesign()
{
  m_background.Set(&m_design, startup::DesignPicture("BkPattrn.bmp"), true);
  // Either button may be null here, so the loop skips missing ones.
  for (CSkinButton* button : {m_ok, m_exit}) {
    if (!button) continue;
    button->SetImages(m_design != 0, startup::DesignPicture("Taste2.bmp"));
    startup::SetButtonColours(button, m_design);
  }
  startup::RedrawNow(this);
}

// Runs at the start and after each language change. The program texts are looked up by the control
// numbers themselves, so a changed number also changes the text shown.
void CFirstStartDlg::SetCaptions()
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  if (m_ok) m_ok->SetLabel(ToWx(GetProgramText(kOkButton)));
  if (m_exit) m_exit->SetLabel(ToWx(GetProgramText(kExitButton)));
  // The buttons' fonts follow the language (its character set and face).
  wxFont font;
  // When no font is made for the language, both buttons keep the font they have.
  if (RecreateFontForLanguage(font, GetFont())) {
    if (m_ok) m_ok->SetFont(font);
    if (m_exit) m_exit->SetFont(font);
  }
  // The language names are the new language's too; the box has room to its right up to the buttons.
  if (m_combo) m_combo->FitNames();
}

void CFirstStartDlg::OnLanguageChange()
{
  // Has to come first: the captions and terms below are read for the language in force.
  if (m_controller) m_controller->ApplyLanguage();
  SetCaptions();
  if (m_terms) {
    // FillTerms appends, so without this the old language's terms would stay above the new ones.
    m_terms->ResetContent();
    if (m_controller) m_controller->FillTerms(*m_terms);
  }
  TransferDataToWindow();
  startup::RedrawNow(this);
}

void CFirstStartDlg::OnOkButton()
{
  // The selection is applied before the dialog ends, while the combo box it is read from still
  // exists.
  if (m_controller) m_controller->ApplyLanguage();
  EndModal(wxID_OK);
}
