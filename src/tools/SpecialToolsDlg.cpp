/*
 * Runs the modal dialog that lists special tools and opens their pictures, documents, usage and
 * units page. The constructor builds the controls from a template, lets the model fill the lists
 * and only then lays them out and binds the events, because the layout measures the filled header
 * row. Selecting a row sets the picture and document buttons; a double click opens or closes a
 * set. The find window is kept alongside the dialog: m_findActive, m_windowsOver and the model's
 * prompts decide when it is shown or put away. Widening the dialog widens the description column
 * through the painters' column shift.
 */
#include "tools/SpecialToolsDlg.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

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
#include "framework/TrimText.h"
#include "model/SpecialToolItem.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"
#include "tools/SpecialToolsModel.h"
#include "tools/SpecialToolsServices.h"

namespace {

// In dialog units, like the template below; the sign positions that follow are pixels within a
// row.
constexpr int kWidth = 476;
constexpr int kHeight = 334;
// Where the order signs stand in a tool line, before the column shift, and their boxes.
constexpr int kSignColumn = 428;
// ToolTipAt tests these boxes against the mouse, so they have to follow the places where
// CSpecialToolPainter draws the signs.
constexpr int kDealerSignWidth = 6;
constexpr int kSuccessorSignWidth = 14;
constexpr int kSignTop = 5;
constexpr int kSignHeight = 13;

// Read twice: BuildControls makes the controls from it, and ArrangeControls takes its widths and
// heights as minimum sizes. The title and group labels are not in it, because the factory of the
// frame makes them.
std::vector<SDialogControl> ToolsTemplate()
{
  using K = EControlKind;
  using D = CSpecialToolsDlg;
  return {
      {D::kClose, K::PushButton, 7, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kFind, K::PushButton, 316, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kPrint, K::PushButton, 357, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kUnitsPage, K::PushButton, 399, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kHelp, K::PushButton, 442, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kTitleFrame, K::Panel, 7, 39, 462, 31, 0, "", 0},
      {D::kOpenAll, K::CheckBox, 7, 74, 114, 23, kCtlTabStop, "", 0},
      {D::kModelUsage, K::PushButton, 122, 74, 115, 23, kCtlTabStop, "", 0},
      {D::kPicture, K::PushButton, 238, 74, 115, 23, kCtlTabStop, "", 0},
      {D::kDocument, K::PushButton, 354, 74, 115, 23, kCtlTabStop, "", 0},
      {D::kHeaderList, K::ListBox, 7, 100, 463, 20, kCtlSort | kCtlVariableHeight | kCtlBorder, "", 0},
      {D::kToolList, K::ListBox, 7, 119, 463, 208,
       kCtlSort | kCtlVariableHeight | kCtlBorder | kCtlVScroll | kCtlTabStop, "", 0},
  };
}

}  // namespace

CSpecialToolsDlg::CSpecialToolsDlg(ISpecialToolsServices& services, CSpecialToolsModel& model,
                                   const std::string& modelText, const std::string& groupText, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Spezialwerkzeug Dialog", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_services(services),
      m_model(model),
      m_modelText(modelText),
      m_groupText(groupText),
      m_design(model.GetDesign()),
      m_findWindow(model.GetSettings(), services.GetViewerServices())
{
  // The font and size are set up before the controls are built; everything after BuildControls
  // finds its controls by number.
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, kWidth, kHeight);
  BuildControls();
  SetIcons(LoadResourceIconBundle(kWindowIcon));
  SetTexts();
  ApplyDesign();
  SetLabelFonts();
  if (CSkinLabel* title = GetLabel(kTitle)) title->SetText(GetProgramText(kCaptionText) + " " + MakeTitle(modelText));
  if (CSkinLabel* group = GetLabel(kGroup)) group->SetText(groupText);

  m_model.GetRowPainter().ResetColumnShift();
  m_model.AttachView(*this);
  // The row fonts have to be with the model before FillDialog puts rows into the lists, since the
  // rows are measured with them.
  MakeFonts();
  m_model.FillDialog();
  ArrangeControls();
  BindEvents();
  // The size at opening is the smallest; the dialog opens maximised.
  m_initialSize = GetSize();
  SetMinSize(m_initialSize);
  // Taken before Maximize, so that the growth from the opening size to the full screen reaches
  // OnSizeChanged as a width change and widens the description column.
  m_previousClientSize = GetClientSize();
  Maximize();
}

