/*
 * Shows the models that use a special tool in a modal dialog, below a one-row header list. The
 * constructor makes the controls from a template, applies the design and binds the events, but
 * fills in no rows. The init event then registers the dialog with the controller, hands over the
 * fonts, has the lists filled and sizes the window from the measured rows. The controller lives
 * longer and holds pointers to the dialog and its fonts, which the destructor takes back.
 */
#include "app/tools/ModelUsageDlg.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/startup/StartupDialogs.h"
#include "app/tools/ModelUsageController.h"
#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/WxText.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"

namespace {

// In dialog units, enclosing the template below: 7 + 272 + 7 across and 56 + 197 + 7 down.
// ArrangeControls later fits the window to its contents.
constexpr int kWidth = 286;
constexpr int kHeight = 260;

std::vector<SDialogControl> UsageTemplate()
{
  using K = EControlKind;
  const unsigned lists = kCtlSort | kCtlVariableHeight;
  return {
      {CModelUsageDlg::kCloseButton, K::PushButton, 7, 7, 27, 23, kCtlTabStop, "", 0},
      {CModelUsageDlg::kHeaderList, K::ListBox, 7, 42, 272, 15, lists, "", 0},
      {CModelUsageDlg::kModelList, K::ListBox, 7, 56, 271, 197, lists | kCtlTabStop | kCtlVScroll, "", 0},
  };
}

int DesignOf(const CModelUsageController& controller)
{
  // A controller may have no settings; the dialog then runs without the design (0).
  CAppSettings* settings = controller.GetSettings();
  return settings ? settings->GetGeneralLayout().GetDesign() : 0;
}

// Every line of the list measured as the list measures it: the widest width and the total height.
wxSize MeasureLines(CKeyedListBox* list, CItemPainter& painter)
{
  wxSize size;
  if (!list) return size;
  wxClientDC dc(list);
  dc.SetFont(list->GetFont());
  for (int line = 0; line < list->GetCount(); ++line) {
    if (CKeyedItem* item = list->GetItemAt(line)) {
      // Paint returns the height of the row and leaves its width in the painter, so GetLastWidth
      // has to be read before the next row. Rows of 200 by 16 and 150 by 32 give 200 by 48.
      size.y += painter.Paint(dc, item, list->GetClientRect(), false, false);
      size.x = std::max(size.x, painter.GetLastWidth());
    }
  }
  return size;
}

}  // namespace

CModelUsageDlg::CModelUsageDlg(CModelUsageController& controller, wxWindow* parent)
    : m_controller(controller), m_design(DesignOf(controller))
{
  // The title is provisional; OnInitDialog replaces it with the program text.
  Create(parent, wxID_ANY, "Modellverwendung", wxDefaultPosition, wxDefaultSize,
         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  // The window must exist for this, and the controls must not yet, so that they are made inside an
  // already mirrored dialog.
  startup::ApplyReadingDirection(this);
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, kWidth, kHeight);
  BuildControls();
  ApplyDesign();
  BindEvents();
}

CModelUsageDlg::~CModelUsageDlg()
{
  // The lists and fonts go with the dialog: the controller must not reach them afterwards.
  if (m_controller.GetDialog() == this) {
    m_controller.SetFonts(nullptr, nullptr);
    m_controller.SetDialog(nullptr);
  }
}

CSkinButton* CModelUsageDlg::GetCloseButton() const { return CDialogTemplate::FindAs<CSkinButton>(this, kCloseButton); }

CKeyedListBox* CModelUsageDlg::GetHeaderList() const
{
  return CDialogTemplate::FindAs<CKeyedListBox>(this, kHeaderList);
}

CKeyedListBox* CModelUsageDlg::GetModelList() const { return CDialogTemplate::FindAs<CKeyedListBox>(this, kModelList); }

