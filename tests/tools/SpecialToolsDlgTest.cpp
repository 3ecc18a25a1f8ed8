// The special-tools dialog on the demo medium's document SW/11/K101: its lines, opening and closing
// sets, the separator under the arrow keys, the buttons that follow the row, the find window, the
// width change that the description column shares, and the look in German and Japanese.
#include <algorithm>
#include <functional>
#include <map>

#include <gtk/gtk.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "controls/KeyedListBox.h"
#include "controls/ModalWindowHook.h"
#include "controls/SkinButton.h"
#include "controls/InfoMessageDlg.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/FindDlg.h"
#include "display/ViewerDlg.h"
#include "framework/TrimText.h"
#include "medium/SharedDemoMedium.h"
#include "model/InfoTypeSw.h"
#include "print/dialogs/DemoLanguage.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/TextStore.h"
#include "support/DarkTheme.h"
#include "support/IconPixels.h"
#include "support/MediumStay.h"
#include "support/ModalDialog.h"
#include "tools/SpecialToolsDlg.h"
#include "tools/SpecialToolsFixture.h"

namespace {

// The tool list's lines as the fixture of the model tests names them.
std::vector<std::string> LinesOf(const CKeyedListBox& list)
{
  // Each row becomes one short text, so a test compares the whole list at once and a failure
  // prints every line. An opened set with the key WS01 gives "set WS01 (-)", a closed one "set
  // WS01 (+)".
  std::vector<std::string> lines;
  for (int i = 0; i < list.GetCount(); ++i) {
    const auto* row = dynamic_cast<const CSpecialToolItem*>(list.GetItemAt(i));
    // A row of another type gives "?" instead of being skipped, so an index into the result is
    // also the line number in the list. The separator is asked for first, then the set; what
    // remains is told apart by its kind text.
    if (!row)
      lines.push_back("?");
    else if (row->IsSeparatorRow())
      lines.push_back("separator");
    else if (row->IsToolSet())
      lines.push_back("set " + row->GetParentKey() +
                      (row->GetSetState() == CSpecialToolItem::kSetOpen ? " (-)" : " (+)"));
    else if (row->GetKindText() == CSpecialToolItem::kKindMember)
      lines.push_back("member " + TrimmedRight(row->GetAnchor()));
    else
      lines.push_back("tool " + TrimmedRight(row->GetAnchor()));
  }
  return lines;
}

int LineOfAnchor(const CKeyedListBox& list, const std::string& anchor)
{
  for (int i = 0; i < list.GetCount(); ++i)
    if (const auto* row = dynamic_cast<const CSpecialToolItem*>(list.GetItemAt(i));
        row && TrimmedRight(row->GetAnchor()) == anchor)
      return i;
  return -1;
}

// The point lies in the middle of the line's height but a fixed 40 pixels from its left edge, not
// at half its width. Clicks and double clicks on a row go there.
wxPoint CentreOfLine(CKeyedListBox& list, int line)
{
  const wxRect rect = list.GetItemRect(line);
  return wxPoint(rect.x + 40, rect.y + rect.height / 2);
}

// The list as it stands when the dialog opens. The tests count on these positions: the sets at 0
// and 1, the separator at 2, the first single tool at 3. T002 and T003 are absent because they
// appear just as members of WS01.
const std::vector<std::string> kClosedLines{"set WS01 (+)", "set WS02 (+)", "separator", "tool T001",
                                            "tool T004",    "tool T005",    "tool T006", "tool T007"};

// Runs the real dialog against a model that reads the demo database and services that record what
// they are asked to show. Each test gets fresh settings, services and model; what it checks on the
// dialog's controls belongs in the steps given to RunDialog, since the dialog is gone when that
// returns.
class SpecialToolsDlgTest : public testing::Test {
protected:
  // The artefact folder is worked out before the stay begins. The last argument 0 of setenv keeps
  // a folder that the environment already names.
  void SetUp() override
  {
    // The screenshots go to the build folder, not into the medium the test stays in.
    setenv("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string().c_str(), 0);
    m_stay.Enter(medium::SharedDemoMedium());
    OpenDatabase("01");
  }
  // Google Test calls this even when SetUp failed, so the stay ends in that case too.
  void TearDown() override { m_stay.Leave(); }

  // The language is the two-digit part of the file name: "01" opens Tessid01.db3. A failed ASSERT
  // leaves just this helper; when it happens during SetUp, the test body does not run.
  void OpenDatabase(const std::string& language)
  {
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(GetProductDataPath() + "Tessid" + language + ".db3", error))
        << error;
  }

