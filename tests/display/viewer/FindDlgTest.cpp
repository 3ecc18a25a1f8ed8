// The viewer's find window on the demo medium, as the view host makes and shows it: its texts in the
// demo languages, Find Next following the search box and searching the page, Enter and F3, the
// not-found message, Cancel and reopening, and input beside a modal dialog.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/FindDirectionBox.h"
#include "display/FindDlg.h"
#include "display/FindLink.h"
#include "display/PageFinder.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"
#include "support/ModalDialog.h"
#include "support/ShellRecorder.h"
#include "support/ViewerServicesRecorder.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

using Search = std::pair<std::string, int>;

// The page as the find window reaches it: every call in order, the searches Find Next starts, and
// the answers a page would give.
class CFakePageFinder : public IPageFinder {
public:
  explicit CFakePageFinder(std::vector<Search>& searches) : m_searches(searches) {}

  int IsSearchPending() const override { return pending; }
  void RemoveHighlights() override { calls.push_back("remove"); }
  void CountHits(const std::string& text, int options) override
  {
    calls.push_back("count " + text + " " + std::to_string(options));
  }
  int FindNextHit(const std::string& text, int options, int direction) override
  {
    calls.push_back("next " + text + " " + std::to_string(options));
    EXPECT_EQ(direction, 0) << "the find window searches forward";
    m_searches.push_back({text, options});
    if (onFind) onFind();
    return found;
  }

  int pending = 0;
  int found = 1;
  // Runs inside each Find Next's search, where the page's wrap question would be up.
  std::function<void()> onFind;
  std::vector<std::string> calls;

private:
  std::vector<Search>& m_searches;
};

// A host whose page is the fake; without a page when noPage is set.
class CFakePageHost : public CDocViewHost {
public:
  CFakePageHost(CAppSettings* settings, IViewerServices& services, CFakePageFinder& finder)
      : CDocViewHost(settings, services), m_finder(finder)
  {}
  IPageFinder* GetPageFinder() const override { return noPage ? nullptr : &m_finder; }

  bool noPage = false;

private:
  CFakePageFinder& m_finder;
};

// The message dialog's stand-in, with a look at the windows while the message is up.
class CMessageServices : public CViewerServicesRecorder {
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

class FindDlgTest : public testing::Test {
protected:
  FindDlgTest()
  {
    m_settings = std::make_unique<CAppSettings>();
    m_host = std::make_unique<CFakePageHost>(m_settings.get(), m_services, finder);
    m_host->SetViewerFindOpenedHandler([this](int value) { viewerFlag = value; });
  }
  ~FindDlgTest() override
  {
    if (m_host) {
      m_host->DeleteFindWindow();
      m_host->DeleteFindLink();
    }
    windowtest::Settle(100);  // the window's destruction waits for the event loop
    m_host.reset();
    m_settings.reset();
  }

  // The viewer's find button: the window made on first use, then shown.
  CFindDlg* Open()
  {
    m_host->ShowFindWindow();
    CFindDlg* window = m_host->GetFindWindow();
    if (!window) return nullptr;
    EXPECT_TRUE(windowtest::RunUntil([window] { return window->IsShownOnScreen(); }));
    windowtest::WaitShown(window);
    return window;
  }
  void Close()
  {
    m_host->DeleteFindWindow();
    m_host->DeleteFindLink();
    windowtest::Settle(100);
  }

  static void ClickOn(wxWindow* control)
  {
    windowtest::ClickAt(control, wxPoint(control->GetSize().x / 2, control->GetSize().y / 2));
  }
  // Types into the search box as a user does: a click into it, then the keys.
  static void TypeInto(CFindDlg* window, const std::string& text)
  {
    ClickOn(window->GetSearchBox());
    wxUIActionSimulator().Text(text.c_str());
    windowtest::Settle(150);
  }
  static void EmptyBox(CFindDlg* window)
  {
    ClickOn(window->GetSearchBox());
    windowtest::PressKey('A', wxMOD_CONTROL);
    windowtest::PressKey(WXK_BACK);
    windowtest::Settle(100);
  }
  static bool FindNextEnabled(CFindDlg* window) { return window->GetButton(CFindDlg::kFindNext)->IsEnabled(); }

