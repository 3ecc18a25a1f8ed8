// F1, Enter and Escape in a dialog, pressed for real: F1 asks for the dialog's help page, Enter in a
// list, a combo box, a check box or an edit presses the default button, the controls that need Enter
// keep it, Escape cancels.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <map>

#include "controls/ControlEvents.h"
#include "controls/ControlFixtures.h"
#include "controls/DialogKeys.h"
#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/LangEdit.h"
#include "controls/SkinButton.h"
#include "controls/TextItemPainter.h"
#include "controls/TextTreeItemPainter.h"
#include "support/ShellRecorder.h"
#include "support/WindowTest.h"

namespace {

class DialogKeysTest : public testing::Test {
protected:
  static constexpr unsigned kHelpNumber = 152;

  void SetUp() override
  {
    for (const char* text : {"Motor", "Getriebe", "Rahmen"}) m_rows.Add(std::string("K") + text, text);
    CTreeNode* root = m_model.MakeRoot("R", "Qor-Pelvanor");
    CTestTreeModel::Child(root, 1, "E", "Motor");

    m_dialog = new wxDialog(nullptr, wxID_ANY, "Tasten", wxPoint(40, 40), wxSize(420, 300));
    m_list = new CKeyedListBox(m_dialog, 3041, wxPoint(10, 10), wxSize(150, 80), false, wxBORDER_THEME);
    m_list->SetList(&m_rows);
    m_list->SetPainter(&m_listPainter);
    m_listPainter.InitFonts();
    m_list->Refill();
    m_list->SetSelection(0);
    m_combo = new CKeyedComboBox(m_dialog, 3042, wxPoint(10, 100), wxSize(150, -1));
    m_combo->SetList(&m_rows);
    m_combo->SetPainter(&m_comboPainter);
    m_comboPainter.InitFonts();
    m_combo->Refill();
    m_combo->SetCurSel(1);
    m_edit = new wxTextCtrl(m_dialog, 3043, "30", wxPoint(10, 140), wxSize(150, -1));
    m_langEdit.Attach(m_edit);
    m_memo = new wxTextCtrl(m_dialog, 3044, "", wxPoint(10, 180), wxSize(150, 60), wxTE_MULTILINE);
    m_tree = new CKeyedTreeCtrl(m_dialog, 3045, wxPoint(200, 10), wxSize(200, 120));
    m_tree->SetModel(&m_model);
    m_tree->SetPainter(&m_treePainter);
    m_tree->Rebuild();
    m_tree->SelectByKey("R");
    m_check = new wxCheckBox(m_dialog, 3015, "Design", wxPoint(200, 140));
    m_ok = new CSkinButton(m_dialog, 2023, "OK", wxPoint(200, 240), wxSize(90, 26), EButtonKind::DefaultPush);
    m_other = new CSkinButton(m_dialog, 2012, "?", wxPoint(300, 240), wxSize(40, 26));
    m_dialog->SetDefaultItem(m_ok);
    for (int id : {2023, 2012, int(wxID_CANCEL)})
      m_dialog->Bind(
          wxEVT_BUTTON, [this, id](wxCommandEvent&) { ++m_clicks[id]; }, id);
    m_keys = std::make_unique<CDialogKeys>(m_dialog, kHelpNumber);
  }
  void TearDown() override
  {
    if (m_dialog) m_dialog->Destroy();
    windowtest::Settle(20);
  }

  // Focus on the window, then a real key press.
  void PressOn(wxWindow* window, int key)
  {
    window->SetFocus();
    windowtest::Settle(60);
    windowtest::PressKey(key);
  }

  CRowList m_rows;
  CTestTreeModel m_model;
  static std::string TextOf(const CKeyedItem& item) { return static_cast<const CRowItem&>(item).text; }
  CTextItemPainter m_listPainter{&DialogKeysTest::TextOf};
  CTextItemPainter m_comboPainter{&DialogKeysTest::TextOf};
  CTextTreeItemPainter m_treePainter;
  CLangEdit m_langEdit;
  wxDialog* m_dialog = nullptr;
  CKeyedListBox* m_list = nullptr;
  CKeyedComboBox* m_combo = nullptr;
  wxTextCtrl* m_edit = nullptr;
  wxTextCtrl* m_memo = nullptr;
  CKeyedTreeCtrl* m_tree = nullptr;
  wxCheckBox* m_check = nullptr;
  CSkinButton* m_ok = nullptr;
  CSkinButton* m_other = nullptr;
  std::unique_ptr<CDialogKeys> m_keys;
  std::map<int, int> m_clicks;
};

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonUnlessTheFocusedControlNeedsIt)
{
  ASSERT_TRUE(windowtest::ShowAndWait(m_dialog));
  PressOn(m_list, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 1) << "list box";
  PressOn(m_combo, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 2) << "combo box";
  EXPECT_EQ(m_combo->GetCurSel(), 1);
  PressOn(m_edit, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 3) << "edit";
  EXPECT_EQ(m_edit->GetValue(), "30");

  // A multi-line edit takes the line break, a keyed tree opens its item, another button presses
  // itself: none of them reaches the default button.
  PressOn(m_memo, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 3) << "multi-line edit";
  EXPECT_EQ(m_memo->GetNumberOfLines(), 2);
  int activated = 0;
  m_dialog->Bind(EVT_KEYED_TREE_ITEM_ACTIVATED, [&](wxCommandEvent&) { ++activated; });
  PressOn(m_tree, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 3) << "tree";
  EXPECT_EQ(activated, 1);
  PressOn(m_other, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 3) << "other button";
  EXPECT_EQ(m_clicks[2012], 1);
  PressOn(m_ok, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 4) << "the default button itself, once";

  // A disabled default button is not pressed; a window kept by the dialog keeps its Enter.
  m_ok->Disable();
  PressOn(m_list, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 4);
  m_ok->Enable();
  m_keys->KeepEnter(m_list);
  PressOn(m_list, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 4);

  // An Enter action stands in for the button.
  int entered = 0;
  m_keys->SetEnterAction([&] { ++entered; });
  PressOn(m_edit, WXK_NUMPAD_ENTER);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(m_clicks[2023], 4);
}

