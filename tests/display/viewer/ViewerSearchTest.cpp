// Searches that come with a document on the demo medium: a hit in a type's list document opens that list
// over the document with the text in its find window; and the find keys while the page has the focus.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include "app/identification/AppViewerServices.h"
#include "controls/InfoMessageDlg.h"
#include "print/PrinterDefaults.h"
#include "controls/WxText.h"
#include "display/DocOpener.h"
#include "display/FindDlg.h"
#include "display/XmlDocBuilder.h"
#include "framework/Log.h"
#include "medium/DemoWords.h"
#include "model/DocReference.h"
#include "model/InfoTypePos.h"
#include "storage/AppSettings.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "storage/TempFolderItem.h"
#include "display/viewer/ViewerTestSupport.h"
#include "display/viewer/WindowStacking.h"

namespace {

// A search hit in a file of position 1110/0001 (its six list documents lie beside it).
CDocReference HitIn(const std::string& file)
{
  CDocReference row("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "", 0);
  row.SetFileName(file);
  return row;
}

// The position 1120/0001 that the find key tests open.
CDocReference Position1120()
{
  CDocReference row("Qor-Pelvanor", "POS", "1120", "K101", "01", "0001", "", 0);
  row.SetFileName("POS.XML");
  return row;
}

// Steps that wait for the document and click into its page until the page has the focus.
void AddFocusInPageSteps(CStepDriver& steps)
{
  steps.Add("document shown", [] { return ShowsPage(1, "/Temp.xml") && PageHas("body"); });
  steps.Add("click into the page", [] {
    ClickIntoPage();
    return true;
  });
  steps.Add("the page has the focus", [] { return HtmlOf(Innermost())->HasPageFocus(); });
}

// A step that brings the find window up with the button and one that waits for it; find is set then.
void AddFindButtonSteps(CStepDriver& steps, CFindDlg*& find)
{
  steps.Add("find button", ClickStep(CViewerToolbar::kFind));
  steps.Add("find window up", [&find] {
    find = Innermost()->GetViewHost()->GetFindWindow();
    return find && find->IsShownOnScreen();
  });
}

// The number of highlight spans in the innermost viewer's page; -1 when the script did not run.
int HighlightCount()
{
  CHtmlCtrl* ctrl = HtmlOf(Innermost());
  wxString out;
  if (!ctrl || !ctrl->GetWebView()->RunScript("document.querySelectorAll('span[preselected]').length", &out)) return -1;
  long count = -1;
  return out.ToLong(&count) ? static_cast<int>(count) : -1;
}

// The find windows not yet on their way out.
int LiveFindWindows()
{
  int count = 0;
  for (wxWindow* window : wxTopLevelWindows)
    if (dynamic_cast<CFindDlg*>(window) && !wxTheApp->IsScheduledForDestruction(window)) ++count;
  return count;
}

// The program's modal messages or questions on the screen, innermost last.
std::vector<CInfoMessageDlg*> ShownModal(CInfoMessageDlg::EForm form)
{
  std::vector<CInfoMessageDlg*> dialogs;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CInfoMessageDlg*>(window);
        dialog && dialog->GetForm() == form && dialog->IsModal() && dialog->IsShownOnScreen())
      dialogs.push_back(dialog);
  return dialogs;
}

// The program's services with the messages noted instead of shown.
class CNotedMessages : public CAppViewerServices {
public:
  using CAppViewerServices::CAppViewerServices;
  void ShowMessage(const std::string& text, int) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

}  // namespace

// The demo medium and an opener of its documents over the program's services.
class ViewerSearchTest : public testing::Test {
protected:
  CViewerMedium medium;
  CPrinterDefaults printer;
  CAppViewerServices services{printer};
  CDocOpener opener{services, 0};
};

// The list type of a hit decides: one of the six opens its list as total documentation, nested over the
// document, with the text found there; another name opens nothing more.
TEST_F(ViewerSearchTest, AHitInAListDocumentOpensThatListWithTheText)
{
  ASSERT_TRUE(medium.opened);
  // Program text is in the language's code page; the demo words are UTF-8.
  const std::string word = Utf8ToLanguageText(medium::DemoWord("step-screw", "01"), "01");

  CStepDriver sw;
  sw.Add("the SW list over the position", [&] { return ShowsPage(2, "/SW.XML") && PageHas("body"); });
  sw.Add("its find window holds the text", [&] {
    wxWindow* find = FindWindowOf(Innermost());
    return find && find->IsShown() && SearchTextOf(find) == word;
  });
  sw.Add("the list is total documentation", [&] {
    EXPECT_FALSE(Innermost()->GetToolbar().IsShown(CViewerToolbar::kTotal));
    EXPECT_EQ(SearchTextOf(FindWindowOf(CViewerDlg::OpenViewers().front())), "<no search box>")
        << "the document under the list searches nothing itself";
    return true;
  });
  sw.Add("the text is highlighted in the list", [&] { return HighlightCount() >= 1; });
  sw.Add("its first hit is selected", [&] { return HtmlOf(Innermost())->GetFindPosition() == 2; });
  sw.Add("close the list", [&] {
    windowtest::TakeScreenshot("viewer_list_search_hit");
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  sw.Add("back on the position", [&] { return ShowsPage(1, "/POS.xml") || ShowsPage(1, "/Temp.xml"); });
  sw.Add("close", ClickStep(CViewerToolbar::kClose));
  opener.SetSearchText(word);
  const CDocReference swHit = HitIn("SW.XML");
  EXPECT_EQ(RunSteps(sw, opener, swHit, 1), 1);

  CStepDriver other;
  other.Add("the position is shown", [&] { return ViewerCount() == 1 && Innermost()->IsShownOnScreen(); });
  other.Add("wait for the page", WaitMs(2500));
  other.Add("nothing opened over it", [&] {
    EXPECT_EQ(ViewerCount(), 1u);
    EXPECT_EQ(FindWindowOf(Innermost()), nullptr);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  const CDocReference otherHit = HitIn("XX.XML");
  EXPECT_EQ(RunSteps(other, opener, otherHit, 1), 1);
}

// The position's table of details lies in a block that starts closed: the hits of a search that came with
// the document are marked there too, and the find window finds a text that only the closed block holds.
TEST_F(ViewerSearchTest, HitsInAClosedBlockAreMarkedAndFound)
{
  ASSERT_TRUE(medium.opened);
  CNotedMessages noted(printer);
  CDocOpener notedOpener(noted, 0);
  const auto script = [](const std::string& js) {
    CHtmlCtrl* ctrl = HtmlOf(Innermost());
    wxString out;
    if (!ctrl || !ctrl->GetWebView()->RunScript(wxString::FromUTF8(js), &out)) return std::string("<script failed>");
    return FromWx(out);
  };
  const std::string markedInBlock = "String(!!document.querySelector('div.blockbody td span[preselected]'))";
  const std::string blockOpen = "document.querySelector('div.blockbody').style.display";

  CStepDriver marked;
  marked.Add("the hit's page with its first hit selected", [&] {
    CHtmlCtrl* ctrl = ShowsPage(1, "/Temp.xml") ? HtmlOf(Innermost()) : nullptr;
    return ctrl && FindWindowOf(Innermost()) && ctrl->GetFindPosition() == 2;
  });
  marked.Add("the table cell in the block is marked", [&] {
    EXPECT_EQ(script(markedInBlock), "true");
    EXPECT_EQ(script(blockOpen), "block") << "the find opened the blocks";
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  notedOpener.SetSearchText("Schraube");
  const CDocReference row = HitIn("POS.XML");
  EXPECT_EQ(RunSteps(marked, notedOpener, row, 1), 1);

  CFindDlg* find = nullptr;
  CStepDriver found;
  found.Add("document shown with its blocks closed",
            [&] { return ShowsPage(1, "/Temp.xml") && PageHas("div.blockbody") && script(blockOpen) == "none"; });
  AddFindButtonSteps(found, find);
  found.Add("type the size of the washer and Enter", [&] {
    Later([&find] {
      TypeIntoSearchBox(find, "8,4");
      windowtest::PressKey(WXK_RETURN);
    });
    return true;
  });
  found.Add("the hit in the block is selected",
            [&] { return !noted.messages.empty() || script("window.getSelection().toString()") == "8,4"; });
  found.Add("close", [&] {
    EXPECT_EQ(noted.messages, std::vector<std::string>{}) << "the not-found message came";
    EXPECT_EQ(find->GetSearchText(), "8,4");
    EXPECT_EQ(HtmlOf(Innermost())->GetHitCount(), 1);
    EXPECT_EQ(script(blockOpen), "block");
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  notedOpener.SetSearchText("");
  EXPECT_EQ(RunSteps(found, notedOpener, row, 1), 1);
}

// With the focus in the page, F3 and Ctrl+F bring the find window up (F3 also back after Cancel).
TEST_F(ViewerSearchTest, FindKeysInThePage)
{
  ASSERT_TRUE(medium.opened);
  const auto pressLater = [](int key, int modifiers) {
    Later([key, modifiers] { windowtest::PressKey(key, modifiers); });
  };

  CStepDriver steps;
  AddFocusInPageSteps(steps);
  steps.Add("F3", [&] {
    EXPECT_EQ(FindWindowOf(Innermost()), nullptr);
    pressLater(WXK_F3, wxMOD_NONE);
    return true;
  });
  steps.Add("find window up", [&] {
    wxWindow* find = FindWindowOf(Innermost());
    return find && find->IsShown();
  });
  steps.Add("hide it, back into the page", [&] {
    Innermost()->GetViewHost()->SetFindWindowMode(3);
    ClickIntoPage();
    return true;
  });
  steps.Add("Ctrl+F", [&] {
    if (FindWindowOf(Innermost())->IsShown()) return false;
    pressLater('F', wxMOD_CONTROL);
    return true;
  });
  steps.Add("find window up again", [&] { return FindWindowOf(Innermost())->IsShown(); });
  steps.Add("close", ClickStep(CViewerToolbar::kClose));
  const CDocReference row = Position1120();
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
}

// The page's "app:" link is the find button's action.
TEST_F(ViewerSearchTest, TheAppLinkOpensTheFindWindow)
{
  ASSERT_TRUE(medium.opened);
  int found = -1;

  CStepDriver steps;
  steps.Add("document shown", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("a[href=\"app:find\"]"); });
  steps.Add("click the link", [&] {
    EXPECT_EQ(FindWindowOf(Innermost()), nullptr);
    ClickLink("a[href=\"app:find\"]", &found);
    return true;
  });
  steps.Add("find window up, the page stays", [&] {
    wxWindow* find = FindWindowOf(Innermost());
    return found == 1 && find && find->IsShown() && ShowsPage(1, "/Temp.xml");
  });
  steps.Add("close", ClickStep(CViewerToolbar::kClose));
  const CDocReference row = HitIn("POS.XML");
  EXPECT_EQ(RunSteps(steps, opener, row, 1), 1);
}

// The find window beside the modal viewer takes typing; Enter steps through the page's hits, Escape hides
// the window and the find button brings it back with its text, going on after the last hit.
TEST_F(ViewerSearchTest, TypingInTheFindWindowStepsThroughThePage)
{
  ASSERT_TRUE(medium.opened);
  CFindDlg* find = nullptr;

  CStepDriver steps;
  steps.Add("document shown", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("body"); });
  AddFindButtonSteps(steps, find);
  steps.Add("type into its box", [&] {
    // Click and keys in one go, as a user types right after clicking.
    Later([&find] { TypeIntoSearchBox(find, "schraube"); });
    return true;
  });
  steps.Add("the text arrived", [&] { return find->GetSearchText() == "schraube"; });
  steps.Add("Enter", [&] {
    Later([] { windowtest::PressKey(WXK_RETURN); });
    return true;
  });
  steps.Add("the first hit is selected", [&] {
    CHtmlCtrl* ctrl = HtmlOf(Innermost());
    return ctrl->GetHitCount() > 0 && ctrl->GetFindPosition() == 2;
  });
  steps.Add("Escape hides the window", [&] {
    Later([] { windowtest::PressKey(WXK_ESCAPE); });
    return true;
  });
  steps.Add("hidden, the viewer still open", [&] { return !find->IsShown() && ViewerCount() == 1; });
  steps.Add("find button again", ClickStep(CViewerToolbar::kFind));
  steps.Add("the same window with its text", [&] {
    return Innermost()->GetViewHost()->GetFindWindow() == find && find->IsShownOnScreen() &&
           find->GetSearchText() == "schraube";
  });
  steps.Add("F3 goes on", [&] {
    Later([] { windowtest::PressKey(WXK_F3); });
    return true;
  });
  steps.Add("the next hit or the question", [&] {
    CHtmlCtrl* ctrl = HtmlOf(Innermost());
    // One hit only: the question comes up instead, answered No here.
    if (auto* question = ShownDialog<wxDialog>(); question && question != find && question != Innermost()) {
      question->EndModal(wxID_NO);
      return true;
    }
    return ctrl->GetFindPosition() == 3;
  });
  steps.Add("close", ClickStep(CViewerToolbar::kClose));
  const CDocReference row = Position1120();
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
}

// After the wrap question the find window is back without taking the keyboard from the viewer; the next
// key is still the find window's: Enter goes on searching, Escape hides the window and leaves the viewer
// open. The key after that is the viewer's again.
TEST_F(ViewerSearchTest, TheKeyAfterTheWrapQuestionIsTheFindWindows)
{
  ASSERT_TRUE(medium.opened);
  // One hit: each Find Next after the first asks.
  const std::string page = medium.Doc("Tools/Suchen.htm");
  WritePage(page, "Kupplung");
  CFindDlg* find = nullptr;
  const auto questions = [] { return ShownModal(CInfoMessageDlg::EForm::Question); };
  const auto pressLater = [](int key) {
    return [key] {
      Later([key] { windowtest::PressKey(key); });
      return true;
    };
  };
  // The question answered with the pointer over the viewer's page. A window manager gives the keyboard
  // back to the question's owner, the viewer, as the find window comes back without activation; on this
  // screen without one the keys go where the pointer is.
  const auto answer = [&](int button) {
    return [&, button] {
      const auto shown = questions();
      if (shown.empty()) return false;
      CHtmlCtrl* ctrl = HtmlOf(Innermost());
      const wxPoint inPage = ctrl->ClientToScreen(wxPoint(20, ctrl->GetSize().y - 20));
      Later([inPage, dialog = shown.back(), button] {
        wxUIActionSimulator().MouseMove(inPage);
        windowtest::Settle(100);
        dialog->EndModal(button);
      });
      return true;
    };
  };
  const auto findHasTheKeyboard = [&] {
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
      if (focus == find) return true;
    return false;
  };
  // The find window back on the screen, without the keyboard.
  const auto backWithoutTheKeyboard = [&] {
    return questions().empty() && find->IsShownOnScreen() && !findHasTheKeyboard() && Innermost()->IsActive();
  };

  CStepDriver steps;
  steps.Add("page shown", [&] { return ShowsPage(1, "/Suchen.htm") && PageHas("#p"); });
  AddFindButtonSteps(steps, find);
  steps.Add("type into its box", [&] {
    Later([&find] { TypeIntoSearchBox(find, "kupplung"); });
    return true;
  });
  steps.Add("the text arrived", [&] { return find->GetSearchText() == "kupplung"; });
  steps.Add("Enter", pressLater(WXK_RETURN));
  steps.Add("the hit is selected", [&] { return HtmlOf(Innermost())->GetFindPosition() == 2; });
  steps.Add("Enter again", pressLater(WXK_RETURN));
  steps.Add("the question, answered Yes", answer(wxID_YES));
  steps.Add("back after Yes", backWithoutTheKeyboard);
  steps.Add("Enter after the question", pressLater(WXK_RETURN));
  steps.Add("the find window searched on: the question again", answer(wxID_NO));
  steps.Add("back after No", backWithoutTheKeyboard);
  steps.Add("Escape after the question", pressLater(WXK_ESCAPE));
  steps.Add("the find window hidden, the viewer open", [&] { return !find->IsShown() && ViewerCount() == 1; });
  steps.Add("Escape once more", [&] {
    EXPECT_EQ(HtmlOf(Innermost())->GetFindPosition(), 4) << "No leaves the hit where it was";
    // The viewer closes on it: the viewer's modal run below returns.
    return pressLater(WXK_ESCAPE)();
  });
  CDocViewHost host(nullptr, services);
  CViewerDlg viewer(&host, services, page, std::string(), nullptr, nullptr);
  steps.Go();
  viewer.ShowModal();
  EXPECT_TRUE(steps.Done()) << steps.Current();
}

// F3 in the page brings the find window up as Ctrl+F and the find button do: the viewer that closes takes
// it along, also when nothing else brought it up.
TEST_F(ViewerSearchTest, AFindWindowThatF3BroughtUpGoesWithItsViewer)
{
  ASSERT_TRUE(medium.opened);

  CStepDriver steps;
  AddFocusInPageSteps(steps);
  steps.Add("F3", [&] {
    Later([] { windowtest::PressKey(WXK_F3); });
    return true;
  });
  steps.Add("find window up", [&] {
    wxWindow* find = FindWindowOf(Innermost());
    return find && find->IsShownOnScreen();
  });
  steps.Add("close the viewer", ClickStep(CViewerToolbar::kClose));
  const CDocReference row = Position1120();
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
  windowtest::Settle(100);
  EXPECT_EQ(LiveFindWindows(), 0) << "a find window outlives its viewer";
  // What a failing run leaves behind must not reach the next test.
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* find = dynamic_cast<CFindDlg*>(window); find && !wxTheApp->IsScheduledForDestruction(find))
      find->Destroy();
}

// The wrap question and the not-found message of a maximised viewer: the find window is hidden while
// either is up, a second Find Next meanwhile starts nothing, and afterwards the window is back above the
// viewer without having taken the focus.
TEST_F(ViewerSearchTest, TheFindWindowIsHiddenUnderItsQuestionAndMessageAndComesBackAboveTheViewer)
{
  ASSERT_TRUE(medium.opened);
  CFindDlg* find = nullptr;
  CViewerDlg* viewer = nullptr;
  bool finding = false;
  bool secondReturned = false;
  // Find Next from the window, once the last one has returned.
  const auto findNext = [&] {
    if (finding) return;
    finding = true;
    Later([&] {
      find->FindNext();
      finding = false;
    });
  };
  const auto questions = [] { return ShownModal(CInfoMessageDlg::EForm::Question); };
  const auto messages = [] { return ShownModal(CInfoMessageDlg::EForm::Message); };

  CStepDriver steps;
  steps.Add("document shown maximised", [&] {
    if (!ShowsPage(1, "/Temp.xml") || !PageHas("body")) return false;
    viewer = Innermost();
    EXPECT_TRUE(viewer->OpenedMaximised());
    ClickButton(CViewerToolbar::kFind);
    return true;
  });
  steps.Add("find window up", [&] {
    find = viewer->GetViewHost()->GetFindWindow();
    if (!find || !find->IsShownOnScreen()) return false;
    viewer->GetViewHost()->SetFindText("schraube");
    return true;
  });
  steps.Add("Find Next until the wrap question", [&] {
    if (!questions().empty()) return true;
    EXPECT_TRUE(messages().empty()) << "the page has the text";
    findNext();
    return false;
  });
  steps.Add("hidden under the question", [&] {
    windowtest::RunFor(300);  // the viewer's activation moves
    EXPECT_FALSE(find->IsShown()) << "the find window is hidden while the question is up";
    // A window manager raises the viewer with its question.
    windowtest::RaiseOnScreen(viewer);
    EXPECT_EQ(viewer->GetViewHost()->GetQuestionFlag(), 1);
    // A second Find Next, as a click into a window left on the screen would start it.
    Later([&] {
      find->FindNext();
      secondReturned = true;
    });
    return true;
  });
  steps.Add("a second Find Next meanwhile", WaitMs(600));
  steps.Add("one question only", [&] {
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_TRUE(secondReturned);
    return true;
  });
  steps.Add("answer Yes, innermost first", [&] {
    const auto shown = questions();
    if (shown.empty()) return true;
    shown.back()->EndModal(wxID_YES);
    return false;
  });
  steps.Add("back after the question", [&] { return !finding && find->IsShownOnScreen(); });
  steps.Add("settle", WaitMs(800));
  steps.Add("above the viewer after the question", [&] {
    EXPECT_EQ(viewer->GetViewHost()->GetQuestionFlag(), 0);
    EXPECT_TRUE(windowtest::IsStackedAbove(find, viewer)) << "the find window went behind the viewer";
    viewer->GetViewHost()->SetFindText("Qzxvwq");
    findNext();
    return true;
  });
  steps.Add("the not-found message", [&] { return !messages().empty(); });
  steps.Add("hidden under the message", [&] {
    windowtest::RunFor(300);  // the viewer's activation moves
    EXPECT_FALSE(find->IsShown()) << "the find window is hidden while the message is up";
    windowtest::RaiseOnScreen(viewer);
    messages().back()->EndModal(wxID_OK);
    return true;
  });
  steps.Add("back after the message", [&] { return !finding && find->IsShownOnScreen(); });
  steps.Add("settle again", WaitMs(800));
  steps.Add("above the viewer after the message", [&] {
    EXPECT_TRUE(windowtest::IsStackedAbove(find, viewer)) << "the find window went behind the viewer";
    EXPECT_EQ(viewer->GetViewHost()->GetMessageFlag(), 0);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  const CDocReference row = Position1120();
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
}

// Without a private temporary folder a hit's document is written nowhere (never into "/"): no viewer
// opens, the user is told once and the log says why.
TEST_F(ViewerSearchTest, WithoutATemporaryFolderNothingIsWrittenAndTheUserIsTold)
{
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  settings.GetTempFolder() = CTempFolderItem(std::string(), "refused in the test");
  CNotedMessages noted(printer);
  CDocOpener notedOpener(noted, 0);
  notedOpener.SetSettings(&settings);
  // Runs only when a viewer's modal loop runs.
  CStepDriver none;
  none.Add("no viewer", [] {
    ADD_FAILURE() << "a viewer opened";
    CStepDriver::EndAllViewers();
    return true;
  });
  none.Go();
  CLogCapture log;
  ResetTempXmlNumbering();
  CInfoTypePos type(0, 0);
  const CDocReference row = HitIn("POS.XML");
  EXPECT_EQ(notedOpener.OpenDocument(type, &row, 0, 1), 1);
  none.Stop();
  ASSERT_EQ(noted.messages.size(), 1u);
  // In the user's language; why is in the log.
  EXPECT_EQ(noted.messages[0], COwnTexts::Get(EOwnText::DocumentNotShown)) << noted.messages[0];
  int told = 0;
  for (const std::string& line : log.Lines())
    if (line.find("temporary folder") != std::string::npos) {
      ++told;
      EXPECT_NE(line.find("refused in the test"), std::string::npos) << line;
    }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(ViewerCount(), 0u);
}