  CViewerMedium m_medium;
  std::unique_ptr<CAppSettings> m_settings;
  CMessageServices m_services;
  std::vector<Search> searches;
  CFakePageFinder finder{searches};
  std::unique_ptr<CFakePageHost> m_host;
  int viewerFlag = -1;
};

std::string Label(const wxWindow* window) { return window ? FromWx(window->GetLabel()) : std::string("<none>"); }
// For the failure messages.
std::string Utf8Label(const wxWindow* window) { return std::string(window->GetLabel().utf8_str()); }

}  // namespace

// Every text from the program texts of the language in force, none missing, none cut off, no two
// controls on top of each other; a screenshot of each for a person to look at.
TEST_F(FindDlgTest, TextsOfTheDemoLanguagesFitTheirControls)
{
  ASSERT_TRUE(m_medium.opened);
  for (const std::string code : {"01", "02", "08", "16"}) {
    SCOPED_TRACE("language " + code);
    SetCurrentLanguage(code);
    m_settings->GetLanguage().SetLanguage(code);
    m_settings->GetGeneralLayout().SetDesign(1);
    CFindDlg* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMode(), CFindDlg::kPageMode);
    EXPECT_EQ(window->GetDesign(), m_settings->GetGeneralLayout().GetDesign());

    const std::string caption = FromWx(window->GetTitle());
    EXPECT_EQ(caption, GetProgramText(CFindDlg::kDialogNumber));
    const std::vector<std::pair<wxWindow*, int>> texts = {
        {window->GetLabel(CFindDlg::kFindWhatLabel), CFindDlg::kFindWhatLabel},
        {window->GetLabel(CFindDlg::kMatchCaseLabel), CFindDlg::kMatchCaseLabel},
        {window->GetLabel(CFindDlg::kWholeWordLabel), CFindDlg::kWholeWordLabel},
        {window->GetLabel(CFindDlg::kDirectionLabel), CFindDlg::kDirectionLabel},
        {window->GetButton(CFindDlg::kCancel), CFindDlg::kCancel},
        {window->GetButton(CFindDlg::kFindNext), CFindDlg::kFindNextText},
    };
    EXPECT_NE(caption, "???");
    for (const auto& [control, number] : texts) {
      ASSERT_NE(control, nullptr) << number;
      EXPECT_EQ(Label(control), GetProgramText(number)) << number;
      EXPECT_NE(Label(control), "???") << number;
      const wxSize needed = control->GetBestSize();
      EXPECT_LE(needed.x, control->GetSize().x) << "text " << number << " is cut off: " << Utf8Label(control);
      EXPECT_LE(needed.y, control->GetSize().y) << "text " << number << " is cut off: " << Utf8Label(control);
    }
    for (int number : {CFindDlg::kMatchCase, CFindDlg::kWholeWord}) {
      wxCheckBox* box = window->GetCheckBox(number);
      ASSERT_NE(box, nullptr) << number;
      EXPECT_LE(box->GetBestSize().y, box->GetSize().y) << "check box " << number << " is squeezed";
    }
    CFindDirectionBox* direction = window->GetDirectionBox();
    ASSERT_NE(direction, nullptr);
    ASSERT_EQ(direction->GetLineCount(), 1);
    EXPECT_EQ(direction->GetLineText(0), GetProgramText(CFindDlg::kDirectionText));
    EXPECT_EQ(direction->GetCurSel(), 0);

    std::vector<wxWindow*> controls;
    for (wxWindow* child : window->GetChildren()) controls.push_back(child);
    EXPECT_EQ(controls.size(), 10u);
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_TRUE(window->GetClientRect().Contains(controls[i]->GetRect())) << "control " << controls[i]->GetId();
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect()))
            << "controls " << controls[i]->GetId() << " and " << controls[j]->GetId() << " overlap";
    }
    windowtest::TakeScreenshot("find_window_" + code);
    Close();
  }
  SetCurrentLanguage("01");
}

