// Viewer windows on the demo medium: documents opened through the opener, the toolbar, links that open
// nested viewers, the picture page and the new-viewer link, and what is left when the last one closes.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/textentry.h>

#include "app/identification/AppViewerServices.h"
#include "controls/ResourceBitmaps.h"
#include "controls/StyledButton.h"
#include "print/PrinterDefaults.h"
#include "display/DocOpener.h"
#include "display/FindDlg.h"
#include "display/XmlDocBuilder.h"
#include "framework/TextRecord.h"
#include "model/DocReference.h"
#include "model/FilterDok.h"
#include "model/InfoTypePos.h"
#include "model/ValidityClauseList.h"
#include "model/VehicleValidity.h"
#include "support/IconPixels.h"
#include "support/ShellRecorder.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

// A file that can't be opened yields an empty string, so a search in it fails the test instead of
// crashing it. Binary mode keeps zero bytes, which the search in AD.XML below depends on.
std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rows in these tests differ only in hardware and anchor; the remaining fields are fixed here.
// The file name isn't a constructor argument and has to be set afterwards.
CDocReference DocPosition(const std::string& hardware, const std::string& anchor)
{
  CDocReference row("Qor-Pelvanor", "POS", hardware, "K101", "01", anchor, "", 0);
  row.SetFileName("POS.XML");
  return row;
}

}  // namespace

// POS 1120/0001 has no validity: the opener shows the total documentation at once.
TEST(ViewerWindowTest, TotalDocumentationWithItsToolbar)
{
  // Declared first so that it is destroyed last: its constructor changes the current folder and
  // opens the database, and its destructor undoes both once the opener, the services and the steps
  // below are gone.
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CHelpRecorder help;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  // Adding steps runs nothing yet. RunSteps starts the timer and then blocks in the opener, and
  // the steps run from the viewers' modal loops. They may therefore capture the locals of this
  // test by reference: these outlive the call.
  CStepDriver steps;
  // Set by the second step. Later steps need it because Innermost() answers the nested viewer
  // while one is open.
  CViewerDlg* outer = nullptr;

  // A step that only answers a condition is a wait: the driver calls it again about every 40 ms
  // until it is true, and fails the test after 25 seconds.
  steps.Add("outer viewer shows Temp.xml", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("body"); });
  steps.Add("toolbar of a position", [&] {
    outer = Innermost();
    CViewerToolbar& bar = outer->GetToolbar();
    EXPECT_TRUE(outer->OpenedMaximised());
    EXPECT_TRUE(outer->HasTypeButtons());
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kAdList));
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kTdList));
    for (int number : {CViewerToolbar::kBsList, CViewerToolbar::kSwList, CViewerToolbar::kRepschList,
                       CViewerToolbar::kWauList, CViewerToolbar::kTotal})
      EXPECT_FALSE(bar.IsShown(number)) << number;
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kFind));
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kToolsPage));
    EXPECT_FALSE(bar.IsEnabled(CViewerToolbar::kBack));
    EXPECT_FALSE(bar.IsEnabled(CViewerToolbar::kForward));
    // Total documentation shown at once registers no viewer kind. The filtered viewer further down
    // counts 1 in the same place, and 2 while its Total viewer is open.
    EXPECT_EQ(GetViewerKindCount(), 0);
    // Each button shows the program's picture of its icon number (both helps look alike); the close
    // cross keeps the red it had when the toolbar drew it itself.
    for (const CViewerToolbar::SButton& entry : CViewerToolbar::Buttons())
      EXPECT_EQ(icontest::Difference(bar.Get(entry.number)->GetIconBitmap(), wxBitmap(LoadResourceIcon(entry.iconId))),
                "")
          << entry.number;
    // The loop above compares each button with the loaded icon and would still pass if that icon
    // had changed. This pixel is held against a fixed colour instead.
    const wxImage close = bar.Get(CViewerToolbar::kClose)->GetIconBitmap().ConvertToImage();
    EXPECT_EQ(wxColour(close.GetRed(10, 10), close.GetGreen(10, 10), close.GetBlue(10, 10)), wxColour(190, 30, 30));
    return true;
  });
  // Waits for two animation frames so that the screenshot doesn't catch a half-drawn page. After
  // 1500 ms it gives up waiting and lets the run go on, so it can't fail the test by itself.
  steps.Add("paint", FramesDrawn(1500));
  // The screenshot comes before the click, and the click is only queued, so the picture shows the
  // page untouched by the help request.
  steps.Add("screenshot, help", [&] {
    windowtest::TakeScreenshot("viewer_total_page");
    ClickButton(CViewerToolbar::kHelp);
    return true;
  });
  steps.Add("help for a position page", [&] { return !help.requests.empty(); });
  // The step before has waited for a request, so back() has an element to return.
  steps.Add("AD list", [&] {
    EXPECT_EQ(help.requests.back().number, 153u);
    EXPECT_EQ(help.requests.back().sub, 3u);
    ClickButton(CViewerToolbar::kAdList);
    return true;
  });
  // The click has started a second modal loop inside the first. The driver's timer is armed before
  // each step, so the steps go on from the nested loop.
  steps.Add("nested AD list viewer", [&] { return ShowsPage(2, "/AD.XML"); });
  steps.Add("AD list is total documentation in normal size", [&] {
    CViewerDlg* list = Innermost();
    EXPECT_FALSE(list->OpenedMaximised());
    EXPECT_FALSE(list->HasTypeButtons());
    EXPECT_FALSE(list->GetToolbar().IsShown(CViewerToolbar::kTotal));
    // Looks for "totdok" as two-byte characters, low byte first. The length 11 (six letters and
    // the five zero bytes between them) must be given, since a string built from the literal alone
    // would end at the first zero, after "t".
    EXPECT_NE(ReadFile(medium.TempFolder() + "/AD.XML").find(std::string("t\0o\0t\0d\0o\0k", 11)), std::string::npos);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  // Needed before the next click: ClickButton aims at the innermost viewer, which is the AD list
  // until its modal loop has ended.
  steps.Add("back in the outer viewer", [&] { return ViewerCount() == 1; });
  steps.Add("tools page", [&] {
    ClickButton(CViewerToolbar::kToolsPage);
    return true;
  });
  // The count stays at 1 because the tools page replaces the document in the same viewer. That is
  // what gives Back something to return to.
  steps.Add("tools page shown", [&] { return ShowsPage(1, "/Tools/Unit.htm") && PageHas("body"); });
  steps.Add("back enabled, lists hidden", [&] {
    CViewerToolbar& bar = outer->GetToolbar();
    EXPECT_TRUE(bar.IsEnabled(CViewerToolbar::kBack));
    EXPECT_FALSE(bar.IsEnabled(CViewerToolbar::kForward));
    EXPECT_FALSE(bar.IsShown(CViewerToolbar::kAdList));
    ClickButton(CViewerToolbar::kBack);
    return true;
  });
  // Waits for the Forward button as well as for the page, so the toolbar checks in the next step
  // don't start before the toolbar has followed the navigation.
  steps.Add("back on the document",
            [&] { return ShowsPage(1, "/Temp.xml") && outer->GetToolbar().IsEnabled(CViewerToolbar::kForward); });
  steps.Add("lists again, forward", [&] {
    CViewerToolbar& bar = outer->GetToolbar();
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kAdList));
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kTdList));
    EXPECT_FALSE(bar.IsEnabled(CViewerToolbar::kBack));
    ClickButton(CViewerToolbar::kForward);
    return true;
  });
  steps.Add("forward on the tools page",
            [&] { return ShowsPage(1, "/Tools/Unit.htm") && outer->GetToolbar().IsEnabled(CViewerToolbar::kBack); });
  // The key press is queued like a click, so it arrives after this step has returned and not in
  // the middle of it.
  steps.Add("Alt+Left goes back", [&] {
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_LEFT, wxMOD_ALT); });
    return true;
  });
  steps.Add("document again", [&] { return ShowsPage(1, "/Temp.xml"); });
  // This step counts as done as soon as the key press is queued, and the driver then stops its
  // timer. OpenDocument returns only when that key press has ended the viewer's modal loop.
  steps.Add("Escape closes", [&] {
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    return true;
  });
  const CDocReference row = DocPosition("1120", "0001");
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
  // Checked while the medium still exists: its destructor clears both lists and would hide an
  // entry left behind.
  EXPECT_EQ(GetViewerKindCount(), 0);
  EXPECT_EQ(GetViewerContextCount(), 0);
}

