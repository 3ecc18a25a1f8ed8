/*
 * Runs the modal full-text search window: it lends itself to the controller as its view while it
 * is open and turns clicks and keys into searches and opened documents. OnSearch passes the text
 * to the controller's RunSearch, and the outcome is read back from the list box, whose first row
 * is a header. A double click opens a hit directly, while a press on a row's count first asks for
 * a phrase in a nested dialog; both ways meet in OpenSelectedHit. The text searched last is kept
 * apart from the edit field, because hits are opened with the text that found them.
 */
#include "search/SearchDlg.h"

#include <array>
#include <memory>

#include <wx/checkbox.h>
#include <wx/utils.h>

#include "controls/DocTypeButton.h"
#include "controls/DialogKeys.h"
#include "controls/HelpRequest.h"
#include "controls/ImageFrame.h"
#include "controls/InfoMessageDlg.h"
#include "controls/ItemPainter.h"
#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SearchTextCombo.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/WxText.h"
#include "display/DocOpener.h"
#include "framework/TrimText.h"
#include "model/InfoType.h"
#include "search/PhrasesDlg.h"
#include "search/IndexProgressLabel.h"
#include "search/SearchController.h"
#include "search/SearchHit.h"
#include "search/SearchHitRecord.h"
#include "search/SearchHitAreas.h"
#include "search/SearchHitList.h"
#include "search/SearchHitPainter.h"
#include "search/SearchServices.h"
#include "search/SearchTextRules.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

namespace {

constexpr int kWindowIcon = 128;
constexpr int kAllTypesIcon = 242;
constexpr int kNoTypesIcon = 243;
// The group label for a special-tools hit whose main group is "KG", taken instead of asking the
// controller.
constexpr int kWholeVehicleText = 3146;
// Tooltips of the buttons that show an icon only: search, close, tick all.
constexpr int kSearchTip = 2110;
constexpr int kCloseTip = 2106;
constexpr int kAllTypesTip = 2115;

}  // namespace

// The caption given here stands only until SetTexts puts the program text in its place. The order
// of the body matters: controls, view, fonts, filling, look, layout and last the events.
CSearchDlg::CSearchDlg(CSearchController& controller, ISearchServices& services, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Volltextsuche", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_controller(controller),
      m_services(services),
      m_design(controller.GetDesignFlag())
{
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, 420, 327);
  SetIcons(LoadResourceIconBundle(kWindowIcon));
  CSearchDlgLayout::Build(this);
  for (int i = 0; i < kTypeCount; ++i) m_typeBoxes[i] = CDialogTemplate::FindAs<wxCheckBox>(this, kTypeBoxes[i]);
  m_text = CDialogTemplate::FindAs<CSearchTextCombo>(this, kTextCombo);
  m_search = CDialogTemplate::FindAs<CDocTypeButton>(this, kSearch);
  m_groups = CDialogTemplate::FindAs<CKeyedComboBox>(this, kGroupCombo);
  m_series = CDialogTemplate::FindAs<CKeyedComboBox>(this, kSeriesCombo);
  m_results = CDialogTemplate::FindAs<CKeyedListBox>(this, kResults);

  // The view hands out the control pointers looked up above, so they must be set before the
  // controller starts to work with it in InitDialogControls.
  m_controller.SetView(this);
  MakeFonts();
  // The controller receives the addresses of two member fonts. They are therefore made first, and
  // the destructor takes the addresses back before the members go.
  m_controller.SetFonts(&m_normalFont, &m_boldFont);
  m_controller.InitDialogControls();
  ApplyDesign();
  SetTexts();
  m_layout.Arrange(this);
  // The callback captures this, so the label object belongs to the dialog and must not outlive it.
  // The index may be null when the content table is scanned instead.
  m_indexProgress = std::make_unique<CIndexProgressLabel>(GetLabel(kIndexLabel), m_controller.GetContentIndex(),
                                                          [this] { Layout(); });
  // The size reached by the layout becomes the lower limit. PlaceOverMainWindow reads it back
  // through GetMinSize, so this has to come first.
  SetMinSize(GetSize());
  // Bound only now, so that events raised while the controls were being filled do not run these
  // handlers. The search button's state is therefore set by hand in the next step.
  BindEvents();
  UpdateSearchButton();
  PlaceOverMainWindow();
}

