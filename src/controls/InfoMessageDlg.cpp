/*
 * Builds a modal box with one text in one of two forms, and turns a button or key into the result
 * of ShowModal. The constructor picks a control table, has the template create the windows, then
 * finds them again by number to give them pictures, colours, texts and results. Buttons that the
 * chosen form lacks stay null, and the later steps allow for that. ShowMessage and AskYesNo wrap
 * the whole life of such a box in one call.
 */
#include "controls/InfoMessageDlg.h"

#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/ImageFrame.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "storage/DataPaths.h"
#include "storage/OwnTexts.h"
#include "storage/TextStore.h"

namespace {

// The frame comes first so that the label and the buttons lie above it. The question's two buttons
// stand where the OK button would, side by side around the middle.
std::vector<SDialogControl> MessageTemplate(CInfoMessageDlg::EForm form)
{
  std::vector<SDialogControl> controls = {{-1, EControlKind::GroupBox, 7, 7, 232, 54, 0, "", 0}};
  if (form == CInfoMessageDlg::EForm::Question) {
    // In a dialog 246 units wide, Yes covers 67 to 117 and No 129 to 179, which leaves 12 units
    // between them and puts their middle at 123.
    controls.push_back({CInfoMessageDlg::kYesNumber, EControlKind::DefPushButton, 67, 64, 50, 19, kCtlTabStop, "", 0});
    controls.push_back({CInfoMessageDlg::kNoNumber, EControlKind::PushButton, 129, 64, 50, 19, kCtlTabStop, "", 0});
  } else {
    controls.push_back({1, EControlKind::DefPushButton, 97, 64, 50, 19, kCtlTabStop, "OK", 0});
  }
  controls.push_back({CInfoMessageDlg::kLabelNumber, EControlKind::Label, 13, 16, 220, 39, kCtlGroup, "", 0});
  return controls;
}

}  // namespace

CInfoMessageDlg::CInfoMessageDlg(const std::string& message, int design, wxWindow* parent, EForm form)
    : wxDialog(parent, wxID_ANY, "Tessid", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_message(message),
      m_design(design),
      m_form(form)
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "Arial", 8, 246, 90);

  CDialogTemplate dialogTemplate(MessageTemplate(form));
  dialogTemplate.SetTextSource([](int number) { return GetProgramText(number); });
  // Factories must be set before Build, which uses them to create the controls. This one puts the
  // framed panel in place of a standard group box.
  dialogTemplate.SetFactory(EControlKind::GroupBox,
                            [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* { return new CImageFrame(parent, id, pos, size); });
  dialogTemplate.UseSkinControls();
  dialogTemplate.Build(this);
  // The casts succeed because UseSkinControls had the buttons and the label made as skinned
  // classes. A number that is not in this form's table gives null.
  m_ok = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, 1));
  m_yes = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kYesNumber));
  m_no = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kNoNumber));
  m_label = dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(this, kLabelNumber));

  // This passes the address of the member, since the parameter of the same value ends with the
  // constructor.
  m_background.Set(&m_design, GetDataPath() + "Design/BkPattrn.bmp", true);
  m_background.Attach(this);
  if (m_label) {
    m_label->m_align = CSkinLabel::kAlignCentre;
    m_label->m_wordBreak = true;
    m_label->SetText(message);
  }
  // A medium whose texts cannot be read (or that has none) leaves OK as it reads everywhere. Its program
  // texts have no yes and no: the program's own texts give them.
  SetUpButton(m_ok, GetProgramText(kOkTextNumber, "OK"), wxID_OK);
  SetUpButton(m_yes, COwnTexts::Get(EOwnText::Yes), wxID_YES);
  SetUpButton(m_no, COwnTexts::Get(EOwnText::No), wxID_NO);
  // The message form has OK and the question form has Yes, so one of them takes the focus and
  // becomes the default item.
  if (CSkinButton* first = m_ok ? m_ok : m_yes) {
    first->SetFocus();
    SetDefaultItem(first);
  }
  // The hook sees a key before the focused control does, so F1 and Escape work whichever button
  // has the focus.
  Bind(wxEVT_CHAR_HOOK, &CInfoMessageDlg::OnCharHook, this);
  Bind(wxEVT_HELP, &CInfoMessageDlg::OnHelp, this);
  CentreOnScreen();
  Refresh();
}

CInfoMessageDlg::~CInfoMessageDlg() = default;

void CInfoMessageDlg::SetUpButton(CSkinButton* button, const std::string& text, int result)
{
  if (!button) return;
  // The picture has to be set first, because HasFacePicture below decides the caption colours by
  // it.
  button->SetImages(m_design != 0, GetDataPath() + "Design/Taste2.bmp");
  button->SetLabel(ToWx(text));
  // Light captions only where the button face picture is really there to carry them.
  if (m_design && button->HasFacePicture()) {
    button->SetColor(1, wxColour(255, 255, 0), true);
    button->SetColor(3, *wxWHITE, true);
  } else {
    button->SetColor(1, wxColour(0, 100, 255), true);
    button->SetColor(3, *wxBLACK, true);
  }
  // Yes and No carry the control numbers 6 and 7 as ids, not wxID_YES and wxID_NO, so each button
  // ends the dialog with its result explicitly.
  button->Bind(wxEVT_BUTTON, [this, result](wxCommandEvent&) { EndModal(result); });
}

void CInfoMessageDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_F1: RequestHelp(kHelpNumber, 1); return;
    // Escape in a question gives the same result as the No button.
    case WXK_ESCAPE: EndModal(m_form == EForm::Question ? wxID_NO : wxID_CANCEL); return;
    // Other keys must pass on, or Tab, Enter and Space would not reach the buttons.
    default: event.Skip();
  }
}

void CInfoMessageDlg::OnHelp(wxHelpEvent&) { RequestHelp(kHelpNumber, 1); }

void ShowMessage(const std::string& message, int design)
{
  CInfoMessageDlg dialog(message, design, nullptr);
  dialog.ShowModal();
}

bool AskYesNo(const std::string& question, int design, wxWindow* parent)
{
  CInfoMessageDlg dialog(question, design, parent, CInfoMessageDlg::EForm::Question);
  // Each result other than wxID_YES counts as no.
  return dialog.ShowModal() == wxID_YES;
}
