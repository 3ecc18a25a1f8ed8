/*
 * Turns a list of control descriptions into the controls of the search dialog, then hands their
 * placement to sizers. Both steps work from Template: Build makes the windows, and Arrange reads
 * the list again for their smallest sizes and finds each window by its number, so it needs a built
 * dialog. Arrange also keeps the sizers of the two framed areas. PlaceFrames uses them to lay the
 * frames, which stand in no sizer, behind the controls, and has to run again whenever a layout
 * moves those areas.
 */
#include "search/SearchDlgLayout.h"

#include <array>

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "controls/DocTypeButton.h"
#include "controls/ImageFrame.h"
#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/SearchTextCombo.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/WxText.h"
#include "search/SearchDlg.h"

namespace {

using D = CSearchDlg;
using K = EControlKind;

// How far the controls stand inside a frame, and the frame's edge outside them, in dialog units.
constexpr int kFramePadding = 5;
constexpr int kGap = 4;

}  // namespace

// The positions only serve the creation of the controls, since the sizers of Arrange move them
// afterwards; width and height live on as smallest sizes. A control added here without a place in
// Arrange stays where the template puts it.
std::vector<SDialogControl> CSearchDlgLayout::Template()
{
  std::vector<SDialogControl> controls = {
      {D::kClose, K::PushButton, 7, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kHelp, K::PushButton, 386, 7, 27, 23, kCtlTabStop, "", 0},
      {D::kTypeFrame, K::GroupBox, 7, 36, 406, 78, 0, "", 0},
      {D::kTypesLabel, K::Label, 13, 42, 150, 9, 0, "", 0},
      {D::kAllTypes, K::PushButton, 358, 40, 24, 20, kCtlTabStop, "", 0},
      {D::kNoTypes, K::PushButton, 384, 40, 24, 20, kCtlTabStop, "", 0},
  };
  // Three columns of boxes, each with its label to the right: four, four and the special tools.
  for (int i = 0; i < ISearchView::kTypeCount; ++i) {
    // Counts down the columns first: index 5 gives column 1 and row 1, so its box stands at x 148,
    // y 74 and its label at 162, 75. Index 8 opens the third column at x 283.
    const int column = i / 4;
    const int row = i % 4;
    const int x = 13 + column * 135;
    const int y = 62 + row * 12;
    controls.push_back({D::kTypeBoxes[i], K::CheckBox, x, y, 12, 10, kCtlTabStop, "", 0});
    controls.push_back({D::kTypeLabels[i], K::Label, x + 14, y + 1, 115, 9, 0, "", 0});
  }
  // Appended after the loop so that the type boxes come between kNoTypes and the radio buttons in
  // the tab order. kCtlGroup marks the first radio button of each pair.
  const std::vector<SDialogControl> rest = {
      {D::kChoiceFrame, K::GroupBox, 7, 118, 406, 52, 0, "", 0},
      {D::kRangeLabel, K::Label, 13, 123, 150, 9, 0, "", 0},
      {D::kGroupLabel, K::Label, 13, 137, 60, 9, 0, "", 0},
      {D::kAllGroups, K::RadioButton, 78, 136, 90, 10, kCtlTabStop | kCtlGroup, "", 0},
      {D::kOneGroup, K::RadioButton, 176, 136, 12, 10, kCtlTabStop, "", 0},
      {D::kGroupCombo, K::DropDownList, 190, 135, 217, 12, kCtlTabStop | kCtlSort | kCtlVariableHeight, "", 0},
      {D::kSeriesLabel, K::Label, 13, 153, 60, 9, 0, "", 0},
      {D::kAllSeries, K::RadioButton, 78, 152, 90, 10, kCtlTabStop | kCtlGroup, "", 0},
      {D::kOneSeries, K::RadioButton, 176, 152, 12, 10, kCtlTabStop, "", 0},
      {D::kSeriesCombo, K::DropDownList, 190, 151, 217, 12, kCtlTabStop, "", 0},
      {D::kTermLabel, K::Label, 7, 181, 60, 9, 0, "", 0},
      {D::kTextCombo, K::ComboBox, 70, 179, 310, 12, kCtlTabStop | kCtlSort | kCtlVariableHeight, "", 0},
      {D::kSearch, K::PushButton, 386, 174, 27, 23, kCtlTabStop, "", 0},
      {D::kResultLabel, K::Label, 7, 200, 150, 9, 0, "", 0},
      {D::kIndexLabel, K::Label, 160, 200, 253, 9, 0, "", 0},
      {D::kResults, K::ListBox, 7, 210, 406, 110,
       kCtlSort | kCtlVariableHeight | kCtlBorder | kCtlVScroll | kCtlTabStop, "", 0},
  };
  controls.insert(controls.end(), rest.begin(), rest.end());
  return controls;
}