  // Loads K101's main group 11 and runs the dialog with the steps inside its modal loop.
  void RunDialog(const std::function<void(CSpecialToolsDlg&)>& steps, const std::string& modelText = "K101 - Roadster")
  {
    // The rows are loaded anew on each call, before the dialog is built, so one test can run the
    // dialog several times and start from the same closed list. The dialog is a local: its
    // destruction at the end of this method detaches it from the model. An ASSERT inside the steps
    // ends the steps, not the calling test.
    model.LoadForDocument(CInfoTypeSw(), "K101", "11");
    CSpecialToolsDlg dialog(services, model, modelText, "11 - Motor", nullptr);
    RunDialogModal(dialog, [&] { steps(dialog); });
  }

  // The order of these members matters: the model is built from the settings and the services, so
  // they must be declared before it, and they are then destroyed after it.
  CMediumStay m_stay;
  CAppSettings settings;
  CFakeToolsServices services;
  CAnsweringToolsModel model{&settings, services};
};

}  // namespace

// MakeTitle is static and works on text alone, so this test needs neither the medium nor a window.
TEST(SpecialToolsTitleTest, TheWordMODELLEAndWhatStandsBeforeItFallAway)
{
  // The dash after the word goes as well: "ALLE MODELLE - K101" leaves "K101". The mixed-case
  // "Modelle" in the second case stays, and the word with nothing behind it leaves an empty title.
  const std::pair<std::string, std::string> cases[] = {
      {"K101 - Roadster", "K101 - Roadster"},
      {"MODELLE - Alle Modelle", "Alle Modelle"},
      {"ALLE MODELLE - K101", "K101"},
      {"MODELLE", ""},
      {"", ""},
  };
  for (const auto& [text, title] : cases) EXPECT_EQ(CSpecialToolsDlg::MakeTitle(text), title) << text;
}

TEST_F(SpecialToolsDlgTest, ShowsTheRowsAndADoubleClickOpensAndClosesASet)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    EXPECT_EQ(LinesOf(tools), kClosedLines);
    EXPECT_EQ(dialog.GetHeaderList().GetCount(), 1);
    // The first line, a set, is selected from the start without any click.
    EXPECT_EQ(tools.GetCurSel(), 0);
    EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(CSpecialToolsDlg::kCaptionText));
    ASSERT_NE(dialog.GetLabel(CSpecialToolsDlg::kTitle), nullptr);
    EXPECT_EQ(FromWx(dialog.GetLabel(CSpecialToolsDlg::kTitle)->GetLabel()),
              GetProgramText(CSpecialToolsDlg::kCaptionText) + " K101 - Roadster");
    EXPECT_EQ(FromWx(dialog.GetLabel(CSpecialToolsDlg::kGroup)->GetLabel()), "11 - Motor");
    EXPECT_TRUE(dialog.GetButton(CSpecialToolsDlg::kPrint)->IsEnabled()) << "the fake services have a printer";
    EXPECT_TRUE(dialog.GetButton(CSpecialToolsDlg::kOpenAll)->IsEnabled());

    windowtest::DoubleClickAt(&tools, CentreOfLine(tools, 0));
    EXPECT_EQ(LinesOf(tools),
              (std::vector<std::string>{"set WS01 (-)", "member T001", "member T002", "member T003", "set WS02 (+)",
                                        "separator", "tool T001", "tool T004", "tool T005", "tool T006", "tool T007"}));
    EXPECT_EQ(tools.GetCurSel(), 0);

    // A member or a single tool does not open; the selection stays.
    windowtest::DoubleClickAt(&tools, CentreOfLine(tools, 2));
    EXPECT_EQ(LinesOf(tools).size(), 11u);
    EXPECT_EQ(tools.GetCurSel(), 2);

    windowtest::DoubleClickAt(&tools, CentreOfLine(tools, 0));
    EXPECT_EQ(LinesOf(tools), kClosedLines);
  });
  // Checked after RunDialog, when the dialog has been destroyed; inside the steps the rows are
  // still loaded.
  EXPECT_EQ(model.GetLoadedRows().GetCount(), 0) << "closing the dialog empties the model's rows";
  EXPECT_EQ(model.GetView(), nullptr);
}

TEST_F(SpecialToolsDlgTest, TheArrowKeysStepOverTheSeparatorOnlyInTheToolList)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    ASSERT_EQ(LinesOf(tools), kClosedLines);
    // The simulated keys go to the window with the focus, so the list must have it before the
    // first key is pressed.
    tools.SetFocus();
    tools.SetCurSel(1);
    windowtest::PressKey(WXK_DOWN);
    EXPECT_EQ(tools.GetCurSel(), 3) << "down onto the separator goes on to the first single tool";
    EXPECT_EQ(dialog.GetDirection(), "DOWN");
    windowtest::PressKey(WXK_UP);
    EXPECT_EQ(tools.GetCurSel(), 1) << "up onto the separator goes on to the line above it";
    EXPECT_EQ(dialog.GetDirection(), "UP");
    // Right acts like Down here: it skips from 1 to 3 and leaves the direction at "DOWN", which
    // the last check of this test relies on.
    windowtest::PressKey(WXK_RIGHT);
    EXPECT_EQ(tools.GetCurSel(), 3);

    // Elsewhere in the dialog the arrows do nothing.
    dialog.GetButton(CSpecialToolsDlg::kFind)->SetFocus();
    // Gives the focus change time to take effect; otherwise the key could still reach the tool
    // list.
    windowtest::Settle(50);
    windowtest::PressKey(WXK_UP);
    EXPECT_EQ(tools.GetCurSel(), 3);
    // "DOWN" is left over from the Right key. Had the dialog handled this Up, the direction would
    // read "UP" even if the selection had stayed.
    EXPECT_EQ(dialog.GetDirection(), "DOWN");
  });
}

