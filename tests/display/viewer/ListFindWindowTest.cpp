// The find window that a list dialog shares with its model, driven through a fake list owner: what
// every Find Next asks of the model and the dialog, the not-found message, Cancel, and a fresh
// window for the next dialog.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "controls/SkinButton.h"
#include "controls/WxText.h"
#include "display/FindDlg.h"
#include "display/FindLink.h"
#include "display/FindListOwner.h"
#include "display/ListFindWindow.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"
#include "support/ViewerServicesRecorder.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

// The model and its dialog as the find window sees them: every call in order, and the answers.
class CFakeListOwner : public IFindListOwner {
public:
  void SetFindMode(int mode) override { Log("mode " + std::to_string(mode)); }
  void CountMatches(const std::string& text, int options) override { Log("count " + Args(text, options)); }
  void SetSearchText(const std::string& text) override { Log("text " + text); }
  void SetFindOptions(int options) override { Log("options " + std::to_string(options)); }
  void ExpandMatchingSets(const std::string& text, int options) override { Log("expand " + Args(text, options)); }
  int FindNext(const std::string& text, int options) override
  {
    Log("next " + Args(text, options));
    if (found) ++selection;  // the model selects the next match
    return found;
  }
  void SetPromptShown(int value) override
  {
    Log("prompt " + std::to_string(value));
    prompt = value;
  }
  int GetDesign() const override { return design; }
  int SetFindActive(int value) override
  {
    Log("active " + std::to_string(value));
    return findActive = value;
  }
  int GetListSelection() const override { return selection; }
  void SetListSelection(int row) override
  {
    Log("select " + std::to_string(row));
    selection = row;
  }
  void RefillWithNextHit() override { Log("refill"); }

  static std::string Args(const std::string& text, int options) { return text + " " + std::to_string(options); }
  void Log(const std::string& call) { calls.push_back(call); }

  std::vector<std::string> calls;
  int found = 1;
  int selection = -1;
  int prompt = 0;
  int findActive = 1;
  int design = 0;
};

class CMessageRecorder : public CViewerServicesRecorder {
public:
  void ShowMessage(const std::string& text, int design) override
  {
    CViewerServicesRecorder::ShowMessage(text, design);
    designs.push_back(design);
    if (onMessage) onMessage();
  }
  std::vector<int> designs;
  std::function<void()> onMessage;
};

class ListFindWindowTest : public testing::Test {
protected:
  ListFindWindowTest() { m_shared = std::make_unique<CListFindWindow>(&m_settings, m_services); }
  ~ListFindWindowTest() override
  {
    m_shared.reset();
    windowtest::Settle(100);  // the window's destruction waits for the event loop
  }

  CFindDlg* Open()
  {
    m_shared->OpenFindWindow(m_owner);
    CFindDlg* window = m_shared->GetFindWindow();
    if (!window) return nullptr;
    EXPECT_TRUE(windowtest::RunUntil([window] { return window->IsShownOnScreen(); }));
    windowtest::WaitShown(window);
    return window;
  }
  // The dialog's own route: a text into the box, then Find Next.
  void Find(const std::string& text, bool matchCase = false)
  {
    m_shared->SetFindWindowSearchText(text);
    m_shared->GetFindWindow()->GetCheckBox(CFindDlg::kMatchCase)->SetValue(matchCase);
    m_owner.calls.clear();
    m_shared->ForwardFindWindowCommand();
  }

  CViewerMedium m_medium;
  CAppSettings m_settings;
  CMessageRecorder m_services;
  CFakeListOwner m_owner;
  std::unique_ptr<CListFindWindow> m_shared;
};

}  // namespace

// Made on first use, shown at once with the focus in its box; opening again gives the same window.
TEST_F(ListFindWindowTest, OpensShownInListModeAndOnlyOnce)
{
  EXPECT_EQ(m_shared->GetFindWindow(), nullptr);
  EXPECT_EQ(m_shared->GetFindWindowOwner(), nullptr);
  EXPECT_EQ(m_shared->ShowFindWindow(0), 0) << "no window yet";
  m_shared->SetFindWindowSearchText("Abzieher");  // nothing to put it into
  m_shared->ForwardFindWindowCommand();
  EXPECT_TRUE(m_owner.calls.empty());

  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetMode(), CFindDlg::kListMode);
  ASSERT_NE(m_shared->GetFindWindowOwner(), nullptr);
  EXPECT_EQ(m_shared->GetFindWindowOwner()->GetFindWindow(), window);
  EXPECT_EQ(wxWindow::FindFocus(), window->GetSearchBox());
  EXPECT_EQ(window->GetSearchText(), "");
  EXPECT_EQ(m_shared->ShowFindWindow(5), 5);
  EXPECT_EQ(m_shared->ShowFindWindow(3), 1);
  EXPECT_FALSE(window->IsShown());
  EXPECT_EQ(Open(), window);
}

