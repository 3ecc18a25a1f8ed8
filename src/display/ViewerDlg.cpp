#include "display/ViewerDlg.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/ResourceBitmaps.h"
#include "controls/StyledButton.h"
#include "controls/WxText.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/ImagePage.h"
#include "display/ViewerLinkHandler.h"
#include "display/ViewerLists.h"
#include "display/ViewerServices.h"
#include "display/ViewerTypeLists.h"
#include "display/ViewerValidityFlow.h"
#include "display/XmlDocBuilder.h"
#include "framework/AsciiCase.h"
#include "model/ValidityKind.h"
#include "model/VehicleValidity.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/DocumentPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TempFolderItem.h"
#include "storage/TextStore.h"

namespace {

constexpr int kNoticeShift = 42;      // pixels the print button moves right on a notice page
constexpr int kToolbarGroupGap = 12;  // dialog units between the refresh button and the list buttons
// The viewer's dialog template.
const char kDialogFace[] = "Arial";
constexpr int kDialogPoints = 8;
constexpr int kDialogWidth = 512;
constexpr int kDialogHeight = 313;

bool HasFocusIn(const wxWindow* window)
{
  for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
    if (focus == window) return true;
  return false;
}

std::vector<CViewerDlg*>& ViewerStack()
{
  static std::vector<CViewerDlg*> viewers;
  return viewers;
}

}  // namespace

CViewerDlg::CViewerDlg(CDocViewHost* host, IViewerServices& services, const std::string& shownPath,
                       const std::string& documentPath, CXmlDocBuilder* builder, wxWindow* parent)
    : m_host(host), m_builder(builder), m_launcher(services), m_shownPath(shownPath)
{
  if (m_builder) m_typeButtons = CViewerTypeLists::OffersTypeButtons(m_builder->GetDocumentPath()) ? 1 : 0;
  m_documentPath = CViewerTypeLists::CollapseSeparators(documentPath);
  if (CAppSettings* settings = GetSettings()) m_design = settings->GetGeneralLayout().GetDesign();
  Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX);
  if (m_host) {
    m_host->SetParentWindow(this);
    m_host->SetViewer(this);
    m_host->SetViewerFindOpenedHandler([this](int value) { m_findWindowOpened = value; });
  }
  BuildControls();
  ViewerStack().push_back(this);
}

CViewerDlg::~CViewerDlg()
{
  auto& stack = ViewerStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  m_validity.reset();
  if (m_host) {
    if (m_ownsFindWindow) {
      m_host->DeleteFindWindow();
      m_host->DeleteFindLink();
    }
    m_host->SetViewerFindOpenedHandler({});
    if (m_host->GetViewer() == this) m_host->SetViewer(nullptr);
  }
  // The kind stays its creator's to delete.
  if (m_totalAllowed && GetViewerKindCount() > 0) RemoveLastViewerKind();
  // The saved selections serve the viewers opened from one identification: none outlives the last.
  if (stack.empty()) ClearViewerContextList();
}

const std::vector<CViewerDlg*>& CViewerDlg::OpenViewers() { return ViewerStack(); }

void CViewerDlg::PrewarmFirstOpen()
{
  CHtmlCtrl::PrewarmWebEngine();
  if (!wxTheApp) return;
  wxTheApp->CallAfter([] {
    // The first dialog, button and picture of their kinds cost far more than the next: themes,
    // fonts and decoders are set up once.
    wxDialog dialog(nullptr, wxID_ANY, wxString());
    CDialogTemplate::SetupDialog(&dialog, kDialogFace, kDialogPoints, kDialogWidth, kDialogHeight);
    CViewerToolbar toolbar;
    toolbar.Create(&dialog, false);
  });
}

