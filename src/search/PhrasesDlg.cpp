/*
 * Shows the matched texts of one search hit as rows of a list and keeps the picked one as the
 * result. The constructor builds the list and binds the events; the rows come only with
 * wxEVT_INIT_DIALOG, which wxWidgets sends when the dialog is shown modally. They are filled
 * before the layout, because the window's width is derived from the widest row. From then on a
 * change of the list's width has the rows measured again, and a pick or a cancel ends the modal
 * loop.
 */
#include "search/PhrasesDlg.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/KeyedListBox.h"
#include "controls/ResourceBitmaps.h"
#include "controls/WxText.h"
#include "search/SearchHit.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

namespace {

constexpr int kWidth = 414;
constexpr int kHeight = 154;
constexpr int kListWidth = 400;
constexpr int kListHeight = 140;
constexpr int kMargin = 7;

std::vector<SDialogControl> PhrasesTemplate()
{
  using K = EControlKind;
  return {
      {CPhrasesDlg::kPhraseList, K::ListBox, kMargin, kMargin, kListWidth, kListHeight,
       kCtlVariableHeight | kCtlBorder | kCtlVScroll | kCtlTabStop, "", 0},
  };
}

// The widest line as the list would measure it unwrapped.
int WidestLine(CKeyedListBox& list, CItemPainter& painter)
{
  wxClientDC dc(&list);
  dc.SetFont(list.GetFont());
  // The huge width keeps the lines from wrapping, and Paint runs with draw off, so this pass only
  // measures.
  const wxRect unbounded(0, 0, 1000000, list.GetClientSize().y);
  int widest = 0;
  for (int line = 0; line < list.GetCount(); ++line) {
    if (CKeyedItem* item = list.GetItemAt(line)) {
      painter.Paint(dc, item, unbounded, false, false);
      widest = std::max(widest, painter.GetLastWidth());
    }
  }
  return widest;
}

}  // namespace

CPhrasesDlg::CPhrasesDlg(const int* design, const std::string& highlight, const CSearchHit* source, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Fundstellen", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_design(design ? *design : 0),
      m_source(source)
{
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, kWidth, kHeight);
  SetIcons(LoadResourceIconBundle(kWindowIcon));
  m_painter.SetHighlightText(highlight);
  BuildControls();
  ApplyDesign();
  BindEvents();
}

CPhrasesDlg::~CPhrasesDlg()
{
  // The rows and their painter go before the list box, which must not reach them afterwards.
  if (CKeyedListBox* list = GetPhraseList()) {
    list->SetList(nullptr);
    list->SetPainter(nullptr);
  }
}

CKeyedListBox* CPhrasesDlg::GetPhraseList() const { return CDialogTemplate::FindAs<CKeyedListBox>(this, kPhraseList); }

void CPhrasesDlg::BuildControls()
{
  CDialogTemplate dialogTemplate(PhrasesTemplate());
  // GetPhraseList looks the control up as a CKeyedListBox, so the factory has to be set before
  // Build creates the list.
  dialogTemplate.SetFactory(
      EControlKind::ListBox,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CKeyedListBox(parent, id, pos, size, false, wxBORDER_SUNKEN | wxWANTS_CHARS);
      });
  dialogTemplate.Build(this);
}

void CPhrasesDlg::ApplyDesign()
{
  m_background.Set(&m_design, GetDataPath() + "Design/BkPattrn.bmp", true);
  m_background.Attach(this);
  Refresh();
}

void CPhrasesDlg::BindEvents()
{
  if (CKeyedListBox* list = GetPhraseList()) {
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnPick(); });
    list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      // While m_rowsWidth is -1 the layout has not run and size events are ignored. Later ones are
      // put off until the current event is handled; when several queue up, those that find the
      // width unchanged return at once.
      if (m_rowsWidth >= 0) CallAfter([this] { RemeasureRows(); });
    });
  }
  // Closing and Escape leave m_result untouched, so it stays empty after a cancel.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
  m_keys = std::make_unique<CDialogKeys>(this, kHelpNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  Bind(wxEVT_INIT_DIALOG, &CPhrasesDlg::OnInitDialog, this);
}

void CPhrasesDlg::OnInitDialog(wxInitDialogEvent&)
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  FillPhrases();
  ArrangeControls();
  if (CKeyedListBox* list = GetPhraseList()) list->SetFocus();
}