TEST_F(SpecialToolsDlgTest, PictureAndDocumentButtonsFollowTheSelectedRow)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    CSkinButton* picture = dialog.GetButton(CSpecialToolsDlg::kPicture);
    CSkinButton* document = dialog.GetButton(CSpecialToolsDlg::kDocument);
    ASSERT_TRUE(picture && document);
    // One row with a picture and one without, so the button must switch on and off again as the
    // selection moves. Both are looked up in the closed list, where T001 is the single tool.
    for (const auto& [anchor, hasPicture] : {std::pair{"T001", true}, std::pair{"T005", false}}) {
      SCOPED_TRACE(anchor);
      const int line = LineOfAnchor(tools, anchor);
      ASSERT_GE(line, 0);
      // The row is chosen with a real click, so the buttons have to follow the selection as a user
      // makes it.
      windowtest::ClickAt(&tools, CentreOfLine(tools, line));
      ASSERT_EQ(tools.GetCurSel(), line);
      EXPECT_EQ(picture->IsEnabled(), hasPicture);
      const auto* row = dynamic_cast<const CSpecialToolItem*>(tools.GetItemAt(line));
      // What is expected comes from the row itself: the button is enabled exactly when the row has
      // a document path.
      EXPECT_EQ(document->IsEnabled(), !row->GetDocumentPath().empty());
    }

    // The buttons reach the program through the model.
    windowtest::ClickAt(&tools, CentreOfLine(tools, LineOfAnchor(tools, "T001")));
    // The handlers are called directly and work on the row selected just before, so the usage text
    // must begin with T001.
    dialog.OnModelUsage();
    dialog.OnUnitsPage();
    dialog.OnPrint();
    // Fatal, because the next lines index into the three entries. They stand in the order of the
    // calls: usage, units page, print.
    ASSERT_EQ(services.shown.size(), 3u);
    // rfind with position 0 tests whether the text starts with "usage T001"; what follows it is
    // left open.
    EXPECT_EQ(services.shown[0].rfind("usage T001", 0), 0u) << services.shown[0];
    EXPECT_EQ(services.shown[1], "units " + GetDataPath() + "Tessid/Qor-Pelvanor/Tools/Unit.htm");
    EXPECT_EQ(services.shown[2], "print K101 - Roadster / 11 - Motor / 8");
  });
}

TEST_F(SpecialToolsDlgTest, OpenAllTicksOpenEverySetAndUntickingClosesThem)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    CSkinButton* openAll = dialog.GetButton(CSpecialToolsDlg::kOpenAll);
    ASSERT_NE(openAll, nullptr);
    tools.SetCurSel(5);
    windowtest::ClickAt(openAll, wxPoint(openAll->GetSize().x / 2, openAll->GetSize().y / 2));
    EXPECT_EQ(openAll->GetCheck(), 1);
    // WS02 has no members: opening it changes its sign to (-) and adds no line, so the separator
    // follows it directly.
    EXPECT_EQ(LinesOf(tools),
              (std::vector<std::string>{"set WS01 (-)", "member T001", "member T002", "member T003", "set WS02 (-)",
                                        "separator", "tool T001", "tool T004", "tool T005", "tool T006", "tool T007"}));
    EXPECT_EQ(tools.GetCurSel(), 0);

    tools.SetCurSel(3);
    windowtest::ClickAt(openAll, wxPoint(openAll->GetSize().x / 2, openAll->GetSize().y / 2));
    EXPECT_EQ(openAll->GetCheck(), 0);
    EXPECT_EQ(LinesOf(tools), kClosedLines);
    EXPECT_EQ(tools.GetCurSel(), 0);
    // The click was on the button, yet the focus has to end in the list, so the arrow keys work
    // there at once.
    EXPECT_EQ(wxWindow::FindFocus(), &tools);
  });
}