void CViewerDlg::BuildControls()
{
  CDialogTemplate::SetupDialog(this, kDialogFace, kDialogPoints, kDialogWidth, kDialogHeight);
  m_toolbar.Create(this, m_design != 0);
  const wxRect area = CDialogTemplate::ToPixels(this, 7, 22, 497, 285);
  // The host looks the placeholder up by its number.
  new wxPanel(this, kPlaceholder, area.GetPosition(), area.GetSize());
  m_lastClientSize = GetClientSize();
  m_background.Set(&m_design, GetDataPath() + "Design/BkPattrn.bmp", true);
  m_background.Attach(this);

  Bind(wxEVT_BUTTON, &CViewerDlg::OnButton, this);
  Bind(wxEVT_SIZE, &CViewerDlg::OnSize, this);
  Bind(wxEVT_ACTIVATE, &CViewerDlg::OnActivate, this);
  Bind(wxEVT_MOVE, &CViewerDlg::OnMove, this);
  Bind(wxEVT_CHAR_HOOK, &CViewerDlg::OnCharHook, this);
  Bind(wxEVT_HELP, &CViewerDlg::OnHelpEvent, this);
  Bind(EVT_HTML_LINK_NOTICE, &CViewerDlg::OnLinkNotice, this);
  Bind(EVT_HTML_FIND_REQUEST, &CViewerDlg::OnFindRequest, this);
  Bind(EVT_HTML_HISTORY_CHANGED, [this](wxCommandEvent&) { UpdateHistoryButtons(); });
  // Each page shown (the first, a link's, Back's and Forward's) takes the keyboard, so that a reader
  // scrolls it without clicking into it first; a toolbar button clicked keeps it otherwise.
  Bind(EVT_HTML_PAGE_LOADED, [this](wxCommandEvent&) {
    UpdateHistoryButtons();
    if (CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr) ctrl->FocusPage();
  });
}

CAppSettings* CViewerDlg::GetSettings() const
{
  if (m_builder && m_builder->GetSettings()) return m_builder->GetSettings();
  return m_host ? m_host->GetSettings() : nullptr;
}

std::string CViewerDlg::GetOutputFolder() const
{
  if (m_builder) return m_builder->GetOutputFolder();
  if (CAppSettings* settings = GetSettings()) return settings->GetTempFolder().GetFolder();
  return CTempFolderItem().GetFolder();
}

void CViewerDlg::SetTotalButton(int isFiltered, int permitted)
{
  m_showTotal = (permitted || m_totalAllowed) ? isFiltered : 0;
}

void CViewerDlg::SetPendingSearch(const std::string& searchText, const std::string& listType)
{
  m_pendingSearch = 1;
  m_searchText = searchText;
  m_listType = listType;
}

void CViewerDlg::SetImagePage(const std::string& picturePath, const std::string& width, const std::string& height)
{
  m_picturePath = picturePath;
  m_pictureWidth = width;
  m_pictureHeight = height;
}

int CViewerDlg::ShowModal()
{
  if (!m_initialised) InitViewer();
  return wxDialog::ShowModal();
}

bool CViewerDlg::IsNoticePage() const
{
  const std::string upper = UpperAscii(ToForwardSlashes(m_shownPath));
  return upper.find("/HINWEIS/HINWEIS_") != std::string::npos;
}

void CViewerDlg::InitViewer()
{
  m_initialised = true;
  // A top-level window of its own has a task-bar entry on the desktop already (notice pages).
  if (!m_typeButtons)
    for (int number : CViewerToolbar::TypeButtons()) m_toolbar.Show(number, false);
  ApplyDesign();
  SetTexts();
  if (UpperAscii(m_shownPath).find("IMAGE.HTM") != std::string::npos) m_toolbar.Show(CViewerToolbar::kToolsPage, false);
  m_toolbar.Show(CViewerToolbar::kTotal, m_showTotal != 0);
  if (m_host) {
    m_host->ShowHtmlIn(m_shownPath);
  }
  m_toolbar.Show(CViewerToolbar::kFind, m_findButtonVisible != 0);
  if (m_pendingSearch) {
    m_ownsFindWindow = 1;
    if (CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr) ctrl->SetSearchState(1, m_searchText, m_listType);
  }
  if (IsNoticePage()) {
    for (int number : {CViewerToolbar::kBack, CViewerToolbar::kForward, CViewerToolbar::kFind, CViewerToolbar::kRefresh,
                       CViewerToolbar::kStop, CViewerToolbar::kToolsPage})
      m_toolbar.Show(number, false);
    if (CStyledButton* print = m_toolbar.Get(CViewerToolbar::kPrint))
      print->Move(print->GetPosition() + wxPoint(kNoticeShift, 0));
  }
  SizeWindow();
}

void CViewerDlg::ApplyDesign()
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  UpdateTypeButtons();
  Refresh();
}

void CViewerDlg::SetTexts()
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  m_toolbar.SetTooltip(CViewerToolbar::kTotal, GetProgramText(kTotalTooltipText));
}

