/*
 * Builds a small modal box from a control template and fills in its design and edition text once
 * the init event arrives. Both constructors settle the design value first and then share Build,
 * which creates the window, turns the template into controls through factories, finds those
 * controls again by number and binds the button. OnInitDialog later works on the controls and the
 * design value that Build and the constructors left in the members. The button, Escape and the
 * close box all end with wxID_OK, so a caller cannot tell them apart.
 */
#include "app/startup/AboutDlg.h"

#include <wx/statbmp.h>

#include "app/main/MainController.h"
#include "app/startup/StartupDialogs.h"
#include "controls/DialogTemplate.h"
#include "controls/DialogKeys.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "model/PublicationInfo.h"
#include "storage/TextStore.h"

namespace {

constexpr int kIconControl = 128;

// Places are in the same units as the 210 by 76 size given to SetupDialog. The button is centred
// in them: 80 + 50 / 2 = 105, half of 210.
std::vector<SDialogControl> AboutTemplate()
{
  return {
      {kIconControl, EControlKind::Panel, 10, 10, 21, 20, 0, "", 0},
      {CAboutDlg::kBrandLabel, EControlKind::Label, 40, 10, 160, 10, 0, "Qor Pelvanor", 0},
      {CAboutDlg::kEditionLabel, EControlKind::Label, 40, 24, 160, 20, 0, "Ausgabe", 0},
      {1, EControlKind::DefPushButton, 80, 52, 50, 16, kCtlTabStop, "OK", 0},
  };
}

}  // namespace

CAboutDlg::CAboutDlg(CMainController* controller, wxWindow* parent) : m_controller(controller)
{
  // Without a controller the design value stays 0, the plain look.
  if (m_controller) m_design = m_controller->GetDesign();
  Build(parent);
}

CAboutDlg::CAboutDlg(int design, wxWindow* parent) : m_design(design) { Build(parent); }

CAboutDlg::~CAboutDlg() = default;

std::string CAboutDlg::MakeEditionLine()
{
  CPublicationInfo info;
  return info.GetTitle() + " " + GetProgramText(kEditionLabel) + " " + info.GetPublicationDate();
}

void CAboutDlg::Build(wxWindow* parent)
{
  Create(parent, wxID_ANY, "Tessid - Info", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  startup::ApplyReadingDirection(this);
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "Arial", 8, 210, 76);
  CDialogTemplate dialogTemplate(AboutTemplate());
  // The factory set for one control number gives the panel entry a static bitmap. The size from
  // the template is ignored, so the control takes the size of the icon.
  dialogTemplate.SetFactoryFor(
      kIconControl,
      [](wxWindow* p, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize&) -> wxWindow* {
        wxBitmap icon;
        icon.CopyFromIcon(LoadResourceIcon(kProgramIconId));
        return new wxStaticBitmap(p, id, icon, pos);
      });
  dialogTemplate.SetFactory(
      EControlKind::Label,
      [](wxWindow* p, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinLabel(p, id, ToWx(c.text), pos, size);
      });
  dialogTemplate.SetFactory(
      EControlKind::DefPushButton,
      [](wxWindow* p, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinButton(p, id, ToWx(c.text), pos, size, EButtonKind::DefaultPush);
      });
  // The factories have to be set before this call, and the lookups below work only after it. A
  // control that is absent or of another class comes back as null, hence the checks on each
  // pointer.
  dialogTemplate.Build(this);
  m_brand = dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(this, kBrandLabel));
  m_edition = dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(this, kEditionLabel));
  m_ok = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, 1));
  // A long title may wrap: this label is 20 units high, twice the brand line.
  if (m_edition) m_edition->m_wordBreak = true;
  if (m_ok) {
    m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    SetDefaultItem(m_ok);
  }
  m_background.Attach(this);
  Bind(wxEVT_INIT_DIALOG, &CAboutDlg::OnInitDialog, this);
  // Escape and the close box end it like OK; there is nothing to cancel.
  SetEscapeId(wxID_OK);
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetEscapeAction([this] { EndModal(wxID_OK); });
  if (parent)
    CentreOnParent();
  else
    CentreOnScreen();
}

void CAboutDlg::OnInitDialog(wxInitDialogEvent&)
{
  m_background.Set(&m_design, startup::DesignPicture("BkPattrn.bmp"), true);
  if (m_ok) {
    m_ok->SetImages(m_design != 0, startup::DesignPicture("Taste2.bmp"));
    // The two colours are set only over a face picture that really loaded; with design 0 or no
    // picture the button keeps the colours it has.
    if (m_design && m_ok->HasFacePicture()) {
      m_ok->SetColor(1, wxColour(255, 255, 0), true);
      m_ok->SetColor(3, *wxWHITE, true);
    }
    m_ok->SetFocus();
  }
  // Replaces the template's placeholder text, so the line is composed anew each time the dialog is
  // initialised.
  if (m_edition) m_edition->SetText(MakeEditionLine());
  startup::RedrawNow(this);
}