CSearchDlg::~CSearchDlg()
{
  // The controller and its painters outlive the dialog: they must reach neither its controls nor its fonts.
  m_controller.SetFonts(nullptr, nullptr);
  m_controller.SetView(nullptr);
  // The cast gives the braced list one element type, as m_text is declared with a class of its
  // own.
  for (CKeyedComboBox* combo : {m_groups, m_series, static_cast<CKeyedComboBox*>(m_text)}) {
    if (!combo) continue;
    // The painter is fetched and loses its way back to the box before the box forgets the painter;
    // the other way round there would be no painter left to ask. The boxes themselves are
    // destroyed later, by the base class.
    if (CItemPainter* painter = combo->GetPainter()) painter->SetOwnerCombo(nullptr);
    combo->SetPainter(nullptr);
    combo->SetList(nullptr);
  }
  if (m_results) {
    if (CItemPainter* painter = m_results->GetPainter()) painter->SetOwnerList(nullptr);
    m_results->SetPainter(nullptr);
    m_results->SetList(nullptr);
  }
}

CSkinButton* CSearchDlg::GetButton(int number) const { return CDialogTemplate::FindAs<CSkinButton>(this, number); }

CSkinLabel* CSearchDlg::GetLabel(int number) const { return CDialogTemplate::FindAs<CSkinLabel>(this, number); }

CSkinRadioButton* CSearchDlg::GetRadio(int number) const
{
  return CDialogTemplate::FindAs<CSkinRadioButton>(this, number);
}

// An index out of range and a box that was not found both give null, so a query reads as unticked
// and a setting has no effect.
wxCheckBox* CSearchDlg::GetTypeBox(int index) const
{
  return index >= 0 && index < kTypeCount ? m_typeBoxes[index] : nullptr;
}

// Both list fonts are derived from the dialog's font, so SetupDialog must have run before. The
// text field changes its font only when RecreateFontForLanguage answers true; otherwise it keeps
// the one it has.
void CSearchDlg::MakeFonts()
{
  const wxFont dialogFont = GetFont();
  CreateStyledFont(m_normalFont, 0, "", dialogFont);
  CreateStyledFont(m_boldFont, 0, "B", dialogFont);
  if (m_text && RecreateFontForLanguage(m_textFont, dialogFont)) {
    m_text->SetFont(m_textFont);
    m_text->Refresh();
  }
}

// The background and the frames are given the address of m_design, not its value, so it has to
// stay a member of the dialog and not become a local.
void CSearchDlg::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  m_background.Set(&m_design, design + "BkPattrn.bmp", true);
  m_background.Attach(this);
  for (int number : {kTypeFrame, kChoiceFrame})
    if (auto* frame = CDialogTemplate::FindAs<CImageFrame>(this, number))
      frame->SetImage(&m_design, design + "BkPattrn.bmp");
  const std::pair<int, int> icons[] = {{kSearch, kSearchIcon}, {kAllTypes, kAllTypesIcon}, {kNoTypes, kNoTypesIcon}};
  for (const auto& [number, icon] : icons) {
    if (CSkinButton* button = GetButton(number)) {
      button->SetImages(m_design != 0, design + "Taste2.bmp");
      button->SetIcon(icon, 0);
    }
  }
  // Keeps the noted icon in step with the one just put on the button; UpdateSearchButton sets both
  // again later.
  m_searchIcon = kSearchIcon;
  CSkinButton::ApplyCloseAndHelpLook(GetButton(kClose), GetButton(kHelp), m_design != 0);
  for (int number : {kClose, kHelp, kSearch, kAllTypes, kNoTypes})
    if (CSkinButton* button = GetButton(number)) button->ApplyDesignColours(m_design != 0);
  Refresh();
}