void CViewerDlg::SizeWindow()
{
  const wxRect work =
      wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND ? 0u : unsigned(wxDisplay::GetFromWindow(this)))
          .GetClientArea();
  // Never narrower than the toolbar: a small picture, or a user's resizing, would push the buttons
  // on the right over the others and off the edge.
  const int toolbarWidth = ToolbarClientWidth() + (GetSize().x - GetClientSize().x);
  if (!m_picturePath.empty()) {
    wxWindow* html = FindWindow(kPlaceholder);
    const wxSize frame = GetSize() - (html ? html->GetSize() : wxSize(0, 0));
    const int width = std::max(std::min(CImagePage::SizeValue(m_pictureWidth) + frame.x, work.width), toolbarWidth);
    const int height = std::min(CImagePage::SizeValue(m_pictureHeight) + frame.y, work.height);
    m_initialRect = wxRect(0, 0, width, height);
    SetSize(m_initialRect);
    SetMinSize(m_initialRect.GetSize());
    Centre();
    return;
  }
  m_initialRect = GetRect();
  m_initialRect.width = std::max(m_initialRect.width, toolbarWidth);
  SetMinSize(m_initialRect.GetSize());
  if (m_showNormal) {
    Centre();
    return;
  }
  // Without a window manager a maximise request is never granted: the size is set as well.
  SetSize(work);
  Maximize(true);
  m_openedMaximised = true;
}

int CViewerDlg::ToolbarClientWidth() const
{
  const int right[] = {CViewerToolbar::kHelp, CViewerToolbar::kPrint, CViewerToolbar::kToolsPage,
                       CViewerToolbar::kFind};
  int leftEnd = 0, rightStart = -1, rightEnd = 0;
  for (const CViewerToolbar::SButton& entry : CViewerToolbar::Buttons()) {
    const CStyledButton* button = m_toolbar.Get(entry.number);
    if (!button || !button->IsShown()) continue;
    const wxRect rect = button->GetRect();
    if (std::find(std::begin(right), std::end(right), entry.number) == std::end(right)) {
      leftEnd = std::max(leftEnd, rect.GetRight() + 1);
    } else {
      rightStart = rightStart < 0 ? rect.x : std::min(rightStart, rect.x);
      rightEnd = std::max(rightEnd, rect.GetRight() + 1);
    }
  }
  if (rightStart < 0) return leftEnd;
  // The template's gap between the button groups and its margin on the right.
  const int gap = ConvertDialogToPixels(wxSize(kToolbarGroupGap, 0)).x;
  const int margin = std::max(0, GetClientSize().x - rightEnd);
  return leftEnd + gap + (rightEnd - rightStart) + margin;
}

void CViewerDlg::OnButton(wxCommandEvent& event)
{
  switch (IdToControlNumber(event.GetId())) {
    case CViewerToolbar::kClose: OnCloseButton(); break;
    case CViewerToolbar::kHelp: OnHelpButton(); break;
    case CViewerToolbar::kBack: OnBack(); break;
    case CViewerToolbar::kForward: OnForward(); break;
    case CViewerToolbar::kStop: OnStop(); break;
    case CViewerToolbar::kRefresh: OnRefresh(); break;
    case CViewerToolbar::kPrint: OnPrint(); break;
    case CViewerToolbar::kFind: OnFindButton(); break;
    case CViewerToolbar::kAdList: OnAdList(); break;
    case CViewerToolbar::kTdList: OnTdList(); break;
    case CViewerToolbar::kBsList: OnBsList(); break;
    case CViewerToolbar::kSwList: OnSwList(); break;
    case CViewerToolbar::kRepschList: OnRepschList(); break;
    case CViewerToolbar::kWauList: OnWauList(); break;
    case CViewerToolbar::kTotal: OnTotal(); break;
    case CViewerToolbar::kToolsPage: OnToolsPage(); break;
    default: event.Skip();
  }
}

