/*
 * Builds the identification dialogs' controls, handles mouse, keys and focus in their two lists,
 * and gives the context the calls that fill and redraw them. ShowModal runs the derived
 * InitialiseDialog before the modal loop, so a dialog ended there returns its code without
 * appearing. A click, Space or Enter in a list leads to OnBuildStateSel or OnCriteriaSel, which
 * close with FinishBuildStateSel or FinishCriteriaSel. A list drops its selection when it loses
 * the focus; m_rememberedLine and m_criteriaCaret keep the line meanwhile. m_ownFocus marks a
 * focus change that must not select the first line.
 */
#include "app/identification/ValidityDlgBase.h"

#include <algorithm>

#include <wx/utils.h>

#include "controls/DialogKeys.h"
#include "controls/HelpRequest.h"
#include "controls/ImageFrame.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "framework/TrimText.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

namespace {

constexpr int kHelpIcon = 142;

// Every number but kSecondList gives 0, so callers first let GetList reject foreign numbers.
int ListIndex(int listBox) { return listBox == CIdentificationDialog::kSecondList ? 1 : 0; }

}  // namespace

// The installation flag is copied once, with null counting as 0; later changes to the caller's int
// are not seen.
CValidityDlgBase::CValidityDlgBase(wxWindow* parent, int dialogNumber, int width, int height, int design,
                                   int* installFlag, const std::vector<SDialogControl>& controls)
    : wxDialog(parent, wxID_ANY, ToWx(GetProgramText(dialogNumber)), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_design(design),
      m_installFlag(installFlag ? *installFlag : 0),
      m_helpNumber(dialogNumber)
{
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  CDialogTemplate::SetupDialog(this, "MS Sans Serif", 8, width, height);
  // Read after SetupDialog has prepared the dialog, because MakeFonts derives the other fonts from
  // this one.
  m_dialogFont = GetFont();
  BuildControls(controls);
  m_background.Set(&m_design, GetDataPath() + "Design/BkPattrn.bmp", true);
  m_background.Attach(this);

  m_keys = std::make_unique<CDialogKeys>(this, static_cast<unsigned>(m_helpNumber));
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnCharHook(event); });
  m_keys->SetEscapeAction([this] { OnCancel(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    // Window ids are translated back to template numbers; buttons not named here are left to other
    // handlers.
    switch (IdToControlNumber(event.GetId())) {
      case kShow: ShowVehicleDoc(); break;
      case kBasis: OnBasis(); break;
      case kTotal: OnTotal(); break;
      case kCancel: OnCancel(); break;
      case kHelp: RequestHelp(static_cast<unsigned>(m_helpNumber)); break;
      default: event.Skip();
    }
  });
  for (int box : {kFirstList, kSecondList}) {
    CKeyedListBox* list = GetList(box);
    // A template may leave out a list, which then simply has no handlers.
    if (!list) continue;
    list->Bind(wxEVT_LEFT_DOWN, [this, box](wxMouseEvent& event) { OnListLeftDown(box, event); });
    list->Bind(wxEVT_SET_FOCUS, [this, box](wxFocusEvent& event) {
      OnListFocus(box, true);
      event.Skip();
    });
    list->Bind(wxEVT_KILL_FOCUS, [this, box](wxFocusEvent& event) {
      OnListFocus(box, false);
      event.Skip();
    });
  }
  CentreOnParent();
}

CValidityDlgBase::~CValidityDlgBase()
{
  // The lists may still point at the context's lists, which the derived destructor has emptied.
  for (CKeyedListBox* list : m_lists) {
    if (!list) continue;
    list->SetList(nullptr);
    // The painters are members of this class and are destroyed before wxDialog destroys its child
    // windows, so no list box may keep a pointer to one.
    list->SetPainter(nullptr);
  }
}