// For the title, the plain labels and the two radio buttons the control number is also the number
// of the program text, so giving such a control another number changes its caption too.
void CSearchDlg::SetTexts()
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  // Entry i belongs to kTypeLabels[i], so both tables must keep the same order. With too few
  // entries this still compiles, and the rest are 0.
  static constexpr std::array<int, kTypeCount> kTypeTexts = {2121, 2000, 2001, 2050, 2114, 2002, 2003, 2025, 2051};
  for (int i = 0; i < kTypeCount; ++i)
    if (CSkinLabel* label = GetLabel(kTypeLabels[i])) label->SetText(GetProgramText(kTypeTexts[i]));
  for (int number : {kTermLabel, kTypesLabel, kGroupLabel, kSeriesLabel, kResultLabel, kRangeLabel})
    if (CSkinLabel* label = GetLabel(number)) label->SetText(GetProgramText(number));
  for (int number : {kAllGroups, kAllSeries})
    if (CSkinRadioButton* radio = GetRadio(number)) radio->SetLabel(ToWx(GetProgramText(number)));
  const std::pair<int, int> tips[] = {{kSearch, kSearchTip}, {kClose, kCloseTip}, {kAllTypes, kAllTypesTip}};
  for (const auto& [number, text] : tips) {
    if (CSkinButton* button = GetButton(number)) {
      const wxString tip = ToWx(GetProgramText(text));
      button->SetTooltipText(&tip);
    }
  }
}

void CSearchDlg::PlaceOverMainWindow()
{
  wxWindow* main = m_services.GetMainWindow();
  if (!main || !main->IsShown()) {
    CentreOnParent();
    return;
  }
  // The main window's place and size, but never smaller than the controls need.
  wxRect rect = main->GetRect();
  wxSize size = rect.GetSize();
  // IncTo raises each side by itself: a main window of 600 x 900 and a minimum of 700 x 500 give
  // 700 x 900.
  size.IncTo(GetMinSize());
  rect.SetSize(size);
  SetSize(rect);
  // From here on the window cannot be made smaller than it opened, even where the controls need
  // less. When centred on the parent instead, it keeps the constructor's minimum.
  SetMinSize(rect.GetSize());
}

void CSearchDlg::BindEvents()
{
  // Command events travel up from the controls, so one handler at the dialog serves all its
  // buttons. Numbers it does not know are skipped and go on to other handlers.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kClose: OnCloseButton(); break;
      case kHelp: RequestHelp(kDialogNumber); break;
      case kSearch: OnSearch(); break;
      case kAllTypes:
      case kNoTypes:
        // One loop serves both buttons: the value is true only when the event came from kAllTypes.
        for (wxCheckBox* box : m_typeBoxes)
          if (box) box->SetValue(IdToControlNumber(event.GetId()) == kAllTypes);
        break;
      default: event.Skip();
    }
  });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kAllGroups: ChooseAllGroups(true); break;
      case kOneGroup: ChooseAllGroups(false); break;
      case kAllSeries: ChooseAllSeries(true); break;
      case kOneSeries: OnOneSeries(); break;
      default: event.Skip();
    }
  });
  // The window's close box ends with wxID_CANCEL, the close button with wxID_OK. Both clear the
  // group box first, while the view is still set.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    m_controller.ClearGroupCombo();
    EndModal(wxID_CANCEL);
  });
  // Escape ends the window as its close button does.
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  // Going through OnCloseButton, Escape also ends the dialog with wxID_OK.
  m_keys->SetEscapeAction([this] { OnCloseButton(); });
  // The focus is in the text field once the window shows, not on its first button.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    event.Skip();
    if (m_text) m_text->SetFocus();
  });
  Bind(wxEVT_SIZE, &CSearchDlg::OnSizeChanged, this);
  // Picking a group implies searching in that one, so the radio buttons follow the box.
  if (m_groups) m_groups->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseAllGroups(false); });
  if (m_series) {
    m_series->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnOneSeries(); });
  }
  if (m_text) {
    m_text->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
      // Emptying the wx list empties its text field too: what was typed stays.
      const std::string typed = m_text->GetSearchText();
      m_controller.FillHistoryCombo();
      if (m_text->GetSearchText() != typed) m_text->SetSearchText(typed);
      UpdateSearchButton();
      event.Skip();
    });
    m_text->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnHistorySelect(); });
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSearchButton(); });
    // OnHistorySelect enables the button ahead of the text; once the list is shut, the button is
    // judged again by what the field really holds.
    m_text->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
      UpdateSearchButton();
      event.Skip();
    });
  }
  if (m_results) {
    // The empty phrase makes OpenSelectedHit fall back on the text of the last search.
    m_results->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenSelectedHit(std::string()); });
    m_results->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnResultSelect(); });
    m_results->Bind(wxEVT_LEFT_DOWN, &CSearchDlg::OnResultLeftDown, this);
    // A press that changed no selection leaves the flag set. Clearing it at the release keeps a
    // later move by key from being taken for a click on a count.
    m_results->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
      m_pressPending = false;
      event.Skip();
    });
    m_results->Bind(wxEVT_MOTION, &CSearchDlg::OnResultMouse, this);
  }
}