TEST_F(FindDlgTest, FindNextOnlyWithText)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(FindNextEnabled(window)) << "an empty box at the start";
  EXPECT_EQ(wxWindow::FindFocus(), window->GetSearchBox()) << "the focus starts in the box";
  TypeInto(window, "Kupplung");
  EXPECT_EQ(window->GetSearchText(), "Kupplung");
  EXPECT_TRUE(FindNextEnabled(window));
  EmptyBox(window);
  EXPECT_EQ(window->GetSearchText(), "");
  EXPECT_FALSE(FindNextEnabled(window)) << "an emptied box";
  windowtest::TakeScreenshot("find_window_plain");
  TypeInto(window, " ");
  EXPECT_TRUE(FindNextEnabled(window)) << "a blank is a character";
}

// Enter and F3 run Find Next from any control once the box holds text and are taken from every
// control either way; Find Next trims the text and leaves a text of blanks alone.
TEST_F(FindDlgTest, EnterAndF3RunFindNextWithTheTrimmedTextAndTheOptions)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  int keysInBox = 0;
  window->GetSearchBox()->Bind(wxEVT_KEY_DOWN, [&keysInBox](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_F3) ++keysInBox;
    event.Skip();
  });
  ClickOn(window->GetSearchBox());
  windowtest::PressKey(WXK_RETURN);
  windowtest::PressKey(WXK_F3);
  EXPECT_TRUE(searches.empty()) << "nothing runs on an empty box";
  EXPECT_EQ(keysInBox, 0) << "the keys are taken before the box";
  EXPECT_TRUE(window->IsShown());

  TypeInto(window, "   ");
  windowtest::PressKey(WXK_RETURN);
  EXPECT_TRUE(searches.empty()) << "blanks only";
  EmptyBox(window);

  TypeInto(window, "  Kupplung ");
  windowtest::PressKey(WXK_RETURN);
  ClickOn(window->GetCheckBox(CFindDlg::kMatchCase));
  windowtest::PressKey(WXK_F3);  // the focus is on the check box now
  ClickOn(window->GetCheckBox(CFindDlg::kWholeWord));
  ClickOn(window->GetButton(CFindDlg::kFindNext));
  ClickOn(window->GetCheckBox(CFindDlg::kMatchCase));
  m_host->RepeatFind();
  EXPECT_EQ(keysInBox, 0);
  EXPECT_EQ(searches, (std::vector<Search>{{"Kupplung", 0}, {"Kupplung", 4}, {"Kupplung", 6}, {"Kupplung", 2}}));
  EXPECT_EQ(window->GetSearchText(), "  Kupplung ") << "the box keeps what was typed";
  EXPECT_TRUE(window->IsShown());
}

// Cancel, Escape and the close box hide the window and clear the viewer's flag; the find button
// shows the same window again with its text. F1 asks for help 226.
TEST_F(FindDlgTest, CancelHidesAndReopeningShowsTheSameWindowWithItsText)
{
  CHelpRecorder help;
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  TypeInto(window, "Bremse");
  windowtest::PressKey(WXK_F1);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].number, 226u);
  EXPECT_EQ(help.requests[0].sub, 1u);

  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"Cancel", [window] { ClickOn(window->GetButton(CFindDlg::kCancel)); }},
      {"Escape", [] { windowtest::PressKey(WXK_ESCAPE); }},
      {"close box", [window] { window->Close(); }},
  };
  for (const auto& [name, hide] : ways) {
    SCOPED_TRACE(name);
    viewerFlag = 1;
    hide();
    EXPECT_TRUE(windowtest::RunUntil([window] { return !window->IsShown(); }));
    EXPECT_EQ(viewerFlag, 0);
    EXPECT_EQ(Open(), window) << "the same window";
    EXPECT_EQ(window->GetSearchText(), "Bremse");
    EXPECT_TRUE(FindNextEnabled(window));
  }
  EXPECT_TRUE(searches.empty());
}