void CValidityDlgBase::BuildControls(const std::vector<SDialogControl>& controls)
{
  // The text source and the factories must be set before Build, which creates the controls with
  // them. The list pointers can only be looked up afterwards, and stay null for a list the
  // template lacks.
  CDialogTemplate dialogTemplate(controls);
  dialogTemplate.SetTextSource([](int number) { return GetProgramText(number); });
  dialogTemplate.SetFactory(EControlKind::GroupBox,
                            [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* { return new CImageFrame(parent, id, pos, size); });
  dialogTemplate.SetFactory(EControlKind::Label,
                            [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* {
                              auto* label = new CSkinLabel(parent, id, ToWx(c.text), pos, size);
                              if (c.style & kCtlAlignCenter) label->m_align = CSkinLabel::kAlignCentre;
                              return label;
                            });
  dialogTemplate.SetFactory(
      EControlKind::PushButton,
      [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
         const wxSize& size) -> wxWindow* { return new CSkinButton(parent, id, ToWx(c.text), pos, size); });
  // Both lists stay single-selection on the wx side: the second one only ever has the line with
  // the caret selected, which is all its multiple selection was used for.
  dialogTemplate.SetFactory(EControlKind::ListBox,
                            [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* {
                              return new CKeyedListBox(parent, id, pos, size, (c.style & kCtlSort) != 0,
                                                       wxBORDER_SUNKEN);
                            });
  dialogTemplate.Build(this);
  m_lists[0] = dynamic_cast<CKeyedListBox*>(CDialogTemplate::FindControl(this, kFirstList));
  m_lists[1] = dynamic_cast<CKeyedListBox*>(CDialogTemplate::FindControl(this, kSecondList));
}

int CValidityDlgBase::ShowModal()
{
  // The end state is reset on each run, so that a result from an earlier run cannot end this one.
  m_ended = false;
  m_endCode = wxID_CANCEL;
  m_initialising = true;
  InitialiseDialog();
  m_initialising = false;
  // EndDialogWith was called during the initialisation, when there was no modal loop to end.
  if (m_ended) return m_endCode;
  // Fitting waits until the initialisation has set the texts and decided which controls are
  // visible, since both enter into the measuring.
  FitToTexts();
  return wxDialog::ShowModal();
}

void CValidityDlgBase::FitToTexts()
{
  // The notes under the lists take the lines their text needs in the language (the template's
  // places were made for Windows' smaller font); a button a note would reach into moves down.
  const int gap = ConvertDialogToPixels(wxSize(0, 2)).y;
  for (int number : {kLeftNote, kRightNote}) {
    CSkinLabel* note = GetLabel(number);
    if (!note || !note->IsShown()) continue;
    wxRect place = note->GetRect();
    // A note only grows; a short text keeps the template's height.
    place.height = std::max(place.height, note->GetTextHeight(place.width));
    note->SetSize(place);
    for (int below : {kShow, kBasis, kTotal}) {
      wxWindow* button = CDialogTemplate::FindControl(this, below);
      if (!button || !button->IsShown()) continue;
      wxRect rect = button->GetRect();
      // Only a button that shares part of the note's width can be in its way. With a note from y =
      // 160, 40 high, and a gap of 4, GetBottom is 199: a button at 190 moves to 204, while one at
      // 210 stays.
      const bool beside = rect.x < place.GetRight() && place.x < rect.GetRight();
      if (beside && rect.y >= note->GetPosition().y && rect.y < place.GetBottom() + 1 + gap)
        button->Move(rect.x, place.GetBottom() + 1 + gap);
    }
  }
  // The template's 14 units are less than GTK's text needs: Cancel grows upwards like the others.
  CDialogTemplate::GrowButtonUpwards(GetButton(kCancel));
  // Comes last, because the moved buttons and the taller Cancel button decide how much room is
  // needed.
  CDialogTemplate::KeepBottomMargin(this, kDialogMargin);
}

void CValidityDlgBase::EndDialogWith(int code)
{
  // The code is recorded in every case. During initialisation that is all that happens and
  // ShowModal returns it; later the running modal loop is ended as well.
  m_ended = true;
  m_endCode = code;
  if (!m_initialising && IsModal()) EndModal(code);
}

void CValidityDlgBase::HideWhileNested()
{
  // wxDialog::Show(false) would end the modal loop.
  if (IsShown()) wxTopLevelWindow::Show(false);
}

CKeyedListBox* CValidityDlgBase::GetList(int listBox) const
{
  // Other numbers give null, as does a list missing from the template, so callers test the result.
  if (listBox != kFirstList && listBox != kSecondList) return nullptr;
  return m_lists[ListIndex(listBox)];
}

CSkinButton* CValidityDlgBase::GetButton(int number) const
{
  return dynamic_cast<CSkinButton*>(CDialogTemplate::FindControl(const_cast<CValidityDlgBase*>(this), number));
}

CSkinLabel* CValidityDlgBase::GetLabel(int number) const
{
  return dynamic_cast<CSkinLabel*>(CDialogTemplate::FindControl(const_cast<CValidityDlgBase*>(this), number));
}

// What the context drives -------------------------------------------------------------------------------

void CValidityDlgBase::BindList(int listBox, CKeyedList* list, int painter)
{
  CKeyedListBox* box = GetList(listBox);
  if (!box) return;
  CItemPainter* rows = nullptr;
  // Record rows have a separate painter for each list, the other kinds share one. An unknown
  // number leaves the box without a painter.
  switch (painter) {
    case kRecordRows: rows = &m_recordPainters[ListIndex(listBox)]; break;
    case kCheckRows: rows = &m_checkPainter; break;
    case kEquipmentRows: rows = &m_equipmentPainter; break;
    default: break;
  }
  box->SetList(list);
  box->SetPainter(rows);
}

void CValidityDlgBase::RefillList(int listBox)
{
  if (CKeyedListBox* box = GetList(listBox)) box->Refill();
  // The caret is a line number in the old contents and would point at a different entry after
  // refilling.
  if (listBox == kSecondList) m_criteriaCaret = -1;
}

int CValidityDlgBase::GetLineCount(int listBox) const
{
  const CKeyedListBox* box = GetList(listBox);
  return box ? box->GetCount() : 0;
}

CKeyedItem* CValidityDlgBase::GetItemAt(int listBox, int line) const
{
  const CKeyedListBox* box = GetList(listBox);
  return box ? box->GetItemAt(line) : nullptr;
}

CKeyedItem* CValidityDlgBase::GetSelectedItem(int listBox) const
{
  const CKeyedListBox* box = GetList(listBox);
  if (!box) return nullptr;
  int line = box->GetCurSel();
  // The second list has no selection while the focus is elsewhere; the line it had then is taken
  // from the caret.
  if (line < 0 && listBox == kSecondList) line = m_criteriaCaret;
  return box->GetItemAt(line);
}

void CValidityDlgBase::SelectLine(int listBox, int line)
{
  if (CKeyedListBox* box = GetList(listBox)) box->SetCurSel(line);
}

void CValidityDlgBase::AddLine(int listBox, const std::string& lineText)
{
  if (CKeyedListBox* box = GetList(listBox)) box->AddLine(lineText);
}

void CValidityDlgBase::DeleteLine(int listBox, int line)
{
  if (CKeyedListBox* box = GetList(listBox)) box->DeleteLine(line);
  if (listBox == kSecondList) m_criteriaCaret = -1;
}

void CValidityDlgBase::ResetList(int listBox)
{
  if (CKeyedListBox* box = GetList(listBox)) box->ResetContent();
  if (listBox == kSecondList) m_criteriaCaret = -1;
}

void CValidityDlgBase::SetListRedraw(int listBox, bool on)
{
  CKeyedListBox* box = GetList(listBox);
  if (!box) return;
  // wxWidgets counts nested Freeze calls. This mark keeps the depth at one, so two calls with off
  // are undone by a single call with on.
  int& frozen = m_frozen[ListIndex(listBox)];
  if (!on && frozen == 0) {
    box->Freeze();
    frozen = 1;
  } else if (on && frozen) {
    box->Thaw();
    frozen = 0;
  }
}

void CValidityDlgBase::RedrawList(int listBox)
{
  CKeyedListBox* box = GetList(listBox);
  if (!box) return;
  box->Refresh(true);
  // Update paints immediately instead of waiting for the event loop, which is useful only for a
  // visible list.
  if (box->IsShownOnScreen()) box->Update();
}

void CValidityDlgBase::SetShowButtonState(int enabled)
{
  // Kept beside the button's own state because OnCharHook asks it whether Enter may show the
  // documentation.
  m_showEnabled = enabled ? 1 : 0;
  EnableButton(kShow, m_showEnabled != 0);
}

void CValidityDlgBase::SetStatusText(const std::string& text)
{
  if (CSkinLabel* label = GetLabel(kStatus)) label->SetText(text);
}

// Texts, fonts and design -------------------------------------------------------------------------------

void CValidityDlgBase::SetControlText(int control, int number)
{
  // Number 0 stands for the text that has the control's own number.
  const std::string text = GetProgramText(number ? number : control);
  if (CSkinLabel* label = GetLabel(control))
    label->SetText(text);
  else if (wxWindow* window = CDialogTemplate::FindControl(this, control))
    window->SetLabel(ToWx(text));
}

void CValidityDlgBase::SetCommonTexts(int dialogNumber)
{
  SetTitle(ToWx(GetProgramText(dialogNumber)));
  for (int number :
       {kShow, kBasis, kTotal, kCancel, kHeader, kLeftCaption, kLeftNote, kRightNote, kBasisNote, kTotalNote})
    SetControlText(number);
  // These two titles use texts whose numbers differ from their control numbers, so they are not in
  // the loop.
  SetControlText(kBasisTitle, 2054);
  SetControlText(kTotalTitle, 2055);
}

void CValidityDlgBase::FocusListLater(int listBox)
{
  // The initialisation runs before the window is shown; the call is queued so that the focus is
  // set once events are being processed.
  CallAfter([this, listBox] {
    if (CKeyedListBox* list = GetList(listBox)) list->SetFocus();
  });
}

void CValidityDlgBase::MakeFonts()
{
  CreateStyledFont(m_normalFont, 0, "", m_dialogFont);
  CreateStyledFont(m_boldFont, 0, "B", m_dialogFont);
  // The show button changes its font only when a separate one was made for the language; otherwise
  // it keeps the dialog's font.
  if (RecreateFontForLanguage(m_languageFont, m_dialogFont)) {
    if (CSkinButton* show = GetButton(kShow)) {
      show->SetFont(m_languageFont);
      show->Refresh();
    }
  }
  // The painters need the finished fonts, so this follows their creation.
  for (CBuildStateRowPainter& painter : m_recordPainters) painter.SetFont(m_normalFont, m_boldFont);
  m_checkPainter.SetFont(m_normalFont, m_boldFont);
  m_equipmentPainter.SetFont(m_normalFont, m_boldFont);
}

void CValidityDlgBase::ApplyDesign()
{
  const std::string design = GetDataPath() + "Design/";
  for (int number : {kBasis, kTotal, kShow, kCancel})
    if (CSkinButton* button = GetButton(number)) button->SetImages(m_design != 0, design + "Taste2.bmp");
  CSkinButton* help = GetButton(kHelp);
  if (help) help->SetImages(m_design != 0, design + "Help.bmp");
  for (int number : {kHeader, kLeftCaption, kRightCaption, kBasisTitle, kTotalTitle}) {
    // The bold font comes from MakeFonts, which therefore has to run before this method; without a
    // valid one the labels keep their font.
    if (CSkinLabel* label = GetLabel(number); label && m_boldFont.IsOk()) {
      label->SetFont(m_boldFont);
      label->Refresh();
    }
  }
  for (int number : {kHeader, kLeftCaption, kRightCaption, kRightNote, kLeftNote, kBasisNote, kTotalNote})
    if (CSkinLabel* label = GetLabel(number)) label->m_wordBreak = true;
  if (CSkinLabel* header = GetLabel(kHeader)) header->m_align = CSkinLabel::kAlignCentre;
  if (help) {
    if (m_design == 0) {
      // Without the help icon among our resources the button still says what it does.
      help->SetLabel(help->SetIcon(kHelpIcon, 0) == 0 ? wxString() : wxString("?"));
    } else {
      // The design's help picture carries its own sign.
      help->SetIconHandles(wxIcon(), wxIcon());
      help->SetLabel(wxString());
    }
  }
  SetButtonColours();
  Refresh();
}

void CValidityDlgBase::SetButtonColours()
{
  for (int number : {kBasis, kTotal, kShow, kCancel, kHelp}) {
    CSkinButton* button = GetButton(number);
    if (!button) continue;
    button->ApplyDesignColours(m_design != 0);
  }
}

void CValidityDlgBase::EnableButton(int number, bool enable)
{
  if (wxWindow* button = CDialogTemplate::FindControl(this, number)) button->Enable(enable);
}

bool CValidityDlgBase::IsDefaultBuildStateTitle(const std::string& title)
{
  // Works on a copy, and only trailing white space is ignored: leading blanks or a different case
  // make the titles unequal.
  std::string trimmed = title;
  TrimTrailingWhiteSpace(trimmed);
  return trimmed == GetProgramText(kDefaultBuildStateText);
}

// Lists: selection ends, mouse, keys, focus --------------------------------------------------------------

void CValidityDlgBase::FinishBuildStateSel()
{
  CKeyedListBox* list = GetList(kFirstList);
  if (!list) return;
  if (list->GetCurSel() < 0) list->SetCurSel(m_rememberedLine < list->GetCount() ? m_rememberedLine : -1);
  m_rememberedLine = 0;
  RedrawList(kFirstList);
  RedrawList(kSecondList);
  if (wxWindow::FindFocus() != list) {
    m_ownFocus = 1;
    list->SetFocus();
  }
}

void CValidityDlgBase::FinishCriteriaSel()
{
  CKeyedListBox* list = GetList(kSecondList);
  if (!list) return;
  // The selection is restored before the focus is set, because gaining the focus clears the caret.
  if (list->GetCurSel() < 0 && m_criteriaCaret >= 0) list->SetCurSel(m_criteriaCaret);
  RedrawList(kFirstList);
  RedrawList(kSecondList);
  if (wxWindow::FindFocus() != list) {
    m_ownFocus = 1;
    list->SetFocus();
  }
}

void CValidityDlgBase::OnListLeftDown(int listBox, wxMouseEvent& event)
{
  CKeyedListBox* list = GetList(listBox);
  event.Skip();  // the list selects the line under the pointer first
  // A click below the last line changes no entry.
  if (!list || list->VirtualHitTest(event.GetPosition().y) == wxNOT_FOUND) return;
  // The focus that the click brings must not move the selection to the first line.
  if (wxWindow::FindFocus() != list) m_ownFocus = 1;
  // Queued so that the list's own handler has selected the clicked line by the time the reaction
  // reads the selection.
  CallAfter([this, listBox] {
    if (listBox == kFirstList)
      OnBuildStateSel();
    else
      OnCriteriaSel();
  });
}

void CValidityDlgBase::OnListFocus(int listBox, bool gained)
{
  CKeyedListBox* list = GetList(listBox);
  if (!list) return;
  if (gained) {
    // Focus that arrives from outside, for instance with Tab, starts at the first line.
    if (!m_ownFocus && list->GetCount() > 0) list->SetCurSel(0);
    if (listBox == kSecondList) m_criteriaCaret = -1;
  } else if (listBox == kFirstList) {
    // The line is saved before the selection is cleared, for FinishBuildStateSel to restore.
    m_rememberedLine = list->GetCurSel();
    list->SetCurSel(-1);
  } else {
    m_criteriaCaret = list->GetCurSel();
    list->SetCurSel(-1);
  }
  m_ownFocus = 0;
  list->Refresh();
}

void CValidityDlgBase::MoveSelection(int listBox, int step)
{
  CKeyedListBox* list = GetList(listBox);
  if (!list || list->GetCount() == 0) return;
  const int line = list->GetCurSel() + step;
  if (line < 0 || line >= list->GetCount()) return;
  list->SetCurSel(line);
  list->ScrollToRow(static_cast<size_t>(line));
  list->Refresh();
}

void CValidityDlgBase::OnCharHook(wxKeyEvent& event)
{
  wxWindow* focus = wxWindow::FindFocus();
  const int key = event.GetKeyCode();
  // Stays 0 when neither list has the focus.
  int listBox = 0;
  if (focus && focus == GetList(kFirstList)) listBox = kFirstList;
  if (focus && focus == GetList(kSecondList)) listBox = kSecondList;
  const bool plain = !event.HasAnyModifiers();
  const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  if (enter && plain && listBox == 0) {
    // A focused button takes Enter as its own click.
    if (focus && dynamic_cast<CSkinButton*>(focus)) {
      event.Skip();
    } else if (m_showEnabled) {
      // Outside the lists Enter acts as the show button, but only while that is enabled; otherwise
      // the key is swallowed.
      ShowVehicleDoc();
    }
    return;
  }
  // Keys outside the lists and combinations with modifiers go on to the normal handling.
  if (listBox == 0 || !plain) {
    event.Skip();
    return;
  }
  // In a list Enter ticks the line as Space does; the documentation is asked for with its button.
  if (key == WXK_SPACE || enter) {
    // Called directly, unlike after a click, because the key acts on the line already selected.
    if (listBox == kFirstList)
      OnBuildStateSel();
    else
      OnCriteriaSel();
    return;
  }
  switch (key) {
    case WXK_DOWN:
    case WXK_RIGHT: MoveSelection(listBox, 1); return;
    case WXK_UP:
    case WXK_LEFT: MoveSelection(listBox, -1); return;
    default: event.Skip();
  }
}

// The Cancel button, Escape and the window's close box all end here.
void CValidityDlgBase::OnCancel() { EndDialogWith(wxID_CANCEL); }