CSpecialToolsDlg::~CSpecialToolsDlg()
{
  // The lists go with the dialog: the model must reach neither them nor the row fonts afterwards.
  m_model.SetFonts(nullptr, nullptr);
  m_model.DetachView();
  m_findWindow.DestroyFindWindow();
  m_findWindow.DeleteFindWindowOwner();
}

std::string CSpecialToolsDlg::MakeTitle(const std::string& modelText)
{
  // "MODELLE - " and what stands before it fall away: the rest names the models.
  const size_t word = modelText.find("MODELLE");
  if (word == std::string::npos) return modelText;
  // Ten characters are skipped: "X MODELLE - AB" has the word at 2 and gives "AB". A text that
  // ends sooner gives an empty title; without the test substr would throw.
  return word + 10 <= modelText.size() ? modelText.substr(word + 10) : std::string();
}

CSkinButton* CSpecialToolsDlg::GetButton(int number) const
{
  return CDialogTemplate::FindAs<CSkinButton>(this, number);
}

CSkinLabel* CSpecialToolsDlg::GetLabel(int number) const { return CDialogTemplate::FindAs<CSkinLabel>(this, number); }

// The factories have to be in place before Build, which calls them to make the controls. Both
// lists are looked up once afterwards and kept in members.
void CSpecialToolsDlg::BuildControls()
{
  CDialogTemplate dialogTemplate(ToolsTemplate());
  dialogTemplate.UseSkinControls();
  dialogTemplate.SetFactoryFor(
      kOpenAll,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSkinButton(parent, id, wxString(), pos, size, EButtonKind::CheckBox);
      });
  // The frame behind the title and the group; GTK draws a sunken border only around a window of its own.
  dialogTemplate.SetFactoryFor(
      kTitleFrame,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        auto* frame = new wxPanel(parent, id, pos, size, wxBORDER_SUNKEN);
        // The labels are children of the frame, yet GetLabel finds them from the dialog by number
        // like the other controls.
        new CSkinLabel(frame, ControlNumberToId(kTitle), wxString());
        new CSkinLabel(frame, ControlNumberToId(kGroup), wxString());
        return frame;
      });
  dialogTemplate.SetFactory(EControlKind::ListBox,
                            [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* {
                              // Only the list with a tab stop, the tool list, asks for all keys,
                              // so that the arrows reach it instead of moving the focus.
                              return new CKeyedListBox(parent, id, pos, size, true,
                                                       wxBORDER_SUNKEN | (c.style & kCtlTabStop ? wxWANTS_CHARS : 0));
                            });
  dialogTemplate.Build(this);
  m_header = CDialogTemplate::FindAs<CKeyedListBox>(this, kHeaderList);
  m_tools = CDialogTemplate::FindAs<CKeyedListBox>(this, kToolList);
}

void CSpecialToolsDlg::SetTexts()
{
  SetTitle(ToWx(GetProgramText(kCaptionText)));
  const std::pair<int, int> tips[] = {
      {kOpenAll, kOpenAllText}, {kModelUsage, kModelUsageText}, {kPicture, kPictureText}, {kDocument, kDocumentText}};
  for (const auto& [number, text] : tips) {
    if (CSkinButton* button = GetButton(number)) {
      const wxString tip = ToWx(GetProgramText(text));
      button->SetTooltipText(&tip);
    }
  }
}

void CSpecialToolsDlg::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  m_background.Set(&m_design, design + "BkPattrn.bmp", true);
  m_background.Attach(this);
  const std::pair<int, int> icons[] = {
      {kFind, kFindIcon},        {kPrint, kPrintIcon},           {kUnitsPage, kUnitsIcon},
      {kOpenAll, kOpenAllIcon},  {kModelUsage, kModelUsageIcon}, {kPicture, kPictureIcon},
      {kDocument, kDocumentIcon}};
  for (const auto& [number, icon] : icons) {
    if (CSkinButton* button = GetButton(number)) {
      button->SetImages(m_design != 0, design + "Taste2.bmp");
      button->SetIcon(icon, 0);
    }
  }
  CSkinButton::ApplyCloseAndHelpLook(GetButton(kClose), GetButton(kHelp), m_design != 0);
  for (int number : {kClose, kModelUsage, kPicture, kDocument, kHelp})
    if (CSkinButton* button = GetButton(number)) button->ApplyDesignColours(m_design != 0);
  Refresh();
}

void CSpecialToolsDlg::SetLabelFonts()
{
  if (CSkinLabel* title = GetLabel(kTitle)) title->SetFont(this, -16, "B");
  if (CSkinLabel* group = GetLabel(kGroup)) group->SetFont(this, -15, "B");
}

