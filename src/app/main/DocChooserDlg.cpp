/*
 * Shows the rows that CDocChoiceModel has loaded for one information type and opens the picked one
 * while the dialog stays up. The constructor only builds the controls and wires their events. The
 * first ShowModal ties the list box, fonts and design to the model, fills the list and preselects
 * a row. Selection changes go to the model, whose answer is kept as the text the caller reads
 * after the run. The rows must be loaded before ShowModal, and they last until the destructor
 * empties the model's lists.
 */
#include "app/main/DocChooserDlg.h"

#include <algorithm>

#include <wx/utils.h>

#include "app/main/DocChoiceModel.h"
#include "app/main/DocTypeDispatch.h"
#include "app/main/MainController.h"
#include "app/main/MainDlg.h"
#include "app/startup/TessidApp.h"
#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/InfoMessageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/MissingFileMessage.h"
#include "controls/ProgramIcons.h"
#include "controls/ResourceBitmaps.h"
#include "controls/ShellSeam.h"
#include "controls/SkinButton.h"
#include "controls/WindowHelpers.h"
#include "controls/WxText.h"
#include "display/XmlDocBuilder.h"
#include "framework/TrimText.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/InfoType.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"

namespace {

// Positions and sizes are in the units of the 475 by 316 dialog set up in the constructor. The two
// captions are provisional, since SetCaption replaces them with program texts.
std::vector<SDialogControl> ChooserTemplate()
{
  using D = CDocChooserDlg;
  return {
      // OK keeps 4 units from Cancel, so that their frames do not run into one.
      {D::kOk, EControlKind::DefPushButton, 365, 298, 50, 14, kCtlTabStop, "OK", 0},
      {D::kCancel, EControlKind::PushButton, 419, 298, 50, 14, kCtlTabStop, "Abbrechen", 0},
      {D::kList, EControlKind::ListBox, 7, 20, 461, 263,
       kCtlBorder | kCtlVScroll | kCtlTabStop | kCtlSort | kCtlVariableHeight, "", 0},
      {D::kHelp, EControlKind::PushButton, 7, 289, 27, 23, kCtlTabStop, "", 0},
  };
}

// Design 0 also stands in when there are no settings.
int DesignOf() { return g_pSettings ? g_pSettings->GetGeneralLayout().GetDesign() : 0; }

}  // namespace

// The key is held by reference and the model by plain pointer, so both must outlive the dialog;
// the destructor still calls the model.
CDocChooserDlg::CDocChooserDlg(const CInfoType& key, CMainDlg* main, CDocChoiceModel* model, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_model(model),
      m_design(DesignOf()),
      m_key(key),
      m_main(main)
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  // Takes Escape away from wxDialog's own handling; the escape action given to m_keys below ends
  // the dialog instead.
  SetEscapeId(wxID_NONE);
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, 475, 316);
  CDialogTemplate dialogTemplate(ChooserTemplate());
  auto button = [](EButtonKind kind) {
    return
        [kind](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
               const wxSize& size) -> wxWindow* { return new CSkinButton(parent, id, ToWx(c.text), pos, size, kind); };
  };
  // The factories must be set before Build, which makes the controls with them; the casts after
  // Build count on these classes.
  dialogTemplate.SetFactory(EControlKind::DefPushButton, button(EButtonKind::DefaultPush));
  dialogTemplate.SetFactory(EControlKind::PushButton, button(EButtonKind::Push));
  dialogTemplate.SetFactory(
      EControlKind::ListBox,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CKeyedListBox(parent, id, pos, size, true, wxBORDER_THEME);
      });
  dialogTemplate.Build(this);
  m_ok = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kOk));
  m_cancel = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kCancel));
  m_list = dynamic_cast<CKeyedListBox*>(CDialogTemplate::FindControl(this, kList));
  m_help = dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(this, kHelp));

  // OK and the double click open a row without ending the modal loop. Cancel, Escape and the close
  // box end it with wxID_CANCEL, so the result of ShowModal does not tell whether a document was
  // opened.
  m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenChosen(); });
  m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  m_help->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { RequestHelp(kDialogNumber, 1); });
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenChosen(); });
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
  m_ok->SetDefault(true);
  SetDefaultItem(m_ok);
}