void CViewerDlg::OnSize(wxSizeEvent& event)
{
  event.Skip();
  if (IsIconized()) {
    if (m_findWindowOpened && m_host) m_host->SetFindWindowMode(1);
    return;
  }
  if (m_findWindowOpened && m_host) m_host->SetFindWindowMode(0);
  const wxSize client = GetClientSize();
  const int dx = client.x - m_lastClientSize.x;
  const int dy = client.y - m_lastClientSize.y;
  if (dx == 0 && dy == 0) return;
  if (m_initialRect.width > 0 && m_initialRect.height > 0) {
    if (wxWindow* html = FindWindow(kPlaceholder)) html->SetSize(html->GetSize() + wxSize(dx, dy));
    for (int number :
         {CViewerToolbar::kHelp, CViewerToolbar::kPrint, CViewerToolbar::kToolsPage, CViewerToolbar::kFind})
      if (CStyledButton* button = m_toolbar.Get(number)) button->Move(button->GetPosition() + wxPoint(dx, 0));
    Refresh();
  }
  m_lastClientSize = client;
}

void CViewerDlg::ShowFindWindowFor(bool hide)
{
  if (m_findWindowOpened && m_host) m_host->SetFindWindowMode(hide ? 3 : 4);
}

bool CViewerDlg::FindWindowHidden() const
{
  return m_host && (m_host->GetMessageFlag() != 0 || m_host->GetQuestionFlag() != 0 || m_nestedRunning > 0);
}

// A window that comes up over the viewer takes the activation from it: the find window stays hidden
// for a nested viewer as it does for the find's own message and question.
void CViewerDlg::OnActivate(wxActivateEvent& event)
{
  event.Skip();
  if (m_host) ShowFindWindowFor(FindWindowHidden());
}

void CViewerDlg::OnMove(wxMoveEvent& event)
{
  event.Skip();
  if (m_host) ShowFindWindowFor(FindWindowHidden());
}

void CViewerDlg::BeginNested()
{
  if (m_nestedRunning++ == 0) ShowFindWindowFor(true);
}

void CViewerDlg::EndNested()
{
  if (--m_nestedRunning == 0) ShowFindWindowFor(FindWindowHidden());
}

void CViewerDlg::OnCharHook(wxKeyEvent& event)
{
  if (!TakeKey(event)) event.Skip();
}

bool CViewerDlg::TakeKey(const wxKeyEvent& event)
{
  // Right after a question or message of the find, Enter and Escape are still meant for the find window.
  if (m_host && m_host->TakeFindWindowKey(event)) return true;
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // The page has its own say about Ctrl+F, F3 and F1.
  if (CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr; ctrl && (ctrl->HasPageFocus() || HasFocusIn(ctrl))) {
    if (ctrl->HandleKey(event)) return true;
  }
  if (key == WXK_F3 || ((key == 'F' || key == 'f') && modifiers == wxMOD_CONTROL)) {
    // Consumed also while the find button is hidden (a picture page).
    if (m_toolbar.IsShown(CViewerToolbar::kFind)) OnFindButton();
    return true;
  }
  if (key == WXK_F1) {
    OnHelpButton();
    return true;
  }
  if (modifiers == wxMOD_ALT && key == WXK_LEFT) {
    if (m_toolbar.IsShown(CViewerToolbar::kBack) && m_toolbar.IsEnabled(CViewerToolbar::kBack)) OnBack();
    return true;
  }
  if (modifiers == wxMOD_ALT && key == WXK_RIGHT) {
    if (m_toolbar.IsShown(CViewerToolbar::kForward) && m_toolbar.IsEnabled(CViewerToolbar::kForward)) OnForward();
    return true;
  }
  if (key == WXK_ESCAPE && modifiers == wxMOD_NONE) {
    // Like the caption's close button: no page-setup restore.
    if (IsModal()) EndModal(wxID_CANCEL);
    return true;
  }
  return false;
}

void CViewerDlg::OnHelpEvent(wxHelpEvent&) { OnHelpButton(); }

void CViewerDlg::OnLinkNotice(wxCommandEvent& event)
{
  CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr;
  const std::string url = ctrl ? ctrl->GetCurrentUrl() : std::string(event.GetString().utf8_str());
  // The nested viewer must not run inside the web view's navigation callback: the control has
  // already decided about the navigation, the viewer acts right after it.
  CallAfter([this, url] { OnLinkClicked(url); });
}

void CViewerDlg::OnFindRequest(wxCommandEvent&)
{
  // The page of a viewer under another window is not the one the user works in.
  if (m_linkRunning || m_nestedRunning > 0) return;
  OnFindButton();
}

