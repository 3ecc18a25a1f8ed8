// The preview on the screen: the page choice by clicks, typing and the radio buttons, paging from
// any control, the page-number option, printing into a PDF read back, and what the user is told
// when a print does not happen.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include <set>

#include "controls/DialogKeys.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/WxText.h"
#include "print/PreviewPageCtrl.h"
#include "print/dialogs/PreviewFixture.h"
#include "storage/Language.h"
#include "support/ModalDialog.h"
#include "support/WindowTest.h"

namespace {

using Pages = std::set<int>;

// Collects what the dialog tells the user instead of showing it. The sink holds a pointer to this
// object and drops the second argument, so the object has to stay in place and outlive every
// dialog that got its sink; the tests declare it before the dialog for that reason.
struct SMessages {
  std::vector<std::string> texts;
  CPrintPreviewDlg::MessageSink Sink()
  {
    return [this](const std::string& text, int) { texts.push_back(text); };
  }
};

// Clicks the middle of the page window with the pointer, so the click goes to whichever page is
// shown at that moment; a test pages first and clicks afterwards.
void ClickPage(CPrintPreviewDlg& dialog)
{
  wxWindow* page = dialog.GetPageCtrl();
  windowtest::ClickAt(page, wxPoint(page->GetClientSize().x / 2, page->GetClientSize().y / 2));
}

// ASSERT_TRUE returns from this helper only: when the button cannot be pressed the test is marked
// as failed, but the calling steps go on.
void Press(wxWindow* button) { ASSERT_TRUE(CDialogKeys::PressButton(button)); }

// The click lands 6 pixels from the left edge at half height, a place that does not depend on how
// long the radio button's text is in the current language.
void PressRadio(CSkinRadioButton* radio) { windowtest::ClickAt(radio, wxPoint(6, radio->GetClientSize().y / 2)); }

// How many pixels of the page window on the screen are the light grey of a page left out.
int GreyPixels(wxWindow* page)
{
  // The colours are read from a screenshot, so what counts is what really reached the screen.
  // Without a readable picture the result is -1, which fails both kinds of check made with it,
  // "equals 0" and "more than 1000".
  const std::string file = windowtest::TakeScreenshot("preview_grey_probe");
  wxImage shot;
  if (file.empty() || !shot.LoadFile(file)) return -1;
  // The picture is addressed in screen coordinates, so the window's client area is moved there
  // first.
  const wxRect rect(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
  int count = 0;
  // Every second pixel in both directions is looked at, about a quarter of the area: a count of
  // 1000 stands for roughly 4000 grey pixels.
  for (int y = rect.y; y < rect.GetBottom(); y += 2)
    for (int x = rect.x; x < rect.GetRight(); x += 2)
      if (shot.GetRed(x, y) == 0xC0 && shot.GetGreen(x, y) == 0xC0 && shot.GetBlue(x, y) == 0xC0) ++count;
  return count;
}

}  // namespace

// With a single page there is nothing to choose: the list, the scroll bar and both radio buttons
// are disabled, and the page stays chosen whatever is clicked.
TEST(PrintPreviewDlgTest, OnePageOffersNoChoiceAndPrintsIt)
{
  SPreviewJob fixture(1);
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  const int result = RunDialogModal(dialog, [&] {
    EXPECT_EQ(dialog.GetPageListText(), "1");
    EXPECT_FALSE(dialog.GetPageListEdit()->IsEnabled());
    EXPECT_FALSE(dialog.GetScrollBar()->IsEnabled());
    for (int number : {CPrintPreviewDlg::kAllPages, CPrintPreviewDlg::kPageList})
      EXPECT_FALSE(dialog.GetRadioButton(number)->IsEnabled()) << number;
    EXPECT_TRUE(dialog.GetRadioButton(CPrintPreviewDlg::kPageList)->GetCheck());
    // On a longer document this click would take the shown page out; here it would leave an empty
    // choice, so the text "1" and the set {1} must both survive it.
    ClickPage(dialog);
    EXPECT_EQ(dialog.GetPageListText(), "1");
    EXPECT_EQ(fixture.job->GetPageSet(), Pages({1}));
    EXPECT_EQ(FromWx(dialog.GetLabel(CPrintPreviewDlg::kPrinterName)->GetLabel()), "Werkstatt-Laser");
    Press(dialog.GetButton(CPrintPreviewDlg::kPrint));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(fixture.PrintedSheets(), std::vector<std::string>({"Sheet1"}));
}

// Clicking page 2 of 3 leaves it out and greys it; "All Pages" shows every page white and prints
// all three; "Pages:" greys page 2 again. A reused job starts with every page again.
TEST(PrintPreviewDlgTest, ClickingAPageLeavesItOutAndAllPagesPrintsEveryPage)
{
  SPreviewJob fixture(3);
  {
    // The inner block destroys the first preview before the second one opens over the same job.
    CPrintPreviewDlg dialog(*fixture.job, nullptr);
    RunDialogModal(dialog, [&] {
      EXPECT_EQ(dialog.GetPageListText(), "1-3");
      // The count before any click is the baseline: the page as drawn holds none of this grey, so
      // grey found later comes from leaving the page out.
      EXPECT_EQ(GreyPixels(dialog.GetPageCtrl()), 0);
      // The focus is put into the edit field on purpose: Page Down has to page from there, and the
      // click on the page further down must not take the focus away.
      dialog.GetPageListEdit()->SetFocus();
      windowtest::PressKey(WXK_PAGEDOWN);
      ASSERT_EQ(dialog.GetShownPage(), 2);
      ClickPage(dialog);
      EXPECT_EQ(dialog.GetPageListText(), "1,3");
      EXPECT_TRUE(dialog.GetRadioButton(CPrintPreviewDlg::kPageList)->GetCheck());
      EXPECT_FALSE(dialog.GetRadioButton(CPrintPreviewDlg::kAllPages)->GetCheck());
      EXPECT_TRUE(dialog.GetPageListEdit()->HasFocus());
      EXPECT_GT(GreyPixels(dialog.GetPageCtrl()), 1000);
      Press(dialog.GetButton(CPrintPreviewDlg::kPrint));
      // A print that succeeds closes the window, unlike a cancelled or failed one, which leaves it
      // open.
      EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_EQ(fixture.PrintedSheets(), std::vector<std::string>({"Sheet1", "Sheet3"}));
  }
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  RunDialogModal(dialog, [&] {
    // The first preview ended with pages 1 and 3 chosen; the full range here shows that the new
    // window did not take that choice over from the job.
    EXPECT_EQ(dialog.GetPageListText(), "1-3");
    // No control is given the focus here: End goes to page 3 and Page Up back to page 2 from
    // wherever the focus is when the window opens.
    windowtest::PressKey(WXK_END);
    windowtest::PressKey(WXK_PAGEUP);
    ASSERT_EQ(dialog.GetShownPage(), 2);
    ClickPage(dialog);
    ASSERT_EQ(dialog.GetPageListText(), "1,3");
    PressRadio(dialog.GetRadioButton(CPrintPreviewDlg::kAllPages));
    EXPECT_TRUE(dialog.IsAllPagesChosen());
    EXPECT_FALSE(dialog.GetRadioButton(CPrintPreviewDlg::kPageList)->GetCheck());
    EXPECT_FALSE(dialog.GetPageListEdit()->IsEnabled());
    EXPECT_EQ(fixture.job->GetPageSet(), Pages({1, 3})) << "the choice stays for a later \"Pages:\"";
    EXPECT_EQ(GreyPixels(dialog.GetPageCtrl()), 0);
    PressRadio(dialog.GetRadioButton(CPrintPreviewDlg::kPageList));
    EXPECT_FALSE(dialog.IsAllPagesChosen());
    EXPECT_TRUE(dialog.GetPageListEdit()->IsEnabled());
    EXPECT_GT(GreyPixels(dialog.GetPageCtrl()), 1000);
    // At this point pages 1 and 3 are still the stored choice, so three printed sheets prove that
    // "All Pages" overrides it when printing.
    PressRadio(dialog.GetRadioButton(CPrintPreviewDlg::kAllPages));
    Press(dialog.GetButton(CPrintPreviewDlg::kPrint));
  });
  // Both previews print into the same PDF path; exactly three sheets also show that the second
  // printout replaced the first one's two sheets.
  EXPECT_EQ(fixture.PrintedSheets(), std::vector<std::string>({"Sheet1", "Sheet2", "Sheet3"}));
}

// Every key press parses the text anew.
TEST(PrintPreviewDlgTest, TypingThePageListChoosesAsItIsTyped)
{
  SPreviewJob fixture(5);
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  RunDialogModal(dialog, [&] {
    wxTextCtrl* edit = dialog.GetPageListEdit();
    ASSERT_TRUE(edit->IsEnabled());
    edit->SetFocus();
    // With the whole text selected, the first key replaces "1-5" instead of being added to it.
    edit->SelectAll();
    windowtest::PressKey('2');
    EXPECT_EQ(fixture.job->GetPageSet(), Pages({2}));
    windowtest::PressKey('-');
    EXPECT_EQ(dialog.GetPageListText(), "2-");
    // A range without an end runs to the last page: "2-" of 5 pages gives 2, 3, 4 and 5.
    EXPECT_EQ(fixture.job->GetPageSet(), Pages({2, 3, 4, 5}));
    // The two presses turn "2-" into "2" and then into nothing. A list without text means every
    // page, not none.
    windowtest::PressKey(WXK_BACK);
    windowtest::PressKey(WXK_BACK);
    EXPECT_EQ(dialog.GetPageListText(), "");
    EXPECT_EQ(fixture.job->GetPageSet(), Pages({1, 2, 3, 4, 5}));
    // Page 9 lies beyond the 5 pages, so nothing is chosen. Only the set is empty now, the text is
    // not, and that is what separates this case from the one above.
    windowtest::PressKey('9');
    EXPECT_TRUE(fixture.job->GetPageSet().empty());
  });
}

// Page Up / Page Down stop at the ends, Home and End jump, from whichever control has the focus;
// the scroll bar pages as well and stays inside the range.
TEST(PrintPreviewDlgTest, PagingByKeysAndScrollBarStaysInsideThePages)
{
  SPreviewJob fixture(3);
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  RunDialogModal(dialog, [&] {
    struct SKey {
      int focus, key, page;
    };
    // Each row starts on the page where the row before it ended, beginning with page 1, so the
    // order matters. The shown page runs 1, 2, 3, 3, 1, 1, 2; the repeated 3 and the last two 1s
    // are the stops at the ends.
    const SKey keys[] = {
        {CPrintPreviewDlg::kPageListEdit, WXK_PAGEUP, 1},
        {CPrintPreviewDlg::kPageListEdit, WXK_PAGEDOWN, 2},
        {CPrintPreviewDlg::kPrint, WXK_END, 3},
        {CPrintPreviewDlg::kPrint, WXK_PAGEDOWN, 3},
        {CPrintPreviewDlg::kPageNumberOption, WXK_HOME, 1},
        {CPrintPreviewDlg::kPageNumberOption, WXK_PAGEUP, 1},
        {CPrintPreviewDlg::kClose, WXK_PAGEDOWN, 2},
    };
    for (const SKey& k : keys) {
      wxWindow* focus = dialog.FindWindow(ControlNumberToId(k.focus));
      ASSERT_NE(focus, nullptr);
      focus->SetFocus();
      // Lets the change of focus take effect before the key is sent, so that the key reaches the
      // control named in the row.
      windowtest::Settle(50);
      windowtest::PressKey(k.key);
      EXPECT_EQ(dialog.GetShownPage(), k.page) << "key " << k.key << " on control " << k.focus;
      EXPECT_EQ(fixture.job->GetPreviewPage(), k.page);
      // The scroll bar counts from 0 and the pages from 1: page 3 is position 2.
      EXPECT_EQ(dialog.GetScrollBar()->GetThumbPosition(), k.page - 1);
    }
    EXPECT_TRUE(dialog.IsModal());

    struct SScroll {
      wxEventType type;
      int position, page;
    };
    // The events carry the position the bar would have after the move, and the page expected is
    // that position plus one. The rows go on from page 2, where the keys ended; line up at 0 and
    // line down at 2 are the cases that must stay put.
    const SScroll scrolls[] = {
        {wxEVT_SCROLL_TOP, 0, 1},      {wxEVT_SCROLL_LINEUP, 0, 1},   {wxEVT_SCROLL_LINEDOWN, 1, 2},
        {wxEVT_SCROLL_PAGEDOWN, 2, 3}, {wxEVT_SCROLL_LINEDOWN, 2, 3}, {wxEVT_SCROLL_THUMBTRACK, 1, 2},
        {wxEVT_SCROLL_PAGEUP, 0, 1},   {wxEVT_SCROLL_BOTTOM, 2, 3},
    };
    for (const SScroll& s : scrolls) {
      wxScrollEvent event(s.type, dialog.GetScrollBar()->GetId(), s.position, wxVERTICAL);
      event.SetEventObject(dialog.GetScrollBar());
      // The event is handled before this call returns, so the shown page can be read straight away
      // without waiting.
      dialog.GetScrollBar()->ProcessWindowEvent(event);
      EXPECT_EQ(dialog.GetShownPage(), s.page) << "scroll event " << s.type;
    }
  });
}

// The box starts ticked and sets the job's option on, whatever an earlier preview left; unticked,
// the preview and the printout lose the page number.
TEST(PrintPreviewDlgTest, ThePageNumberOptionFollowsTheBox)
{
  SPreviewJob fixture(3);
  // The option is switched off before the window exists; only then does a value of 1 afterwards
  // prove that the preview set it.
  fixture.job->SetOptionFlag(0);
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  RunDialogModal(dialog, [&] {
    EXPECT_TRUE(dialog.GetPageNumberBox()->IsChecked());
    EXPECT_EQ(fixture.job->GetOptionFlag(), 1);
    // Guards the calls of back() that follow, which need at least one page drawn.
    ASSERT_FALSE(fixture.source.m_drawn.empty());
    EXPECT_EQ(fixture.source.m_drawn.back().option, 1);
    wxCheckBox* box = dialog.GetPageNumberBox();
    windowtest::ClickAt(box, wxPoint(box->GetClientSize().x / 2, box->GetClientSize().y / 2));
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(fixture.job->GetOptionFlag(), 0);
    // The page is drawn again only when its window is repainted, some time after the click, so the
    // test waits up to two seconds for a drawing without the option. The check below then reports
    // a wait that ran out.
    windowtest::RunUntil([&] { return fixture.source.m_drawn.back().option == 0; }, 2000);
    EXPECT_EQ(fixture.source.m_drawn.back().option, 0) << "the preview still shows the page number";
    Press(dialog.GetButton(CPrintPreviewDlg::kPrint));
  });
  ASSERT_EQ(fixture.PrintedSheets().size(), 3u);
  // The sheet names hold no slash, so "/3" can come only from a page number such as "1/3".
  for (int page = 1; page <= 3; ++page)
    EXPECT_EQ(fixture.PageText(page).find("/3"), std::string::npos) << "page " << page;

  // The job still has the option at 0 from the first preview. The new window ticks its box again,
  // so the second page carries "2/3" without anyone touching the box.
  CPrintPreviewDlg again(*fixture.job, nullptr);
  RunDialogModal(again, [&] { Press(again.GetButton(CPrintPreviewDlg::kPrint)); });
  EXPECT_NE(fixture.PageText(2).find("2/3"), std::string::npos);
}

namespace {

// What the user is told in the language's own words, in each demo language.
struct SToldTexts {
  const char* language;
  const char* noPrinter;
  const char* cancelled;
  const char* failed;
  const char* noPages;
};

// The expected words are written out here in UTF-8 and pass through Utf8ToLanguageText before each
// comparison, because the dialog hands its texts over in the language's own encoding.
const SToldTexts kToldTexts[] = {
    {"01", "Es ist kein Drucker eingerichtet.", "Das Drucken wurde abgebrochen. Es wurde nichts gedruckt.",
     "Das Drucken ist fehlgeschlagen. Es wurde nichts gedruckt.", "Es ist keine Seite zum Drucken gewählt."},
    {"02", "No printer is set up.", "Printing was cancelled. Nothing was printed.",
     "Printing failed. Nothing was printed.", "No page is chosen for printing."},
    {"08", "プリンターが設定されていません。", "印刷はキャンセルされました。何も印刷されていません。",
     "印刷に失敗しました。何も印刷されていません。", "印刷するページが選択されていません。"},
    {"16", "Принтер не настроен.", "Печать отменена. Ничего не напечатано.", "Ошибка печати. Ничего не напечатано.",
     "Не выбрано ни одной страницы для печати."},
};

}  // namespace

// A print that does not happen says why and leaves the window open; nothing counts as printed.
TEST(PrintPreviewDlgTest, APrintThatDoesNotHappenSaysSo)
{
  for (const SToldTexts& told : kToldTexts) {
    SetCurrentLanguage(told.language);
    const std::pair<EPrintResult, const char*> cases[] = {
        {EPrintResult::Cancelled, told.cancelled},
        {EPrintResult::Failed, told.failed},
    };
    for (const auto& [answer, text] : cases) {
      SCOPED_TRACE(text);
      CNamedPagesSource source(2);
      auto runner = std::make_unique<CAnsweringRunner>(answer);
      // The plain pointer is taken before the runner moves into the defaults and stays valid while
      // they live; the run count is read through it afterwards.
      CAnsweringRunner* answering = runner.get();
      auto defaults = MakeDefaults("Werkstatt-Laser", std::move(runner));
      CPrintJob job(nullptr, *defaults);
      job.SetPageSource(&source);
      SMessages messages;
      // The third argument is the printer setup, which this test does not use; the fourth receives
      // the messages.
      CPrintPreviewDlg dialog(job, nullptr, nullptr, messages.Sink());
      RunDialogModal(dialog, [&] {
        Press(dialog.GetButton(CPrintPreviewDlg::kPrint));
        EXPECT_TRUE(dialog.IsModal());
      });
      EXPECT_EQ(answering->m_runs, 1);
      // Comparing the whole list also proves that the user is told once and not several times.
      EXPECT_EQ(messages.texts, std::vector<std::string>({Utf8ToLanguageText(text, told.language)}));
    }

    // Nothing chosen: the job prints nothing and the user hears so.
    SPreviewJob fixture(3);
    SMessages messages;
    CPrintPreviewDlg dialog(*fixture.job, nullptr, nullptr, messages.Sink());
    RunDialogModal(dialog, [&] {
      // SetValue sends the same text event as typing does, so the choice is parsed at once: page 7
      // of 3 leaves no page.
      dialog.GetPageListEdit()->SetValue("7");
      Press(dialog.GetButton(CPrintPreviewDlg::kPrint));
      EXPECT_TRUE(dialog.IsModal());
    });
    // An empty choice is turned down before the print runner is asked at all.
    EXPECT_EQ(fixture.pdfRunner->GetRunCount(), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>({Utf8ToLanguageText(told.noPages, told.language)}));
  }
  // The current language is shared by the whole process, so it is put back for the tests that
  // follow.
  SetCurrentLanguage("01");
}

TEST(PrintPreviewDlgTest, WithoutAPrinterPrintIsDisabledAndTheDialogSaysWhy)
{
  for (const SToldTexts& told : kToldTexts) {
    SCOPED_TRACE(told.language);
    SetCurrentLanguage(told.language);
    const std::string noPrinter = Utf8ToLanguageText(told.noPrinter, told.language);
    SPreviewJob fixture(2, "");
    CPrintPreviewDlg dialog(*fixture.job, nullptr);
    RunDialogModal(dialog, [&] {
      CSkinButton* print = dialog.GetButton(CPrintPreviewDlg::kPrint);
      EXPECT_FALSE(print->IsEnabled());
      EXPECT_EQ(FromWx(dialog.GetLabel(CPrintPreviewDlg::kPrinterName)->GetLabel()), noPrinter);
      EXPECT_EQ(FromWx(print->GetToolTipText()), noPrinter);
      EXPECT_TRUE(fixture.job->GetMetrics().IsUsable()) << "the sheet of the default paper is shown";
      windowtest::TakeScreenshot(std::string("print_preview_no_printer_") + told.language);
      // A pointer click is used because Press demands that the press succeeds, which it must not
      // do on the disabled button.
      windowtest::ClickAt(print, wxPoint(print->GetClientSize().x / 2, print->GetClientSize().y / 2));
      EXPECT_TRUE(dialog.IsModal());
    });
    EXPECT_EQ(fixture.pdfRunner->GetRunCount(), 0);
  }
  SetCurrentLanguage("01");
}

// After the printer setup the name, the metrics and the sheet follow the new printer and paper;
// the page choice stays. A cancelled setup changes nothing.
TEST(PrintPreviewDlgTest, PrinterSetupReadsThePrinterAgain)
{
  SPreviewJob fixture(3);
  // The setup reads this flag by reference at each call: the first press is answered as cancelled,
  // the second as confirmed.
  bool confirm = false;
  int runs = 0;
  auto setup = [&](wxPrintData& data, wxWindow* parent) {
    ++runs;
    EXPECT_EQ(&data, &fixture.defaults->GetPrintData());
    EXPECT_NE(parent, nullptr);
    // The changes are written even when the setup is then cancelled, so the first press shows that
    // the window goes by the answer and not by what has been changed in the data.
    data.SetOrientation(wxPORTRAIT);
    data.SetPrinterName("Zweiter Drucker");
    return confirm;
  };
  CPrintPreviewDlg dialog(*fixture.job, nullptr, setup);
  RunDialogModal(dialog, [&] {
    // A copy taken before the first setup. The fixture prints in landscape, so the sheet is wider
    // than high, and the portrait setup has to turn that round.
    const SPrinterMetrics landscape = fixture.job->GetMetrics();
    ASSERT_GT(landscape.horzRes, landscape.vertRes);
    // Takes out page 1, the one shown on opening, so that the list "2-3" can be looked for again
    // after the setup.
    ClickPage(dialog);
    Press(dialog.GetButton(CPrintPreviewDlg::kPrinterSetup));
    EXPECT_EQ(fixture.job->GetMetrics(), landscape);
    EXPECT_EQ(FromWx(dialog.GetLabel(CPrintPreviewDlg::kPrinterName)->GetLabel()), "Werkstatt-Laser");
    confirm = true;
    Press(dialog.GetButton(CPrintPreviewDlg::kPrinterSetup));
    EXPECT_LT(fixture.job->GetMetrics().horzRes, fixture.job->GetMetrics().vertRes);
    EXPECT_EQ(FromWx(dialog.GetLabel(CPrintPreviewDlg::kPrinterName)->GetLabel()), "Zweiter Drucker");
    EXPECT_EQ(dialog.GetPageListText(), "2-3");
    EXPECT_EQ(fixture.job->GetPageCount(), 3);
  });
  EXPECT_EQ(runs, 2);
}

// A printer chosen in the setup with a long name widens the window until the name shows whole.
TEST(PrintPreviewDlgTest, ALongPrinterNameFromTheSetupShowsWhole)
{
  SPreviewJob fixture(3);
  const std::string longName =
      "Werkstatt-Farblaser im Obergeschoss neben der Teileausgabe (Halle 2, Raum 214, Zugang von der Treppe am Lager)";
  auto setup = [&](wxPrintData& data, wxWindow*) {
    data.SetPrinterName(longName);
    return true;
  };
  CPrintPreviewDlg dialog(*fixture.job, nullptr, setup);
  RunDialogModal(dialog, [&] {
    const wxSize opened = dialog.GetSize();
    Press(dialog.GetButton(CPrintPreviewDlg::kPrinterSetup));
    windowtest::Settle(100);
    CSkinLabel* name = dialog.GetLabel(CPrintPreviewDlg::kPrinterName);
    EXPECT_EQ(FromWx(name->GetLabel()), longName);
    EXPECT_GE(name->GetSize().x, name->GetBestSize().x);
    // A label wide enough for its text could still reach beyond the window, so its right edge is
    // compared with the window's as well.
    EXPECT_LE(name->GetScreenRect().GetRight(), dialog.GetScreenRect().GetRight());
    EXPECT_GT(dialog.GetSize().x, opened.x);
    EXPECT_EQ(dialog.GetSize().y, opened.y);
  });
}

// Enter neither prints nor closes; Escape cancels, Close ends with OK; F1 asks for help page 217.
TEST(PrintPreviewDlgTest, KeysOfTheWindow)
{
  std::vector<unsigned> help;
  // The handler is global and refers to the local list, so it has to be taken away again before
  // the test ends.
  SetHelpHandler([&](unsigned number, unsigned) { help.push_back(number); });
  SPreviewJob fixture(3);
  {
    CPrintPreviewDlg dialog(*fixture.job, nullptr);
    const int result = RunDialogModal(dialog, [&] {
      // Enter would normally press a focused button, so Print and Close are tried as well as the
      // edit field.
      for (int focus : {CPrintPreviewDlg::kPageListEdit, CPrintPreviewDlg::kPrint, CPrintPreviewDlg::kClose}) {
        dialog.FindWindow(ControlNumberToId(focus))->SetFocus();
        windowtest::Settle(50);
        windowtest::PressKey(WXK_RETURN);
        EXPECT_TRUE(dialog.IsModal()) << "Enter on control " << focus;
      }
      // F1 has to come before Escape, which ends the window.
      windowtest::PressKey(WXK_F1);
      windowtest::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(result, wxID_CANCEL);
  }
  EXPECT_EQ(fixture.pdfRunner->GetRunCount(), 0);
  EXPECT_EQ(help, std::vector<unsigned>({CPrintPreviewDlg::kDialogNumber}));
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  EXPECT_EQ(RunDialogModal(dialog, [&] { Press(dialog.GetButton(CPrintPreviewDlg::kClose)); }), wxID_OK);
  SetHelpHandler({});
}