// The model is given pointers to the two fonts, so they are members that live as long as the
// dialog; the destructor takes them back first.
void CSpecialToolsDlg::MakeFonts()
{
  const wxFont dialogFont = GetFont();
  CreateStyledFont(m_rowFont, 0, "", dialogFont);
  CreateStyledFont(m_boldRowFont, 0, "B", dialogFont);
  m_model.SetFonts(&m_rowFont, &m_boldRowFont);
}

// Sizers replace the template's positions; only its sizes and gaps live on, converted from dialog
// units. It has to run after the texts, fonts and rows are set, because the labels and the header
// line are measured here.
void CSpecialToolsDlg::ArrangeControls()
{
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const auto control = [this](int number) { return CDialogTemplate::FindControl(this, number); };
  for (const SDialogControl& c : ToolsTemplate())
    if (wxWindow* window = control(c.number)) window->SetMinSize(du(c.width, c.height));

  // The header line shows its one row whole, however tall the language's font makes it.
  if (m_header && m_header->GetCount() > 0) {
    // What the border adds to the client height: a row 24 high with a border of 4 in all needs a
    // list 28 high. IncTo only enlarges, so the template's height remains the least.
    const int border = m_header->GetSize().y - m_header->GetClientSize().y;
    wxSize size = m_header->GetMinSize();
    size.IncTo(wxSize(-1, m_header->GetItemRect(0).height + border));
    m_header->SetMinSize(size);
  }
  // The title and the group keep at least their template heights and take what their fonts need.
  wxWindow* frame = control(kTitleFrame);
  auto* labels = new wxBoxSizer(wxVERTICAL);
  for (const auto& [number, height] : {std::pair{kTitle, 14}, std::pair{kGroup, 10}}) {
    CSkinLabel* label = GetLabel(number);
    if (!label) continue;
    // Drops the size remembered from before the text and font were set.
    label->InvalidateBestSize();
    // A minimum width of 1 keeps a long title from forcing the dialog wide; wxEXPAND gives the
    // label the width of the frame.
    wxSize size(1, du(0, height).y);
    size.IncTo(wxSize(1, label->GetBestSize().y));
    label->SetMinSize(size);
    labels->Add(label, 0, wxEXPAND | wxLEFT | wxRIGHT, du(2, 0).x);
  }
  if (frame) {
    frame->SetSizer(labels);
    frame->SetMinSize(wxSize(du(462, 0).x, -1));
  }

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(control(kClose));
  top->AddStretchSpacer(1);
  top->Add(control(kFind));
  for (int number : {kPrint, kUnitsPage, kHelp}) top->Add(control(number), 0, wxLEFT, du(14, 0).x);

  // The four buttons share what the window grows by.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(control(kOpenAll), 1);
  for (int number : {kModelUsage, kPicture, kDocument}) row->Add(control(number), 1, wxLEFT, du(1, 0).x);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 0, wxEXPAND);
  if (frame) column->Add(frame, 0, wxEXPAND | wxTOP, du(0, 9).y);
  column->Add(row, 0, wxEXPAND | wxTOP, du(0, 4).y);
  column->Add(control(kHeaderList), 0, wxEXPAND | wxTOP, du(0, 3).y);
  // The only part with a vertical proportion: all height gained goes to the tool list.
  column->Add(control(kToolList), 1, wxEXPAND);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxEXPAND | wxALL, du(7, 7).x);
  // Also fits the dialog to its contents; the constructor then takes this size as the smallest
  // allowed.
  SetSizerAndFit(outer);
}

void CSpecialToolsDlg::BindEvents()
{
  // Button events travel up from the controls to the dialog, so one handler serves them all; an
  // unknown number is passed on.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kClose: EndModal(wxID_CANCEL); break;
      case kFind: OnFind(); break;
      case kPrint: OnPrint(); break;
      case kUnitsPage: OnUnitsPage(); break;
      case kHelp: RequestHelp(kDialogNumber); break;
      case kOpenAll: OnExpandAll(); break;
      case kModelUsage: OnModelUsage(); break;
      case kPicture: OnPicture(); break;
      case kDocument: OnDocument(); break;
      default: event.Skip();
    }
  });
  // Ends the modal loop instead of the default handling, so the caller of the dialog gets
  // wxID_CANCEL as from the close button.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  Bind(wxEVT_SIZE, &CSpecialToolsDlg::OnSizeChanged, this);
  // The find window goes away with the minimised dialog (mode 1) and comes back with it (mode 0).
  Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& event) {
    if (m_findActive) ShowFindWindow(event.IsIconized() ? 1 : 0);
    event.Skip();
  });
  Bind(wxEVT_ACTIVATE, &CSpecialToolsDlg::OnActivated, this);
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    FollowModelMessages();
    event.Skip();
  });
  if (!m_tools) return;
  m_tools->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnToolSelChange(); });
  m_tools->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnToolDblClk(); });
  m_tools->Bind(wxEVT_MOTION, &CSpecialToolsDlg::OnToolListMouse, this);
}

