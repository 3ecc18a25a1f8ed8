#include "app/main/MainDlg.h"

#include <algorithm>
#include <array>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/startup/AboutDlg.h"
#include "controls/DialogKeys.h"
#include "controls/DocTypeButton.h"
#include "app/main/DocTypeDispatch.h"
#include "app/main/MainController.h"
#include "app/settings/SetupDlg.h"
#include "display/HtmlCtrl.h"
#include "display/PixCtrl.h"
#include "display/ViewerDlg.h"
#include "search/SearchController.h"
#include "search/SearchDlg.h"
#include "app/startup/TessidApp.h"
#include "controls/ControlEvents.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/ImageFrame.h"
#include "controls/InfoMessageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/LanguageFont.h"
#include "controls/MissingFileMessage.h"
#include "controls/ProgramIcons.h"
#include "controls/ResourceBitmaps.h"
#include "controls/ShellSeam.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WindowHelpers.h"
#include "controls/WxText.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/InfoType.h"
#include "model/InfoTypeIPos.h"
#include "model/InfoTypeWPlan.h"
#include "model/ModelInfo.h"
#include "model/PublicationInfo.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/Language.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/TextStore.h"

namespace {

// The document-type buttons from top to bottom with the state icon beside each.
struct SButtonRow {
  int button;
  int iconButton;
};
const SButtonRow kRows[] = {
    {2121, 1056}, {2050, 1053}, {2000, 1047}, {2001, 1048}, {2114, 1213},
    {2002, 1050}, {2003, 1051}, {2025, 1052}, {2051, 1080}, {2123, 2116},
};

constexpr int kPlanButton = 2123;
constexpr int kPlanIconButton = 2116;
constexpr int kTreeNotice = 1209;
constexpr int kTreePanel = 1210;
constexpr int kPlateLabel = 3226;
constexpr int kPicture = 4000;
constexpr int kPlate = 5005;
constexpr int kFrame = 1040;
constexpr int kModelLabel = 3000;
constexpr int kNoDatabaseText = 4031;

const wxColour kDesignHover(255, 255, 0);
const wxColour kPlainHover(0, 100, 255);
// The orange ring of the design's focused buttons, deepened to stand out on the light background,
// drawn around a focused picture control.
const wxColour kDesignFocus(220, 130, 50);
constexpr int kFocusGap = 2;
// The type buttons' captions keep clear of the face picture's rim.
constexpr int kCaptionAir = 6;
constexpr int kTypeButtonHeight = 40;
constexpr int kHelpWidth = 110;

int Id(int number) { return ControlNumberToId(number); }

bool& StartNoticeOn()
{
  static bool on = true;
  return on;
}

// A dialog other than the main window that runs modally, nested in the main window's run.
wxDialog* OtherModalDialog(const wxDialog* main)
{
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog != main && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

bool IsPlanFolderPresent() { return IsDirectory(GetProductDataPath() + CAppDatabase::GetBrandFolder() + "/W-PLAN"); }

}  // namespace

CMainDlg::CMainDlg(CMainController* controller, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Tessid", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX),
      m_controller(controller),
      m_design(controller->GetDesign())
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  // Read at arm's length on a workshop screen.
  SetFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).FaceName("Arial"));
  SetEscapeId(wxID_NONE);
  CreateControls();
  m_tree->SetModel(&m_controller->GetNavTree());
  m_tree->SetPainter(&m_controller->GetTreePainter());

  if (!IsPlanFolderPresent()) {
    m_typeButtons[kPlanButton]->Hide();
    m_iconButtons[kPlanIconButton]->Hide();
    m_typeButtons[kPlanButton]->SetState(CDocTypeButton::kNeverAvailable);
  }
  m_background.Set(&m_design, GetDataPath() + "Design/MainBack.bmp", true);
  m_background.Attach(this);
  ApplyDesign();

  m_controller->SetMainDialog(this);
  CreateFonts();
  ApplyFonts();
  m_controller->Start();
  m_controller->OnModelSelected();
  m_controller->EnableInspectionButton();
  RefreshTexts();
  if (const CTreeNode* root = m_controller->GetNavTree().GetRoot()) {
    const std::string key = m_controller->GetNavTree().KeyOf(root);
    m_tree->SelectByKey(key);
    m_tree->Expand(key);
  }

  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([] {});  // Escape never closes the main window
  Bind(wxEVT_CLOSE_WINDOW, &CMainDlg::OnClose, this);
  Bind(wxEVT_IDLE, &CMainDlg::OnIdle, this);
  Bind(wxEVT_SHOW, &CMainDlg::OnShow, this);
  Bind(wxEVT_CONTEXT_MENU, &CMainDlg::OnContextMenu, this);
  Bind(EVT_KEYED_CONTROL_FOCUSED, [](wxCommandEvent&) {});
  Bind(EVT_KEYED_TREE_SELECTION_CHANGED, [this](wxCommandEvent&) { m_controller->OnTreeSelected(); });
  m_models->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnModelSelectionChanged(); });
  Bind(wxEVT_PAINT, &CMainDlg::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    Layout();
    FitNotice();
    LayoutFrame();
    Refresh();
  });

  SetMinSize(wxSize(900, 620));
  // The area inside the frame: the outer size would take the frame off it once wx knows the frame,
  // which it does only after a framed window of the program has been on the screen (the first start).
  SetTopLevelClientSize(this, wxSize(kClientWidth, kClientHeight));
  CentreOnScreen();
  m_models->SetFocus();
}