TEST_F(SpecialToolsDlgTest, CtrlFOpensTheFindWindowWhoseFindNextSelectsAMatchAndClosingRemovesIt)
{
  // A weak reference turns null when its window is destroyed. It is declared outside the steps so
  // that it can still be asked after the dialog has gone.
  wxWeakRef<CFindDlg> findWindow;
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    tools.SetFocus();
    windowtest::PressKey('F', wxMOD_CONTROL);
    findWindow = dialog.GetFindWindow().GetFindWindow();
    ASSERT_TRUE(findWindow);
    EXPECT_TRUE(windowtest::RunUntil([&] { return findWindow->IsShown(); }));
    EXPECT_EQ(dialog.GetFindActive(), 1);

    const auto* t006 = dynamic_cast<const CSpecialToolItem*>(tools.GetItemAt(LineOfAnchor(tools, "T006")));
    ASSERT_NE(t006, nullptr);
    // The search text is taken from the T006 row as loaded, without its trailing blanks, so the
    // test does not depend on how that number is written in the demo data.
    dialog.GetFindWindow().SetFindWindowSearchText(TrimmedRight(t006->GetToolNumber()));
    dialog.GetFindWindow().ForwardFindWindowCommand();
    // The result of the wait is not used; a timeout after five seconds shows up in the check
    // below.
    windowtest::RunUntil([&] { return tools.GetCurSel() == LineOfAnchor(tools, "T006"); }, 5000);
    EXPECT_EQ(tools.GetCurSel(), LineOfAnchor(tools, "T006"));
  });
  // wxWidgets deletes top-level windows later, from the event loop, so the loop must run a little
  // before the reference can be expected to be null.
  windowtest::Settle(100);
  EXPECT_FALSE(findWindow) << "the find window goes with the dialog";
}

namespace {

// The wrap questions on the screen, innermost last.
std::vector<CInfoMessageDlg*> ShownQuestions()
{
  // wxTopLevelWindows keeps the order of creation, which puts the newest question at the end.
  // Other message forms and questions that are not modal are left out. The result is a copy, so a
  // caller may close the questions while going through it.
  std::vector<CInfoMessageDlg*> questions;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* question = dynamic_cast<CInfoMessageDlg*>(window);
        question && question->GetForm() == CInfoMessageDlg::EForm::Question && question->IsModal())
      questions.push_back(question);
  return questions;
}

// Ctrl+F in the tool list, and the find window that comes up on the screen.
void ShowFindWindow(CSpecialToolsDlg& dialog, wxWeakRef<CFindDlg>& findWindow)
{
  // The window is handed back through the weak reference. The ASSERTs end just this function, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  dialog.GetToolList().SetFocus();
  windowtest::PressKey('F', wxMOD_CONTROL);
  findWindow = dialog.GetFindWindow().GetFindWindow();
  ASSERT_TRUE(findWindow);
  ASSERT_TRUE(windowtest::RunUntil([&] { return findWindow->IsShownOnScreen(); }));
}

}  // namespace

// While the wrap question is up the find window is hidden, also when the dialog's activation changes,
// and a second Find Next meanwhile asks nothing; afterwards the window is back.
TEST_F(SpecialToolsDlgTest, TheFindWindowIsHiddenWhileTheWrapQuestionIsUp)
{
  // Makes the wrap question a real modal window, which the test finds among the top-level windows
  // and answers itself.
  model.askOnScreen = true;
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    wxWeakRef<CFindDlg> findWindow;
    ASSERT_NO_FATAL_FAILURE(ShowFindWindow(dialog, findWindow));
    const auto* t006 = dynamic_cast<const CSpecialToolItem*>(tools.GetItemAt(LineOfAnchor(tools, "T006")));
    ASSERT_NE(t006, nullptr);
    dialog.GetFindWindow().SetFindWindowSearchText(TrimmedRight(t006->GetToolNumber()));
    dialog.GetFindWindow().ForwardFindWindowCommand();
    // The first Find Next has to land on T006; the one sent further down then starts from this
    // match and brings the wrap question.
    ASSERT_EQ(tools.GetCurSel(), LineOfAnchor(tools, "T006"));

    // Each start value is the opposite of what is expected, or impossible, so the checks fail if
    // the nested steps never run.
    bool shownDuring = true;
    int openDuring = -1;
    size_t questionsDuring = 0;
    int openAfterSecond = -1;
    bool seen = false;
    // Runs inside the question's modal loop.
    dialog.CallAfter([&] {
      // These steps wait for the question themselves, because they can be called before it is on
      // the screen. After three seconds they go on, and "seen" stays false.
      seen = windowtest::RunUntil([] { return !ShownQuestions().empty(); }, 3000);
      windowtest::RunFor(300);  // the dialog's activation moves
      shownDuring = findWindow && findWindow->IsShown();
      openDuring = model.IsWrapQuestionOpen();
      // A second Find Next; a second question, when one comes, is answered from inside its own loop.
      dialog.CallAfter([&] {
        // Queued before the second Find Next, since a second question would hold that call in its
        // own modal loop. Ending the newest question from here lets the test report the failure
        // instead of hanging.
        questionsDuring = ShownQuestions().size();
        if (questionsDuring > 1) ShownQuestions().back()->EndModal(wxID_NO);
      });
      dialog.GetFindWindow().ForwardFindWindowCommand();
      windowtest::RunFor(200);  // a second question, if any, comes within this time
      openAfterSecond = model.IsWrapQuestionOpen();
      // Answering No ends the modal loop that the outer Find Next is waiting in; without this the
      // test would never get past that call.
      for (auto* question : ShownQuestions()) question->EndModal(wxID_NO);
    });
    // Does not return until the question is answered, so the steps that answer it had to be queued
    // before. The checks below run when the question is gone.
    dialog.GetFindWindow().ForwardFindWindowCommand();
    EXPECT_TRUE(seen) << "the wrap question came";
    EXPECT_FALSE(shownDuring) << "the find window is hidden while the question is up";
    EXPECT_EQ(openDuring, 1);
    EXPECT_EQ(questionsDuring, 1u) << "a second Find Next stacked a second question";
    EXPECT_EQ(openAfterSecond, 1) << "the question is still up";
    EXPECT_EQ(model.IsWrapQuestionOpen(), 0);
    // The window may come back a moment after the question closes, so this waits for it rather
    // than asking once.
    EXPECT_TRUE(windowtest::RunUntil([&] { return findWindow && findWindow->IsShown(); }))
        << "the find window is back after the question";
    EXPECT_EQ(tools.GetCurSel(), LineOfAnchor(tools, "T006")) << "No keeps the match";
  });
}