// Null without a list, without a selection or for a row of another type; callers have to test it.
CSpecialToolItem* CSpecialToolsDlg::SelectedRow() const
{
  return m_tools ? dynamic_cast<CSpecialToolItem*>(m_tools->GetSelectedItem()) : nullptr;
}

void CSpecialToolsDlg::RefillKeepingSelection()
{
  const CSpecialToolItem* row = SelectedRow();
  // The key is copied before the refill and the row pointer is not used after it. The selection is
  // found again by key, not by line number.
  const std::string key = row ? row->GetKey() : std::string();
  m_tools->Refill();
  if (!key.empty()) m_tools->SelectByKey(key);
}

// Called for the list's own selection events, and directly by OnCharHook and OnExpandAll after
// they set a line themselves. At either end of the list, or before an arrow key has been pressed,
// the selection stays on the separator.
void CSpecialToolsDlg::OnToolSelChange()
{
  CSpecialToolItem* row = SelectedRow();
  if (!row) return;
  const int line = m_tools->GetCurSel();
  if (row->IsSeparatorRow()) {
    // The separator cannot be chosen: the selection goes on in the direction it came from.
    if (m_direction == "UP" && line > 0)
      m_tools->SetCurSel(line - 1);
    else if (m_direction == "DOWN" && line + 1 < m_tools->GetCount())
      m_tools->SetCurSel(line + 1);
    row = SelectedRow();
    if (!row) return;
  } else {
    m_tools->SelectByKey(row->GetKey());
    Refresh();
  }
  // The path is trimmed as in OnPicture, so a path of blanks counts as no picture and the button
  // is disabled.
  const bool picture = !TrimmedRight(row->GetPicturePath()).empty();
  if (CSkinButton* button = GetButton(kPicture)) {
    button->SetIcon(picture ? kPictureIcon : kNoPictureIcon, 0);
    button->Enable(picture);
  }
  const bool document = !row->GetDocumentPath().empty();
  if (CSkinButton* button = GetButton(kDocument)) {
    button->SetIcon(document ? kDocumentIcon : kNoDocumentIcon, 0);
    button->Enable(document);
  }
}

void CSpecialToolsDlg::OnToolDblClk()
{
  CSpecialToolItem* row = SelectedRow();
  const int line = m_tools->GetCurSel();
  // The first visible row and the kind of row are read before the refill, since afterwards the
  // scroll position may differ and row is no longer used.
  const int top = static_cast<int>(m_tools->GetVisibleRowsBegin());
  const bool isSet = row && row->IsToolSet();
  const int opened = row ? m_model.ToggleSet(*row) : 0;
  m_tools->Refill();
  m_tools->SetCurSel(line);
  if (line < 0) return;
  // A set opened near the bottom scrolls so that it and its members are seen.
  const int height = m_tools->GetClientSize().y;
  const int lineHeight = std::max(1, m_tools->GetItemRect(line).height);
  int newTop = top;
  if (height - (line - top) * lineHeight < (opened + 1) * lineHeight && isSet && opened > 0)
    newTop = top + opened + 1 < line ? top + opened + 1 : static_cast<int>(m_tools->GetVisibleRowsBegin());
  m_tools->ScrollToRow(newTop);
}

void CSpecialToolsDlg::OnExpandAll()
{
  CSkinButton* button = GetButton(kOpenAll);
  const bool ticked = button && button->GetCheck();
  if (button) button->SetIcon(ticked ? kCloseAllIcon : kOpenAllIcon, 0);
  // Opening a set adds lines below it: the count is read again on every step.
  for (int line = 0; line < m_tools->GetCount(); ++line) {
    const auto* row = dynamic_cast<const CSpecialToolItem*>(m_tools->GetItemAt(line));
    if (!row || !row->IsToolSet()) continue;
    const int state = row->GetSetState();
    // Only sets whose state differs from the tick are toggled, through the same path as a double
    // click; sets already as wanted are left alone.
    if ((!ticked && state == CSpecialToolItem::kSetOpen) || (ticked && state == CSpecialToolItem::kSetClosed)) {
      m_tools->SetCurSel(line);
      OnToolDblClk();
    }
  }
  // An empty list gets no selection; OnToolSelChange then returns early and leaves the buttons as
  // they are.
  m_tools->SetCurSel(m_tools->GetCount() > 0 ? 0 : -1);
  OnToolSelChange();
  m_tools->SetFocus();
}

