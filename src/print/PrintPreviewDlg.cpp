/*
 * Shows one page of a print job in a modal window and keeps the controls, the shown page and the
 * job's page set in step. The constructor builds the controls from a table, binds the events,
 * fills in texts, printer and pages, and only then lays the window out. Choices flow through the
 * text of the page list: a click changes the job's set, the set is written as text, and the text
 * is parsed back into the set. Drawing is pulled: handlers only ask for a repaint, and the painter
 * reads the current page and choice when it runs.
 */
#include "print/PrintPreviewDlg.h"

#include <wx/checkbox.h>
#include <wx/gdicmn.h>
#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/InfoMessageDlg.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/ToolkitLanguage.h"
#include "controls/WxText.h"
#include "print/PreviewPageCtrl.h"
#include "print/PrintJob.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "storage/TextStore.h"

namespace {

// In dialog units, like the table below. A margin of 7 remains at the right and bottom: the button
// column ends at 250 + 68 = 318 = 325 - 7, the page at 24 + 235 = 259 = 266 - 7.
constexpr int kWidth = 325;
constexpr int kHeight = 266;
// The sunken frame that holds the printer's name; nobody addresses it.
constexpr int kNameFrame = -1;

// Table order is the tab order.
std::vector<SDialogControl> PreviewTemplate()
{
  // ArrangeControls reads this table again for the sizes; there the positions give way to sizers.
  // The texts of the labels and radio buttons are placeholders until ApplyTexts replaces them.
  return {
      {CPrintPreviewDlg::kPrinterLabel, EControlKind::Label, 7, 8, 40, 10, 0, "Printer:", 0},
      {CPrintPreviewDlg::kPrinterName, EControlKind::Label, 50, 6, 268, 12, 0, "", 0},
      {CPrintPreviewDlg::kPage, EControlKind::Panel, 7, 24, 224, 235, 0, "Seite", 0},
      {CPrintPreviewDlg::kScrollBar, EControlKind::Panel, 233, 24, 10, 235, 0, "", 0},
      {CPrintPreviewDlg::kPrint, EControlKind::PushButton, 250, 24, 68, 20, kCtlTabStop, "", 0},
      {CPrintPreviewDlg::kPrinterSetup, EControlKind::PushButton, 250, 48, 68, 20, kCtlTabStop, "", 0},
      {CPrintPreviewDlg::kPageNumberOption, EControlKind::CheckBox, 250, 80, 12, 10, kCtlTabStop, "", 0},
      {CPrintPreviewDlg::kPageNumberLabel, EControlKind::Label, 264, 81, 54, 10, 0, "Pagenumber", 0},
      {CPrintPreviewDlg::kAllPages, EControlKind::RadioButton, 250, 100, 68, 10, kCtlTabStop | kCtlGroup, "All Pages",
       0},
      {CPrintPreviewDlg::kPageList, EControlKind::RadioButton, 250, 114, 68, 10, 0, "Pages:", 0},
      {CPrintPreviewDlg::kPageListEdit, EControlKind::Edit, 250, 128, 68, 12, kCtlTabStop, "", 0},
      {CPrintPreviewDlg::kClose, EControlKind::PushButton, 250, 239, 68, 20, kCtlTabStop, "", 0},
  };
}

// A job may have no settings; the dialog then runs with design 0, for which ApplyDesign picks the
// plain close icon.
int DesignOf(const CPrintJob& job)
{
  CAppSettings* settings = job.GetSettings();
  return settings ? settings->GetGeneralLayout().GetDesign() : 0;
}

}  // namespace

bool CPrintPreviewDlg::RunPageSetupDialog(wxPrintData& data, wxWindow* parent)
{
  // A named local, so that it lives until the function returns and covers the whole run of the
  // system dialog.
  const CToolkitLanguage language(GetCurrentLanguage());
  wxPageSetupDialogData setup(data);
  wxPageSetupDialog dialog(parent, &setup);
  if (dialog.ShowModal() != wxID_OK) return false;
  // The dialog works on its own copy, and the caller's data is written only here, after OK.
  // Cancelling leaves it as it was.
  data = dialog.GetPageSetupDialogData().GetPrintData();
  return true;
}

