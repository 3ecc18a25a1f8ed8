/*
 * Checks how CDialogTemplate turns a table of controls into wx windows on a dialog, and how
 * control numbers map to wx ids and back. The fixture makes a dialog and gives it a font and size
 * first, because places are in dialog units and those units depend on the font. The tests then
 * build a small table, and what comes back is in table order, so made[i] belongs to row i.
 * Factories and text sources have to be set before Build, which consults them for each row. The
 * last test works without the fixture and counts the paints of a dialog that was sized before it
 * was shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "controls/DialogTemplate.h"
#include "controls/KeyedListBox.h"
#include "controls/WxText.h"
#include "support/WindowTest.h"

namespace {

// Numbers 1 and 2 become wx's own OK and Cancel ids. Other numbers inside wx's reserved range,
// 4999 to 5999, are moved up by kReservedIdOffset, so that 5100, for example, does not turn into
// wxID_OK. The neighbours 4998 and 6000 stay as they are.
TEST(ControlNumbers, MapToWxIdsAndBack)
{
  struct {
    int number;
    int id;
  } cases[] = {
      {1, wxID_OK},
      {2, wxID_CANCEL},
      {-1, wxID_ANY},
      {0, 0},
      {3, 3},
      {1038, 1038},
      {4998, 4998},
      {4999, 4999 + kReservedIdOffset},
      {5100, 5100 + kReservedIdOffset},
      {5999, 5999 + kReservedIdOffset},
      {6000, 6000},
      {29998, 29998},
      {31000, 31000},
      {32766, 32766},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControlNumberToId(c.number), c.id) << c.number;
    EXPECT_EQ(IdToControlNumber(c.id), c.number) << c.number;
    int id = ControlNumberToId(c.number);
    // No id may land in the reserved range by accident; OK and Cancel are the two wanted
    // exceptions.
    EXPECT_TRUE(id < wxID_LOWEST || id > wxID_HIGHEST || id == wxID_OK || id == wxID_CANCEL) << c.number;
  }
}

// The numbers 29999 to 30999 are refused because the moved reserved numbers already occupy those
// ids: with an offset of 25000, 4999 becomes 29999 and 5999 becomes 30999. The others are negative
// or too large for a wx id.
TEST(ControlNumbers, NumbersWxCannotHoldGiveAnyId)
{
  for (int number : {-5, 29999, 30500, 30999, 32767, 40000, 65535}) EXPECT_EQ(ControlNumberToId(number), wxID_ANY);
  EXPECT_EQ(IdToControlNumber(-200), -1);
}

TEST(ControlNumbers, EveryNumberSurvivesTheRoundTrip)
{
  for (int number = -1; number <= kLargestWxId; ++number) {
    // These ids belong to the moved numbers, so a number equal to one of them has no id of its own
    // and cannot come back.
    if (number >= wxID_LOWEST + kReservedIdOffset && number <= wxID_HIGHEST + kReservedIdOffset) continue;
    int id = ControlNumberToId(number);
    ASSERT_EQ(IdToControlNumber(id), number);
    // Numbers 1 and 2 map into the reserved range on purpose, and -1 and 0 are special values too,
    // so the check begins at 3.
    if (number > 2) {
      ASSERT_FALSE(id >= wxID_LOWEST && id <= wxID_HIGHEST) << number;
    }
  }
}

// Each test gets a fresh dialog with its font and its 246 x 90 dialog unit client area already
// set. The controls are children of the dialog and are destroyed along with it.
class DialogTemplateTest : public testing::Test {
protected:
  void SetUp() override
  {
    m_dialog = new wxDialog(nullptr, wxID_ANY, "template");
    CDialogTemplate::SetupDialog(m_dialog, "Arial", 8, 246, 90);
  }
  void TearDown() override { m_dialog->Destroy(); }
  wxDialog* m_dialog = nullptr;
};

// One row per point of interest: a button with the OK number, a label, a group box without a
// number of its own, and a list box whose number needs moving and which starts hidden and
// disabled.
TEST_F(DialogTemplateTest, BuildsControlsInTableOrderWithTheirIdsAndPlaces)
{
  CDialogTemplate dialogTemplate({
      {1, EControlKind::DefPushButton, 97, 64, 50, 19, kCtlTabStop, "OK", 0},
      {1038, EControlKind::Label, 13, 16, 220, 39, kCtlGroup, "Error message", 0},
      {-1, EControlKind::GroupBox, 7, 7, 232, 54, 0, "", 0},
      {5005, EControlKind::ListBox, 7, 7, 50, 30, kCtlHidden | kCtlDisabled, "", 0},
  });
  std::vector<wxWindow*> made = dialogTemplate.Build(m_dialog);
  ASSERT_EQ(made.size(), 4u);
  ASSERT_TRUE(made[0] && made[1] && made[2] && made[3]);
  EXPECT_EQ(made[0]->GetId(), wxID_OK);
  EXPECT_TRUE(dynamic_cast<wxButton*>(made[0]));
  EXPECT_EQ(made[0]->GetLabel(), "OK");
  EXPECT_EQ(made[0]->GetPosition(), m_dialog->ConvertDialogToPixels(wxPoint(97, 64)));
  EXPECT_EQ(made[0]->GetSize(), m_dialog->ConvertDialogToPixels(wxSize(50, 19)));
  EXPECT_EQ(CDialogTemplate::FindControl(m_dialog, 1038), made[1]);
  // FindControl takes the template's number, not the wx id, so 5005 finds the window although its
  // id has been moved.
  EXPECT_EQ(CDialogTemplate::FindControl(m_dialog, 5005), made[3]);
  EXPECT_EQ(made[3]->GetId(), 5005 + kReservedIdOffset);
  EXPECT_FALSE(made[3]->IsShown());
  EXPECT_FALSE(made[3]->IsEnabled());
  EXPECT_TRUE(made[1]->IsShown());
  // Tab order is table order: the children follow creation.
  const wxWindowList& children = m_dialog->GetChildren();
  ASSERT_GE(children.size(), 4u);
  EXPECT_EQ(children[0], made[0]);
  EXPECT_EQ(children[3], made[3]);
  // Dialog units follow the dialog's font: a 246 x 90 client area is wider than high.
  wxSize client = m_dialog->GetClientSize();
  EXPECT_EQ(client, m_dialog->ConvertDialogToPixels(wxSize(246, 90)));
  // A horizontal dialog unit is a quarter of the font's average character width, so this holds
  // only while that width is above 4 pixels.
  EXPECT_GT(client.x, 246);
}

// Check and radio boxes whose places are lower than GTK draws them grow to their best size around
// their place's middle; a big enough place stays as it is.
TEST_F(DialogTemplateTest, CheckAndRadioBoxesGetTheRoomGtkDrawsThemIn)
{
  CDialogTemplate dialogTemplate({
      {3015, EControlKind::CheckBox, 102, 34, 12, 10, kCtlTabStop, "", 0},
      {3016, EControlKind::RadioButton, 10, 60, 68, 10, kCtlGroup, "Alle Seiten", 0},
      {3017, EControlKind::CheckBox, 150, 30, 80, 40, 0, "", 0},
  });
  const std::vector<wxWindow*> made = dialogTemplate.Build(m_dialog);
  ASSERT_EQ(made.size(), 3u);
  // Only the first two places are too low; the third, 40 units high, is compared with its exact
  // place below.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    wxWindow* box = made[i];
    EXPECT_GE(box->GetSize().y, box->GetBestSize().y);
    EXPECT_GE(box->GetSize().x, box->GetBestSize().x);
  }
  const wxRect place = CDialogTemplate::ToPixels(m_dialog, 102, 34, 12, 10);
  const wxRect grown = made[0]->GetRect();
  EXPECT_GT(grown.height, place.height) << "GTK's check box is taller than 10 dialog units";
  // Halving whole pixels can shift the middle by one: a place at 50 with height 20 has its middle
  // at 60, while a box of height 25 put at 47 has it at 59.
  EXPECT_LE(std::abs((grown.y + grown.height / 2) - (place.y + place.height / 2)), 1);
  EXPECT_EQ(grown.x, place.x);
  EXPECT_EQ(made[2]->GetRect(), CDialogTemplate::ToPixels(m_dialog, 150, 30, 80, 40));
}

// A control taller than its place keeps the template's margin to the bottom edge; buttons grow up.
TEST_F(DialogTemplateTest, BottomMarginAndButtonsGrownUpwards)
{
  CDialogTemplate dialogTemplate({
      {2052, EControlKind::PushButton, 97, 76, 50, 8, kCtlTabStop, "OK", 0},
      {2053, EControlKind::PushButton, 150, 40, 50, 14, kCtlTabStop | kCtlHidden, "Hidden", 0},
  });
  const std::vector<wxWindow*> made = dialogTemplate.Build(m_dialog);
  const wxRect place = made[0]->GetRect();
  // The lower edge must stay where it was while the height rises to the best size, so the extra
  // height goes to the top.
  CDialogTemplate::GrowButtonUpwards(made[0]);
  EXPECT_GE(made[0]->GetSize().y, made[0]->GetBestSize().y);
  EXPECT_EQ(made[0]->GetRect().GetBottom(), place.GetBottom());
  // Makes the button 60 pixels high from the same top, so its lower edge decides how high the
  // client area must become.
  made[0]->SetSize(wxRect(place.x, place.y, place.width, 60));
  CDialogTemplate::KeepBottomMargin(m_dialog, kDialogMargin);
  EXPECT_EQ(m_dialog->GetClientSize().y, place.y + 60 + m_dialog->ConvertDialogToPixels(wxSize(0, kDialogMargin)).y);
  // Already room enough: nothing changes.
  const wxSize before = m_dialog->GetClientSize();
  // A margin of 1 asks for less room than is there now, and the dialog must not shrink to it.
  CDialogTemplate::KeepBottomMargin(m_dialog, 1);
  EXPECT_EQ(m_dialog->GetClientSize(), before);
}

// A factory set for one number wins over the factory for its kind. Both list boxes would match the
// kind, but seen ends up holding just 3041, as 3045 goes to its own factory. The label has an
// empty text and text number 227, so its label comes from the text source.
TEST_F(DialogTemplateTest, FactoriesReplaceKindsAndSingleControls)
{
  CDialogTemplate dialogTemplate({
      {3041, EControlKind::ListBox, 5, 5, 100, 60, kCtlSort, "", 0},
      {3045, EControlKind::ListBox, 5, 70, 100, 60, 0, "", 0},
      {1207, EControlKind::Label, 5, 140, 100, 10, 0, "", 227},
  });
  std::vector<int> seen;
  dialogTemplate.SetFactory(EControlKind::ListBox,
                            [&](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos,
                                const wxSize& size) -> wxWindow* {
                              seen.push_back(c.number);
                              return new wxPanel(parent, id, pos, size);
                            });
  dialogTemplate.SetFactoryFor(
      3045,
      [&](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new wxStaticText(parent, id, "own", pos, size);
      });
  dialogTemplate.SetTextSource([](int number) { return number == 227 ? std::string("Identifizierung") : "???"; });
  std::vector<wxWindow*> made = dialogTemplate.Build(m_dialog);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(seen, std::vector<int>{3041});
  EXPECT_TRUE(dynamic_cast<wxPanel*>(made[0]));
  EXPECT_EQ(made[1]->GetLabel(), "own");
  EXPECT_EQ(made[2]->GetLabel(), "Identifizierung");
}

TEST_F(DialogTemplateTest, TextNumbersUseTheDefaultSourceAndProgramTextsCrossThroughToWx)
{
  // The default source is shared by all templates, not held by one dialog, which is why it is
  // taken away again after Build.
  CDialogTemplate::SetDefaultTextSource([](int) {
    // The literal is split because f and e are hex digits and would otherwise be read as part of
    // the \xFC escape.
    return std::string(
        "Pr\xFC"
        "fen");
  });
  CDialogTemplate dialogTemplate({{1, EControlKind::PushButton, 0, 0, 40, 14, 0, "", 2023},
                                  {2, EControlKind::PushButton, 0, 20, 40, 14, 0, "Abbruch", 0}});
  std::vector<wxWindow*> made = dialogTemplate.Build(m_dialog);
  CDialogTemplate::SetDefaultTextSource(nullptr);
  EXPECT_EQ(made[0]->GetLabel(), ToWx("Pr\xFC"
                                      "fen"));
  EXPECT_EQ(made[1]->GetId(), wxID_CANCEL);
  // The text is looked up at the time of the call: with the default source gone, text number 2023
  // gives nothing, while the button made earlier keeps its label.
  EXPECT_EQ(dialogTemplate.TextOf(dialogTemplate.GetControls()[0]), "");
}

// A window sized before it is shown comes up in one frame: wx holds a resizable one to its size
// until an idle time after the show, and letting go of it then laid the window out and drew it whole
// once more (the main window: some 15 ms of every start).
TEST(SizedBeforeShown, AResizableDialogIsDrawnOnceWhenItComesUp)
{
  for (bool resizable : {true, false}) {
    SCOPED_TRACE(resizable ? "resizable" : "fixed");
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "sized", wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | (resizable ? wxRESIZE_BORDER : 0));
    new CKeyedListBox(dialog, wxID_ANY, wxPoint(10, 10), wxSize(200, 150));
    CDialogTemplate::SetupDialog(dialog, "Arial", 8, 246, 150);
    const wxSize client = dialog->GetClientSize();
    int paints = 0;
    // Counts the dialog's own paints; Skip lets the normal paint handling go on.
    dialog->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
      ++paints;
      event.Skip();
    });
    ASSERT_TRUE(windowtest::ShowAndWait(dialog));
    // Waits well past the first idle time, so that a late second paint would be counted too.
    windowtest::Settle(500);
    EXPECT_EQ(paints, 1);
    // The size it was given, and the user can still make a resizable one smaller.
    EXPECT_EQ(dialog->GetClientSize(), client);
    if (resizable) {
      // Would fail if the size set before the show had stayed behind as a minimum size.
      dialog->SetClientSize(client - wxSize(40, 40));
      windowtest::Settle(500);
      EXPECT_EQ(dialog->GetClientSize(), client - wxSize(40, 40));
    }
    dialog->Destroy();
    // A dialog's Destroy is carried out later, from the event loop, so this lets it go before the
    // next round.
    windowtest::Settle(50);
  }
}

}  // namespace