// A modal viewer holds the input of its window group; the find window beside it still takes keys.
TEST_F(FindDlgTest, TakesInputBesideAModalDialog)
{
  wxDialog viewer(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(400, 300));
  CFindDlg* window = nullptr;
  RunDialogModal(viewer, [&] {
    window = Open();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "Zylinder");
    windowtest::PressKey(WXK_RETURN);
  });
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSearchText(), "Zylinder");
  EXPECT_EQ(searches, (std::vector<Search>{{"Zylinder", 0}}));
}

// The hits are counted again when the trimmed text (compared with case) or the options change; the
// highlights go first unless a pending search is still to highlight its page.
TEST_F(FindDlgTest, FindNextCountsAgainWhenTheTextOrTheOptionsChange)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  struct SStep {
    std::string text;
    bool matchCase, wholeWord;
    int pending;
    std::vector<std::string> calls;
  };
  const std::vector<SStep> steps = {
      {"Kupplung", false, false, 0, {"remove", "count Kupplung 0", "next Kupplung 0"}},
      {"Kupplung", false, false, 0, {"next Kupplung 0"}},
      {"  Kupplung ", false, false, 0, {"next Kupplung 0"}},
      {"kupplung", false, false, 0, {"remove", "count kupplung 0", "next kupplung 0"}},
      {"kupplung", true, false, 0, {"remove", "count kupplung 4", "next kupplung 4"}},
      {"kupplung", true, false, 0, {"next kupplung 4"}},
      {"kupplung", true, true, 0, {"remove", "count kupplung 6", "next kupplung 6"}},
      {"kupplung", false, true, 0, {"remove", "count kupplung 2", "next kupplung 2"}},
      {"   ", false, true, 0, {}},
      {"Bremse", false, true, 1, {"count Bremse 2", "next Bremse 2"}},
      {"Bremse", false, true, 0, {"next Bremse 2"}},
      {"Bremse", false, false, 1, {"count Bremse 0", "next Bremse 0"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const SStep& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " \"" + step.text + "\"");
    window->GetSearchBox()->SetValue(ToWx(step.text));
    window->GetCheckBox(CFindDlg::kMatchCase)->SetValue(step.matchCase);
    window->GetCheckBox(CFindDlg::kWholeWord)->SetValue(step.wholeWord);
    finder.pending = step.pending;
    finder.calls.clear();
    window->FindNext();
    EXPECT_EQ(finder.calls, step.calls);
  }
  EXPECT_TRUE(m_services.messages.empty());
}

// Nothing found, or no page to search: the not-found message with the design of the settings, the
// window hidden and the host's message flag set while it is up; afterwards the window is back
// without taking the focus from the viewer.
TEST_F(FindDlgTest, NotFoundShowsTheMessageWithTheWindowHiddenAndLeavesTheViewerTheFocus)
{
  m_settings->GetGeneralLayout().SetDesign(1);
  wxFrame viewer(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(400, 300));
  auto* page = new wxTextCtrl(&viewer, wxID_ANY);
  viewer.Show();
  ASSERT_TRUE(windowtest::RunUntil([&viewer] { return viewer.IsShownOnScreen(); }));
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  window->GetSearchBox()->SetValue("Zylinderkopf");

  for (const bool noPage : {false, true}) {
    SCOPED_TRACE(noPage ? "no page" : "no hit");
    m_host->noPage = noPage;
    finder.found = noPage ? 1 : 0;
    m_services.messages.clear();
    m_services.designs.clear();
    bool shownDuring = true;
    int flagDuring = 0;
    m_services.onMessage = [&] {
      shownDuring = window->IsShown();
      flagDuring = m_host->GetMessageFlag();
    };
    page->SetFocus();
    windowtest::Settle(150);
    ASSERT_EQ(wxWindow::FindFocus(), page);
    window->FindNext();  // as the host's repeated find runs it, with the viewer active
    windowtest::RunUntil([&] { return !m_services.messages.empty(); }, 5000);
    ASSERT_EQ(m_services.messages, std::vector<std::string>{GetProgramText(CFindDlg::kNotFoundText)});
    EXPECT_EQ(m_services.designs, std::vector<int>{1});
    EXPECT_FALSE(shownDuring);
    EXPECT_EQ(flagDuring, 1);
    EXPECT_EQ(m_host->GetMessageFlag(), 0);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), page) << "the viewer keeps the focus";
  }
}