// The windows the dialog opens over itself (model usage, the tool's document, the units page, the print
// preview) hide the find window, which searches the list under them, while they are up.
TEST_F(SpecialToolsDlgTest, TheFindWindowIsHiddenWhileAWindowOfTheDialogIsUp)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    wxWeakRef<CFindDlg> findWindow;
    ASSERT_NO_FATAL_FAILURE(ShowFindWindow(dialog, findWindow));
    // Takes the first row that has a document, so that the document button is enabled together
    // with the others. The loop stops as soon as a line is found.
    int line = -1;
    for (int i = 0; i < tools.GetCount() && line < 0; ++i)
      if (const auto* row = dynamic_cast<const CSpecialToolItem*>(tools.GetItemAt(i));
          row && !row->IsSeparatorRow() && !row->GetDocumentPath().empty())
        line = i;
    ASSERT_GE(line, 0) << "a tool with a document";
    windowtest::ClickAt(&tools, CentreOfLine(tools, line));
    ASSERT_EQ(tools.GetCurSel(), line);
    for (const int number : {CSpecialToolsDlg::kModelUsage, CSpecialToolsDlg::kDocument, CSpecialToolsDlg::kUnitsPage,
                             CSpecialToolsDlg::kPrint}) {
      SCOPED_TRACE("button " + std::to_string(number));
      // -1 means that no window has been asked for yet, 0 that the find window was hidden at that
      // moment, 1 that it was visible.
      int shownDuring = -1;
      // The services call this at the moment they are asked to show a window, the one point at
      // which the hidden state can be observed.
      services.onShow = [&] { shownDuring = findWindow && findWindow->IsShown() ? 1 : 0; };
      CSkinButton* button = dialog.GetButton(number);
      ASSERT_TRUE(button && button->IsEnabled());
      windowtest::ClickAt(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
      EXPECT_TRUE(windowtest::RunUntil([&] { return shownDuring >= 0; })) << "the window came";
      EXPECT_EQ(shownDuring, 0) << "the find window is hidden while the window is up";
      EXPECT_TRUE(windowtest::RunUntil([&] { return findWindow && findWindow->IsShown(); }))
          << "the find window is back afterwards";
    }
    // The callback refers to locals of these steps, while the services live on in the fixture; it
    // is taken out before those locals are gone.
    services.onShow = nullptr;
  });
}