void CSpecialToolsDlg::EnablePrintButton(bool enable)
{
  if (CSkinButton* button = GetButton(kPrint)) button->Enable(enable);
}

void CSpecialToolsDlg::EnableOpenAllButton(bool enable)
{
  if (CSkinButton* button = GetButton(kOpenAll)) button->Enable(enable);
}

void CSpecialToolsDlg::OnFind()
{
  // A find window that already exists is shown again rather than opened a second time.
  if (m_findWindow.GetFindWindow())
    ShowFindWindow(0);
  else
    m_findWindow.OpenFindWindow(m_model);
  // From here on the handlers for resizing, minimising, moving and activation look after the find
  // window; before, they leave it alone.
  m_findActive = 1;
}

void CSpecialToolsDlg::OpenFindWithText(const std::string& text)
{
  // The window is shown or opened first, so that it exists when the text is put into it.
  if (m_findWindow.GetFindWindow())
    ShowFindWindow(0);
  else
    m_findWindow.OpenFindWindow(m_model);
  m_findWindow.SetFindWindowSearchText(text);
  m_findWindow.ForwardFindWindowCommand();
}

int CSpecialToolsDlg::ShowFindWindow(int mode) { return m_findWindow.ShowFindWindow(mode); }

void CSpecialToolsDlg::OnModelUsage()
{
  wxBusyCursor wait;
  if (const CSpecialToolItem* row = SelectedRow()) RunOverDialog([&] { m_model.ShowModelUsage(*row); });
  // The focus goes back to the list, because OnCharHook lets the arrow keys work only there.
  m_tools->SetFocus();
}

void CSpecialToolsDlg::OnPicture()
{
  wxBusyCursor wait;
  if (const CSpecialToolItem* row = SelectedRow()) {
    const std::string path = TrimmedRight(row->GetPicturePath());
    if (!path.empty()) RunOverDialog([&] { m_model.ShowToolPicture(path); });
  }
  m_tools->SetFocus();
}

void CSpecialToolsDlg::OnDocument()
{
  const CSpecialToolItem* row = SelectedRow();
  if (!row) return;
  wxBusyCursor wait;
  RunOverDialog([&] { m_model.ShowToolDocument(*row); });
}

void CSpecialToolsDlg::OnUnitsPage()
{
  RunOverDialog(
      [&] { m_model.ShowUnitsPage(GetDataPath() + "Tessid/" + CAppDatabase::GetBrandFolder() + "/Tools/Unit.htm"); });
}

void CSpecialToolsDlg::OnPrint()
{
  RunOverDialog([&] { m_services.PrintToolList(m_modelText, m_groupText, *m_tools, this); });
}

void CSpecialToolsDlg::RunOverDialog(const std::function<void()>& show)
{
  // show has to return only when its window is closed, because the count falls right after it. A
  // count rather than a flag lets one such window be opened over another. The find window is put
  // away before the call and brought back after it.
  ++m_windowsOver;
  FollowModelMessages();
  show();
  --m_windowsOver;
  FollowModelMessages();
}

std::string CSpecialToolsDlg::ToolTipAt(const wxPoint& point) const
{
  if (!m_tools) return std::string();
  // The point is in client coordinates. Its height is compared directly with the row's rectangle,
  // while the horizontal scroll position is added to x, as the columns count from the start of the
  // unscrolled row.
  const int line = m_tools->VirtualHitTest(point.y);
  const auto* row = line == wxNOT_FOUND ? nullptr : dynamic_cast<const CSpecialToolItem*>(m_tools->GetItemAt(line));
  if (!row) return std::string();
  const std::string order = TrimmedRight(row->GetOrderNumber());
  const bool dealer = order.find('!') != std::string::npos;
  const bool successor = order.find('>') != std::string::npos;
  if (!dealer && !successor) return std::string();
  const wxRect rect = m_tools->GetItemRect(line);
  const int x = point.x + m_tools->GetHorizontalPos();
  // With a row starting at 0 and a shift of 300, left is 728. The dealer sign answers from 728 to
  // 733; the successor sign from 728 to 741, or from 738 to 751 when the dealer sign stands before
  // it.
  const int left = rect.GetLeft() + m_model.GetRowPainter().GetColumnShift() + kSignColumn;
  const int top = rect.GetTop() + kSignTop;
  if (point.y < top || point.y >= top + kSignHeight) return std::string();
  if (dealer && x >= left && x < left + kDealerSignWidth) return GetProgramText(kDealerSignText);
  const int successorLeft = left + (dealer ? 10 : 0);
  if (successor && x >= successorLeft && x < successorLeft + kSuccessorSignWidth)
    return GetProgramText(kSuccessorSignText);
  return std::string();
}