CPrintPreviewDlg::CPrintPreviewDlg(CPrintJob& job, wxWindow* parent, PrinterSetup setup, MessageSink messages)
    : m_job(job), m_setup(std::move(setup)), m_messages(std::move(messages)), m_design(DesignOf(job))
{
  // An empty sink is replaced once, so OnPrint can call m_messages without testing it.
  if (!m_messages) m_messages = [](const std::string& text, int design) { ShowMessage(text, design); };
  // Resizable, unlike the template: the page takes the room a larger window gives.
  if (!Create(parent, wxID_ANY, "Print Preview", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)) {
    wxLogError("Print preview: the window of dialog %d could not be made", kDialogNumber);
    // The control pointers are still null and no event is bound at this point.
    return;
  }
  // Comes before the controls because dialog units are converted with the dialog's font, and
  // MakeFonts derives the other fonts from it.
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, kWidth, kHeight);
  BuildControls();
  BindEvents();
  InitialiseDialog();
  // Runs after InitialiseDialog because the best sizes it measures depend on the texts, icons and
  // fonts set there.
  ArrangeControls();
  CentreOnParent();
}

// Defined here because the header only declares CDialogKeys, and the unique_ptr needs the complete
// type to delete it.
CPrintPreviewDlg::~CPrintPreviewDlg() = default;

void CPrintPreviewDlg::BuildControls()
{
  // The factories must be registered before Build, which creates the controls. Those for a number
  // serve one control; the one for RadioButton serves both radio buttons.
  CDialogTemplate dialogTemplate(PreviewTemplate());
  dialogTemplate.UseSkinControls();
  dialogTemplate.SetFactoryFor(kPrinterName,
                               [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size) -> wxWindow* {
                                 // GTK draws a sunken border only around a window of its own.
                                 auto* frame = new wxPanel(parent, ControlNumberToId(kNameFrame), pos, size,
                                                           wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
                                 auto* label = new CSkinLabel(frame, id, ToWx(c.text));
                                 label->m_centreVertically = true;
                                 auto* sizer = new wxBoxSizer(wxHORIZONTAL);
                                 sizer->Add(label, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
                                 frame->SetSizer(sizer);
                                 // The label is returned, not the frame, so looking up
                                 // kPrinterName finds the label. Code that needs the frame goes
                                 // through the label's parent, as ArrangeControls does.
                                 return label;
                               });
  dialogTemplate.SetFactoryFor(
      kPage,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CPreviewPageCtrl(parent, id, pos, size);
      });
  dialogTemplate.SetFactoryFor(
      kScrollBar,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        // The table's width of 10 is dropped in favour of the platform's own scroll bar width;
        // ArrangeControls leaves this control out of its sizing for the same reason.
        return new wxScrollBar(parent, id, pos, wxSize(wxDefaultCoord, size.y), wxSB_VERTICAL);
      });
  dialogTemplate.SetFactory(
      EControlKind::RadioButton,
      [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
         const wxSize& size) -> wxWindow* { return new CSkinRadioButton(parent, id, ToWx(c.text), pos, size); });
  dialogTemplate.Build(this);
  m_page = dynamic_cast<CPreviewPageCtrl*>(CDialogTemplate::FindControl(this, kPage));
  m_scrollBar = dynamic_cast<wxScrollBar*>(CDialogTemplate::FindControl(this, kScrollBar));
  m_pageNumber = dynamic_cast<wxCheckBox*>(CDialogTemplate::FindControl(this, kPageNumberOption));
  m_edit = dynamic_cast<wxTextCtrl*>(CDialogTemplate::FindControl(this, kPageListEdit));
  // The painter asks for the choice and the shown page at each call, so changing either needs only
  // a repaint. Pages outside the set are greyed only while the page list is the choice.
  if (m_page)
    m_page->SetPainter(
        [this](wxDC& dc, const wxRect& item) { m_job.DrawPreviewPage(!IsAllPagesChosen(), m_shownPage, dc, item); });
}