// A link to an anchor of the same page loads nothing, yet Back (button and Alt+Left) returns from it.
TEST(ViewerWindowTest, BackReturnsFromAJumpInsideThePage)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CHelpRecorder help;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  // ClickLink puts this back to -1 before it queues its script, so the second jump can't pass on
  // the answer of the first.
  int found = -1;
  // Answers "?" when there is no page or the script fails. An empty text would be taken for "no
  // anchor", which is what the steps after Back wait for.
  auto hash = [] {
    CHtmlCtrl* ctrl = HtmlOf(Innermost());
    wxString out;
    return ctrl && ctrl->GetWebView()->RunScript("location.hash", &out) ? std::string(out.utf8_str()) : "?";
  };
  steps.Add("document shown", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("body"); });
  steps.Add("an in-page link and its anchor", [&] {
    EXPECT_FALSE(Innermost()->GetToolbar().IsEnabled(CViewerToolbar::kBack));
    wxString out;
    // Puts a link at the top of the page and its target 3000 px below the rest of the content, so
    // the jump leaves the top of the page. The script has finished before ClickLink queues its
    // click, so the link is there to be found.
    HtmlOf(Innermost())
        ->GetWebView()
        ->RunScript(
            "(function(){var a=document.createElement('a');a.id='jump';a.href='#bottom';a.textContent='Vorbereitung';"
            "document.body.insertBefore(a,document.body.firstChild);var t=document.createElement('p');t.id='bottom';"
            "t.style.marginTop='3000px';t.textContent='Ende';document.body.appendChild(t);return 'ok';})()",
            &out);
    ClickLink("#jump", &found);
    return true;
  });
  // ShowsPage would be no use here: the jump loads nothing, so its answer is the same before and
  // after. The anchor in the address and the Back button are what change.
  steps.Add("jumped, Back enabled", [&] {
    return found == 1 && hash() == "#bottom" && Innermost()->GetToolbar().IsEnabled(CViewerToolbar::kBack);
  });
  steps.Add("Back button", [&] {
    // The jump must stay in this viewer: a link that opened a nested one would make the count 2.
    EXPECT_EQ(ViewerCount(), 1u);
    ClickButton(CViewerToolbar::kBack);
    return true;
  });
  // The document was opened without an anchor, so an empty one means the entry before the jump.
  // Forward must now lead to the jump again.
  steps.Add("back at the top of the page",
            [&] { return hash().empty() && Innermost()->GetToolbar().IsEnabled(CViewerToolbar::kForward); });
  steps.Add("jump again", [&] {
    ClickLink("#jump", &found);
    return true;
  });
  steps.Add("jumped again", [&] {
    return found == 1 && hash() == "#bottom" && Innermost()->GetToolbar().IsEnabled(CViewerToolbar::kBack);
  });
  steps.Add("Alt+Left", [&] {
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_LEFT, wxMOD_ALT); });
    return true;
  });
  steps.Add("back again", [&] { return hash().empty(); });
  steps.Add("Escape closes", [&] {
    EXPECT_EQ(ViewerCount(), 1u);
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    return true;
  });
  const CDocReference row = DocPosition("1120", "0001");
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
}