void CModelUsageDlg::BuildControls()
{
  CDialogTemplate dialogTemplate(UsageTemplate());
  dialogTemplate.UseSkinControls();
  dialogTemplate.SetFactory(EControlKind::ListBox,
                            [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* {
                              // Translates the template's style bits into constructor arguments:
                              // the header list has no kCtlVScroll and so gets no scroll bar.
                              const long scroll = (c.style & kCtlVScroll) ? wxVSCROLL : 0;
                              return new CKeyedListBox(parent, id, pos, size, (c.style & kCtlSort) != 0,
                                                       scroll | wxBORDER_NONE);
                            });
  dialogTemplate.Build(this);
  // The header is a title, not a choice.
  if (CKeyedListBox* header = GetHeaderList()) header->SetShowSelection(false);
}

void CModelUsageDlg::ApplyDesign()
{
  m_background.Set(&m_design, startup::DesignPicture("BkPattrn.bmp"), true);
  m_background.Attach(this);
  // Without the design the caption depends on the icon: a SetIcon result of 0 leaves it empty, any
  // other result sets "<".
  if (CSkinButton* close = GetCloseButton()) {
    close->SetImages(m_design != 0, startup::DesignPicture("StepBk.bmp"));
    // The design's picture carries its own arrow.
    if (!m_design) close->SetLabel(close->SetIcon(kCloseIcon, 0) == 0 ? wxString() : wxString("<"));
    close->ApplyDesignColours(m_design != 0);
  }
  Refresh();
}

void CModelUsageDlg::BindEvents()
{
  if (CSkinButton* close = GetCloseButton()) {
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    SetDefaultItem(close);
  }
  // The title bar and Escape end with wxID_CANCEL, the button with wxID_OK.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  Bind(wxEVT_INIT_DIALOG, &CModelUsageDlg::OnInitDialog, this);
}

void CModelUsageDlg::OnInitDialog(wxInitDialogEvent&)
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  // The order matters: FillLists returns at once when no dialog is registered, and ArrangeControls
  // can only measure rows that are already in the lists and have their fonts.
  m_controller.SetDialog(this);
  MakeFonts();
  m_controller.FillLists();
  ArrangeControls();
  if (CKeyedListBox* models = GetModelList()) models->SetFocus();
}

void CModelUsageDlg::MakeFonts()
{
  const wxFont dialogFont = GetFont();
  // Both fonts are members because the controller passes their addresses on to its painters, which
  // use them as long as the dialog lives.
  CreateStyledFont(m_normalFont, 0, "", dialogFont);
  CreateStyledFont(m_boldFont, 0, "B", dialogFont);
  CSkinButton* close = GetCloseButton();
  // The button keeps its font when RecreateFontForLanguage returns false.
  if (close && RecreateFontForLanguage(m_buttonFont, dialogFont)) close->SetFont(m_buttonFont);
  m_controller.SetFonts(&m_normalFont, &m_boldFont);
}

void CModelUsageDlg::ArrangeControls()
{
  CSkinButton* close = GetCloseButton();
  CKeyedListBox* header = GetHeaderList();
  CKeyedListBox* models = GetModelList();
  if (!close || !header || !models) return;
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  // The header list is as tall as its row; both lists as wide as the wider of the template and
  // their widest row, with room for the model list's scroll bar.
  const wxSize headerRows = MeasureLines(header, m_controller.GetHeaderPainter());
  const wxSize modelRows = MeasureLines(models, m_controller.GetRowPainter());
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, models);
  // With a template width of 408 pixels, a header row of 300 and model rows of 400 plus a scroll
  // bar of 17, both lists become 417 wide.
  const int width = std::max({du(272, 0).x, headerRows.x, modelRows.x + scrollBar});
  // At least one pixel high, even if the header measures 0.
  header->SetMinSize(wxSize(width, std::max(headerRows.y, 1)));
  models->SetMinSize(wxSize(width, du(0, 197).y));
  // The cached best size may date from before the caption, icon or font was set.
  close->InvalidateBestSize();
  wxSize button = du(27, 23);
  // Grows each direction on its own: 40 by 37 with a best size of 52 by 30 becomes 52 by 37.
  button.IncTo(close->GetBestSize());
  close->SetMinSize(button);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(close, 0, wxALIGN_LEFT);
  // The template's gap of 12 units: the header's top at 42, less the button's top at 7 and its
  // height of 23.
  column->Add(header, 0, wxEXPAND | wxTOP, du(0, 42 - 7 - 23).y);
  column->Add(models, 1, wxEXPAND);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxEXPAND | wxALL, du(7, 7).x);
  // Fits the window to the sizers, so centring has to come afterwards, with the final size.
  SetSizerAndFit(outer);
  if (GetParent())
    CentreOnParent();
  else
    CentreOnScreen();
}

void CModelUsageDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    // No key is handled here; Skip lets each one go on to the usual processing.
    default: event.Skip();
  }
}