TEST_F(SpecialToolsDlgTest, AWiderWindowWidensTheDescriptionAndMovesTheRightButtons)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    EXPECT_EQ(dialog.GetMinSize(), dialog.GetInitialSize()) << "no smaller than at opening";
    // A maximized window would not take the new size set below, so the dialog is first brought
    // back to normal and measured then.
    dialog.Maximize(false);
    windowtest::Settle(100);
    const wxSize before = dialog.GetSize();
    const int shift = model.GetRowPainter().GetColumnShift();
    const int headerShift = model.GetHeaderPainter().GetColumnShift();
    std::map<int, wxRect> rects;
    const int numbers[] = {CSpecialToolsDlg::kFind,    CSpecialToolsDlg::kPrint,   CSpecialToolsDlg::kUnitsPage,
                           CSpecialToolsDlg::kHelp,    CSpecialToolsDlg::kOpenAll, CSpecialToolsDlg::kModelUsage,
                           CSpecialToolsDlg::kPicture, CSpecialToolsDlg::kDocument};
    // The positions are recorded before the resize; every check below compares against them, so
    // the test holds for any starting size.
    for (int number : numbers) rects[number] = dialog.GetButton(number)->GetRect();
    const int toolWidth = dialog.GetToolList().GetSize().x;

    dialog.SetSize(wxSize(before.x + 100, before.y));
    ASSERT_TRUE(windowtest::RunUntil([&] { return dialog.GetSize().x == before.x + 100; }));
    windowtest::Settle(100);

    // Of the 100 added pixels the columns after the description move by 60. The header must shift
    // by the same amount, or its titles would no longer stand over their columns.
    EXPECT_EQ(model.GetRowPainter().GetColumnShift(), shift + 60);
    EXPECT_EQ(model.GetHeaderPainter().GetColumnShift(), headerShift + 60);
    for (int number :
         {CSpecialToolsDlg::kFind, CSpecialToolsDlg::kPrint, CSpecialToolsDlg::kUnitsPage, CSpecialToolsDlg::kHelp})
      EXPECT_EQ(dialog.GetButton(number)->GetRect().x, rects[number].x + 100) << number;
    int grown = 0;
    for (int number : {CSpecialToolsDlg::kOpenAll, CSpecialToolsDlg::kModelUsage, CSpecialToolsDlg::kPicture,
                       CSpecialToolsDlg::kDocument}) {
      // These four buttons share the added width, about 25 pixels each. One may differ by a pixel
      // from rounding, but the sum has to be exactly 100, so no gap or overlap builds up along the
      // row.
      const int growth = dialog.GetButton(number)->GetRect().width - rects[number].width;
      EXPECT_NEAR(growth, 25, 1) << number;
      grown += growth;
    }
    EXPECT_EQ(grown, 100);
    // The last of the four ends the full 100 pixels further right, which also catches buttons that
    // grew without moving along.
    EXPECT_EQ(dialog.GetButton(CSpecialToolsDlg::kDocument)->GetRect().GetRight(),
              rects[CSpecialToolsDlg::kDocument].GetRight() + 100);
    EXPECT_EQ(dialog.GetToolList().GetSize().x, toolWidth + 100);
  });
}

TEST_F(SpecialToolsDlgTest, TheOrderSignsTellWhatTheyMeanInTheirTooltips)
{
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    // The columns after the description move with this shift. Adding it to x lets the test use
    // fixed offsets whatever width the dialog opened with.
    const int shift = model.GetRowPainter().GetColumnShift();
    // T004 has "!", T005 ">", T006 both, T007 a plain number.
    const auto at = [&](const char* anchor, int x) {
      // x counts from the left edge of the line before the shift, y lies 8 pixels below its top.
      const wxRect line = tools.GetItemRect(LineOfAnchor(tools, anchor));
      return dialog.ToolTipAt(wxPoint(line.x + shift + x, line.y + 8));
    };
    EXPECT_EQ(at("T004", 430), GetProgramText(CSpecialToolsDlg::kDealerSignText));
    EXPECT_EQ(at("T005", 435), GetProgramText(CSpecialToolsDlg::kSuccessorSignText));
    // T006 shows both signs side by side, so two points in the same cell, 430 and 445, must give
    // different texts.
    EXPECT_EQ(at("T006", 430), GetProgramText(CSpecialToolsDlg::kDealerSignText));
    EXPECT_EQ(at("T006", 445), GetProgramText(CSpecialToolsDlg::kSuccessorSignText));
    // An empty text means no tooltip. T007 has no sign at the place where T004 has one, and on
    // T004 itself x 300 lies away from the sign.
    EXPECT_EQ(at("T007", 430), "");
    EXPECT_EQ(at("T004", 300), "");
  });
}

TEST_F(SpecialToolsDlgTest, TextsFitInTheDemoLanguages)
{
  settings.GetGeneralLayout().SetDesign(1);
  for (const std::string code : {"01", "02", "08", "16"}) {
    SCOPED_TRACE("language " + code);
    UseDemoLanguage(code);
    // The database of the previous language is closed before the next one is opened. SetUp has
    // already opened "01", so this applies to the first round too.
    CAppDatabase::Instance().Close();
    OpenDatabase(code);
    // Language 08 gets a model text that MakeTitle shortens to "K101"; the others keep the longer
    // title.
    RunDialog(
        [&](CSpecialToolsDlg& dialog) {
          for (int number : {CSpecialToolsDlg::kTitle, CSpecialToolsDlg::kGroup}) {
            CSkinLabel* label = dialog.GetLabel(number);
            ASSERT_NE(label, nullptr);
            // wxWidgets caches a window's best size. Dropping it makes the next call measure the
            // text that the label holds now.
            label->InvalidateBestSize();
            EXPECT_LE(label->GetBestSize().y, label->GetSize().y) << "label " << number << " is cut off";
            EXPECT_LE(label->GetBestSize().x, label->GetSize().x) << "label " << number << " is cut off";
          }
          CKeyedListBox& header = dialog.GetHeaderList();
          ASSERT_EQ(header.GetCount(), 1);
          EXPECT_LE(header.GetItemRect(0).height, header.GetClientSize().y) << "the header line is cut off";
          windowtest::TakeScreenshot("special_tools_" + code);
        },
        code == "08" ? "MODELLE - K101" : "K101 - Roadster");
  }
  // The language set here outlasts the test, so it is put back for the tests that run after it in
  // the same process.
  UseDemoLanguage("01");
}

