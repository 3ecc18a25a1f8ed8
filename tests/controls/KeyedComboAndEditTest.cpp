#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "controls/ControlEvents.h"
#include "controls/KeyedComboBox.h"
#include "controls/LangEdit.h"
#include "controls/LineText.h"
#include "controls/SearchTextCombo.h"
#include "controls/WxText.h"
#include "controls/ControlFixtures.h"
#include "controls/LanguageGuard.h"
#include "support/WindowTest.h"

namespace {

class ComboAndEditTest : public testing::Test {
protected:
  void SetUp() override
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "combo", wxPoint(20, 20), wxSize(320, 200));
    m_panel = new wxPanel(m_frame);
  }
  void TearDown() override
  {
    // A frame's Destroy is carried out later, so Settle runs the event loop to let the controls go
    // while m_list and m_painter still exist.
    m_frame->Destroy();
    windowtest::Settle(10);
  }
  wxFrame* m_frame = nullptr;
  wxPanel* m_panel = nullptr;
  CRowList m_list;
  CRecordingPainter m_painter;
};

TEST_F(ComboAndEditTest, ComboLinesSortMapByKeyAndShowOnlyTheDisplayText)
{
  auto* combo = new CKeyedComboBox(m_panel, 4711, wxPoint(10, 10), wxSize(200, -1), true);
  m_list.Add("K1", "B");
  m_list.Add("K2", "A");
  m_list.Add("K3", "b");
  combo->SetList(&m_list);
  combo->SetPainter(&m_painter);
  EXPECT_EQ(m_painter.GetOwnerCombo(), combo);
  EXPECT_EQ(m_painter.GetOwnerList(), nullptr);
  combo->Refill();
  ASSERT_EQ(combo->GetLineCount(), 3);
  EXPECT_EQ(combo->GetLineText(0), MakeLineText("A", "K2"));
  EXPECT_EQ(combo->GetString(1), "B");
  EXPECT_EQ(combo->GetSelectedItem(), nullptr);
  EXPECT_TRUE(combo->SelectByKey("K3"));
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(combo->GetSelectedItem()->GetKey(), "K3");
  // An unknown key is refused and the earlier selection stays.
  EXPECT_FALSE(combo->SelectByKey("K9"));
  EXPECT_EQ(combo->GetCurSel(), 2);
  // The combo box sorts, so the new line goes between A and B and its place is returned.
  EXPECT_EQ(combo->AddLine(MakeLineText("AA", "K4")), 1);
  EXPECT_EQ(combo->GetString(1), "AA");
  std::vector<int> focus;
  // Bound to the panel and not to the combo box, as command events travel up to the parent.
  m_panel->Bind(EVT_KEYED_CONTROL_FOCUSED, [&focus](wxCommandEvent& e) { focus.push_back(e.GetId()); });
  ASSERT_TRUE(windowtest::ShowAndWait(m_frame));
  combo->SetFocus();
  EXPECT_TRUE(windowtest::RunUntil([&focus] { return !focus.empty(); }, 2000));
  if (!focus.empty()) {
    EXPECT_EQ(focus.front(), 4711);
  }
}

// A clipboard that can be switched off.
class CTestLangEdit : public CLangEdit {
public:
  bool clipboardWorks = true;
  wxString clipboard;
  // Tells an empty text that was copied from a clipboard that was never filled; only the latter
  // makes a paste fail.
  bool hasText = false;

protected:
  bool PutClipboardText(const wxString& text) override
  {
    if (!clipboardWorks) return false;
    clipboard = text;
    hasText = true;
    return true;
  }
  bool GetClipboardText(wxString& text) override
  {
    if (!clipboardWorks || !hasText) return false;
    text = clipboard;
    return true;
  }
};