void CPrintPreviewDlg::ArrangeControls()
{
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const auto control = [this](int number) { return CDialogTemplate::FindControl(this, number); };
  for (const SDialogControl& c : PreviewTemplate()) {
    wxWindow* window = control(c.number);
    if (!window || c.number == kScrollBar) continue;
    // Texts and fonts have changed since the control was created, so a cached best size could be
    // too small.
    window->InvalidateBestSize();
    wxSize size = du(c.width, c.height);
    // The page is exempt: its template size alone is its minimum, and its proportion of 1 in the
    // row gives it the spare room.
    if (c.number != kPage) size.IncTo(window->GetBestSize());
    window->SetMinSize(size);
  }
  wxWindow* name = control(kPrinterName);
  wxWindow* nameFrame = name ? name->GetParent() : nullptr;
  // Uses the minimum height the loop has just set on the label, and adds 4 pixels around it. The
  // width stays open for the row to stretch.
  if (nameFrame) nameFrame->SetMinSize(wxSize(-1, name->GetMinSize().y + 4));

  auto* printerRow = new wxBoxSizer(wxHORIZONTAL);
  printerRow->Add(control(kPrinterLabel), 0, wxALIGN_CENTER_VERTICAL);
  if (nameFrame) printerRow->Add(nameFrame, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, du(3, 0).x);

  auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
  optionRow->Add(control(kPageNumberOption), 0, wxALIGN_CENTER_VERTICAL);
  optionRow->Add(control(kPageNumberLabel), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, du(2, 0).x);

  // The buttons, the option and the choice in one column as wide as its widest control.
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(control(kPrint), 0, wxEXPAND);
  column->Add(control(kPrinterSetup), 0, wxEXPAND | wxTOP, du(0, 4).y);
  column->Add(optionRow, 0, wxEXPAND | wxTOP, du(0, 12).y);
  column->Add(control(kAllPages), 0, wxEXPAND | wxTOP, du(0, 10).y);
  column->Add(control(kPageList), 0, wxEXPAND | wxTOP, du(0, 4).y);
  column->Add(control(kPageListEdit), 0, wxEXPAND | wxTOP, du(0, 4).y);
  // Takes the spare height, which keeps Close at the bottom of the column when the window grows.
  column->AddStretchSpacer(1);
  column->Add(control(kClose), 0, wxEXPAND | wxTOP, du(0, 4).y);

  auto* pageRow = new wxBoxSizer(wxHORIZONTAL);
  pageRow->Add(control(kPage), 1, wxEXPAND);
  pageRow->Add(control(kScrollBar), 0, wxEXPAND | wxLEFT, du(2, 0).x);
  pageRow->Add(column, 0, wxEXPAND | wxLEFT, du(7, 0).x);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(printerRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, du(7, 0).x);
  outer->Add(pageRow, 1, wxEXPAND | wxALL, du(7, 0).x);
  SetSizerAndFit(outer);
  // The size at opening is the smallest.
  SetMinSize(GetSize());
}

void CPrintPreviewDlg::BindEvents()
{
  // Button events travel up from the children to the dialog, so one handler serves them all. The
  // page control reports a click this way too. Window ids are translated back to control numbers;
  // other ids are passed on.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kPage: OnPageClicked(); break;
      case kPrint: OnPrint(); break;
      case kPrinterSetup: OnPrinterSetup(); break;
      case kClose: EndModal(wxID_OK); break;
      default: event.Skip();
    }
  });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    switch (IdToControlNumber(event.GetId())) {
      case kAllPages: OnAllPages(); break;
      case kPageList: OnPageList(); break;
      default: event.Skip();
    }
  });
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPageNumberOption(); }, ControlNumberToId(kPageNumberOption));
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { OnPageListChanged(); }, ControlNumberToId(kPageListEdit));
  const wxEventTypeTag<wxScrollEvent> scrolls[] = {
      wxEVT_SCROLL_TOP,    wxEVT_SCROLL_BOTTOM,   wxEVT_SCROLL_LINEUP,     wxEVT_SCROLL_LINEDOWN,
      wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE};
  for (const auto& type : scrolls) Bind(type, &CPrintPreviewDlg::OnScroll, this, ControlNumberToId(kScrollBar));
  // Created last in the binding: paging and Enter go to OnCharHook, while Escape ends the dialog
  // with wxID_CANCEL.
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
}