namespace {

// A screenshot that failed gives an invalid image, which the caller has to catch with IsOk before
// using it.
wxImage Screen(const std::string& name)
{
  const std::string file = windowtest::TakeScreenshot(name);
  return file.empty() ? wxImage() : wxImage(file, wxBITMAP_TYPE_PNG);
}

}  // namespace

// The buttons' icons as they are painted, on the design's dark blue faces and on the plain ones of
// the light and the dark theme: each stands out from what it is drawn on, and those of the disabled
// picture and document buttons (the first row, a set, has neither) are dimmer than every enabled one.
TEST_F(SpecialToolsDlgTest, EveryIconStandsOutAndDisabledOnesAreDimmerInBothThemesAndDesigns)
{
  const std::string theme = darktheme::IsDarkRun() ? "dark" : "light";
  // Each design gets a dialog of its own, because the icons are taken off its buttons during the
  // measurement.
  for (int design : {1, 0}) {
    SCOPED_TRACE(theme + " theme, design " + std::to_string(design));
    settings.GetGeneralLayout().SetDesign(design);
    RunDialog([&](CSpecialToolsDlg& dialog) {
      const std::string look = theme + "-design" + std::to_string(design);
      std::vector<int> enabled = {CSpecialToolsDlg::kClose,   CSpecialToolsDlg::kFind,
                                  CSpecialToolsDlg::kPrint,   CSpecialToolsDlg::kUnitsPage,
                                  CSpecialToolsDlg::kOpenAll, CSpecialToolsDlg::kModelUsage};
      // The help button is measured in design 0 and left out of the comparison in design 1.
      if (!design) enabled.push_back(CSpecialToolsDlg::kHelp);
      const std::vector<int> disabled = {CSpecialToolsDlg::kPicture, CSpecialToolsDlg::kDocument};
      for (int number : disabled) ASSERT_FALSE(dialog.GetButton(number)->IsEnabled()) << number;
      const wxImage shot = Screen("special-tools-icons-" + look);
      // Empty icons leave the bare button faces. Whatever differs between the two screenshots
      // inside a button is then its icon, and the second one tells which colour lies under each
      // pixel.
      for (int number : enabled) dialog.GetButton(number)->SetIconHandles(wxIcon(), wxIcon());
      for (int number : disabled) dialog.GetButton(number)->SetIconHandles(wxIcon(), wxIcon());
      const wxImage bare = Screen("special-tools-icons-" + look + "-bare");
      ASSERT_TRUE(shot.IsOk() && bare.IsOk());
      // Starts above any real contrast, so the first enabled button sets the value and later ones
      // can lower it.
      double dimmestEnabled = 1e9;
      for (int number : enabled) {
        const icontest::SInk ink = icontest::InkOver(shot, bare, dialog.GetButton(number)->GetScreenRect());
        // Readable: a quarter of its pixels at least, its outline, stand out 3:1 from what is under them.
        EXPECT_GE(ink.standing, 15) << "button " << number << ": " << icontest::Describe(ink);
        EXPECT_GE(ink.Share(), 0.25) << "button " << number << ": " << icontest::Describe(ink);
        dimmestEnabled = std::min(dimmestEnabled, ink.contrast);
      }
      // The disabled icons must still be there, with more than 15 pixels, yet have less contrast
      // than the weakest enabled one. Without the pixel check a missing icon would pass as a dim
      // one.
      for (int number : disabled) {
        const icontest::SInk ink = icontest::InkOver(shot, bare, dialog.GetButton(number)->GetScreenRect());
        EXPECT_GT(ink.pixels, 15) << "button " << number << " shows no icon";
        EXPECT_LT(ink.contrast, dimmestEnabled) << "button " << number << ": " << icontest::Describe(ink);
      }
    });
  }
  // The light run starts this same test once more under the dark theme and expects the result 0.
  // The condition keeps the dark run from starting yet another.
  if (!darktheme::IsDarkRun()) {
    EXPECT_EQ(darktheme::RunDark("SpecialToolsDlgTest.EveryIconStandsOutAndDisabledOnesAreDimmer*"), 0);
  }
}