CMainDlg::~CMainDlg()
{
  if (m_controller && m_controller->GetMainDialog() == this) m_controller->SetMainDialog(nullptr);
  // The painters outlive the window; they must not point at its fonts.
  if (m_controller) {
    m_controller->GetModelPainter().SetFonts(nullptr, nullptr);
    m_controller->GetTreePainter().SetFonts(nullptr, nullptr);
  }
}

void CMainDlg::CreateControls()
{
  // The frame first: the model list and its caption lie above it.
  m_frame = new CImageFrame(this, Id(kFrame), wxDefaultPosition, wxDefaultSize);
  m_modelLabel = new CSkinLabel(this, Id(kModelLabel), "");
  m_models = new CKeyedListBox(this, Id(kModelList), wxDefaultPosition, wxSize(260, 300), false, wxBORDER_THEME);
  m_treePanel = new CSkinLabel(this, Id(kTreePanel), "");
  m_tree = new CKeyedTreeCtrl(this, Id(kTree));
  m_treeNotice = new CSkinLabel(this, Id(kTreeNotice), "");
  m_treeNotice->m_wordBreak = true;
  // The tree is not part of this edition: it stays loaded with its root selected, unseen.
  m_tree->Hide();
  m_tree->Disable();
  m_treePanel->Hide();

  m_picture = new CPixCtrl(this, Id(kPicture), wxDefaultPosition, wxSize(420, 300));
  m_picture->SetFrameMode(4);
  m_picture->SetBackgroundColor(*wxWHITE);
  m_picture->SetZoomEnabled(1);
  // The picture gives way before the model column does: the columns share the width evenly.
  m_picture->SetMinSize(wxSize(300, 200));
  m_plateLabel = new CSkinLabel(this, Id(kPlateLabel), "");
  m_plate = new CPixCtrl(this, Id(kPlate), wxDefaultPosition, wxSize(300, 110));
  m_plate->SetFrameMode(4);
  m_plate->SetBackgroundColor(*wxWHITE);
  m_plate->SetEdgeFlag(0);
  m_plate->SetZoomEnabled(0);

  auto* typeGrid = new wxFlexGridSizer(2, 6, 8);
  for (const SButtonRow& row : kRows) {
    auto* icon = new CSkinButton(this, Id(row.iconButton), "", wxDefaultPosition, wxSize(28, 28));
    // A state icon only shows the state: Tab goes from type button to type button.
    icon->SetTabStop(false);
    auto* button = new CDocTypeButton(this, Id(row.button), "", wxDefaultPosition, wxSize(250, kTypeButtonHeight));
    button->Disable();
    m_iconButtons[row.iconButton] = icon;
    m_typeButtons[row.button] = button;
    m_icons[row.iconButton] = CMainController::kUnavailableIcon;
    typeGrid->Add(icon, 0, wxALIGN_CENTER_VERTICAL);
    typeGrid->Add(button, 0, wxEXPAND);
    const int number = row.button;
    button->Bind(wxEVT_BUTTON, [this, number](wxCommandEvent&) { OnTypeButton(number); });
  }
  typeGrid->AddGrowableCol(1);

  m_exit = new CSkinButton(this, Id(kExit), "", wxDefaultPosition, wxSize(150, 40));
  m_help = new CSkinButton(this, Id(kHelp), "", wxDefaultPosition, wxSize(kHelpWidth, 40));
  m_exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndAsExit(); });
  m_help->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { RequestHelp(kDialogNumber, 1); });
  m_setup = new CSkinButton(this, Id(kSetup), "", wxDefaultPosition, wxSize(160, 40));
  m_setup->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetup(); });
  m_foreword = new CSkinButton(this, Id(kForeword), "", wxDefaultPosition, wxSize(160, 40));
  m_foreword->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnForeword(); });
  m_searchButton = new CSkinButton(this, Id(kSearch), "", wxDefaultPosition, wxSize(160, 40));
  m_searchButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); });

  // Tab follows the screen: the model list, the pictures, the type buttons from the top, the bottom
  // row from the left and exit last, so that Tab after Tab never reaches exit early.
  std::vector<wxWindow*> order{m_models, m_picture, m_plate};
  for (const SButtonRow& row : kRows) order.push_back(m_typeButtons[row.button]);
  for (wxWindow* window : std::initializer_list<wxWindow*>{m_help, m_foreword, m_setup, m_searchButton, m_exit})
    order.push_back(window);
  for (size_t i = 1; i < order.size(); ++i) order[i]->MoveAfterInTabOrder(order[i - 1]);
  for (CPixCtrl* picture : {m_picture, m_plate}) {
    picture->Bind(wxEVT_SET_FOCUS, [this, picture](wxFocusEvent& event) {
      event.Skip();
      RefreshFocusRing(picture);
    });
    picture->Bind(wxEVT_KILL_FOCUS, [this, picture](wxFocusEvent& event) {
      event.Skip();
      RefreshFocusRing(picture);
    });
  }

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(m_modelLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 14);
  left->Add(m_models, 1, wxEXPAND | wxALL, 14);
  m_treeNotice->SetMinSize(wxSize(1, wxDefaultCoord));
  left->Add(m_treeNotice, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* middle = new wxBoxSizer(wxVERTICAL);
  middle->Add(m_picture, 1, wxEXPAND);
  middle->Add(m_plateLabel, 0, wxEXPAND | wxTOP, 8);
  middle->Add(m_plate, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 4);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 1, wxEXPAND | wxRIGHT, 10);
  top->Add(middle, 1, wxEXPAND | wxRIGHT, 14);
  top->Add(typeGrid, 0, wxALIGN_TOP);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(m_help, 0);
  bottom->Add(m_foreword, 0, wxLEFT, 12);
  bottom->Add(m_setup, 0, wxLEFT, 12);
  bottom->Add(m_searchButton, 0, wxLEFT, 12);
  bottom->AddStretchSpacer(1);
  bottom->Add(m_exit, 0);

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 1, wxEXPAND | wxALL, 12);
  all->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizer(all);
}