// The first Find Next and every change of text or options count; every Find Next sets the model's
// text, options and expansion, remembers the selection and refills the list before it steps.
TEST_F(ListFindWindowTest, EveryFindNextFeedsTheModelAndOnlyAChangeCounts)
{
  ASSERT_NE(Open(), nullptr);
  const std::vector<std::string> step = {"text Abzieher", "options 0", "expand Abzieher 0", "refill",
                                         "next Abzieher 0"};
  std::vector<std::string> first = {"mode 1", "count Abzieher 0"};
  first.insert(first.end(), step.begin(), step.end());
  Find(" Abzieher ");
  EXPECT_EQ(m_owner.calls, first);
  Find("Abzieher");
  EXPECT_EQ(m_owner.calls, step);
  Find("Abzieher", true);
  EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"mode 1", "count Abzieher 4", "text Abzieher", "options 4",
                                                     "expand Abzieher 4", "refill", "next Abzieher 4"}));
  Find("abzieher", true);
  EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"mode 1", "count abzieher 4", "text abzieher", "options 4",
                                                     "expand abzieher 4", "refill", "next abzieher 4"}));
  EXPECT_TRUE(m_services.messages.empty());
}

// Nothing found: the model's prompt flag around the message, the window hidden meanwhile and back
// afterwards, the selection from before the search restored (row 0 when there was none).
TEST_F(ListFindWindowTest, NotFoundRestoresTheRememberedRow)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  m_owner.found = 0;
  m_owner.design = 1;
  struct SCase {
    int selectionBefore;
    int restored;
  };
  for (const SCase& c : {SCase{4, 4}, SCase{-1, 0}}) {
    SCOPED_TRACE("selection " + std::to_string(c.selectionBefore));
    m_owner.selection = c.selectionBefore;
    m_services.messages.clear();
    bool shownDuring = true;
    int promptDuring = 0;
    m_services.onMessage = [&] {
      shownDuring = window->IsShown();
      promptDuring = m_owner.prompt;
      m_owner.selection = 9;  // what the user may have clicked meanwhile does not stay
    };
    Find("Drehmomentschluessel");
    ASSERT_EQ(m_services.messages, std::vector<std::string>{GetProgramText(CFindDlg::kNotFoundText)});
    EXPECT_EQ(m_services.designs.back(), 1) << "the model's design";
    EXPECT_FALSE(shownDuring);
    EXPECT_EQ(promptDuring, 1);
    EXPECT_EQ(m_owner.prompt, 0);
    EXPECT_EQ(m_owner.selection, c.restored);
    EXPECT_TRUE(window->IsShown());
    const std::vector<std::string> tail(m_owner.calls.end() - 4, m_owner.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"next Drehmomentschluessel 0", "prompt 1",
                                              "select " + std::to_string(c.restored), "prompt 0"}));
  }
}

// Cancel and Escape clear the dialog's find-active flag and hide the window without destroying it.
TEST_F(ListFindWindowTest, CancelClearsFindActiveAndHides)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  m_shared->SetFindWindowSearchText("Kolben");
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"Cancel",
       [window] {
         wxWindow* cancel = window->GetButton(CFindDlg::kCancel);
         windowtest::ClickAt(cancel, wxPoint(cancel->GetSize().x / 2, cancel->GetSize().y / 2));
       }},
      {"Escape", [] { windowtest::PressKey(WXK_ESCAPE); }},
  };
  for (const auto& [name, cancel] : ways) {
    SCOPED_TRACE(name);
    m_owner.findActive = 1;
    cancel();
    EXPECT_TRUE(windowtest::RunUntil([window] { return !window->IsShown(); }));
    EXPECT_EQ(m_owner.findActive, 0);
    EXPECT_EQ(m_shared->GetFindWindow(), window);
    m_shared->ShowFindWindow(0);
    EXPECT_TRUE(windowtest::RunUntil([window] { return window->IsShownOnScreen(); }));
    EXPECT_EQ(window->GetSearchText(), "Kolben");
  }
}

// The end of the object takes window and link with it; the next one starts empty and counts anew.
TEST_F(ListFindWindowTest, ANewObjectAfterTheEndHasAnEmptySearchBox)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  Find("Abzieher");
  wxWeakRef<CFindDlg> old(window);
  m_shared = std::make_unique<CListFindWindow>(&m_settings, m_services);
  EXPECT_TRUE(windowtest::RunUntil([&old] { return !old; })) << "the old window is destroyed";
  CFindDlg* fresh = Open();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetSearchText(), "");
  Find("Abzieher");
  ASSERT_GE(m_owner.calls.size(), 2u);
  EXPECT_EQ(m_owner.calls[1], "count Abzieher 0") << "a new window counts at its first Find Next";
}