// The not-found message leaves the keyboard with the viewer; the viewer's next key is still the find
// window's: Enter and F3 go on searching, Escape hides the window. Only that one key, and none without a
// message before it or once the window itself was activated.
TEST_F(FindDlgTest, TheViewersNextKeyAfterTheNotFoundMessageIsTheWindows)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  window->GetSearchBox()->SetValue("Zylinderkopf");
  // The pointer off the window: on this screen without a window manager the window under it takes the
  // keyboard, where a window manager leaves it with the viewer under the message.
  const wxRect own = window->GetScreenRect();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  wxUIActionSimulator().MouseMove(own.GetRight() + 40 < screen.GetRight() ? own.GetRight() + 40 : own.x - 40,
                                  own.GetBottom() + 40 < screen.GetBottom() ? own.GetBottom() + 40 : own.y - 40);
  const auto key = [](int code) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    return event;
  };
  const struct {
    const char* name;
    bool message;    // a Find Next that found nothing comes before the keys
    bool activated;  // the window took the keyboard itself after the message
    std::vector<int> keys;
    std::vector<bool> taken;
    size_t searches;  // Find Next runs after the message's own
    bool hidden;
  } cases[] = {
      {"Escape", true, false, {WXK_ESCAPE, WXK_ESCAPE}, {true, false}, 0, true},
      {"Enter", true, false, {WXK_RETURN, WXK_RETURN}, {true, false}, 1, false},
      {"F3", true, false, {WXK_F3}, {true}, 1, false},
      {"another key first", true, false, {'A', WXK_ESCAPE}, {false, false}, 0, false},
      {"a modifier on its own first", true, false, {WXK_SHIFT, WXK_ESCAPE}, {false, true}, 0, true},
      {"no message", false, false, {WXK_ESCAPE}, {false}, 0, false},
      {"the window activated", true, true, {WXK_ESCAPE}, {false}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_host->SetFindWindowMode(0);
    windowtest::Settle(100);
    // Whatever the last case left: the next key is the viewer's.
    m_host->TakeFindWindowKey(key('A'));
    finder.found = 0;
    if (c.message) window->FindNext();
    finder.found = 1;
    windowtest::RunUntil([window] { return window->IsShownOnScreen(); });
    if (c.activated) {
      wxActivateEvent activated(wxEVT_ACTIVATE, true, window->GetId());
      window->GetEventHandler()->ProcessEvent(activated);
    }
    searches.clear();
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(m_host->TakeFindWindowKey(key(c.keys[i])), c.taken[i]) << i;
    windowtest::Settle(100);  // Find Next runs after the key
    EXPECT_EQ(searches.size(), c.searches);
    EXPECT_EQ(!window->IsShown(), c.hidden);
  }
}

// Hidden and shown again, the window keeps its text and its count: the next Find Next goes on from
// the last hit instead of counting again.
TEST_F(FindDlgTest, CancelAndReopeningContinueTheSearch)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  TypeInto(window, "Bremse");
  windowtest::PressKey(WXK_RETURN);
  ClickOn(window->GetButton(CFindDlg::kCancel));
  ASSERT_TRUE(windowtest::RunUntil([window] { return !window->IsShown(); }));
  ASSERT_EQ(Open(), window);
  windowtest::PressKey(WXK_F3);
  EXPECT_EQ(finder.calls, (std::vector<std::string>{"remove", "count Bremse 0", "next Bremse 0", "next Bremse 0"}));
}