void CPhrasesDlg::FillPhrases()
{
  CKeyedListBox* list = GetPhraseList();
  if (!list) return;
  m_painter.SetPhraseMode(1);
  list->SetList(&m_phrases);
  list->SetPainter(&m_painter);
  m_painter.InitFonts();
  if (m_source) {
    const std::vector<std::string>& texts = m_source->GetMatchedContents();
    const std::vector<std::string>& fields = m_source->GetMatchedFields();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // The position makes the key of every row its own, so equal texts each keep their row.
      auto row = std::make_unique<CSearchHit>("", "", "", std::to_string(i), "", "", "", texts[i], "", "", "", "", 0, 0,
                                              m_phrases.GetTexts());
      // With fewer fields than texts, the remaining rows get no alternative text and OnPick
      // returns their own text.
      if (i < fields.size()) row->SetAltText(fields[i]);
      // The list owns the row only when InsertAt succeeds; otherwise the unique_ptr deletes it.
      if (m_phrases.InsertAt(m_phrases.GetCount(), row.get(), false)) row.release();
    }
  }
  list->Refill();
  if (list->GetCount() > 0) list->SetCurSel(0);
}

void CPhrasesDlg::ArrangeControls()
{
  CKeyedListBox* list = GetPhraseList();
  if (!list) return;
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  // As wide as the longest phrase needs, but never wider than the dialog it opens from nor than
  // the screen; longer phrases wrap onto more lines of their row.
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
  const int border = list->GetSize().x - list->GetClientSize().x;
  const int margins = 2 * du(kMargin, 0).x;
  const int decorations = GetSize().x - GetClientSize().x;
  // Four fifths of the screen's usable width: 1920 pixels allow 1536, before a narrower parent and
  // the space around the list reduce it.
  int widestAllowed = wxDisplay(this).GetClientArea().GetWidth() * 8 / 10;
  if (wxWindow* parent = GetParent(); parent && parent->IsShown())
    widestAllowed = std::min(widestAllowed, parent->GetSize().x);
  widestAllowed -= margins + decorations;
  const int widest = WidestLine(*list, m_painter) + scrollBar + border;
  // The template's width is the lower bound and wins over a small parent: with 600 pixels for the
  // template and 500 allowed, the list gets 600. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp requires.
  const int width = std::clamp(widest, du(kListWidth, 0).x, std::max(du(kListWidth, 0).x, widestAllowed));
  list->SetMinSize(wxSize(width, du(0, kListHeight).y));

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(list, 1, wxEXPAND | wxALL, du(kMargin, kMargin).x);
  // Fitting takes the list's minimum size set above as its starting size, so that minimum may be
  // lowered only afterwards.
  SetSizerAndFit(outer);
  RemeasureRows();
  // The user may shrink the list to half the template's size, or make it as large as they like.
  list->SetMinSize(du(kListWidth / 2, kListHeight / 2));
  // The dialog's size less the list's is what surrounds the list; adding the list's new minimum
  // gives the smallest window. This replaces the larger minimum that SetSizerAndFit has set.
  SetMinSize(GetSize() - list->GetSize() + list->GetMinSize());
  if (GetParent())
    CentreOnParent();
  else
    CentreOnScreen();
}

void CPhrasesDlg::RemeasureRows()
{
  // The rows wrap at the list's width: at another width they are measured again.
  CKeyedListBox* list = GetPhraseList();
  if (!list || list->GetClientSize().x == m_rowsWidth) return;
  m_rowsWidth = list->GetClientSize().x;
  // Measuring again changes the heights of the rows but not their number or order, so the selected
  // index and the first visible row still hold after Refill.
  const int selected = list->GetCurSel();
  const int top = static_cast<int>(list->GetVisibleRowsBegin());
  list->Refill();
  list->SetCurSel(selected);
  if (top > 0) list->ScrollToRow(top);
}

void CPhrasesDlg::OnPick()
{
  wxBusyCursor wait;
  CKeyedListBox* list = GetPhraseList();
  const auto* row = list ? dynamic_cast<const CSearchHit*>(list->GetSelectedItem()) : nullptr;
  if (!row) return;
  // The result has to be stored before EndModal, as the caller reads it once the modal loop is
  // over.
  m_result = row->GetAltText().empty() ? row->GetText() : row->GetAltText();
  EndModal(wxID_OK);
}

void CPhrasesDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    // Without Skip the Enter key ends here and is not handled a second time by the dialog's
    // default processing; other keys are passed on.
    case WXK_NUMPAD_ENTER: OnPick(); return;
    default: event.Skip();
  }
}
