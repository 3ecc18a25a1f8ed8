#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "controls/ControlEvents.h"
#include "controls/KeyedListBox.h"
#include "controls/LineText.h"
#include "controls/ControlFixtures.h"
#include "support/WindowTest.h"

namespace {

class KeyedListBoxTest : public testing::Test {
protected:
  void SetUp() override
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(20, 20), wxSize(320, 260));
    m_panel = new wxPanel(m_frame);
  }
  void TearDown() override
  {
    m_frame->Destroy();
    windowtest::Settle(10);
  }
  CKeyedListBox* MakeBox(bool sorted, int id = 3041)
  {
    m_box = new CKeyedListBox(m_panel, id, wxPoint(10, 10), wxSize(200, 150), sorted);
    m_box->SetList(&m_list);
    m_box->SetPainter(&m_painter);
    return m_box;
  }
  void Show() { ASSERT_TRUE(windowtest::ShowAndWait(m_frame)); }

  wxFrame* m_frame = nullptr;
  wxPanel* m_panel = nullptr;
  CKeyedListBox* m_box = nullptr;
  CRowList m_list;
  CRecordingPainter m_painter;
};

TEST_F(KeyedListBoxTest, SortedLinesFollowTheirTextAndMapBackByKey)
{
  m_list.Add("K1", "B");
  m_list.Add("K2", "A");
  MakeBox(true)->Refill();
  ASSERT_EQ(m_box->GetCount(), 2);
  EXPECT_EQ(m_box->GetLineText(0), MakeLineText("A", "K2"));
  ASSERT_NE(m_box->GetItemAt(0), nullptr);
  EXPECT_EQ(m_box->GetItemAt(0)->GetKey(), "K2");
  EXPECT_EQ(m_box->GetItemAt(1)->GetKey(), "K1");
  EXPECT_EQ(m_box->GetItemAt(-1), nullptr);
  EXPECT_EQ(m_box->GetItemAt(2), nullptr);
  EXPECT_EQ(m_box->GetSelectedItem(), nullptr);
  EXPECT_EQ(m_painter.GetOwnerList(), m_box);
}

TEST_F(KeyedListBoxTest, UnsortedLinesKeepTheListOrder)
{
  m_list.Add("K1", "B");
  m_list.Add("K2", "A");
  MakeBox(false)->Refill();
  EXPECT_EQ(m_box->GetItemAt(0)->GetKey(), "K1");
  // Adding to an unsorted box appends, to a sorted box puts the line at its place.
  EXPECT_EQ(m_box->AddLine(MakeLineText("0", "K3")), 2);
}

TEST_F(KeyedListBoxTest, SelectByKeyTakesTheFirstLineInTheControlsOrder)
{
  m_list.Add("K1", "zulu");
  m_list.Add("K2", "alpha");
  MakeBox(true)->Refill();
  // A second line with key K1 sorts before the first one.
  m_box->AddLine(MakeLineText("beta", "K1"));
  ASSERT_EQ(m_box->GetLineText(1), MakeLineText("beta", "K1"));
  EXPECT_TRUE(m_box->SelectByKey("K1"));
  EXPECT_EQ(m_box->GetCurSel(), 1);
  EXPECT_EQ(m_box->GetSelectedItem()->GetKey(), "K1");
  EXPECT_FALSE(m_box->SelectByKey("K9"));
  EXPECT_EQ(m_box->GetCurSel(), 1);
  // Lines after an inserted line keep their selection; a deleted selected line clears it.
  m_box->AddLine(MakeLineText("aaa", "K4"));
  EXPECT_EQ(m_box->GetCurSel(), 2);
  EXPECT_TRUE(m_box->DeleteLine(2));
  EXPECT_EQ(m_box->GetCurSel(), -1);
  EXPECT_EQ(m_box->GetSelectedItem(), nullptr);
  EXPECT_FALSE(m_box->DeleteLine(7));
}

TEST_F(KeyedListBoxTest, LineWhoseKeyLeftTheListIsDrawnWithoutItem)
{
  m_list.Add("K1", "one");
  m_list.Add("K2", "two");
  MakeBox(false)->Refill();
  m_box->AddLine(MakeLineText("gone", "K9"));
  m_box->AddLine("raw line");  // its own key
  Show();
  EXPECT_EQ(m_box->GetItemAt(2), nullptr);
  EXPECT_EQ(m_box->GetItemAt(3), nullptr);
  bool drewMissing = false;
  for (const auto& call : m_painter.calls) {
    EXPECT_FALSE(!call.draw && call.key.empty()) << "a line without item was measured";
    drewMissing |= call.draw && call.key.empty();
  }
  EXPECT_TRUE(drewMissing);
}