// The order matters: ShowPrinter replaces the tooltip ApplyTexts gave Print, and it reads the
// metrics of the paper before the job lays out and counts its pages.
void CPrintPreviewDlg::InitialiseDialog()
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  ApplyTexts();
  ApplyDesign();
  MakeFonts();
  ShowPrinter();

  const int pages = m_job.NumberPages();
  m_shownPage = 1;
  m_job.SetPreviewPage(1);
  // The scroll bar counts from 0 and pages from 1. Five pages give the positions 0 to 4, and
  // position 2 is page 3. The range is kept at 1 or more for a job without pages.
  if (m_scrollBar) m_scrollBar->SetScrollbar(0, 1, std::max(pages, 1), 1);
  // The job's option starts on whatever an earlier preview left it at: the box and the job agree.
  if (m_pageNumber) m_pageNumber->SetValue(true);
  // SetValue sends no checkbox event, so the job has to be told separately.
  m_job.SetOptionFlag(1);

  // Opens on the page list, not on all pages. NumberPages has just chosen every page, so the list
  // starts complete and clicking a page takes it out.
  SetChoice(false);
  // With one page or none there is nothing to choose or scroll; OnPageClicked ignores clicks under
  // the same condition.
  const bool several = pages > 1;
  if (m_edit) m_edit->Enable(several);
  for (int number : {kAllPages, kPageList})
    if (CSkinRadioButton* radio = GetRadioButton(number)) radio->Enable(several);
  if (m_scrollBar) m_scrollBar->Enable(several);
  WritePageList();
}

void CPrintPreviewDlg::ApplyTexts()
{
  SetTitle(ToWx(GetProgramText(kDialogNumber)));
  for (int number : {kPrinterLabel, kPageNumberLabel})
    if (CSkinLabel* label = GetLabel(number)) label->SetText(GetProgramText(number));
  for (int number : {kAllPages, kPageList})
    if (CSkinRadioButton* radio = GetRadioButton(number)) radio->SetLabel(ToWx(GetProgramText(number)));
  for (int number : {kClose, kPrint, kPrinterSetup}) {
    if (CSkinButton* button = GetButton(number)) {
      const wxString text = ToWx(GetProgramText(number));
      button->SetTooltipText(&text);
    }
  }
}

void CPrintPreviewDlg::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  m_background.Set(&m_design, design + "BkPattrn.bmp", true);
  m_background.Attach(this);
  const std::pair<int, int> icons[] = {
      {kClose, m_design ? kCloseIcon : kPlainCloseIcon}, {kPrint, kPrintIcon}, {kPrinterSetup, kSetupIcon}};
  for (const auto& [number, icon] : icons) {
    CSkinButton* button = GetButton(number);
    if (!button) continue;
    button->SetImages(m_design != 0, design + "Taste2.bmp");
    button->SetDrawBorder(false);
    // Without the installation's icon the button says what it does.
    button->SetLabel(button->SetIcon(icon, 0) == 0 ? wxString() : ToWx(GetProgramText(number)));
  }
  ApplyButtonColours();
  Refresh();
}

void CPrintPreviewDlg::ApplyButtonColours()
{
  for (int number : {kClose, kPrint, kPrinterSetup}) {
    CSkinButton* button = GetButton(number);
    if (!button) continue;
    button->ApplyDesignColours(m_design != 0);
  }
}

void CPrintPreviewDlg::MakeFonts()
{
  const wxFont base = GetFont();
  CreateStyledFont(m_fonts[0], 0, "", base);
  CreateStyledFont(m_fonts[1], 0, "B", base);
  // The height is a negative character height: raising it makes the font smaller.
  CreateStyledFont(m_fonts[2], 1, "", base);
  CreateStyledFont(m_fonts[3], 2, "", base);
  // The name has a font of its own, set only when one could be made for the language; otherwise
  // the label keeps the font it has.
  if (RecreateFontForLanguage(m_nameFont, base))
    if (CSkinLabel* name = GetLabel(kPrinterName)) name->SetFont(m_nameFont);
  m_job.SetSourceFonts(m_fonts[0], m_fonts[1], m_fonts[2], m_fonts[3]);
}