namespace {

// The places of dialog 226 relative to each other: the search row with Find Next beside it, the two
// options under it with their labels, the direction label over its box at their right, Cancel
// under Find Next beside the first option.
void ExpectTheTemplatesPlaces(CFindDlg* window)
{
  const auto r = [window](int number) { return CDialogTemplate::FindControl(window, number)->GetRect(); };
  const auto sameRow = [](const wxRect& a, const wxRect& b) {
    return a.GetTop() <= b.GetBottom() && b.GetTop() <= a.GetBottom();
  };
  EXPECT_LT(r(CFindDlg::kFindWhatLabel).GetRight(), r(CFindDlg::kSearchText).GetLeft());
  EXPECT_TRUE(sameRow(r(CFindDlg::kFindWhatLabel), r(CFindDlg::kSearchText)));
  EXPECT_LT(r(CFindDlg::kSearchText).GetRight(), r(CFindDlg::kFindNext).GetLeft());
  EXPECT_TRUE(sameRow(r(CFindDlg::kSearchText), r(CFindDlg::kFindNext)));
  EXPECT_LT(r(CFindDlg::kFindNext).GetBottom(), r(CFindDlg::kCancel).GetTop());
  EXPECT_EQ(r(CFindDlg::kFindNext).GetLeft(), r(CFindDlg::kCancel).GetLeft());
  EXPECT_TRUE(sameRow(r(CFindDlg::kMatchCase), r(CFindDlg::kCancel)));
  EXPECT_LT(r(CFindDlg::kSearchText).GetBottom(), r(CFindDlg::kMatchCase).GetTop());
  EXPECT_LT(r(CFindDlg::kMatchCase).GetBottom(), r(CFindDlg::kWholeWord).GetTop());
  EXPECT_EQ(r(CFindDlg::kMatchCase).GetLeft(), r(CFindDlg::kWholeWord).GetLeft());
  EXPECT_EQ(r(CFindDlg::kMatchCase).GetLeft(), r(CFindDlg::kFindWhatLabel).GetLeft());
  for (const auto& [box, label] : {std::pair{CFindDlg::kMatchCase, CFindDlg::kMatchCaseLabel},
                                   std::pair{CFindDlg::kWholeWord, CFindDlg::kWholeWordLabel}}) {
    EXPECT_LT(r(box).GetRight(), r(label).GetLeft()) << label;
    EXPECT_TRUE(sameRow(r(box), r(label))) << label;
    EXPECT_LT(r(label).GetRight(), r(CFindDlg::kDirectionLabel).GetLeft()) << label;
  }
  EXPECT_LT(r(CFindDlg::kDirectionLabel).GetBottom(), r(CFindDlg::kDirection).GetTop());
  EXPECT_EQ(r(CFindDlg::kDirectionLabel).GetLeft(), r(CFindDlg::kDirection).GetLeft());
  EXPECT_EQ(r(CFindDlg::kDirection).GetRight(), r(CFindDlg::kSearchText).GetRight());
}

}  // namespace