wxRect CMainDlg::GetFocusRing(const wxWindow* picture) { return picture->GetRect().Inflate(kFocusGap + 1); }

void CMainDlg::RefreshFocusRing(wxWindow* picture) { RefreshRect(GetFocusRing(picture).Inflate(3)); }

void CMainDlg::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  // The pictures have no focus look of their own: a ring around the focused one shows where Tab went.
  for (wxWindow* picture : {static_cast<wxWindow*>(m_picture), static_cast<wxWindow*>(m_plate)}) {
    if (!picture->IsShown() || FindFocus() != picture) continue;
    dc.SetPen(wxPen(m_design ? kDesignFocus : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 3));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(GetFocusRing(picture));
  }
}

void CMainDlg::FitButtons()
{
  // Every type button as high as the tallest caption needs, so that a two-line caption (Russian)
  // keeps clear of the rim and the column stays even.
  int height = kTypeButtonHeight;
  for (auto& [number, button] : m_typeButtons) {
    const int width = button->GetMinSize().x - 4;
    height = std::max(height, button->GetCaptionHeight(width) + 2 * kCaptionAir);
  }
  for (auto& [number, button] : m_typeButtons) button->SetMinSize(wxSize(button->GetMinSize().x, height));
  // With the design the help caption stands right of the picture's sign and the button widens for it.
  int helpWidth = kHelpWidth;
  if (m_design) {
    const int square = m_help->GetMinSize().y;
    helpWidth = std::max(helpWidth, square + m_help->GetCaptionWidth() + square / 2);
  }
  m_help->SetMinSize(wxSize(helpWidth, m_help->GetMinSize().y));
}