// ISearchView

bool CSearchDlg::IsTypeChecked(int index)
{
  wxCheckBox* box = GetTypeBox(index);
  return box && box->GetValue();
}

void CSearchDlg::SetTypeChecked(int index, bool checked)
{
  if (wxCheckBox* box = GetTypeBox(index)) box->SetValue(checked);
}

bool CSearchDlg::IsRadio(int number) const
{
  const CSkinRadioButton* radio = GetRadio(number);
  return radio && radio->GetCheck();
}

void CSearchDlg::SetRadio(int number, bool checked)
{
  if (CSkinRadioButton* radio = GetRadio(number)) radio->SetCheck(checked);
}

bool CSearchDlg::IsAllGroupsChosen() { return IsRadio(kAllGroups); }

void CSearchDlg::ChooseAllGroups(bool all)
{
  // Both buttons of the pair are set explicitly, so the result does not depend on one clearing the
  // other.
  SetRadio(kAllGroups, all);
  SetRadio(kOneGroup, !all);
}

bool CSearchDlg::IsAllSeriesChosen() { return IsRadio(kAllSeries); }

void CSearchDlg::ChooseAllSeries(bool all)
{
  SetRadio(kAllSeries, all);
  SetRadio(kOneSeries, !all);
}

std::string CSearchDlg::GetGroupChoiceText() { return m_groups ? m_groups->GetLineText(m_groups->GetCurSel()) : ""; }

std::string CSearchDlg::GetSeriesChoiceText() { return m_series ? m_series->GetLineText(m_series->GetCurSel()) : ""; }

CKeyedComboBox* CSearchDlg::GetGroupCombo() { return m_groups; }

CKeyedComboBox* CSearchDlg::GetSeriesCombo() { return m_series; }

CKeyedComboBox* CSearchDlg::GetTextCombo() { return m_text; }

void CSearchDlg::RefillResultList()
{
  if (m_results) m_results->Refill();
}

void CSearchDlg::ShowMessage(const std::string& text)
{
  CInfoMessageDlg message(text, m_design, this);
  message.ShowModal();
}

// The choices

void CSearchDlg::OnOneSeries()
{
  // One series with none chosen means the first.
  if (m_series && m_series->GetCurSel() < 0 && m_series->GetLineCount() > 0) m_series->SetCurSel(0);
  // Also reached by a pick in the box itself; a line is selected then and is kept.
  ChooseAllSeries(false);
}

void CSearchDlg::OnHistorySelect()
{
  // A picked entry is a text to search before the edit field shows it.
  if (m_search) m_search->Enable(true);
  if (m_search) m_search->SetIcon(kSearchIcon, 0);
  m_searchIcon = kSearchIcon;
  // Set directly, because UpdateSearchButton would judge by the edit field, which may not show the
  // picked entry yet.
  m_textReady = true;
}

// Keeps the icon, the enabled state and m_textReady in step with the text field. It runs at each
// change of the text and when the history list opens or shuts.
void CSearchDlg::UpdateSearchButton()
{
  const bool empty = !m_text || m_text->GetSearchText().empty();
  m_textReady = !empty;
  m_searchIcon = empty ? kNoTextIcon : kSearchIcon;
  if (m_search) {
    m_search->SetIcon(m_searchIcon, 0);
    m_search->Enable(!empty);
  }
  // Emptying the field disables the button, so the focus goes to the place where the user has to
  // type next.
  if (empty && m_text) m_text->SetFocus();
}

// The search