// The template's places hold in every language, and texts longer than the template's room grow
// the controls and the window instead of being cut off.
TEST_F(FindDlgTest, TheLayoutKeepsTheTemplatesPlacesAndGrowsForLongTexts)
{
  ASSERT_TRUE(m_medium.opened);
  wxSize templateSize;
  for (const std::string code : {"01", "02", "08", "16"}) {
    SCOPED_TRACE("language " + code);
    SetCurrentLanguage(code);
    CFindDlg* window = Open();
    ASSERT_NE(window, nullptr);
    ExpectTheTemplatesPlaces(window);
    if (code == "01") templateSize = window->GetClientSize();
    Close();
  }
  SetCurrentLanguage("01");

  const std::string longer = " with more words than room";
  CTextStore::TTextMap texts;
  for (int number : std::initializer_list<int>{
           CFindDlg::kDialogNumber, CFindDlg::kFindWhatLabel, CFindDlg::kMatchCaseLabel, CFindDlg::kWholeWordLabel,
           CFindDlg::kDirectionLabel, CFindDlg::kCancel, CFindDlg::kFindNextText, CFindDlg::kDirectionText})
    texts[CTextStore::MakeKey(number)] = "Text " + std::to_string(number) + longer;
  CTextStore::Instance().Replace(texts);
  CTextStore::Instance().SetCurrentLanguage("01");  // the store holds these for 01 now
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  ExpectTheTemplatesPlaces(window);
  EXPECT_GT(window->GetClientSize().x, templateSize.x);
  for (int number :
       {CFindDlg::kFindWhatLabel, CFindDlg::kMatchCaseLabel, CFindDlg::kWholeWordLabel, CFindDlg::kDirectionLabel}) {
    CSkinLabel* label = window->GetLabel(number);
    EXPECT_EQ(Label(label), texts[CTextStore::MakeKey(number)]);
    EXPECT_LE(label->GetBestSize().x, label->GetSize().x) << "label " << number << " is cut off";
  }
  for (int number : {CFindDlg::kFindNext, CFindDlg::kCancel}) {
    CSkinButton* button = window->GetButton(number);
    EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << "button " << number << " is cut off";
  }
  CFindDirectionBox* direction = window->GetDirectionBox();
  const int lineWidth = direction->GetTextExtent(direction->GetString(0)).x + 2 * CFindDirectionBox::kTextIndent;
  EXPECT_LE(lineWidth, direction->GetTextRect().width) << "the direction line is cut off";
  for (wxWindow* child : window->GetChildren())
    EXPECT_TRUE(window->GetClientRect().Contains(child->GetRect())) << "control " << child->GetId();
  windowtest::TakeScreenshot("find_window_long_texts");
  Close();
  CTextStore::Instance().LoadFile("01");
}

// A host that goes while it still holds a find window takes the window along: what the window receives
// until wx has deleted it reaches neither the host nor its link.
TEST_F(FindDlgTest, AHostThatGoesTakesItsFindWindowAlong)
{
  wxWeakRef<CFindDlg> window = Open();
  ASSERT_TRUE(window);
  window->GetSearchBox()->SetValue("Kupplung");
  m_host.reset();
  ASSERT_TRUE(!window || wxTheApp->IsScheduledForDestruction(window.get())) << "the find window outlives its host";
  if (window) {
    window->FindNext();
    window->Close();
  }
  windowtest::Settle(100);
  EXPECT_FALSE(window);
  EXPECT_TRUE(searches.empty());
}

// A Find Next whose question or message is up starts no second one from the same window.
TEST_F(FindDlgTest, FindNextDoesNotStartInsideItself)
{
  CFindDlg* window = Open();
  ASSERT_NE(window, nullptr);
  window->GetSearchBox()->SetValue("Kupplung");
  for (const bool withMessage : {false, true}) {
    SCOPED_TRACE(withMessage ? "not-found message" : "wrap question");
    searches.clear();
    finder.found = withMessage ? 0 : 1;
    // The question comes inside the page's Find Next, the message after it; either runs a modal loop in
    // which the window could be clicked again.
    int inner = 0;
    const auto again = [&] {
      if (inner++ == 0) window->FindNext();
    };
    m_services.onMessage = withMessage ? std::function<void()>(again) : std::function<void()>();
    finder.onFind = withMessage ? std::function<void()>() : std::function<void()>(again);
    window->FindNext();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(searches.size(), 1u);
    finder.onFind = nullptr;
    m_services.onMessage = nullptr;
  }
}
