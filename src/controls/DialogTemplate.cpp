/*
 * Builds the controls of a dialog from a table of numbered entries placed in dialog units.
 * SetupDialog sets the font and size first, since the units depend on the font; Build then
 * converts each place, maps the control number to a wx id and calls a factory or MakeStandard.
 * FindControl uses the same mapping to find a control again. KeepBottomMargin and
 * GrowButtonUpwards correct the layout once the real sizes are known.
 */
#include "controls/DialogTemplate.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WindowHelpers.h"
#include "controls/WxText.h"

namespace {

// A static inside the function is created on first use, so a source can be set even while other
// static objects are still being initialised.
CDialogTemplate::TextSource& DefaultTextSource()
{
  static CDialogTemplate::TextSource source;
  return source;
}

bool IsReserved(int id) { return id >= wxID_LOWEST && id <= wxID_HIGHEST; }

bool IsMovedTo(int id) { return IsReserved(id - kReservedIdOffset); }

// GTK squashes a check or radio box given less than its own minimum (a template height meant for
// Windows' smaller box): the box grows to its best size around the middle of its place.
wxWindow* GrownToBestSize(wxWindow* box, const wxPoint& pos, const wxSize& size)
{
  // The surplus is split above and below: a box at y 50 given height 10 but needing 16 moves to y
  // 47 and keeps its middle at 55.
  wxSize grown = size;
  grown.IncTo(box->GetBestSize());
  if (grown != size) box->SetSize(pos.x, pos.y - (grown.y - size.y) / 2, grown.x, grown.y);
  return box;
}

}  // namespace

// Numbers 1 and 2 become the OK and Cancel ids, and a number inside wx's reserved range is shifted
// out of it by a fixed offset. A number that already lies where shifted ones land gets wxID_ANY,
// otherwise two controls could share one id.
int ControlNumberToId(int number)
{
  if (number < 0 || number > kLargestWxId || IsMovedTo(number)) return wxID_ANY;
  if (number == 1) return wxID_OK;
  if (number == 2) return wxID_CANCEL;
  if (IsReserved(number)) return number + kReservedIdOffset;
  return number;
}

// Reverses ControlNumberToId, so a shifted id loses its offset again. Negative ids, such as those
// wx generates for wxID_ANY, belong to no number and give -1.
int IdToControlNumber(int id)
{
  if (id == wxID_OK) return 1;
  if (id == wxID_CANCEL) return 2;
  if (id < 0 || id > kLargestWxId) return -1;
  if (IsMovedTo(id)) return id - kReservedIdOffset;
  return id;
}

CDialogTemplate::CDialogTemplate(std::vector<SDialogControl> controls) : m_controls(std::move(controls)) {}

void CDialogTemplate::SetFactory(EControlKind kind, Factory factory) { m_kindFactories[kind] = std::move(factory); }

// Fills the table by kind, replacing factories set earlier for these three kinds; one set for a
// single number still goes first in Build.
void CDialogTemplate::UseSkinControls()
{
  SetFactory(EControlKind::Label,
             [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                const wxSize& size) -> wxWindow* { return new CSkinLabel(parent, id, ToWx(c.text), pos, size); });
  SetFactory(EControlKind::PushButton,
             [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                const wxSize& size) -> wxWindow* { return new CSkinButton(parent, id, ToWx(c.text), pos, size); });
  SetFactory(EControlKind::DefPushButton,
             [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                const wxSize& size) -> wxWindow* {
               return new CSkinButton(parent, id, ToWx(c.text), pos, size, EButtonKind::DefaultPush);
             });
}

void CDialogTemplate::SetFactoryFor(int number, Factory factory) { m_numberFactories[number] = std::move(factory); }

void CDialogTemplate::SetTextSource(TextSource source) { m_textSource = std::move(source); }

void CDialogTemplate::SetDefaultTextSource(TextSource source) { DefaultTextSource() = std::move(source); }

// Text number 0 means the entry carries its text itself. Otherwise the template's own source is
// asked, then the shared default; with neither set the text is empty.
std::string CDialogTemplate::TextOf(const SDialogControl& control) const
{
  if (control.textNumber == 0) return control.text;
  const TextSource& source = m_textSource ? m_textSource : DefaultTextSource();
  return source ? source(control.textNumber) : std::string();
}

// Dialog units are scaled by the dialog's current font, so the same entry gives another rectangle
// after a font change. Set the font before converting.
wxRect CDialogTemplate::ToPixels(wxWindow* dialog, int x, int y, int width, int height)
{
  wxPoint pos = dialog->ConvertDialogToPixels(wxPoint(x, y));
  wxSize size = dialog->ConvertDialogToPixels(wxSize(width, height));
  return wxRect(pos, size);
}

void CDialogTemplate::SetupDialog(wxWindow* dialog, const std::string& face, int pointSize, int width, int height)
{
  wxFont font(wxFontInfo(pointSize).FaceName(ToWx(face)));
  if (font.IsOk()) dialog->SetFont(font);
  // This conversion must follow SetFont, or the client area would be measured with the old font
  // and not match the controls.
  SetTopLevelClientSize(dialog, dialog->ConvertDialogToPixels(wxSize(width, height)));
}

wxWindow* CDialogTemplate::FindControl(wxWindow* dialog, int number)
{
  if (!dialog || number < 0) return nullptr;
  return dialog->FindWindow(ControlNumberToId(number));
}