void CSearchDlg::OnSearch()
{
  // Enter comes here without passing the button, so its disabled state alone would not hold back a
  // search.
  if (!m_textReady || !m_text || !m_results) return;
  wxBusyCursor wait;
  const std::string text = m_text->GetSearchText();
  // The rows of the list are the hit objects themselves, as HitAt shows. The list must let go of
  // them before the controller deletes them.
  m_results->ResetContent();
  m_controller.GetHits().DeleteAll();
  m_controller.RunSearch(text);
  // The field may be edited while these hits are still shown; opening one must use the text that
  // found it.
  m_lastSearch = text;
  // A failed search has said so already; its hits, if any, stay selectable.
  if (m_results->GetCount() < 2 && !m_controller.HasLastSearchFailed())
    ShowMessage(GetProgramText(kNotFoundText));
  else if (m_results->GetCount() >= 2)
    m_results->SetCurSel(1);
}

void CSearchDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // Enter searches wherever the focus is and never ends the dialog.
      if (m_text && !m_text->GetSearchText().empty()) OnSearch();
      // Leaving without Skip swallows the key, also when the field is empty.
      return;
    default: event.Skip();
  }
}

void CSearchDlg::OnCloseButton()
{
  m_controller.ClearGroupCombo();
  EndModal(wxID_OK);
}

// The result list

CSearchHit* CSearchDlg::HitAt(int line) const
{
  // Null stands for no list, no hit on that line or the header row, so callers need only one test
  // before they use a hit.
  auto* hit = m_results ? dynamic_cast<CSearchHit*>(m_results->GetItemAt(line)) : nullptr;
  return hit && !hit->IsHeader() ? hit : nullptr;
}

// Gives the line whose count or title area lies under the point, or -1 for the header, for empty
// space and for the rest of a row. The column widths come from the painter, so the areas follow
// what is drawn.
int CSearchDlg::LineWithAreaAt(const wxPoint& point, bool countArea) const
{
  if (!m_results) return -1;
  const int line = m_results->VirtualHitTest(point.y);
  const CSearchHit* hit = line == wxNOT_FOUND ? nullptr : HitAt(line);
  if (!hit) return -1;
  const wxRect row = m_results->GetItemRect(line);
  const CSearchHitPainter& painter = m_controller.GetHitPainter();
  const int caption = painter.GetCaptionWidth();
  const wxRect area = countArea ? CSearchHitAreas::CountArea(*hit, row, caption, painter.GetGroupWidth())
                                : CSearchHitAreas::TitleArea(*hit, row, caption);
  // The areas are reckoned from the unscrolled left edge, while the point is relative to the
  // visible part. With the list scrolled 40 pixels to the right, a press at x = 100 is tested at
  // 140.
  return area.Contains(wxPoint(point.x + m_results->GetHorizontalPos(), point.y)) ? line : -1;
}

int CSearchDlg::CountAreaLineAt(const wxPoint& point) const { return LineWithAreaAt(point, true); }

int CSearchDlg::TitleAreaLineAt(const wxPoint& point) const { return LineWithAreaAt(point, false); }