void CPrintPreviewDlg::ShowPrinter()
{
  CSkinLabel* name = GetLabel(kPrinterName);
  const bool hasPrinter = m_job.HasDefaultPrinter();
  // Without a printer the name says why Print cannot run.
  if (name && !hasPrinter) name->SetText(COwnTexts::Get(EOwnText::NoPrinter));
  m_job.ReadPrinter(name);
  if (name) name->Refresh();
  if (CSkinButton* print = GetButton(kPrint)) {
    print->Enable(hasPrinter);
    const wxString tip = hasPrinter ? ToWx(GetProgramText(kPrint)) : ToWx(COwnTexts::Get(EOwnText::NoPrinter));
    print->SetTooltipText(&tip);
  }
}

// Called after a printer change, since the sizers do not widen the window by themselves.
void CPrintPreviewDlg::FitPrinterName()
{
  CSkinLabel* name = GetLabel(kPrinterName);
  if (!name || !GetSizer()) return;
  name->InvalidateBestSize();
  const int lacking = name->GetBestSize().x - name->GetSize().x;
  if (lacking <= 0) return;
  // The window widens by what the new name lacks, as far as the screen allows; it never narrows.
  name->SetMinSize(wxSize(name->GetBestSize().x, name->GetMinSize().y));
  // A 600 pixel window lacking 80 becomes 680 on a 1920 pixel display, but 640 on a 640 pixel one.
  // The inner maximum keeps a window already wider than the display at its width.
  const int width = std::min(GetSize().x + lacking, std::max(GetSize().x, wxGetDisplaySize().x));
  // The minimum is raised along with the size, so the user cannot shrink the window below the room
  // the name was given.
  SetMinSize(wxSize(width, GetMinSize().y));
  SetSize(wxSize(width, GetSize().y));
  Layout();
}

bool CPrintPreviewDlg::IsAllPagesChosen() const
{
  CSkinRadioButton* all = GetRadioButton(kAllPages);
  // Without the radio button the answer is false, which means the page list counts.
  return all && all->GetCheck();
}

std::string CPrintPreviewDlg::GetPageListText() const { return m_edit ? FromWx(m_edit->GetValue()) : std::string(); }

CSkinButton* CPrintPreviewDlg::GetButton(int number) const
{
  return CDialogTemplate::FindAs<CSkinButton>(this, number);
}

CSkinLabel* CPrintPreviewDlg::GetLabel(int number) const { return CDialogTemplate::FindAs<CSkinLabel>(this, number); }

CSkinRadioButton* CPrintPreviewDlg::GetRadioButton(int number) const
{
  return CDialogTemplate::FindAs<CSkinRadioButton>(this, number);
}

// Paging from the scroll bar and the keys ends here, so the bar, the job and the shown page change
// together.
void CPrintPreviewDlg::ShowPage(int page)
{
  const int last = std::max(m_job.GetPageCount(), 1);
  // An empty job counts as one page here, because std::clamp needs an upper bound no lower than
  // the first. A request for page 0 or for one past the end lands on the nearest valid page.
  page = std::clamp(page, 1, last);
  m_shownPage = page;
  if (m_scrollBar && m_scrollBar->GetThumbPosition() != page - 1) m_scrollBar->SetThumbPosition(page - 1);
  m_job.SetPreviewPage(page);
  RepaintPage();
}

void CPrintPreviewDlg::RepaintPage()
{
  // Only queues the repaint, without erasing the background first. The page is drawn later, from
  // the state that holds then.
  if (m_page) m_page->Refresh(false);
}

// Sets both buttons explicitly, since the choice also changes from code, as when a page is
// clicked.
void CPrintPreviewDlg::SetChoice(bool allPages)
{
  if (CSkinRadioButton* all = GetRadioButton(kAllPages)) all->SetCheck(allPages);
  if (CSkinRadioButton* list = GetRadioButton(kPageList)) list->SetCheck(!allPages);
}

void CPrintPreviewDlg::WritePageList()
{
  if (!m_edit) return;
  // ChangeValue sends no text event, unlike typing, so the parse and the repaint are started by
  // hand below.
  m_edit->ChangeValue(ToWx(m_job.FormatPageList(m_job.GetPageCount())));
  OnPageListChanged();
}