void CMainDlg::FitNotice()
{
  // The notice wraps at the column's width instead of widening the column: the columns keep their
  // shares in every language.
  const int width = m_treeNotice->GetSize().x;
  if (width <= 1) return;
  const int height = m_treeNotice->GetTextHeight(width);
  if (m_treeNotice->GetMinSize().y == height) return;
  m_treeNotice->SetMinSize(wxSize(1, height));
  Layout();
}

void CMainDlg::LayoutFrame()
{
  if (!m_frame || !m_models) return;
  wxRect area = m_models->GetRect().Union(m_modelLabel->GetRect());
  area.Inflate(8);
  m_frame->SetSize(area);
  m_frame->Lower();
}

void CMainDlg::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  const bool on = m_design != 0;
  for (auto& [number, button] : m_typeButtons) button->SetImages(on, design + "Taste1.bmp");
  m_exit->SetImages(on, design + "Exit.bmp");
  m_help->SetImages(on, design + "MHelp.bmp");
  m_help->SetCaptionBesideSign(true);
  m_setup->SetImages(on, design + "Taste3.bmp");
  m_foreword->SetImages(on, design + "Taste3.bmp");
  m_searchButton->SetImages(on, design + "Taste3.bmp");
  m_frame->SetImage(&m_design, design + "BkPattrn.bmp");
  for (auto& [number, icon] : m_iconButtons) {
    icon->SetDrawBorder(false, false);
    icon->SetIconHandles(CProgramIcons::GetGlyph(m_icons[number]), wxIcon());
    icon->DrawTransparent();
    icon->SetPressedOffset(false);
  }
  m_plateLabel->m_wordBreak = true;
  m_plateLabel->m_alignBottom = true;
  if (on) {
    m_exit->SetIconHandles(wxIcon(), wxIcon());
    m_help->SetIconHandles(wxIcon(), wxIcon());
  } else {
    m_exit->SetIconHandles(CProgramIcons::GetGlyph(144), wxIcon());
    m_help->SetIconHandles(CProgramIcons::GetGlyph(142), wxIcon());
  }
  std::vector<CStyledButton*> buttons{m_exit, m_help, m_setup, m_foreword, m_searchButton};
  for (auto& [number, button] : m_typeButtons) buttons.push_back(button);
  for (CStyledButton* button : buttons) {
    button->SetColor(1, on ? kDesignHover : kPlainHover, true);
    button->SetColor(3, on ? *wxWHITE : *wxBLACK, true);
  }
  Refresh(true);
  Update();
}