// Alt+Left and Alt+Right go back and forward one page while the page itself has the focus, as the
// toolbar's buttons do; F1 and Escape keep working there.
TEST(ViewerWindowTest, AltArrowsGoBackAndForwardWithThePageFocused)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CHelpRecorder help;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  int found = -1;
  // Answers true so that a step can return it directly. Later also notes the time of the action,
  // which holds back the driver's keep-alive script for 1.5 seconds while the key press takes
  // effect.
  const auto pressLater = [](int key) {
    Later([key] { wxUIActionSimulator().Char(key, wxMOD_ALT); });
    return true;
  };
  // Builds a waiting step. It keeps only the pointer, which is enough because the callers pass
  // string literals. The focus is part of the condition since the next key press has to reach the
  // page and not the toolbar.
  const auto focusedOn = [](const char* tail) {
    return [tail] { return ShowsPage(1, tail) && HtmlOf(Innermost())->HasPageFocus(); };
  };
  steps.Add("document shown", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("body"); });
  steps.Add("tools page", ClickStep(CViewerToolbar::kToolsPage));
  // Waits for the link itself, because ClickLink tries only once and would set found to 0 if the
  // link were not there yet.
  steps.Add("tools page shown",
            [&] { return ShowsPage(1, "/Tools/Unit.htm") && PageHas("a[href=\"Umrechnung.htm\"]"); });
  // Builds a history of three pages: Temp.xml, Unit.htm, Umrechnung.htm. With three, a key press
  // handled twice shows up: Alt+Left on the last page would then land on Temp.xml instead of
  // Unit.htm.
  steps.Add("its link", [&] {
    ClickLink("a[href=\"Umrechnung.htm\"]", &found);
    return true;
  });
  steps.Add("third page shown", [&] { return found == 1 && ShowsPage(1, "/Tools/Umrechnung.htm") && PageHas("body"); });
  // The only click into the page in this test. From here on the focus has to survive the page
  // changes, as the waits below check after each one.
  steps.Add("click into the page", [] {
    ClickIntoPage();
    return true;
  });
  steps.Add("the page has the focus", focusedOn("/Tools/Umrechnung.htm"));
  steps.Add("Alt+Left", [&] { return pressLater(WXK_LEFT); });
  steps.Add("one page back", focusedOn("/Tools/Unit.htm"));
  steps.Add("Alt+Left again", [&] { return pressLater(WXK_LEFT); });
  steps.Add("on the document", focusedOn("/Temp.xml"));
  // Goes from the first page to the second; a key press handled twice would end on Umrechnung.htm.
  steps.Add("Alt+Right", [&] { return pressLater(WXK_RIGHT); });
  steps.Add("one page forward", focusedOn("/Tools/Unit.htm"));
  // The page hands on the viewer's other keys the same way, each once.
  steps.Add("F1", [&] {
    Later([] { wxUIActionSimulator().Char(WXK_F1); });
    return true;
  });
  // Waits for the first request only. The exact count is checked one step later, which leaves a
  // second request from the same key press some time to arrive.
  steps.Add("one help request", [&] { return !help.requests.empty(); });
  steps.Add("Escape", [&] {
    EXPECT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests.back().number, 153u);
    Later([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    return true;
  });
  const CDocReference row = DocPosition("1120", "0001");
  EXPECT_EQ(RunSteps(steps, opener, row, 0), 1);
}