TEST_F(KeyedListBoxTest, MeasuresOnlyShownRowsAndScrollsToTheWidestOfThem)
{
  for (int i = 0; i < 10000; ++i) m_list.Add("K" + std::to_string(i), "row", 100 + (i % 7) * 40, 18);
  MakeBox(false)->Refill();
  Show();
  // 150 pixels show about nine rows of 18.
  EXPECT_GT(m_painter.Measured(), 0);
  EXPECT_LT(m_painter.Measured(), 60);
  EXPECT_EQ(m_box->GetMeasuredCount(), m_painter.Measured());
  EXPECT_EQ(m_box->GetHorizontalExtent(), m_painter.GetWidestWidth());
  EXPECT_EQ(m_painter.GetWidestWidth(), 340);
  // The extent is wider than the box: scrolling moves the rows.
  wxScrollWinEvent scroll(wxEVT_SCROLLWIN_THUMBTRACK, 80, wxHORIZONTAL);
  scroll.SetEventObject(m_box);
  m_box->ProcessWindowEvent(scroll);
  EXPECT_EQ(m_box->GetHorizontalPos(), 80);
  // Emptying starts the bookkeeping afresh.
  m_box->ResetContent();
  EXPECT_EQ(m_box->GetHorizontalExtent(), 0);
  EXPECT_EQ(m_painter.GetWidestWidth(), 0);
  EXPECT_EQ(m_painter.GetLastWidth(), 0);
  EXPECT_EQ(m_box->GetHorizontalPos(), 0);
}

// A list longer than its box shows its scroll bar beside the rows, where it stands still: GTK's overlay
// indicator would fade in over the rows at every move of the pointer and out again a second later,
// repainting the list frame after frame all that while (the main window's model list, the chooser).
TEST_F(KeyedListBoxTest, ScrollBarOfALongListStandsBesideTheRowsAndStaysStillUnderThePointer)
{
  for (int i = 0; i < 300; ++i) m_list.Add("K" + std::to_string(i), "row", 100, 18);
  MakeBox(false)->Refill();
  Show();
  // The rows end where the bar begins.
  EXPECT_LE(m_box->GetClientSize().x, m_box->GetSize().x - 6);
  int paints = 0;
  m_box->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  wxUIActionSimulator sim;
  sim.MouseMove(m_box->ClientToScreen(wxPoint(40, 40)));
  windowtest::RunFor(50);
  sim.MouseMove(m_box->ClientToScreen(wxPoint(60, 70)));
  // Nothing on the list changed: no repaint comes, not even in the time a fading indicator takes.
  EXPECT_FALSE(windowtest::RunUntil([&paints] { return paints >= 3; }, 1000)) << paints << " repaints";
}

TEST_F(KeyedListBoxTest, SelectionIsShownUnlessSwitchedOff)
{
  m_list.Add("K1", "one");
  m_list.Add("K2", "two");
  MakeBox(false)->Refill();
  m_box->SelectByKey("K2");
  Show();
  ASSERT_NE(m_painter.LastDrawOf("K2"), nullptr);
  EXPECT_TRUE(m_painter.LastDrawOf("K2")->selected);
  EXPECT_FALSE(m_painter.LastDrawOf("K1")->selected);
  m_painter.calls.clear();
  m_box->SetShowSelection(false);
  m_box->Update();
  windowtest::RunUntil([this] { return m_painter.LastDrawOf("K2") != nullptr; }, 2000);
  ASSERT_NE(m_painter.LastDrawOf("K2"), nullptr);
  EXPECT_FALSE(m_painter.LastDrawOf("K2")->selected);
  EXPECT_EQ(m_box->GetSelectedItem()->GetKey(), "K2");
}

TEST_F(KeyedListBoxTest, ClickSelectsAndFocusIsReportedToTheParentWithTheControlsId)
{
  m_list.Add("K1", "one", 100, 20);
  m_list.Add("K2", "two", 100, 20);
  MakeBox(false, 3045)->Refill();
  std::vector<int> focusIds;
  m_panel->Bind(EVT_KEYED_CONTROL_FOCUSED, [&focusIds](wxCommandEvent& e) { focusIds.push_back(e.GetId()); });
  int selections = 0;
  m_box->Bind(wxEVT_LISTBOX, [&selections](wxCommandEvent&) { ++selections; });
  Show();
  windowtest::ClickAt(m_box, wxPoint(30, 30));  // second row
  ASSERT_TRUE(windowtest::RunUntil([this] { return m_box->GetSelectedItem() != nullptr; }, 3000));
  EXPECT_EQ(m_box->GetSelectedItem()->GetKey(), "K2");
  EXPECT_EQ(selections, 1);
  ASSERT_FALSE(focusIds.empty());
  EXPECT_EQ(focusIds.front(), 3045);
}

TEST_F(KeyedListBoxTest, WithoutPainterLinesShowTheirRawText)
{
  m_list.Add("K1", "one");
  m_box = new CKeyedListBox(m_panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 150));
  m_box->SetList(&m_list);
  m_box->Refill();
  Show();
  EXPECT_EQ(m_box->GetCount(), 1);
  EXPECT_TRUE(m_painter.calls.empty());
  EXPECT_EQ(m_box->GetItemAt(0)->GetKey(), "K1");
  // The first refill made the control's own font.
  EXPECT_TRUE(m_box->GetFont().IsOk());
}

}  // namespace