CDocChooserDlg::~CDocChooserDlg()
{
  // The list box lets go of the list before ClearLists empties it, otherwise it would still refer
  // to rows that are gone. The dialog pointer goes too, as the model outlives this window.
  if (m_model) {
    if (m_list) m_list->SetList(nullptr);
    m_model->SetDialog(nullptr);
    m_model->ClearLists();
  }
}

int CDocChooserDlg::ShowModal()
{
  // The setup runs once; a second ShowModal shows the dialog as it was left.
  if (!m_initialised) {
    m_initialised = true;
    SetCaption();
    ApplyDesign();
    // BindList reaches the list box through the dialog, so the model must know the dialog first.
    m_model->SetDialog(this);
    m_model->BindList(m_key);
    CreateStyledFont(m_normal, 0, "", GetFont());
    CreateStyledFont(m_bold, 0, "B", GetFont());
    if (RecreateFontForLanguage(m_languageFont, GetFont())) m_ok->SetFont(m_languageFont);
    // The fonts are handed over before Refill because the rows have variable height and are laid
    // out with them. Preselecting comes last, as it needs filled rows.
    m_model->SetFonts(m_normal, m_bold);
    m_model->SetOpenerDesign(m_design);
    m_list->Refill();
    m_model->PreselectFirst(m_key);
    // The template's 14 units are less than GTK's text needs; the dialog keeps a margin below them.
    CDialogTemplate::GrowButtonUpwards(m_ok);
    CDialogTemplate::GrowButtonUpwards(m_cancel);
    // Side by side, the two share the taller one's top and height.
    const int top = std::min(m_ok->GetPosition().y, m_cancel->GetPosition().y);
    // Growing upwards keeps the bottom edge, so the smaller top and the larger height belong
    // together: tops 480 and 476 with heights 30 and 34 give both buttons 476 and 34.
    const int height = std::max(m_ok->GetSize().y, m_cancel->GetSize().y);
    for (CSkinButton* button : {m_ok, m_cancel})
      button->SetSize(button->GetPosition().x, top, button->GetSize().x, height);
    CDialogTemplate::KeepBottomMargin(this, kDialogMargin);
    CentreOnScreen();
    m_list->SetFocus();
  }
  return wxDialog::ShowModal();
}

// Chooses the text number that follows text 201 in the title: "TD" gives texts 201 and 2002. Types
// not listed, "SW" among them, keep 2051, and 0 marks the position types, whose whole title is
// text 190.
void CDocChooserDlg::SetCaption()
{
  const std::string name = TrimmedRight(m_key.GetName());
  int second = 2051;
  if (name == "POS" || name == "WRKST-POS" || name == "I-POS" || name == "DYN-I-POS")
    second = 0;
  else if (name == "REPSCH")
    second = 2114;
  else if (name == "TD")
    second = 2002;
  else if (name == "AD")
    second = 2003;
  else if (name == "SERVICEDAT")
    second = 2025;
  else if (name == "R-W-HINWEISE")
    second = 2121;
  else if (name == "W-PLAN")
    second = 2123;
  SetTitle(ToWx(second ? GetProgramText(201) + " " + GetProgramText(second) : GetProgramText(190)));
  SetDlgItemProgramText(this, ControlNumberToId(kOk), kOk);
  SetDlgItemProgramText(this, ControlNumberToId(kCancel), kCancel);
}

void CDocChooserDlg::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  m_background.Set(&m_design, design + "BkPattrn.bmp", true);
  m_background.Attach(this);
  m_ok->SetImages(m_design != 0, design + "Taste2.bmp");
  m_cancel->SetImages(m_design != 0, design + "Taste2.bmp");
  m_help->SetImages(m_design != 0, design + "Help.bmp");
  // Only design 0 uses the glyph; the other designs get an empty icon, so that nothing is drawn
  // over Help.bmp.
  m_help->SetIconHandles(m_design ? wxIcon() : CProgramIcons::GetGlyph(142), wxIcon());
  for (CSkinButton* button : {m_ok, m_cancel}) {
    button->SetColor(1, m_design ? wxColour(255, 255, 0) : wxColour(0, 100, 255), true);
    button->SetColor(3, m_design ? *wxWHITE : *wxBLACK, true);
  }
}