// POS 1110/0001 opened as total documentation (the search's direct open); its links.
TEST(ViewerWindowTest, LinksOpenNestedViewersPicturesAndPages)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CShellRecorder shell;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  int found = -1;
  // The selector is captured by value because the argument is a temporary string that is gone when
  // the step runs. The variable found belongs to the test and can be captured by reference.
  auto click = [&](const std::string& selector) {
    return [&, selector] {
      ClickLink(selector, &found);
      return true;
    };
  };
  // Builds a step that clicks Close only once the given number of viewers is open. Until then it
  // answers false without having clicked, so repeated calls do no harm.
  auto closeInner = [&](size_t count) {
    return [count] {
      if (ViewerCount() != count) return false;
      ClickButton(CViewerToolbar::kClose);
      return true;
    };
  };

  steps.Add("document with its links", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("a[href^=\"deriro::\"]"); });
  steps.Add("TD link", click("a[href*=\"TD.XML\"]"));
  steps.Add("TD in a nested viewer", [&] { return ShowsPage(2, "/Link.xml"); });
  steps.Add("TD viewer", [&] {
    EXPECT_FALSE(Innermost()->HasTypeButtons());
    EXPECT_EQ(CViewerDlg::HelpTopicFor(Innermost()->GetBuilder()->GetDocumentPath()), 5u);
    return true;
  });
  steps.Add("close TD", closeInner(2));
  // A step that answers false is run again from its start, so the check for the closed viewer must
  // come before anything that has an effect.
  steps.Add("picture link", [&] {
    if (ViewerCount() != 1) return false;
    // First the same link with its scheme in capitals and another size: a link the viewer leaves alone.
    Later([] {
      wxString out;
      // Copies the picture link as IMAGE:: with the size 300 by 200 instead of 694 by 520 and
      // clicks the copy. Were the copy followed, the size checks in the picture viewer would meet
      // 300 by 200.
      HtmlOf(Innermost())
          ->GetWebView()
          ->RunScript(
              "var l = document.querySelector('a[href^=\"image::\"]'); var a = document.createElement('a');"
              "a.href = l.getAttribute('href').replace(/^image::/, 'IMAGE::').replace(/::694::520$/, '::300::200');"
              "a.textContent = 'capital'; document.body.appendChild(a); a.click(); 'ok'",
              &out);
    });
    // Queued after the script above and therefore run after it. The copy stands at the end of the
    // page, so the first match is still the original link.
    ClickLink("a[href^=\"image::\"]", &found);
    return true;
  });
  steps.Add("picture page", [&] { return ShowsPage(2, "/Image.htm") && PageHas("img"); });
  steps.Add("picture viewer", [&] {
    CViewerDlg* picture = Innermost();
    EXPECT_FALSE(picture->GetToolbar().IsShown(CViewerToolbar::kFind));
    EXPECT_FALSE(picture->GetToolbar().IsShown(CViewerToolbar::kToolsPage));
    EXPECT_FALSE(picture->OpenedMaximised());
    // The view takes its size from the end of the link, ::694::520, as width and height.
    EXPECT_EQ(HtmlOf(picture)->GetSize(), wxSize(694, 520));
    EXPECT_EQ(picture->GetInitialRect().GetSize(), picture->GetSize());
    // The page written for the picture must carry the link's size in pixels, a second size in
    // millimetres, and the path of the picture on the medium rather than that of a copy in the
    // temporary folder.
    const std::string page = ReadFile(medium.TempFolder() + "/Image.htm");
    EXPECT_NE(page.find("style=\"height: 520px; width: 694px\""), std::string::npos) << page;
    EXPECT_NE(page.find("style=\"height: 120mm; width: 160mm\""), std::string::npos);
    EXPECT_NE(page.find("src=\"" + medium.Doc("BILD/0042.jpg") + "\""), std::string::npos);
    return true;
  });
  steps.Add("paint picture", FramesDrawn(800));
  steps.Add("close picture", [&] {
    windowtest::TakeScreenshot("viewer_picture_page");
    // Builds the closing step and runs it at once, so the screenshot and the click share one step.
    return closeInner(2)();
  });
  steps.Add("new-viewer link", [&] {
    if (ViewerCount() != 1) return false;
    ClickLink("a[href^=\"deriromax::\"]", &found);
    return true;
  });
  steps.Add("tools page in a new viewer", [&] { return ShowsPage(2, "/Tools/Unit.htm"); });
  // This viewer shows a page directly and not a document written by a builder, so it has neither a
  // builder nor a document path.
  steps.Add("maximised, no builder", [&] {
    EXPECT_TRUE(Innermost()->OpenedMaximised());
    EXPECT_EQ(Innermost()->GetBuilder(), nullptr);
    EXPECT_EQ(Innermost()->GetDocumentPath(), "");
    return true;
  });
  steps.Add("close tools page", closeInner(2));
  steps.Add("deriro link", [&] {
    if (ViewerCount() != 1) return false;
    ClickLink("a[href^=\"deriro::\"]", &found);
    return true;
  });
  // That nothing happens can't be waited for as a condition. The step lets a second pass, counted
  // from its first call, and the next one checks that the viewer count and the page are unchanged.
  steps.Add("deriro does nothing", WaitMs(1000));
  steps.Add("still the document", [&] {
    EXPECT_EQ(ViewerCount(), 1u);
    EXPECT_TRUE(EndsWith(ShownFile(Innermost()), "/Temp.xml"));
    ClickLink("a[href*=\"SD_A.pdf\"]", &found);
    return true;
  });
  // The PDF goes to the shell recorder and not into a viewer; the viewer count in the next step
  // confirms that.
  steps.Add("PDF to the desktop", [&] { return !shell.files.empty(); });
  steps.Add("close", [&] {
    EXPECT_EQ(shell.files.back(), medium.Doc("SERVICEDAT/KG/K101/01/A/SD_A.pdf"));
    EXPECT_EQ(ViewerCount(), 1u);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  const CDocReference row = DocPosition("1110", "0001");
  RunSteps(steps, opener, row, 1);
  EXPECT_EQ(GetViewerKindCount(), 0);
}

// A filtered viewer: a linked document and a list document whose validity the saved selection covers
// open without asking; Total shows the same document as total documentation.
TEST(ViewerWindowTest, FilteredViewerWithSavedSelection)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  {
    // The selection comes from the validity tree of position 1110/0001, the one the viewer below
    // opens. It must be registered before that viewer runs, or the linked documents would have no
    // saved selection to go by.
    CVehicleValidity context(nullptr);
    ASSERT_TRUE(context.LoadForDocument(CTextRecord("Qor-Pelvanor", "POS-AD", "1110", "K101", "01", "0001")));
    CValidityClauseList saved;
    saved.CollectFromTree(context.GetValidityTree());
    // An empty selection would cover nothing, and the steps that expect no question would test the
    // wrong case.
    ASSERT_GT(saved.GetCount(), 0);
    AddViewerContext(saved);
  }
  CFilterDok filtered(nullptr);
  // The list is handed the address of a local object, so filtered has to outlive the viewers that
  // use it. The count of 0 at the end shows that the entry is gone before the object is.
  AddViewerKind(&filtered);
  CStepDriver steps;
  int found = -1;

  steps.Add("filtered document", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("a[href*=\"ZERL.XML\"]"); });
  steps.Add("Total shown", [&] {
    EXPECT_TRUE(Innermost()->GetToolbar().IsShown(CViewerToolbar::kTotal));
    EXPECT_EQ(GetViewerKindCount(), 1);
    return true;
  });
  steps.Add("paint", FramesDrawn(1200));
  steps.Add("work-step link", [&] {
    windowtest::TakeScreenshot("viewer_filtered_page");
    ClickLink("a[href*=\"ZERL.XML\"]", &found);
    return true;
  });
  // The outer viewer still shows Temp.xml, so the nested document gets the next name of the
  // numbering. This name depends on the numbering being reset before the run.
  steps.Add("work step without asking", [&] { return ShowsPage(2, "/Temp01.xml"); });
  // The count stays at 1: the linked document runs under the kind already registered. Its viewer
  // offers no Total button, unlike the AD list below.
  steps.Add("current kind reused", [&] {
    EXPECT_EQ(GetViewerKindCount(), 1);
    EXPECT_FALSE(Innermost()->GetToolbar().IsShown(CViewerToolbar::kTotal));
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("AD list", [&] {
    if (ViewerCount() != 1) return false;
    ClickButton(CViewerToolbar::kAdList);
    return true;
  });
  steps.Add("AD list without asking", [&] { return ShowsPage(2, "/AD.XML"); });
  steps.Add("AD list may show the total", [&] {
    EXPECT_TRUE(Innermost()->GetToolbar().IsShown(CViewerToolbar::kTotal));
    EXPECT_EQ(GetViewerKindCount(), 1);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("Total", [&] {
    if (ViewerCount() != 1) return false;
    ClickButton(CViewerToolbar::kTotal);
    return true;
  });
  steps.Add("total documentation", [&] { return ShowsPage(2, "/Total.XML"); });
  // The total kind comes on top of the filtered one, which stays registered for the outer viewer:
  // 1 becomes 2, and the current kind is the new one.
  steps.Add("total kind", [&] {
    EXPECT_EQ(GetViewerKindCount(), 2);
    EXPECT_EQ(GetCurrentViewerKind()->GetKeyword(), "TOTALDOK");
    EXPECT_FALSE(Innermost()->OpenedMaximised());
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("close", [&] {
    if (ViewerCount() != 1) return false;
    // Closing the total viewer has taken its kind off again, so the outer viewer is back with the
    // filtered kind.
    EXPECT_EQ(GetViewerKindCount(), 1);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  // Does by hand what RunSteps does, because this test starts from a builder and not from the
  // opener. The timer must be started first: WriteAndShow blocks until the viewers are closed.
  steps.Go();
  ResetTempXmlNumbering();
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CViewerLauncher launcher(services);
  {
    // The filtered kind is passed in here, where the opener would have chosen one. The braces end
    // the builder's life before the counts below are checked.
    CXmlDocBuilder builder(launcher, medium.Doc("POS/1110/K101/01/0001/POS.XML"), medium.TempFolder(), &filtered,
                           nullptr, 0);
    builder.WriteAndShow(1, std::string(), 0);
  }
  // A step that times out is reported by the driver, which then counts the run as done. This line
  // catches the other case, viewers that closed while steps were left, and names the step reached.
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_EQ(ViewerCount(), 0u);
  EXPECT_EQ(GetViewerKindCount(), 0);
  EXPECT_EQ(GetViewerContextCount(), 0);
}

// The find button brings up the viewer's find window; a document opened for a search hit brings it up by
// itself, with the hit's text, once its page has loaded. Closing the viewer takes its find window along.
TEST(ViewerWindowTest, FindButtonAndAPendingSearchOpenTheFindWindow)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);

  // One driver for each opening of the document, since RunSteps expects the steps of its driver to
  // be finished when the viewer has closed.
  CStepDriver button;
  button.Add("document shown", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("body"); });
  // The window must not exist yet; otherwise the next step would pass without the button having
  // done anything.
  button.Add("no find window before the button", [&] {
    EXPECT_EQ(FindWindowOf(Innermost()), nullptr);
    ClickButton(CViewerToolbar::kFind);
    return true;
  });
  button.Add("find window shown", [&] {
    wxWindow* find = FindWindowOf(Innermost());
    return find && find->IsShown();
  });
  button.Add("close", ClickStep(CViewerToolbar::kClose));
  const CDocReference row = DocPosition("1120", "0001");
  EXPECT_EQ(RunSteps(button, opener, row, 0), 1);

  CStepDriver hit;
  // Nothing is clicked here: the find window has to appear by itself. It is looked for only once
  // the page has loaded.
  hit.Add("search hit shown with its find window", [&] {
    wxWindow* find = ShowsPage(1, "/Temp.xml") ? FindWindowOf(Innermost()) : nullptr;
    return find && find->IsShown();
  });
  hit.Add("the hit's text in the find window", [&] {
    // Without a search box the helper answers a text of its own, so a missing box shows as a
    // failed comparison and not as a crash.
    EXPECT_EQ(SearchTextOf(FindWindowOf(Innermost())), "Schraube");
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  // Set only now: the first opening needs an opener without a search text, or the find window
  // would already be up before its button is clicked.
  opener.SetSearchText("Schraube");
  EXPECT_EQ(RunSteps(hit, opener, row, 1), 1);
}

namespace {

// A real double click on the first link of the viewer's page that matches the CSS selector, made after
// the current step returns; found tells whether there was one.
void DoubleClickLink(CViewerDlg* viewer, const std::string& selector, int* found)
{
  *found = 0;
  CHtmlCtrl* ctrl = HtmlOf(viewer);
  wxString out;
  // Brings the link to the top of the view and answers a point on it as "x,y". The point lies in
  // the middle of a narrow link but at most 20 px from the left edge: a link at 30 that is 200
  // wide gives 30 + min(100, 20) = 50. Without a match the answer is empty.
  const std::string js = "(function(){var a=document.querySelector('" + selector +
                         "');if(!a)return '';a.scrollIntoView({block:'start'});var r=a.getBoundingClientRect();"
                         "return Math.round(r.left+Math.min(r.width/2,20))+','+Math.round(r.top+r.height/2);})()";
  long x = 0, y = 0;
  // An empty answer fails the first conversion, so found stays 0 and no click is queued. An answer
  // of "50,12" gives x = 50 and y = 12.
  if (!ctrl || !ctrl->GetWebView()->RunScript(wxString::FromUTF8(js), &out) || !out.BeforeFirst(',').ToLong(&x) ||
      !out.AfterFirst(',').ToLong(&y))
    return;
  *found = 1;
  const wxPoint screen = ctrl->GetWebView()->ClientToScreen(wxPoint(int(x), int(y)));
  LastAction() = std::chrono::steady_clock::now();
  wxTheApp->CallAfter([screen] {
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    // Gives the web view a moment to take in the pointer's new place before the clicks arrive.
    windowtest::Settle(50);
    sim.MouseDblClick();
  });
}

}  // namespace

// One activation of a link opens one viewer: a double click on a document link opens it once, and while
// that nested viewer runs the outer viewer follows no link of its page. The outer viewer's find window
// is hidden meanwhile and comes back when the nested viewer has closed.
TEST(ViewerWindowTest, ADoubleClickedLinkOpensOneViewerOverWhichTheFindWindowHides)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  CViewerDlg* outer = nullptr;
  wxWindow* find = nullptr;
  int found = -1;

  // Waits and acts in one step. The early return comes before the click, so the button is clicked
  // only once however often the step is called.
  steps.Add("document with its links", [&] {
    if (!ShowsPage(1, "/Temp.xml") || !PageHas("a[href*=\"TD.XML\"]")) return false;
    outer = Innermost();
    ClickButton(CViewerToolbar::kFind);
    return true;
  });
  steps.Add("find window up", [&] {
    find = outer->GetViewHost()->GetFindWindow();
    if (!find || !find->IsShownOnScreen()) return false;
    // Out of the way of the link.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    // Places the window 10 px from the lower right corner of the first display. With a right edge
    // of 1279 and a window 300 wide, x is 1279 - 300 - 10 = 969. Left where it opened, it could
    // lie over the link and take the double click.
    find->Move(screen.GetRight() - find->GetSize().x - 10, screen.GetBottom() - find->GetSize().y - 10);
    return true;
  });
  steps.Add("moved", [] {
    windowtest::Settle(300);
    return true;
  });
  steps.Add("double click on the TD link", [&] {
    DoubleClickLink(outer, "a[href*=\"TD.XML\"]", &found);
    // Can be checked at once, unlike after ClickLink: DoubleClickLink looks for the link before it
    // returns and queues only the mouse action.
    EXPECT_EQ(found, 1);
    return true;
  });
  // Accepts more than two viewers on purpose. If the double click opened two, the run goes on to
  // the check below, which names the problem, instead of timing out here.
  steps.Add("TD in a nested viewer", [&] { return ViewerCount() >= 2 && ShowsPage(ViewerCount(), "/Link.xml"); });
  steps.Add("time for a second viewer", WaitMs(1500));
  steps.Add("one nested viewer, the find window hidden", [&] {
    EXPECT_EQ(ViewerCount(), 2u) << "one activation of a link opens one viewer";
    EXPECT_FALSE(find->IsShown()) << "the outer viewer's find window stays over the nested viewer";
    // A link of the outer page while the nested viewer runs, clicked after this step.
    LastAction() = std::chrono::steady_clock::now();
    // Sent to the outer page by name, since ClickLink would look for the link in the innermost
    // viewer. A script click also reaches a page that lies under another window.
    wxTheApp->CallAfter([outer] {
      wxString out;
      HtmlOf(outer)->GetWebView()->RunScript("document.querySelector('a[href*=\"TD.XML\"]').click();'ok'", &out);
    });
    return true;
  });
  steps.Add("time for the outer link", WaitMs(1500));
  steps.Add("the outer viewer took no link", [&] {
    // Still 2 after the wait: the click in the outer page must not have started a third viewer.
    EXPECT_EQ(ViewerCount(), 2u) << "the outer viewer followed a link under the nested one";
    EXPECT_FALSE(find->IsShown());
    return true;
  });
  // Ends surplus viewers one per call and answers false until two are left, then closes the nested
  // one by its button. The run can thus wind down in order even after a failed count above.
  steps.Add("close the nested viewers", [&] {
    if (ViewerCount() > 2) {
      if (Innermost()->IsModal()) Innermost()->EndModal(wxID_CANCEL);
      return false;
    }
    if (ViewerCount() != 2) return false;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("back in the outer viewer", [&] { return ViewerCount() == 1; });
  steps.Add("the find window is back", [&] { return find->IsShownOnScreen(); });
  steps.Add("close", ClickStep(CViewerToolbar::kClose));
  const CDocReference row = DocPosition("1110", "0001");
  RunSteps(steps, opener, row, 1);
}

namespace {

// A page far taller than the viewer, with a link to the next one (id "next") or to a page in a viewer of
// its own (id "nested").
void WriteTallPage(const std::string& path, const std::string& title, const std::string& next,
                   const std::string& nested = std::string())
{
  // An empty next or nested leaves that link out. The block of 6000 px makes the page far taller
  // than the view, so each of the keys tested has room to scroll.
  std::ofstream(path, std::ios::binary) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << title
                                        << "</title></head><body>"
                                        << "<p id=\"p\">" << title << "</p>"
                                        << (next.empty() ? "" : "<a id=\"next\" href=\"" + next + "\">next</a>")
                                        << (nested.empty() ? "" : "<a id=\"nested\" href=\"" + nested + "\">nested</a>")
                                        << "<div style=\"height: 6000px\"></div><p>end</p></body></html>";
}

// How far the innermost viewer's page is scrolled down, and how far it could be; -1 before the page is
// complete.
std::pair<int, int> PageScroll()
{
  // The script answers "position,furthest position": a page of 6100 px in a view of 700 px gives
  // "5400,5400" at its end. While the page loads the answer is empty, the conversion fails and
  // both values are -1.
  CHtmlCtrl* ctrl = HtmlOf(Innermost());
  wxString out;
  long y = -1, most = -1;
  if (!ctrl ||
      !ctrl->GetWebView()->RunScript("document.readyState == 'complete' ? Math.round(window.scrollY) + ',' +"
                                     " (document.documentElement.scrollHeight - window.innerHeight) : ''",
                                     &out) ||
      !out.BeforeFirst(',').ToLong(&y) || !out.AfterFirst(',').ToLong(&most))
    return {-1, -1};
  return {int(y), int(most)};
}

}  // namespace

// A keyboard user reads a page without clicking into it first: the page has the keyboard when the viewer
// opens and again after a link, Back and Forward, and after a viewer that a link opened over it has
// closed; real key presses scroll it.
TEST(ViewerWindowTest, ThePageHasTheKeyboardWhenTheViewerOpensAndAfterItsPageChanges)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string first = medium.Doc("Tools/Lesen1.htm");
  WriteTallPage(first, "Lesen1", "Lesen2.htm");
  // Lesen1 leads to Lesen2 in the same viewer, and Lesen2 opens Lesen1 in a viewer of its own. The
  // deriromax link carries the full path, while the plain link is relative to its page.
  WriteTallPage(medium.Doc("Tools/Lesen2.htm"), "Lesen2", "", "deriromax::" + medium.Doc("Tools/Lesen1.htm"));
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CAppSettings settings;
  CStepDriver steps;
  int found = -1;
  // Returns a step and not a result, so it can be handed to Add directly. The key is copied
  // because the step runs long after this call.
  const auto pressLater = [](int key) {
    return [key] {
      Later([key] { wxUIActionSimulator().Char(key); });
      return true;
    };
  };
  // Each key as a reader uses it, from the top of the page: where it leaves the page.
  const auto scrollSteps = [&](const std::string& page, size_t viewers) {
    // No step in this test clicks into a page, so the focus has to come from the viewer itself.
    // The page name and the count are copied, as they are gone or changed when the step runs.
    steps.Add(page + " shown with the keyboard in it", [page, viewers] {
      return ShowsPage(viewers, "/" + page + ".htm") && HtmlOf(Innermost())->HasPageFocus();
    });
    // The order matters. Each condition is false where the key before has left the page, so a key
    // press that is lost can't pass: End leaves it at the bottom, Up must leave the bottom, Home
    // must reach 0, Down must leave 0 again. End also asks for a furthest position above 0,
    // because the -1 and -1 of an unfinished page would otherwise count as equal.
    const struct {
      int key;
      const char* name;
      std::function<bool(std::pair<int, int>)> there;
    } keys[] = {
        {WXK_PAGEDOWN, "PgDn", [](auto s) { return s.first > 100 && s.first < s.second; }},
        {WXK_END, "End", [](auto s) { return s.second > 0 && s.first == s.second; }},
        {WXK_UP, "Up", [](auto s) { return s.first > 0 && s.first < s.second; }},
        {WXK_HOME, "Home", [](auto s) { return s.first == 0; }},
        {WXK_DOWN, "Down", [](auto s) { return s.first > 0 && s.first < 200; }},
    };
    for (const auto& key : keys) {
      steps.Add(page + " " + key.name, pressLater(key.key));
      // The condition is copied into the step, because the table of keys ends with this function
      // while the step runs later.
      steps.Add(page + " scrolled by " + key.name, [there = key.there] { return there(PageScroll()); });
    }
  };
  // The whole set of keys is repeated after each way of changing the page: opening, link, Back,
  // Forward, a nested viewer, and the return from it.
  scrollSteps("Lesen1", 1);
  steps.Add("the link", [&] {
    ClickLink("#next", &found);
    return true;
  });
  scrollSteps("Lesen2", 1);
  steps.Add("Back", ClickStep(CViewerToolbar::kBack));
  scrollSteps("Lesen1", 1);
  steps.Add("Forward", ClickStep(CViewerToolbar::kForward));
  scrollSteps("Lesen2", 1);
  steps.Add("the link to a viewer of its own", [&] {
    ClickLink("#nested", &found);
    return true;
  });
  scrollSteps("Lesen1", 2);
  steps.Add("close the nested viewer", ClickStep(CViewerToolbar::kClose));
  // Lesen2 has been loaded all along here. What is tested is that the keyboard returns to it when
  // the viewer above has closed.
  scrollSteps("Lesen2", 1);
  steps.Add("close", ClickStep(CViewerToolbar::kClose));

  CDocViewHost host(&settings, services);
  // Maximised as a document's viewer opens: the keys go to the window under the pointer of a screen
  // without a window manager, as a window manager gives them to the window it activated.
  CViewerDlg viewer(&host, services, first, std::string(), nullptr, nullptr);
  // The timer is started before ShowModal, which doesn't return until the last step has closed the
  // viewer.
  steps.Go();
  viewer.ShowModal();
  EXPECT_TRUE(steps.Done()) << steps.Current();
  // Holds the answer of the last ClickLink, the one for the nested viewer.
  EXPECT_EQ(found, 1);
}