TEST_F(DialogKeysTest, EscapeCancelsTheModalDialog)
{
  // Without a cancel button Escape ends the modal run with wxID_CANCEL, from any control.
  std::vector<int> results;
  for (wxWindow* focus : std::vector<wxWindow*>{m_list, m_edit, m_ok}) {
    m_dialog->CallAfter([this, focus] {
      windowtest::WaitShown(m_dialog);
      PressOn(focus, WXK_ESCAPE);
      if (m_dialog->IsModal()) m_dialog->EndModal(wxID_OK);
    });
    results.push_back(m_dialog->ShowModal());
  }
  EXPECT_EQ(results, (std::vector<int>{wxID_CANCEL, wxID_CANCEL, wxID_CANCEL}));

  // A cancel button is pressed instead; an Escape action replaces both.
  auto* cancel = new CSkinButton(m_dialog, wxID_CANCEL, "Abbrechen", wxPoint(200, 200), wxSize(90, 26));
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    m_dialog->EndModal(wxID_ABORT);
    e.Skip();
  });
  m_dialog->CallAfter([this] {
    windowtest::WaitShown(m_dialog);
    PressOn(m_combo, WXK_ESCAPE);
    if (m_dialog->IsModal()) m_dialog->EndModal(wxID_OK);
  });
  EXPECT_EQ(m_dialog->ShowModal(), wxID_ABORT);
  EXPECT_EQ(m_clicks[wxID_CANCEL], 1);
  int escaped = 0;
  m_keys->SetEscapeAction([&] { ++escaped; });
  m_dialog->CallAfter([this] {
    windowtest::WaitShown(m_dialog);
    PressOn(m_list, WXK_ESCAPE);
    m_dialog->EndModal(wxID_OK);
  });
  EXPECT_EQ(m_dialog->ShowModal(), wxID_OK);
  EXPECT_EQ(escaped, 1);
  EXPECT_EQ(m_clicks[wxID_CANCEL], 1);
}

TEST_F(DialogKeysTest, EnterOnACheckBoxPressesTheDefaultButtonAndLeavesTheTick)
{
  ASSERT_TRUE(windowtest::ShowAndWait(m_dialog));
  PressOn(m_check, WXK_RETURN);
  EXPECT_EQ(m_clicks[2023], 1);
  EXPECT_FALSE(m_check->GetValue());
  // Space still ticks it.
  PressOn(m_check, WXK_SPACE);
  EXPECT_TRUE(m_check->GetValue());
  EXPECT_EQ(m_clicks[2023], 1);
}

TEST_F(DialogKeysTest, F1AsksOnceForTheDialogsHelpWhereverTheFocusIs)
{
  ASSERT_TRUE(windowtest::ShowAndWait(m_dialog));
  CHelpRecorder help;
  const std::vector<wxWindow*> focus = {m_list, m_combo, m_edit, m_memo, m_tree, m_check, m_ok};
  for (wxWindow* window : focus) PressOn(window, WXK_F1);
  ASSERT_EQ(help.requests.size(), focus.size());
  for (const CHelpRecorder::Request& r : help.requests) {
    EXPECT_EQ(r.number, kHelpNumber);
    EXPECT_EQ(r.sub, 1u);
  }
  EXPECT_EQ(m_memo->GetValue(), "");
  EXPECT_EQ(m_edit->GetValue(), "30");

  // A help event (from a control's context help) is the same request.
  wxHelpEvent event(wxEVT_HELP, m_list->GetId());
  event.SetEventObject(m_list);
  m_list->GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(help.requests.size(), focus.size() + 1);

  // The dialog's own keys come first; what they pass on still gets the dialog's answer, and Enter
  // is theirs alone.
  std::vector<int> own;
  m_keys->SetOwnKeys([&](wxKeyEvent& e) {
    own.push_back(e.GetKeyCode());
    e.Skip();
  });
  PressOn(m_list, WXK_F1);
  PressOn(m_list, WXK_RETURN);
  EXPECT_EQ(own, (std::vector<int>{WXK_F1, WXK_RETURN}));
  EXPECT_EQ(help.requests.size(), focus.size() + 2);
  EXPECT_EQ(m_clicks[2023], 0);

  // A window whose page depends on what it shows asks in its own way; without a number F1 goes on.
  int asked = 0;
  m_keys->SetHelpAction([&] { ++asked; });
  PressOn(m_edit, WXK_F1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(help.requests.size(), focus.size() + 2);
  m_keys.reset();
  CDialogKeys noHelp(m_dialog, 0);
  EXPECT_FALSE(noHelp.Help());
  PressOn(m_edit, WXK_F1);
  EXPECT_EQ(help.requests.size(), focus.size() + 2);
}

TEST_F(DialogKeysTest, HookLetsGoOfADestroyedDialog)
{
  m_dialog->Destroy();
  m_dialog = nullptr;
  windowtest::RunUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
  EXPECT_FALSE(m_keys->Cancel());
  m_keys.reset();  // would unbind from the freed dialog otherwise
}

}  // namespace
