/*
 * Checks the window test helpers themselves: polling with a timeout, and a simulated click that
 * reaches a plain wxButton.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>

#include "support/WindowTest.h"

namespace {

TEST(WindowSupport, RunUntilSeesQueuedEventsAndGivesUpAtTheTimeout)
{
  bool called = false;
  // CallAfter only queues the call, so it runs only if RunUntil lets the event loop turn.
  wxTheApp->CallAfter([&called] { called = true; });
  EXPECT_TRUE(windowtest::RunUntil([&called] { return called; }, 2000));
  auto start = std::chrono::steady_clock::now();
  // The condition never holds, so the full 100 ms must pass before the answer is false.
  EXPECT_FALSE(windowtest::RunUntil([] { return false; }, 100));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST(WindowSupport, SimulatedClickReachesAButton)
{
  auto* frame = new wxFrame(nullptr, wxID_ANY, "click", wxPoint(50, 50), wxSize(200, 120));
  auto* button = new wxButton(frame, wxID_ANY, "Press", wxPoint(10, 10), wxSize(100, 40));
  int clicks = 0;
  button->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent&) { ++clicks; });
  ASSERT_TRUE(windowtest::ShowAndWait(frame));
  windowtest::ClickAt(button, wxPoint(50, 20));
  EXPECT_TRUE(windowtest::RunUntil([&clicks] { return clicks == 1; }, 3000));
  frame->Destroy();
  windowtest::Settle(20);
}

}  // namespace