void CSearchDlg::OnResultMouse(wxMouseEvent& event)
{
  event.Skip();
  const wxPoint point = event.GetPosition();
  m_results->SetCursor(CountAreaLineAt(point) >= 0 ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  const int titleLine = TitleAreaLineAt(point);
  const CSearchHit* hit = titleLine >= 0 ? HitAt(titleLine) : nullptr;
  // Without a title under the mouse the tip is removed. Otherwise it is set only when its text
  // differs, so that moving within one title leaves the shown tip alone.
  const std::string title = hit ? hit->GetTitle() : std::string();
  if (title.empty())
    m_results->UnsetToolTip();
  else if (!m_results->GetToolTip() || m_results->GetToolTipText() != ToWx(title))
    m_results->SetToolTip(ToWx(title));
}

void CSearchDlg::OnResultLeftDown(wxMouseEvent& event)
{
  // The list changes its selection while it handles the press: the selection change reads the point.
  m_pressPending = true;
  m_pressPoint = event.GetPosition();
  // Without Skip the list would not handle the press, and no selection change would follow.
  event.Skip();
}

void CSearchDlg::OnResultSelect()
{
  // Only a press on a row's count opens its phrases; a key that moves the selection does not.
  if (!m_pressPending) return;
  m_pressPending = false;
  const int line = CountAreaLineAt(m_pressPoint);
  // The pressed line must also be the selected one: the phrases are read from this line, but
  // OpenSelectedHit later opens the current selection.
  if (line < 0 || line != m_results->GetCurSel()) return;
  // After the press has been handled: the phrases dialog takes the mouse.
  CallAfter([this, line] { OpenPhrases(line); });
}

void CSearchDlg::OpenPhrases(int line)
{
  // Looked up again, because the call was deferred and the list may have changed since the press.
  CSearchHit* hit = HitAt(line);
  if (!hit) return;
  std::string phrase;
  {
    // The inner block ends the phrases dialog and its busy cursor before the hit is opened; only
    // the chosen phrase is carried out of it.
    wxBusyCursor wait;
    CPhrasesDlg phrases(&m_design, CSearchTextRules::PhraseText(m_lastSearch), hit, this);
    if (phrases.ShowModal() != wxID_OK) return;
    phrase = phrases.GetResult();
  }
  OpenSelectedHit(phrase);
}

// Opening a hit

void CSearchDlg::OpenSelectedHit(const std::string& phrase)
{
  wxBusyCursor wait;
  const CSearchHit* selected = m_results ? HitAt(m_results->GetCurSel()) : nullptr;
  if (!selected) return;
  // The list may change under a nested window: the copy stays.
  const CSearchHit hit(*selected);
  const std::string searchText = phrase.empty() ? CSearchTextRules::OpeningText(m_lastSearch) : phrase;
  // The field may carry blanks on its right: untrimmed, "SW   " would fail the comparison below
  // and be looked up as a document type.
  const std::string type = TrimmedRight(hit.GetField2());
  if (type == "SW") {
    OpenSpecialTools(hit, searchText);
    return;
  }
  // A type name that yields no key ends the opening without a message.
  std::unique_ptr<CInfoType> typeKey(CInfoType::CreateFromName(type));
  if (!typeKey) return;
  std::unique_ptr<CDocOpener> opener = m_services.MakeDocOpener(m_design);
  // A hit found only in another case or form shows its own matched text.
  opener->SetSearchText(hit.GetNoLiteralMatch() && phrase.empty() ? hit.GetText() : searchText);
  // Built from the copy and passed by address, so it has to live until the opening call returns.
  const CSearchHitRecord record(hit);
  if (CSearchHit::IsWorkStepType(typeKey->GetName()))
    opener->OpenListDocument(*typeKey, &record, 0, 1);
  else
    opener->OpenDocument(*typeKey, &record, 0, 1);
}

// Special tools have a window of their own, which needs the hit translated into a series and a
// main group, each with its label.
void CSearchDlg::OpenSpecialTools(const CSearchHit& hit, const std::string& searchText)
{
  const std::string label = TrimmedRight(hit.GetLabel());
  // Only "KG" takes a fixed program text; for another id the controller looks for the main group
  // and gives "" when there is none.
  const std::string mainGroup = TrimmedRight(hit.GetField4());
  const std::string groupLabel =
      mainGroup == "KG" ? GetProgramText(kWholeVehicleText) : m_controller.GetGroupLabel(mainGroup);
  std::string variant = CSearchTextRules::BeforeDash(label, label);
  // A row without a series label still names its series in its address.
  if (variant.empty()) variant = TrimmedRight(hit.GetField3());
  // The series and the group are each passed twice, shortened by BeforeDash and as the whole
  // label. The series may instead come from the address field.
  m_services.OpenSpecialTools(variant, CSearchTextRules::BeforeDash(groupLabel, "KG"), label, groupLabel, searchText,
                              this);
}

void CSearchDlg::OnSizeChanged(wxSizeEvent& /*event*/)
{
  // A minimised window has no useful size, and arranging the controls for it would be wasted.
  if (IsIconized()) return;
  // The event is not skipped, so the layout is done here by hand, and the frames are placed after
  // it.
  Layout();
  m_layout.PlaceFrames(this);
  Refresh();
}