void CSearchDlgLayout::Build(wxWindow* dialog)
{
  CDialogTemplate dialogTemplate(Template());
  dialogTemplate.UseSkinControls();
  dialogTemplate.SetFactory(K::GroupBox,
                            [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* { return new CImageFrame(parent, id, pos, size); });
  dialogTemplate.SetFactory(
      K::RadioButton,
      [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
         const wxSize& size) -> wxWindow* { return new CSkinRadioButton(parent, id, ToWx(c.text), pos, size); });
  dialogTemplate.SetFactory(K::DropDownList,
                            [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* {
                              // The height is left to the control. The sort flag is set for the
                              // main groups only; the series combo box gets false.
                              return new CKeyedComboBox(parent, id, pos, wxSize(size.x, -1), (c.style & kCtlSort) != 0);
                            });
  dialogTemplate.SetFactory(
      K::ComboBox,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSearchTextCombo(parent, id, pos, wxSize(size.x, -1), true);
      });
  // Registered for this one number, because the other push buttons of the template are of the same
  // kind and must not become a CDocTypeButton.
  dialogTemplate.SetFactoryFor(
      D::kSearch,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CDocTypeButton(parent, id, wxString(), pos, size);
      });
  dialogTemplate.SetFactory(
      K::ListBox,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CKeyedListBox(parent, id, pos, size, true, wxBORDER_SUNKEN | wxWANTS_CHARS);
      });
  dialogTemplate.Build(dialog);
}