void CMainDlg::CreateFonts()
{
  const wxFont base = GetFont();
  CreateStyledFont(m_regular, 0, "", base);
  CreateStyledFont(m_bold, 0, "B", base);
  CreateStyledFont(m_larger, 1, "", base);
  if (RecreateFontForLanguage(m_languageFont, base)) {
    m_setup->SetFont(m_languageFont);
    m_searchButton->SetFont(m_languageFont);
  }
}

void CMainDlg::ApplyFonts()
{
  m_controller->GetModelPainter().SetFonts(&m_regular, &m_bold);
  m_controller->GetTreePainter().SetFonts(&m_regular, &m_bold);
  if (m_larger.IsOk()) {
    m_treeNotice->SetFont(m_larger);
    m_plateLabel->SetFont(m_larger);
  }
}

std::string CMainDlg::SelectedModelName() const
{
  const CModelInfo* model = GetSelectedModel();
  if (!model) return std::string();
  std::string name = model->GetModellBez();
  TrimTrailingWhiteSpace(name);
  return name;
}

std::string CMainDlg::MakeTitle() const
{
  const std::string model = SelectedModelName();
  return m_pubTitle + (model.empty() ? std::string() : " " + model) + " (" + GetProgramText(3025) + " " + m_pubDate +
         ")";
}

void CMainDlg::UpdateTitle() { SetTitle(ToWx(MakeTitle())); }

void CMainDlg::RefreshTexts()
{
  CPublicationInfo publication;
  m_pubTitle = publication.GetTitle();
  m_pubDate = publication.GetPublicationDate();
  m_pubVersion = publication.GetVersion();
  SetTitle(ToWx(MakeTitle()));
  for (int number : {static_cast<int>(kSetup), static_cast<int>(kForeword), kModelLabel, 2121, 2000, 2001, 2050, 2114,
                     2002, 2003, 2025, 2051, 2123, static_cast<int>(kSearch)}) {
    if (auto* label = dynamic_cast<CSkinLabel*>(FindWindow(Id(number))))
      label->SetText(GetProgramText(number));
    else
      SetDlgItemProgramText(this, Id(number), number);
  }
  // Exit and help carry their words too: in the workshop an icon alone is easily missed.
  SetDlgItemProgramText(this, Id(kExit), kExit);
  SetDlgItemProgramText(this, Id(kHelp), kHelp);
  m_treeNotice->SetText(m_controller->GetTreeNoticeText());
  // Without a language database there is nothing to search in: the button says so instead of finding nothing.
  const bool searchable = CAppDatabase::Instance().IsDatabaseOpen();
  m_searchButton->Enable(searchable);
  const wxString searchTip = searchable ? wxString() : ToWx(GetProgramText(kNoDatabaseText));
  m_searchButton->SetTooltipText(&searchTip, !searchable);
  const std::string plateText = GetProgramText(kPlateLabel);
  m_plateLabel->SetText(plateText);
  const bool plate = FileExists(GetDataPath() + "Design/Typenschild.jpg") && plateText != "???";
  m_plateLabel->Show(plate);
  m_plate->Show(plate);
  if (plate)
    m_plate->LoadImage((GetDataPath() + "Design/Typenschild.jpg").c_str());
  else
    m_plate->ClearImage(1);
  FitButtons();
  Layout();
  FitNotice();
  LayoutFrame();
  Refresh(true);
  Update();
}

CModelInfo* CMainDlg::GetSelectedModel() const
{
  CKeyedItem* item = m_models ? m_models->GetSelectedItem() : nullptr;
  return item && item->GetType() == CModelInfo::kTypeId ? static_cast<CModelInfo*>(item) : nullptr;
}