void CSpecialToolsDlg::OnToolListMouse(wxMouseEvent& event)
{
  // The tip is set only when its text changes; setting it anew on every mouse move would keep
  // restarting it.
  const std::string tip = ToolTipAt(event.GetPosition());
  if (tip.empty())
    m_tools->UnsetToolTip();
  else if (!m_tools->GetToolTip() || m_tools->GetToolTipText() != ToWx(tip))
    m_tools->SetToolTip(ToWx(tip));
  event.Skip();
}

// A return without Skip swallows the key; Skip hands it on to the focused control.
void CSpecialToolsDlg::OnCharHook(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  const bool inList = m_tools && FindFocus() == m_tools;
  switch (key) {
    case WXK_UP:
    case WXK_LEFT:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_LEFT:
    case WXK_DOWN:
    case WXK_RIGHT:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_RIGHT: {
      // The arrows work in the tool list only; elsewhere they do nothing.
      if (!inList) return;
      const bool up = key == WXK_UP || key == WXK_LEFT || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_LEFT;
      // Noted before the list moves, because OnToolSelChange needs it to step over the separator.
      // Up and Down then move the selection in the list itself.
      m_direction = up ? "UP" : "DOWN";
      if (key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN) {
        event.Skip();
        return;
      }
      // Left and Right step through the lines as Up and Down do.
      const int target = m_tools->GetCurSel() + (up ? -1 : 1);
      // Stops at both ends without wrapping round. With nothing selected the current line is -1,
      // so Right chooses the first line.
      if (target >= 0 && target < m_tools->GetCount()) {
        m_tools->SetCurSel(target);
        OnToolSelChange();
      }
      return;
    }
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // Enter on a button presses it; elsewhere it ends the dialog as OK.
      if (dynamic_cast<CSkinButton*>(FindFocus())) {
        event.Skip();
        return;
      }
      EndModal(wxID_OK);
      return;
    default: break;
  }
  if ((key == 'F' || key == 'f') && event.ControlDown()) {
    OnFind();
    return;
  }
  event.Skip();
}

void CSpecialToolsDlg::OnSizeChanged(wxSizeEvent& event)
{
  // Passed on first, so that the sizers still lay out the controls.
  event.Skip();
  // m_previousClientSize is left alone while minimised, so that restoring compares with the last
  // visible size and does not shift the columns by the whole width.
  if (IsIconized()) return;
  if (m_findActive) ShowFindWindow(0);
  const wxSize client = GetClientSize();
  if (m_initialSize.x > 0 && m_initialSize.y > 0) {
    const int dx = client.x - m_previousClientSize.x;
    if (dx != 0) {
      // The description column takes its share of the width change.
      m_model.GetRowPainter().AddColumnShift(dx);
      // Both painters get the same change so that titles and columns stay aligned: 100 pixels more
      // shift them by 60. The lists are refilled because the description breaks differently at
      // another width, which changes row heights.
      m_model.GetHeaderPainter().AddColumnShift(dx);
      if (m_header) m_header->Refill();
      if (m_tools) RefillKeepingSelection();
    }
    Refresh();
  }
  m_previousClientSize = client;
}

void CSpecialToolsDlg::OnActivated(wxActivateEvent& event)
{
  FollowModelMessages();
  event.Skip();
}

// Called on activation, on moving and around each window that RunOverDialog shows. Mode 3 puts the
// find window away while something covers the dialog, mode 4 lets it return once nothing does.
void CSpecialToolsDlg::FollowModelMessages()
{
  if (!m_findActive) return;
  // The dialog loses the activation to the question, the message and its own windows: none of them may
  // bring the window back.
  const bool covered = m_model.IsPromptShown() || m_model.IsWrapQuestionOpen() || m_windowsOver > 0;
  ShowFindWindow(covered ? 3 : 4);
}