void CDocChooserDlg::EnableOk(bool enable)
{
  if (m_ok) m_ok->Enable(enable);
}

std::string CDocChooserDlg::GetChosenText()
{
  // This overwrites the kept selection, so GetSelectionText gives "KG" from then on as well.
  if (g_strEdition == "Didiv") m_selection = "KG";
  return m_selection;
}

// Asking the model also sets the state of OK, so this has to run whenever the selection changes.
void CDocChooserDlg::OnSelChange() { m_selection = m_model->GetSelectionText(); }

// Opens the selected row the way its list requires. The list shown decides, not the type: a
// position type filled from its document list takes the Document branch.
void CDocChooserDlg::OpenChosen()
{
  // Opening a document may change the working directory; the old one is put back at the end.
  const wxString folder = wxGetCwd();
  wxBusyCursor wait;
  const std::string type = TrimmedRight(m_key.GetName());
  CKeyedItem* item = m_list->GetSelectedItem();
  auto* row = dynamic_cast<CTextRecord*>(item);
  ResetTempXmlNumbering();
  switch (m_model->ShownGroup(m_key)) {
    case CDocChoiceModel::EGroup::Position:
      // Without a selection the cast gives null, and heading rows carry a flag other than 0: in
      // both cases nothing opens.
      if (auto* reference = dynamic_cast<CDocReference*>(item); reference && reference->GetHeadingFlag() == 0) {
        m_model->SetChosenEntry(reference);
        m_model->OpenEntry(m_key, reference, reference->IsFlagOne() ? 1 : 0);
      }
      break;
    case CDocChoiceModel::EGroup::Plan: {
      auto* plan = dynamic_cast<CDocReference*>(item);
      std::string path, error;
      // Each step needs the one before: a row, then a file found on disk, then a program that
      // takes it. Each failure has its own message.
      if (!plan)
        ShowMessage(GetProgramText(kMissingFileText), m_design);
      else if (!CDocChoiceModel::ResolvePlanFile(*plan, path))
        ShowMissingFile(CMainController::PlanFolder(plan->GetField3()) + plan->GetField6(),
                        "no plain PDF file of that name is in the model's plan folder", m_design);
      else if (!CShellSeam::Get().OpenFile(path, error))
        ShowMessage(error, m_design);  // the file is there: no program could open it
      break;
    }
    case CDocChoiceModel::EGroup::Document:
      // Tested before the heading check, so "SW" opens the tools dialog from a heading or with no
      // row selected too.
      if (type == "SW") {
        OpenSpecialTools(dynamic_cast<CDocRecord*>(item));
        break;
      }
      if (auto* record = dynamic_cast<CDocRecord*>(item); record && record->GetHeadingFlag() == 0) {
        // A position type's documents listed without position texts open as the type button opens one.
        const bool position = CDocChoiceModel::GroupOf(m_key) == CDocChoiceModel::EGroup::Position;
        m_model->SetChosenEntry(row);
        m_model->OpenEntry(m_key, row, position ? m_model->PositionFlagOf(record) : 0);
      }
      break;
  }
  if (wxGetCwd() != folder) wxSetWorkingDirectory(folder);
}

// Builds a title that MainGroupOf can split again: hardware "21" with text "Engine" gives "21 -
// Engine", while "KG" gives the text alone. A null row leaves the title empty.
void CDocChooserDlg::OpenSpecialTools(const CDocRecord* row)
{
  if (!m_main) return;
  std::string groupTitle;
  if (row) {
    const std::string hardware = TrimmedRight(row->GetField4());
    groupTitle = TrimmedRight(hardware == "KG" ? row->GetHardwareText() : hardware + " - " + row->GetHardwareText());
  }
  m_main->OpenSpecialTools(m_key, CDocTypeDispatch::ModelTitleOf(*m_main), groupTitle);
}

void CDocChooserDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // Enter presses the focused button, else the default one (OK) when it is enabled.
      if (wxWindow* focus = FindFocus(); focus == m_cancel || focus == m_help) {
        event.Skip();
        return;
      }
      // Enter is used up even when OK is disabled, so it cannot reach another handler.
      if (m_ok->IsEnabled()) OpenChosen();
      return;
    default: event.Skip();
  }
}