CTreeEntry* CMainDlg::GetSelectedNode() const
{
  CKeyedItem* item = m_tree ? m_tree->GetSelectedItem() : nullptr;
  return item && item->GetType() == CTreeEntry::kTypeId ? static_cast<CTreeEntry*>(item) : nullptr;
}

void CMainDlg::SetTypeButton(int button, int iconButton, int state, bool enable, int icon)
{
  auto it = m_typeButtons.find(button);
  if (it == m_typeButtons.end()) return;
  it->second->SetState(state);
  it->second->Enable(enable);
  it->second->Refresh();
  auto ib = m_iconButtons.find(iconButton);
  if (ib != m_iconButtons.end() && m_icons[iconButton] != icon) {
    m_icons[iconButton] = icon;
    ib->second->SetIconHandles(CProgramIcons::GetGlyph(icon), wxIcon());
    ib->second->Refresh();
  }
}

int CMainDlg::GetTypeButtonState(int button) const
{
  auto it = m_typeButtons.find(button);
  return it == m_typeButtons.end() ? 0 : it->second->GetState();
}

void CMainDlg::EnableTypeButton(int button)
{
  if (CDocTypeButton* b = GetTypeButton(button)) b->Enable(true);
}

CDocTypeButton* CMainDlg::GetTypeButton(int button) const
{
  auto it = m_typeButtons.find(button);
  return it == m_typeButtons.end() ? nullptr : it->second;
}

CSkinButton* CMainDlg::GetIconButton(int iconButton) const
{
  auto it = m_iconButtons.find(iconButton);
  return it == m_iconButtons.end() ? nullptr : it->second;
}

int CMainDlg::GetIconOf(int iconButton) const
{
  auto it = m_icons.find(iconButton);
  return it == m_icons.end() ? 0 : it->second;
}

void CMainDlg::SetTypeFlag(int index, int value)
{
  if (index >= 0 && index < 9) m_typeFlags[index] = value;
}

void CMainDlg::ResetTypeButtons()
{
  for (const SButtonRow& row : kRows) {
    const bool never = row.button == kPlanButton && GetTypeButtonState(kPlanButton) == CDocTypeButton::kNeverAvailable;
    SetTypeButton(row.button, row.iconButton, never ? CDocTypeButton::kNeverAvailable : 0, false,
                  CMainController::kUnavailableIcon);
  }
}

void CMainDlg::ClearModelPicture() { m_picture->ClearImage(1); }

bool CMainDlg::ShowModelPicture(const std::string& name, CImagingLibrary::CDecoded&& picture)
{
  // The name finds the hot-spot file beside it; the picture itself came from memory.
  return m_picture->LoadDecoded(name.c_str(), std::move(picture)) != 0;
}

bool CMainDlg::ShowModelPictureFile(const std::string& path, CImagingLibrary::CDecoded&& picture)
{
  return m_picture->LoadDecoded(path.c_str(), std::move(picture)) != 0;
}

bool CMainDlg::AskToShowDeepTree() { return AskYesNo(GetProgramText(3051), m_design, this); }

void CMainDlg::EndAsExit()
{
  if (!IsModal()) {
    m_exitPending = true;
    return;
  }
  m_controller->RememberModel();
  EndModal(wxID_OK);
}

void CMainDlg::FocusNavigation()
{
  if (m_tree->IsShown())
    m_tree->SetFocus();
  else
    m_models->SetFocus();
}

void CMainDlg::OnModelSelectionChanged()
{
  m_controller->OnModelSelected();
  UpdateTitle();
  m_models->SetFocus();
}