void CViewerDlg::UpdateHistoryButtons()
{
  CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr;
  wxWebView* view = ctrl ? ctrl->GetWebView() : nullptr;
  if (!view) return;
  // The blank page the control starts with is no page to go back to.
  m_toolbar.Enable(CViewerToolbar::kBack, ctrl->CanGoBackToPage());
  m_toolbar.Enable(CViewerToolbar::kForward, view->CanGoForward());
}

CVehicleValidity* CViewerDlg::GetValidityContext()
{
  if (!m_validity) m_validity = std::make_unique<CVehicleValidity>(m_host ? m_host->GetSettings() : GetSettings());
  return m_validity.get();
}

void CViewerDlg::BringUpFindWindow()
{
  if (m_host->GetFindWindow()) {
    m_host->SetFindWindowMode(0);
  } else {
    m_host->ShowFindWindow();
  }
  m_findWindowOpened = 1;
  // Whichever way the window came up, it searches this viewer's page: it must not outlive the viewer.
  m_ownsFindWindow = 1;
}

void CViewerDlg::OnFindButton()
{
  if (!m_host) return;
  BringUpFindWindow();
}

void CViewerDlg::StartFind(const std::string& text)
{
  if (!m_host) return;
  BringUpFindWindow();
  m_host->SetFindText(text);
  m_host->RepeatFind();
}

void CViewerDlg::RunPendingSearch(const std::string& searchText, const std::string& listType)
{
  if (!listType.empty()) {
    // The list opens in a nested viewer: not inside the web view's own callback.
    CallAfter([this, searchText, listType] { RunTypeSearch(listType, searchText); });
    return;
  }
  // A document opened directly without a text (a total documentation) has nothing to find.
  if (!searchText.empty()) StartFind(searchText);
}

unsigned CViewerDlg::HelpTopicFor(const std::string& path)
{
  const std::string upper = UpperAscii(ToForwardSlashes(path));
  static const struct {
    const char* text;
    unsigned topic;
  } kTopics[] = {
      {"DATAS/VORWORT/VORWORT", 1},
      {"DATAS/TESSID/QOR-PELVANOR/I-POS/", 2},
      {"DATAS/TESSID/QOR-PELVANOR/DYN-I-POS/", 2},
      {"DATAS/TESSID/QOR-PELVANOR/POS/", 3},
      {"DATAS/TESSID/QOR-PELVANOR/REPSCH/", 4},
      {"DATAS/TESSID/QOR-PELVANOR/TD/", 5},
      {"DATAS/TESSID/QOR-PELVANOR/AD/", 6},
      {"DATAS/TESSID/QOR-PELVANOR/SERVICEDAT/", 7},
      {"DATAS/TESSID/QOR-PELVANOR/WRKST-POS/", 8},
      {"DATAS/TESSID/QOR-PELVANOR/R-W-HINWEISE/", 9},
  };
  for (const auto& entry : kTopics)
    if (upper.find(entry.text) != std::string::npos) return entry.topic;
  return 0;
}

void CViewerDlg::OnHelpButton()
{
  RequestHelp(kDialogNumber, HelpTopicFor(m_builder ? m_builder->GetDocumentPath() : m_shownPath));
}

void CViewerDlg::OnCloseButton()
{
  if (CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr; ctrl && ctrl->MarginsChanged())
    ctrl->RestorePageMargins();
  EndModal(wxID_OK);
}

void CViewerDlg::OnBack()
{
  if (m_host) m_host->GoBack();
  m_toolbar.Enable(CViewerToolbar::kBack, false);
  m_toolbar.Show(CViewerToolbar::kFind, m_findButtonVisible != 0);
  if (m_typeButtons) UpdateTypeButtons();
  m_toolbar.Show(CViewerToolbar::kTotal, m_showTotal != 0);
}

void CViewerDlg::OnForward()
{
  if (m_host) m_host->GoForward();
}

void CViewerDlg::OnStop()
{
  if (m_host) m_host->Stop();
}

void CViewerDlg::OnRefresh()
{
  if (m_host) m_host->Refresh();
}

void CViewerDlg::OnPrint()
{
  if (!m_host) return;
  // An overview document (REPSCH) prints its picture sheets while it is itself shown, as the written
  // Temp.xml or as the list; every other page prints as the browser shows it.
  const std::string documentPath = UpperAscii(m_builder ? m_builder->GetDocumentPath() : std::string());
  const CHtmlCtrl* ctrl = m_host->GetHtmlCtrl();
  const std::string url = UpperAscii(ctrl ? ctrl->GetLocationUrl() : std::string());
  // The print, preview and page-setup dialogs (GTK's among them) come up over the viewer: the find
  // window stays off them as it does for a nested viewer.
  BeginNested();
  if (documentPath.find("REPSCH.XML") != std::string::npos &&
      (url.find("TEMP.XML") != std::string::npos || url.find("REPSCH.XML") != std::string::npos))
    m_host->PrintSelection(m_documentPath);
  else
    m_host->PrintHtml();
  EndNested();
}