void CSearchDlgLayout::Arrange(wxWindow* dialog)
{
  // The factor comes from the dialog's font, so the font has to be set before Arrange runs.
  const auto du = [dialog](int x, int y) { return dialog->ConvertDialogToPixels(wxSize(x, y)); };
  const auto control = [dialog](int number) { return CDialogTemplate::FindControl(dialog, number); };
  // Every control keeps at least its template size; labels and radio buttons take what their texts
  // need in the language shown, check boxes what GTK draws them in (narrower, GTK complains).
  for (const SDialogControl& c : Template()) {
    wxWindow* window = control(c.number);
    // Frames get no smallest size: PlaceFrames sizes them from the areas.
    if (!window || c.kind == K::GroupBox) continue;
    wxSize size = du(c.width, c.height);
    if (c.kind == K::Label || c.kind == K::RadioButton || c.kind == K::CheckBox) {
      // wxWidgets caches the best size, so a text changed in the meantime could otherwise be
      // measured by its old length. IncTo raises width and height separately and never shrinks
      // them.
      window->InvalidateBestSize();
      size.IncTo(window->GetBestSize());
    }
    // The template's 12 units do not count here: a combo box keeps the height its own drawing
    // needs.
    if (c.kind == K::DropDownList || c.kind == K::ComboBox) size.y = window->GetBestSize().y;
    window->SetMinSize(size);
  }
  const int gap = du(kGap, 0).x;
  const int padding = du(kFramePadding, kFramePadding).x;
  const auto centred = wxALIGN_CENTER_VERTICAL;

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(control(D::kClose));
  top->AddStretchSpacer(1);
  top->Add(control(D::kHelp));

  // The type area: its title with the tick-all and untick-all buttons, then the three columns, which
  // share the width as 35, 35 and 30.
  auto* typeHead = new wxBoxSizer(wxHORIZONTAL);
  typeHead->Add(control(D::kTypesLabel), 0, centred);
  typeHead->AddStretchSpacer(1);
  typeHead->Add(control(D::kAllTypes));
  typeHead->Add(control(D::kNoTypes), 0, wxLEFT, du(2, 0).x);
  // Six columns, a box and its label three times. The sizer fills row by row while the indexes run
  // down the columns: the first row takes 0, 4 and 8, the second 1 and 5.
  auto* typeGrid = new wxFlexGridSizer(6, du(0, 2).y, du(2, 0).x);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int index = column * 4 + row;
      if (index < ISearchView::kTypeCount) {
        typeGrid->Add(control(D::kTypeBoxes[index]), 0, centred);
        typeGrid->Add(control(D::kTypeLabels[index]), 0, centred | wxRIGHT, gap);
      } else {
        // Two empty cells stand in for box and label; without them the next row's controls would
        // move up into this row.
        typeGrid->AddSpacer(0);
        typeGrid->AddSpacer(0);
      }
    }
  }
  // Only the label columns grow; the boxes keep their width. Of 200 pixels to spare, the three get
  // 70, 70 and 60.
  typeGrid->AddGrowableCol(1, 35);
  typeGrid->AddGrowableCol(3, 35);
  typeGrid->AddGrowableCol(5, 30);
  auto* types = new wxBoxSizer(wxVERTICAL);
  types->Add(typeHead, 0, wxEXPAND);
  types->Add(typeGrid, 0, wxEXPAND | wxTOP, du(0, 3).y);
  // A sizer of its own around the contents, so that its rectangle includes the padding and can
  // serve as the rectangle of the frame.
  m_typeArea = new wxBoxSizer(wxVERTICAL);
  m_typeArea->Add(types, 0, wxEXPAND | wxALL, padding);

  // The choice area: per row its name, "all", and one entry of the combo box; the space before the
  // one-entry radio button and the combo box share what the window grows by.
  auto* choiceGrid = new wxFlexGridSizer(4, du(0, 3).y, gap);
  for (const auto& row : {std::array<int, 4>{D::kGroupLabel, D::kAllGroups, D::kOneGroup, D::kGroupCombo},
                          std::array<int, 4>{D::kSeriesLabel, D::kAllSeries, D::kOneSeries, D::kSeriesCombo}}) {
    choiceGrid->Add(control(row[0]), 0, centred);
    choiceGrid->Add(control(row[1]), 0, centred);
    choiceGrid->Add(control(row[2]), 0, centred);
    choiceGrid->Add(control(row[3]), 0, wxEXPAND);
  }
  choiceGrid->AddGrowableCol(1, 1);
  choiceGrid->AddGrowableCol(3, 1);
  auto* choice = new wxBoxSizer(wxVERTICAL);
  choice->Add(control(D::kRangeLabel), 0, wxEXPAND);
  choice->Add(choiceGrid, 0, wxEXPAND | wxTOP, du(0, 3).y);
  m_choiceArea = new wxBoxSizer(wxVERTICAL);
  m_choiceArea->Add(choice, 0, wxEXPAND | wxALL, padding);

  auto* term = new wxBoxSizer(wxHORIZONTAL);
  term->Add(control(D::kTermLabel), 0, centred);
  term->Add(control(D::kTextCombo), 1, centred | wxLEFT | wxRIGHT, gap);
  term->Add(control(D::kSearch), 0, centred);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 0, wxEXPAND);
  column->Add(m_typeArea, 0, wxEXPAND | wxTOP, du(0, 6).y);
  column->Add(m_choiceArea, 0, wxEXPAND | wxTOP, du(0, 4).y);
  column->Add(term, 0, wxEXPAND | wxTOP, du(0, 6).y);
  auto* resultHead = new wxBoxSizer(wxHORIZONTAL);
  resultHead->Add(control(D::kResultLabel), 0, centred);
  resultHead->AddStretchSpacer(1);
  resultHead->Add(control(D::kIndexLabel), 0, centred | wxLEFT, gap);
  column->Add(resultHead, 0, wxEXPAND | wxTOP, du(0, 4).y);
  // Proportion 1 sends all height to spare to the list; the rows above it keep theirs.
  column->Add(control(D::kResults), 1, wxEXPAND | wxTOP, du(0, 2).y);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxEXPAND | wxALL, du(7, 7).x);
  // Needs the smallest sizes set above, as the dialog's own smallest size is computed from them.
  // The dialog owns the sizer from here on, and with it the nested ones behind m_typeArea and
  // m_choiceArea.
  dialog->SetSizerAndFit(outer);
  PlaceFrames(dialog);
}

void CSearchDlgLayout::PlaceFrames(wxWindow* dialog) const
{
  const std::pair<int, wxSizer*> frames[] = {{D::kTypeFrame, m_typeArea}, {D::kChoiceFrame, m_choiceArea}};
  for (const auto& [number, area] : frames) {
    wxWindow* frame = CDialogTemplate::FindControl(dialog, number);
    // An area is null until Arrange has run; its frame is then left alone.
    if (!frame || !area) continue;
    frame->SetSize(wxRect(area->GetPosition(), area->GetSize()));
    // Put below its siblings, or the frame would cover the controls of its area.
    frame->Lower();
  }
}