void CMainDlg::OnTypeButton(int button)
{
  CDocTypeButton* b = GetTypeButton(button);
  if (!b) return;
  if (button == kPlanButton) {
    OnMaintenancePlans();
    return;
  }
  if (button == CMainController::kInspectionButton) {
    OpenInfoType(CInfoTypeIPos(0));
    return;
  }
  if (b->GetState() != CDocTypeButton::kAvailable) return;
  for (const CMainController::STypeButton& entry : CMainController::TypeButtons()) {
    if (entry.button != button) continue;
    std::unique_ptr<CInfoType> type(CInfoType::CreateFromName(entry.typeName));
    if (type) OpenInfoType(*type);
    return;
  }
}

void CMainDlg::OpenInfoType(const CInfoType& type) { CDocTypeDispatch(this).OpenInfoType(type); }

void CMainDlg::OpenSpecialTools(const CInfoType& type, const std::string& modelTitle, const std::string& groupTitle)
{
  CDocTypeDispatch(this).OpenSpecialTools(type, modelTitle, groupTitle);
}

void CMainDlg::OnSearch()
{
  CSearchController* search = m_controller->GetSearchController();
  const CModelInfo* model = GetSelectedModel();
  std::array<int, ISearchView::kTypeCount> checks{};
  // The all-models entry searches every type; a model the types it has documents of.
  if (model && TrimmedRight(model->GetTypSchl()) == "MODELLE")
    checks.fill(1);
  else
    std::copy(std::begin(m_typeFlags), std::end(m_typeFlags), checks.begin());
  search->SetTypeChecks(checks);
  search->FillGroupList(m_controller->GetNavTree());
  const CTreeEntry* node = GetSelectedNode();
  search->SetPreselectedGroup(node ? TrimmedRight(node->GetField4() + "[][" + node->GetField6()) : std::string());
  search->SetModels(m_controller->GetModelList(), model);
  CSearchDlg dialog(*search, m_controller->GetSearchServices(), this);
  dialog.ShowModal();
}

void CMainDlg::OnMaintenancePlans()
{
  wxBusyCursor wait;
  const CModelInfo* model = GetSelectedModel();
  const std::string key = model ? model->GetTypSchl() : std::string();
  const std::vector<std::string> files = CMainController::FindPlanFiles(key);
  if (files.empty()) return;
  if (files.size() > 1) {
    if (GetTypeButtonState(kPlanButton) == CDocTypeButton::kAvailable) OpenInfoType(CInfoTypeWPlan());
    return;
  }
  std::string path = CMainController::PlanFolder(key) + files.front();
  std::string actual;
  if (!ResolveExistingPath(path, actual)) {
    ShowMissingFile(path, "the maintenance plan is not on the medium", m_design);
    return;
  }
  std::string error;
  // The file is there: when it does not open, no program could open it.
  if (!CShellSeam::Get().OpenFile(actual, error)) ShowMessage(error, m_design);
}

void CMainDlg::OnCharHook(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  if (key == WXK_TAB && !event.ControlDown() && !event.AltDown()) {
    // Tab goes through the window's own order from every control alike, whatever the focused one
    // does with its keys (the pictures scroll with theirs).
    wxWindow* focus = FindFocus();
    if (focus && focus != this) {
      focus->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
      return;
    }
  }
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    wxWindow* focus = FindFocus();
    if (focus == m_tree) {
      if (const CKeyedItem* item = m_tree->GetSelectedItem()) {
        const std::string k = item->GetKey();
        if (m_tree->IsExpanded(k))
          m_tree->Collapse(k);
        else
          m_tree->Expand(k);
      }
      return;
    }
    // A focused push button presses itself; Enter anywhere else does nothing and never ends the
    // window.
    auto* button = dynamic_cast<CStyledButton*>(focus);
    bool isIcon = false;
    for (auto& [number, icon] : m_iconButtons) isIcon = isIcon || icon == focus;
    if (button && !isIcon) event.Skip();
    return;
  }
  event.Skip();
}