// Only ever enlarges the dialog, and hidden children do not count. With the lowest child ending at
// 300, a margin worth 14 pixels and a client height of 310, the height becomes 314; at 320 it
// would stay.
void CDialogTemplate::KeepBottomMargin(wxWindow* dialog, int margin)
{
  if (!dialog) return;
  int bottom = 0;
  for (const wxWindow* child : dialog->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
  const wxSize client = dialog->GetClientSize();
  const int needed = bottom + dialog->ConvertDialogToPixels(wxSize(0, margin)).y;
  if (needed > client.y) SetTopLevelClientSize(dialog, wxSize(client.x, needed));
}

// The lower edge stays in place: a button at y 200 with height 20 that needs 28 moves to y 192,
// and still ends at 220.
void CDialogTemplate::GrowButtonUpwards(wxWindow* button)
{
  if (!button) return;
  // Drops the cached best size, which may date from before a change of text or font.
  button->InvalidateBestSize();
  wxRect rect = button->GetRect();
  const int lacking = button->GetBestSize().y - rect.height;
  if (lacking <= 0) return;
  rect.y -= lacking;
  rect.height += lacking;
  button->SetSize(rect);
}

// The result has one entry per template entry in the same order, null included, so an index into
// the template is also valid here. Controls are created in that order, which gives the tab order
// and the extent of radio groups.
std::vector<wxWindow*> CDialogTemplate::Build(wxWindow* dialog) const
{
  std::vector<wxWindow*> made;
  made.reserve(m_controls.size());
  for (const SDialogControl& control : m_controls) {
    wxRect rect = ToPixels(dialog, control.x, control.y, control.width, control.height);
    wxWindowID id = ControlNumberToId(control.number);
    const Factory* factory = nullptr;
    // A factory for the number beats one for the kind. Negative numbers stand for no particular
    // control and are looked up by kind only.
    if (auto it = m_numberFactories.find(control.number); control.number >= 0 && it != m_numberFactories.end())
      factory = &it->second;
    else if (auto kt = m_kindFactories.find(control.kind); kt != m_kindFactories.end())
      factory = &kt->second;
    // An empty factory counts as none. Registered for a number, it hides the kind's factory and
    // brings back the standard control for that entry.
    wxWindow* window = factory && *factory ? (*factory)(dialog, control, id, rect.GetPosition(), rect.GetSize())
                                           : MakeStandard(dialog, control, id, rect.GetPosition(), rect.GetSize());
    if (window) {
      if (control.style & kCtlHidden) window->Hide();
      if (control.style & kCtlDisabled) window->Disable();
    }
    made.push_back(window);
  }
  return made;
}

wxWindow* CDialogTemplate::MakeStandard(wxWindow* parent, const SDialogControl& control, wxWindowID id,
                                        const wxPoint& pos, const wxSize& size) const
{
  wxString text = ToWx(TextOf(control));
  unsigned s = control.style;
  switch (control.kind) {
    case EControlKind::PushButton:
    case EControlKind::DefPushButton: {
      auto* button = new wxButton(parent, id, text, pos, size);
      // Makes the button the top-level window's default item, which CDialogKeys::GetDefaultButton
      // asks for when no button was set there.
      if (control.kind == EControlKind::DefPushButton) button->SetDefault();
      return button;
    }
    case EControlKind::CheckBox: return GrownToBestSize(new wxCheckBox(parent, id, text, pos, size), pos, size);
    case EControlKind::RadioButton:
      // wxRB_GROUP starts a new group, and the radio buttons created after it without the flag
      // join that group.
      return GrownToBestSize(new wxRadioButton(parent, id, text, pos, size, (s & kCtlGroup) ? wxRB_GROUP : 0), pos,
                             size);
    case EControlKind::GroupBox: return new wxStaticBox(parent, id, text, pos, size);
    case EControlKind::Label: {
      long style = wxST_NO_AUTORESIZE;
      if (s & kCtlAlignRight)
        style |= wxALIGN_RIGHT;
      else if (s & kCtlAlignCenter)
        style |= wxALIGN_CENTRE_HORIZONTAL;
      if (s & kCtlBorder) style |= wxBORDER_SIMPLE;
      return new wxStaticText(parent, id, text, pos, size, style);
    }
    case EControlKind::Edit: {
      long style = 0;
      if (s & kCtlMultiline) style |= wxTE_MULTILINE;
      if (s & kCtlReadOnly) style |= wxTE_READONLY;
      if (s & kCtlPassword) style |= wxTE_PASSWORD;
      if (s & kCtlAlignRight)
        style |= wxTE_RIGHT;
      else if (s & kCtlAlignCenter)
        style |= wxTE_CENTRE;
      return new wxTextCtrl(parent, id, text, pos, size, style);
    }
    case EControlKind::ListBox: {
      long style = wxLB_SINGLE;
      if (s & kCtlSort) style |= wxLB_SORT;
      if (s & kCtlHScroll) style |= wxLB_HSCROLL;
      return new wxListBox(parent, id, pos, size, 0, nullptr, style);
    }
    case EControlKind::ComboBox:
    case EControlKind::DropDownList: {
      // The template's height includes the dropped list; the closed box keeps its natural height.
      long style = control.kind == EControlKind::DropDownList ? wxCB_READONLY : wxCB_DROPDOWN;
      if (s & kCtlSort) style |= wxCB_SORT;
      auto* combo = new wxComboBox(parent, id, wxString(), pos, wxSize(size.x, wxDefaultCoord), 0, nullptr, style);
      // Only the editable box takes the template's text; a read-only list can show nothing but one
      // of its entries, and it has none yet.
      if (control.kind == EControlKind::ComboBox && !text.empty()) combo->SetValue(text);
      return combo;
    }
    case EControlKind::Tree:
      return new wxTreeCtrl(parent, id, pos, size, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    case EControlKind::Panel:
      return new wxPanel(parent, id, pos, size, (s & kCtlBorder) ? wxBORDER_SIMPLE : wxBORDER_NONE);
  }
  // Reached only for a kind the switch does not list; Build stores the null and leaves its style
  // flags alone.
  return nullptr;
}