namespace {

// GTK's tooltip windows on the screen now.
int ShownTooltipWindows()
{
  // GTK has no public type for its tooltip window, so it is recognised by its type name. Windows
  // that exist but are not mapped do not count. Freeing the list does not touch the windows in it.
  int shown = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* at = windows; at; at = at->next)
    if (GTK_IS_WIDGET(at->data) && gtk_widget_get_mapped(GTK_WIDGET(at->data)) &&
        std::string(G_OBJECT_TYPE_NAME(at->data)) == "GtkTooltipWindow")
      ++shown;
  g_list_free(windows);
  return shown;
}

// The dialog's tooltip was up when its button opened the picture viewer; the viewer is moved off the
// button and the pointer rests on it again.
TEST_F(SpecialToolsDlgTest, NoTooltipShowsOnTheDialogWhileThePictureViewerIsOpen)
{
  // Every modal window of the program passes the hook (as the program installs it at its start).
  CModalWindowHook::Install();
  RunDialog([&](CSpecialToolsDlg& dialog) {
    CKeyedListBox& tools = dialog.GetToolList();
    windowtest::ClickAt(&tools, CentreOfLine(tools, LineOfAnchor(tools, "T001")));
    CSkinButton* picture = dialog.GetButton(CSpecialToolsDlg::kPicture);
    ASSERT_TRUE(picture && picture->IsEnabled());
    wxUIActionSimulator sim;
    // The pointer goes to the middle of the button and then 3 pixels aside, so the button sees a
    // movement within itself and not just the pointer's arrival. The same pair of moves is
    // repeated below wherever a tooltip could come up.
    sim.MouseMove(picture->ClientToScreen(wxPoint(picture->GetSize().x / 2, picture->GetSize().y / 2)));
    windowtest::Settle(100);
    sim.MouseMove(picture->ClientToScreen(wxPoint(picture->GetSize().x / 2 + 3, picture->GetSize().y / 2)));
    const bool tipShown = windowtest::RunUntil([] { return ShownTooltipWindows() > 0; }, 3000);
    ASSERT_TRUE(tipShown) << "the tooltip came up before the click";
    // -1 until the steps inside the viewer have counted; the wait after the click looks for a
    // value of 0 or more.
    int during = -1;
    // Queued before the click, because the viewer runs a modal loop of its own; these steps are
    // carried out there and close it at the end.
    wxTheApp->CallAfter([&] {
      windowtest::RunUntil([] { return CViewerDlg::OpenViewers().size() == 1; }, 8000);
      windowtest::RunFor(1000);  // no tooltip comes up over the open viewer within this time
      // Two counts are added up: one with the pointer where the click left it, one after it has
      // come back to the uncovered button. A tooltip in either case makes the sum greater than 0.
      during = ShownTooltipWindows();
      if (!CViewerDlg::OpenViewers().empty()) CViewerDlg::OpenViewers().back()->Move(500, 450);
      windowtest::Settle(300);
      wxUIActionSimulator over;
      over.MouseMove(picture->ClientToScreen(wxPoint(picture->GetSize().x / 2, picture->GetSize().y / 2)));
      windowtest::Settle(100);
      over.MouseMove(picture->ClientToScreen(wxPoint(picture->GetSize().x / 2 + 3, picture->GetSize().y / 2)));
      windowtest::RunFor(2000);  // no tooltip comes up within this time
      during += ShownTooltipWindows();
      windowtest::TakeScreenshot("special_tools_picture_open");
      // Ends the viewer's modal loop so that the dialog's steps can go on.
      if (!CViewerDlg::OpenViewers().empty()) CViewerDlg::OpenViewers().back()->EndModal(wxID_CANCEL);
    });
    sim.MouseClick();
    windowtest::RunUntil([&] { return during >= 0; }, 12000);
    EXPECT_EQ(during, 0) << "a tooltip shows over the dialog while the picture viewer is open";
    // Back on the dialog, its tooltips show again.
    ASSERT_TRUE(windowtest::RunUntil([] { return CViewerDlg::OpenViewers().empty(); }, 5000));
    // Shows that tooltips are held back just while the viewer is open: the same movement as before
    // the click must bring one up again.
    sim.MouseMove(picture->ClientToScreen(wxPoint(picture->GetSize().x / 2, picture->GetSize().y / 2)));
    windowtest::Settle(100);
    sim.MouseMove(picture->ClientToScreen(wxPoint(picture->GetSize().x / 2 + 3, picture->GetSize().y / 2)));
    EXPECT_TRUE(windowtest::RunUntil([] { return ShownTooltipWindows() > 0; }, 3000)) << "the tooltips are back";
  });
}

}  // namespace