void CMainDlg::OnClose(wxCloseEvent& event)
{
  // The window manager closes the main window also while a window without a parent runs modally
  // over it (the start notice, a message): ending this run from inside that one would hide the
  // window and leave the program running. The close waits for the user to end that window first.
  if (wxDialog* running = OtherModalDialog(this); running && event.CanVeto()) {
    event.Veto();
    running->Raise();
    return;
  }
  m_controller->RememberModel();
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Hide();
}

void CMainDlg::OnShow(wxShowEvent& event)
{
  event.Skip();
  if (event.IsShown() && m_exitPending) CallAfter([this] { EndAsExit(); });
}

void CMainDlg::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  // The start notice needs the main window mapped below it, not only asked to show.
  if (!m_firstIdle || !IsMappedOnScreen(this)) return;
  m_firstIdle = false;
  LayoutFrame();
  m_controller->OnMainWindowShown();
  if (CTessidApp::Instance().IsBenchStartup()) {
    CTessidApp::ReportBenchStartupShown();
    CallAfter([this] {
      if (IsModal()) EndModal(wxID_OK);
    });
    return;
  }
  // Over the main window, which is on the screen by now.
  if (StartNoticeOn()) CallAfter([this] { ShowStartNotice(); });
  // The window is up: the first document opened then finds its web process started and warm.
  CallAfter([] { CViewerDlg::PrewarmFirstOpen(); });
}

void CMainDlg::EnableStartNotice(bool on) { StartNoticeOn() = on; }

void CMainDlg::ShowPageInViewer(const std::string& page, bool normalSize)
{
  CViewerDlg viewer(m_controller->GetDocViewHost(), m_controller->GetViewerServices(), page, std::string(), nullptr,
                    nullptr);
  if (normalSize) viewer.SetShowNormal(1);
  viewer.ShowModal();
}

void CMainDlg::ShowStartNotice()
{
  ShowPageInViewer(GetDataPath() + "Hinweis/Hinweis_" + GetCurrentLanguage() + ".htm", true);
}

void CMainDlg::OnForeword()
{
  ShowPageInViewer(GetDataPath() + "Vorwort/Vorwort" + GetCurrentLanguage() + ".htm", false);
}

namespace {
constexpr int kAboutCommand = 16;
}

void CMainDlg::OnContextMenu(wxContextMenuEvent& event)
{
  wxMenu menu;
  menu.Append(wxID_HIGHEST + kAboutCommand, "&Tessid - Info");
  const wxPoint at = event.GetPosition() == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(event.GetPosition());
  const int chosen = GetPopupMenuSelectionFromUser(menu, at);
  if (chosen != wxID_NONE) OnSysCommand(chosen - wxID_HIGHEST);
}

void CMainDlg::OnSysCommand(int command)
{
  if (command < kAboutCommand || command > 31) return;
  CAboutDlg dialog(m_controller);
  dialog.ShowModal();
}

void CMainDlg::OnSetup()
{
  CAppSettings* settings = m_controller->GetSettings();
  const auto inForce = [settings] {
    return settings && settings->GetFlag07() && GetCurrentLanguage() == "01" ? std::string("07") : GetCurrentLanguage();
  };
  const std::string remembered = inForce();
  if (settings) settings->SetSetupLanguage(remembered);
  CSetupDlg dialog(m_controller->GetSetupController(), this);
  if (dialog.ShowModal() == wxID_OK) {
    if (m_controller->GetDesign() != m_design) {
      m_design = m_controller->GetDesign();
      ApplyDesign();
      m_controller->OnModelSelected();
    }
    if (inForce() != remembered) {
      RefreshTexts();
      m_controller->ReloadForLanguage();
      CTessidApp::Instance().TellDatabaseFailure();
    }
  } else if (settings) {
    CTessidApp::PutLanguageInForce(*settings, remembered);
  }
  CreateFonts();
  ApplyFonts();
  RefreshTexts();
  m_models->Refresh();
  Refresh(true);
  Update();
}