TEST_F(ComboAndEditTest, CopyAndPasteGoThroughTheCodePage)
{
  CLanguageGuard language("01");
  auto* text = new wxTextCtrl(m_panel, wxID_ANY, wxString(), wxPoint(10, 60), wxSize(200, -1));
  CTestLangEdit edit;
  ASSERT_TRUE(edit.Attach(text));
  edit.SetText(
      "M\xFC"
      "nchen \x80");
  // Selects the seven characters before the blank, so the byte \x80 is not copied.
  text->SetSelection(0, 7);
  EXPECT_TRUE(edit.Copy());
  EXPECT_EQ(WxToUtf16(edit.clipboard), u"M\u00FCnchen");
  text->SetSelection(0, 0);
  EXPECT_TRUE(edit.Copy());  // an empty selection gives an empty text
  EXPECT_TRUE(edit.clipboard.empty());
  EXPECT_TRUE(edit.hasText);
  // Pasting characters the code page lacks gives "?".
  edit.clipboard = Utf16ToWx(u"\u041F\u00E4");
  // The two pasted characters replace the M. The Cyrillic one has no place in this code page and
  // becomes a question mark; the other becomes \xE4.
  text->SetSelection(0, 1);
  EXPECT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(),
            "?\xE4\xFC"
            "nchen \x80");
}

TEST_F(ComboAndEditTest, TextStaysWhenTheClipboardFails)
{
  auto* text = new wxTextCtrl(m_panel, wxID_ANY, wxString(), wxPoint(10, 60), wxSize(200, -1));
  CTestLangEdit edit;
  edit.Attach(text);
  edit.SetText("keep me");
  text->SetSelection(0, 4);
  edit.clipboardWorks = false;
  // Cut may remove the selection only after the clipboard has taken it; otherwise the text would
  // be lost.
  EXPECT_FALSE(edit.Cut());
  EXPECT_EQ(edit.GetText(), "keep me");
  EXPECT_FALSE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "keep me");
  // Working again: cut moves the selection to the clipboard; an empty clipboard pastes nothing.
  edit.clipboardWorks = true;
  EXPECT_FALSE(edit.Paste());  // nothing on it yet
  EXPECT_EQ(edit.GetText(), "keep me");
  // The selection of the first four characters has survived the failed attempts, so this cut takes
  // exactly "keep".
  EXPECT_TRUE(edit.Cut());
  EXPECT_EQ(edit.GetText(), " me");
  EXPECT_EQ(edit.clipboard, "keep");
}

// Uses CLangEdit itself, with the window shown first. The first three bytes are copied over the
// last three, so the result holds them twice; a wrong conversion in either direction would change
// them.
TEST_F(ComboAndEditTest, RealClipboardRoundTripKeepsTheBytes)
{
  CLanguageGuard language("16");
  auto* text = new wxTextCtrl(m_panel, wxID_ANY, wxString(), wxPoint(10, 60), wxSize(200, -1));
  CLangEdit edit;
  edit.Attach(text);
  ASSERT_TRUE(windowtest::ShowAndWait(m_frame));
  edit.SetText("\xCF\xF0\xE8\xE2\xE5\xF2");
  text->SetSelection(0, 3);
  ASSERT_TRUE(edit.Copy());
  text->SetSelection(3, 6);
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "\xCF\xF0\xE8\xCF\xF0\xE8");
}

TEST_F(ComboAndEditTest, EditFontFollowsTheLanguage)
{
  EXPECT_EQ(CLangEdit::FontHeightFor("01"), 14);
  EXPECT_EQ(CLangEdit::FontHeightFor("08"), 15);
  EXPECT_EQ(CLangEdit::FontHeightFor("18"), 15);
  auto* combo = new CSearchTextCombo(m_panel, wxID_ANY, wxPoint(10, 10), wxSize(200, -1));
  ASSERT_TRUE(combo->GetEdit().HasWindow());
  int heights[2] = {0, 0};
  const char* languages[2] = {"01", "08"};
  for (int i = 0; i < 2; ++i) {
    CLanguageGuard language(languages[i]);
    EXPECT_TRUE(combo->GetEdit().UpdateFont());
    EXPECT_FALSE(combo->GetEdit().UpdateFont());  // made once per language
    EXPECT_EQ(combo->GetEdit().GetFontLanguage(), languages[i]);
    // Read in pixels to match the heights above: 14 for language 01 against 15 for 08, so the
    // second must be larger.
    heights[i] = combo->GetEdit().GetControl()->GetFont().GetPixelSize().y;
  }
  EXPECT_GT(heights[1], heights[0]);
  combo->SetSearchText("Z\xFCndung");
  EXPECT_EQ(combo->GetSearchText(), "Z\xFCndung");
  // Destroying the combo box releases its text field first.
  combo->Destroy();
  // Runs the events still pending after the combo box has gone, while its frame still exists.
  windowtest::Settle(20);
}

}  // namespace