void CPrintPreviewDlg::OnScroll(wxScrollEvent& event)
{
  const wxEventType type = event.GetEventType();
  // Steps count from the shown page, not from the event's position: on page 3 a line or page down
  // asks for page 4. Only dragging uses the position, where 4 means page 5. ShowPage limits the
  // result.
  int page = m_shownPage;
  if (type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_PAGEUP)
    page = m_shownPage - 1;
  else if (type == wxEVT_SCROLL_LINEDOWN || type == wxEVT_SCROLL_PAGEDOWN)
    page = m_shownPage + 1;
  else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE)
    page = event.GetPosition() + 1;
  else if (type == wxEVT_SCROLL_TOP)
    page = 1;
  else if (type == wxEVT_SCROLL_BOTTOM)
    page = m_job.GetPageCount();
  ShowPage(page);
  event.Skip();
}

void CPrintPreviewDlg::OnCharHook(wxKeyEvent& event)
{
  const int last = m_job.GetPageCount();
  switch (event.GetKeyCode()) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      if (m_shownPage > 1) ShowPage(m_shownPage - 1);
      break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      if (m_shownPage < last) ShowPage(m_shownPage + 1);
      break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: ShowPage(1); break;
    case WXK_END:
    case WXK_NUMPAD_END: ShowPage(last); break;
    // Enter neither closes the window nor presses a button.
    case WXK_RETURN:
    // Returns without Skip, so the key goes no further.
    case WXK_NUMPAD_ENTER: return;
    default: break;
  }
  // The paging keys go on to the focused control as well.
  event.Skip();
}

void CPrintPreviewDlg::OnPageClicked()
{
  if (m_job.GetPageCount() <= 1) return;
  // The toggle comes before WritePageList, which formats the job's set. The set survives a spell
  // of All Pages, because OnAllPages does not touch it, so a click then continues from the earlier
  // selection.
  m_job.TogglePage(m_shownPage);
  SetChoice(false);
  if (m_edit) {
    m_edit->Enable();
    m_edit->SetFocus();
  }
  WritePageList();
}

void CPrintPreviewDlg::OnPageNumberOption()
{
  // The repaint is only queued, so it runs after the new option has been stored in the job.
  RepaintPage();
  m_job.SetOptionFlag(m_pageNumber && m_pageNumber->IsChecked() ? 1 : 0);
}

void CPrintPreviewDlg::OnAllPages()
{
  SetChoice(true);
  // The text and the job's page set stay as they are, ready for a return to the page list.
  if (m_edit) m_edit->Disable();
  RepaintPage();
}

void CPrintPreviewDlg::OnPageList()
{
  SetChoice(false);
  if (m_edit) {
    m_edit->Enable();
    m_edit->SetFocus();
  }
  RepaintPage();
}

void CPrintPreviewDlg::OnPageListChanged()
{
  // Runs at each change of the text, so the job's set is current before Print is pressed and the
  // shown page turns grey or white while the user types.
  m_job.ParsePageList(GetPageListText(), m_job.GetPageCount());
  RepaintPage();
}

void CPrintPreviewDlg::OnPrint()
{
  // The button is disabled without a printer; a key or a stale click must not print either.
  if (!m_job.HasDefaultPrinter()) return;
  // The choice is passed along, while the page list itself is already in the job. Only a finished
  // print closes the window.
  switch (m_job.Print(IsAllPagesChosen(), this)) {
    case EPrintResult::Printed: EndModal(wxID_OK); return;
    // The window stays: the user may choose again, or close it.
    case EPrintResult::Cancelled: m_messages(COwnTexts::Get(EOwnText::PrintCancelled), m_design); return;
    case EPrintResult::Failed: m_messages(COwnTexts::Get(EOwnText::PrintFailed), m_design); return;
    case EPrintResult::NoPages: m_messages(COwnTexts::Get(EOwnText::NoPageChosen), m_design); return;
    // The print dialog's Preview: this window is the preview, and it stays as it was.
    case EPrintResult::Previewed: return;
  }
}

void CPrintPreviewDlg::OnPrinterSetup()
{
  // The setup edits the application's print data in place. An empty setup function or a cancelled
  // dialog ends here with nothing refreshed.
  if (!m_setup || !m_setup(m_job.GetPrinterDefaults().GetPrintData(), this)) return;
  // Reads the new name and metrics first: FitPrinterName measures the name, and the miniature
  // sheet is drawn from the metrics.
  ShowPrinter();
  FitPrinterName();
  Refresh();
  RepaintPage();
}
