#include "controls/InfoMessageDlg.h"

#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/ImageFrame.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

namespace {

// The frame comes first so that the label and the button lie above it.
std::vector<SDialogControl> MessageTemplate()
{
  return {
      {-1, EControlKind::GroupBox, 7, 7, 232, 54, 0, "", 0},
      {1, EControlKind::DefPushButton, 97, 64, 50, 19, kCtlTabStop, "OK", 0},
      {CInfoMessageDlg::kLabelNumber, EControlKind::Label, 13, 16, 220, 39, kCtlGroup, "", 0},
  };
}

}  // namespace

CInfoMessageDlg::CInfoMessageDlg(const std::string& message, int design, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Tessid", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_message(message),
      m_design(design)
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "Arial", 8, 246, 90);

  CDialogTemplate dialogTemplate(MessageTemplate());
  dialogTemplate.SetTextSource([](int number) { return GetProgramText(number); });
  dialogTemplate.SetFactory(EControlKind::GroupBox,
                            [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* { return new CImageFrame(parent, id, pos, size); });
  dialogTemplate.UseSkinControls();
  dialogTemplate.Build(this);
  m_ok = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, 1));
  m_label = dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(this, kLabelNumber));

  m_background.Set(&m_design, GetDataPath() + "Design/BkPattrn.bmp", true);
  m_background.Attach(this);
  if (m_ok) m_ok->SetImages(m_design != 0, GetDataPath() + "Design/Taste2.bmp");
  if (m_label) {
    m_label->m_align = CSkinLabel::kAlignCentre;
    m_label->m_wordBreak = true;
    m_label->SetText(message);
  }
  if (m_ok) {
    m_ok->SetLabel(ToWx(GetProgramText(kOkTextNumber)));
    // Light captions only where the button face picture is really there to carry them.
    if (m_design && m_ok->HasFacePicture()) {
      m_ok->SetColor(1, wxColour(255, 255, 0), true);
      m_ok->SetColor(3, *wxWHITE, true);
    } else {
      m_ok->SetColor(1, wxColour(0, 100, 255), true);
      m_ok->SetColor(3, *wxBLACK, true);
    }
    m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    m_ok->SetFocus();
    SetDefaultItem(m_ok);
  }
  Bind(wxEVT_CHAR_HOOK, &CInfoMessageDlg::OnCharHook, this);
  Bind(wxEVT_HELP, &CInfoMessageDlg::OnHelp, this);
  CentreOnScreen();
  Refresh();
}

CInfoMessageDlg::~CInfoMessageDlg() = default;

void CInfoMessageDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_F1: RequestHelp(kHelpNumber, 1); return;
    case WXK_ESCAPE: EndModal(wxID_CANCEL); return;
    default: event.Skip();
  }
}

void CInfoMessageDlg::OnHelp(wxHelpEvent&) { RequestHelp(kHelpNumber, 1); }

void ShowMessage(const std::string& message, int design)
{
  CInfoMessageDlg dialog(message, design, nullptr);
  dialog.ShowModal();
}