void CViewerDlg::OnToolsPage()
{
  if (CHtmlCtrl* ctrl = m_host ? m_host->GetHtmlCtrl() : nullptr)
    ctrl->Navigate2(GetDataPath() + "Tessid/" + CAppDatabase::GetBrandFolder() + "/Tools/Unit.htm");
  m_toolbar.Enable(CViewerToolbar::kBack, true);
  if (m_typeButtons)
    for (int number : CViewerToolbar::TypeButtons()) m_toolbar.Show(number, false);
  m_toolbar.Show(CViewerToolbar::kTotal, false);
}

void CViewerDlg::UpdateTypeButtons()
{
  if (!m_typeButtons || !m_builder) return;
  for (const CViewerTypeLists::SType& type : CViewerTypeLists::Types()) {
    const std::string path = CViewerTypeLists::ListDocumentToTest(m_builder->GetDocumentPath(), type.name);
    m_toolbar.Show(type.button, !path.empty() && DocumentFileExists(path));
  }
  Layout();
}

void CViewerDlg::OnTypeList(const std::string& typeName)
{
  if (!m_builder) return;
  // The tools of the document's model and main group have a catalogue of their own.
  if (typeName == "SW") {
    BeginNested();
    const bool opened = GetServices().OpenToolList(m_builder->GetDocumentPath());
    EndNested();
    if (opened) return;
  }
  const std::string listPath = CViewerTypeLists::ListPath(m_builder->GetDocumentPath(), typeName);
  const CViewerTypeLists::SType* type = CViewerTypeLists::FindType(typeName);
  if (!type) return;
  if (m_toolbar.IsShown(CViewerToolbar::kTotal)) {
    OpenTypeFlow(listPath, typeName);
    return;
  }
  CTotalDok kind;
  CXmlDocBuilder builder(m_launcher, listPath, GetOutputFolder(), &kind, GetSettings(), 0);
  BeginNested();
  builder.WriteAndShow(0, type->file, 0);
  EndNested();
}

void CViewerDlg::RunTypeSearch(const std::string& typeName, const std::string& text)
{
  if (CViewerTypeLists::FindType(typeName)) SearchTypeList(typeName, text);
}

void CViewerDlg::SearchTypeList(const std::string& typeName, const std::string& text)
{
  const CViewerTypeLists::SType* type = CViewerTypeLists::FindType(typeName);
  if (!type) return;
  // No identification and no Total test: the twins always show the whole list.
  const std::string& documentPath = m_builder ? m_builder->GetDocumentPath() : m_documentPath;
  CTotalDok kind;
  CXmlDocBuilder builder(m_launcher, CViewerTypeLists::ListPath(documentPath, typeName), GetOutputFolder(), &kind,
                         GetSettings(), text.empty() ? 0 : 1);
  builder.SetSearchTexts(text, std::string());
  BeginNested();
  builder.WriteAndShow(0, type->file, 0);
  EndNested();
}

void CViewerDlg::OpenTypeFlow(const std::string& listPath, const std::string& typeName)
{
  CViewerValidityFlow(*this).OpenTypeList(listPath, typeName);
}

void CViewerDlg::OnTotal() { CViewerValidityFlow(*this).ShowTotal(); }

void CViewerDlg::OnLinkClicked(const std::string& url)
{
  // One activation opens one window: the second click of a double click, queued behind the first,
  // comes while the first one's identification or nested viewer runs its modal loop, and a viewer
  // under another takes no link at all.
  if (m_linkRunning || m_nestedRunning > 0) return;
  m_linkRunning = true;
  CViewerLinkHandler(*this).Handle(url);
  m_linkRunning = false;
}

bool CViewerDlg::IsDocumentLink(const std::string& url) { return CViewerLinkHandler::IsDocumentLink(url); }

bool CViewerDlg::IsNewViewerLink(const std::string& url) { return CViewerLinkHandler::IsNewViewerLink(url); }
