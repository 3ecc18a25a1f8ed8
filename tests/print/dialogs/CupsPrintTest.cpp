// Printing through a real CUPS queue: the job's printout goes through wx's GTK printing to a daemon
// started for the test, whose cups-pdf queue writes the pages into a PDF that is read back. On the
// way the text becomes outlines and the landscape sheets are turned onto portrait paper, so each page
// tells itself by marks: page p draws p squares, and the page-number option one more.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <vector>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "controls/ImageHandlers.h"
#include "print/CupsPrinterDirectory.h"
#include "print/PrintJob.h"
#include "print/PrintPageSource.h"
#include "print/PrinterDefaults.h"
#include "print/GtkPrintRunner.h"
#include "print/dialogs/GtkPrintDialogDriver.h"
#include "print/dialogs/PrivateCupsSuite.h"
#include "print/PrintPreviewDlg.h"
#include "support/ModalDialog.h"
#include "controls/DialogKeys.h"
#include "controls/SkinButton.h"
#include "support/PdfText.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

class CMarkedPagesSource : public CPrintPageSource {
public:
  explicit CMarkedPagesSource(int pages = 3) : m_pages(pages) {}
  int GetPageCount() const override { return m_pages; }
  void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int option) override
  {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (int i = 0; i < page; ++i) dc.DrawRectangle(left + 200 + i * 400, top + 200, 200, 200);
    if (option) dc.DrawRectangle(right - 400, bottom - 400, 200, 200);
  }

private:
  int m_pages;
};

// The separate dark areas of one page of the PDF, rendered at 20 dots an inch.
int CountMarks(const std::string& pdf, int page)
{
  CTempDir dir;
  const std::string prefix = dir / "page";
  pdftext::RunCommand("pdftoppm -r 20 -gray -png -singlefile -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " '" + pdf + "' '" + prefix + "'");
  wxImage image(prefix + ".png", wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return -1;
  const int w = image.GetWidth(), h = image.GetHeight();
  std::vector<char> seen(static_cast<size_t>(w) * h, 0);
  const auto dark = [&](int x, int y) { return image.GetRed(x, y) < 128; };
  int marks = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[y * w + x] || !dark(x, y)) continue;
      ++marks;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[y * w + x] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !dark(nx, ny)) continue;
          seen[ny * w + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  return marks;
}

std::vector<int> MarksOfEveryPage(const std::string& pdf)
{
  std::vector<int> marks;
  for (int page = 1; page <= pdftext::PageCount(pdf); ++page) marks.push_back(CountMarks(pdf, page));
  return marks;
}

struct SCupsJob {
  // Unattended: straight to the default printer, which the private daemon names.
  explicit SCupsJob(bool dialog = false, int pages = 3) : source(pages)
  {
    EnsureImageHandlers();
    defaults = std::make_unique<CPrinterDefaults>(std::make_unique<CCupsPrinterDirectory>(),
                                                  std::make_unique<CGtkPrintRunner>(dialog));
    job = std::make_unique<CPrintJob>(nullptr, *defaults);
    job->SetPageSource(&source);
    job->SetPaperA4();
    job->SetOrientation(2);
    job->ReadPrinter(nullptr);
    job->NumberPages();
  }
  CMarkedPagesSource source;
  std::unique_ptr<CPrinterDefaults> defaults;
  std::unique_ptr<CPrintJob> job;
};

// GTK hands the job to CUPS from its main loop.
void Pump() { wxTheApp->Yield(true); }

// What GTK's print dialog showed once it had found the private queue; then its Print button is pressed.
struct SShownDialog {
  bool seen = false;
  std::string printer;
  GtkPrintPages pages = GTK_PRINT_PAGES_ALL;
  std::vector<std::pair<int, int>> ranges;
  std::string paper;
  GtkPageOrientation orientation = GTK_PAGE_ORIENTATION_PORTRAIT;
  int polls = 0;
};

gboolean AnswerPrintDialog(gpointer data)
{
  auto* shown = static_cast<SShownDialog*>(data);
  GList* windows = gtk_window_list_toplevels();
  GtkPrintUnixDialog* dialog = nullptr;
  for (GList* item = windows; item; item = item->next)
    if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
      dialog = GTK_PRINT_UNIX_DIALOG(item->data);
  g_list_free(windows);
  if (!dialog) return ++shown->polls < 600 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  // The printers come in one by one; the default is selected once it has come.
  if ((!printer || std::string(gtk_printer_get_name(printer)) != CPrivateCups::kQueue) && ++shown->polls < 600)
    return G_SOURCE_CONTINUE;
  shown->seen = true;
  shown->printer = printer ? gtk_printer_get_name(printer) : "";
  GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
  shown->pages = gtk_print_settings_get_print_pages(settings);
  int count = 0;
  GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
  for (int i = 0; i < count; ++i) shown->ranges.emplace_back(ranges[i].start, ranges[i].end);
  g_free(ranges);
  g_object_unref(settings);
  GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(dialog);
  shown->paper = gtk_paper_size_get_name(gtk_page_setup_get_paper_size(setup));
  shown->orientation = gtk_page_setup_get_orientation(setup);
  windowtest::TakeScreenshot("gtk-print-dialog");
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  return G_SOURCE_REMOVE;
}

class CupsPrintTest : public CPrivateCupsSuite {};

}  // namespace

// Both prints in one test: the queue writes into the user's one PDF folder, so no other process may
// print there at the same time.
TEST_F(CupsPrintTest, PagesReachTheDefaultQueueAsChosenWithOrWithoutNumbers)
{
  CPrivateCups& daemon = *s_daemon;
  SCupsJob cups;
  EXPECT_TRUE(cups.job->HasDefaultPrinter());
  EXPECT_EQ(cups.defaults->GetPrinterName(), CPrivateCups::kQueue);

  ASSERT_EQ(cups.job->Print(true), EPrintResult::Printed);
  std::string pdf = daemon.WaitForPrintedPdf(Pump);
  ASSERT_FALSE(pdf.empty()) << daemon.ErrorLog();
  EXPECT_EQ(MarksOfEveryPage(pdf), (std::vector<int>{2, 3, 4}));

  cups.job->ParsePageList("1,3", 3);
  cups.job->SetOptionFlag(0);
  ASSERT_EQ(cups.job->Print(false), EPrintResult::Printed);
  pdf = daemon.WaitForPrintedPdf(Pump);
  ASSERT_FALSE(pdf.empty()) << daemon.ErrorLog();
  EXPECT_EQ(MarksOfEveryPage(pdf), (std::vector<int>{1, 3}));
}

// The preview's page choice is the print dialog's page range, in the pages' own numbers, on the preview's paper;
// what the dialog then prints is exactly those pages.
TEST_F(CupsPrintTest, ThePrintDialogOffersThePreviewsChoiceAndPaperAndPrintsIt)
{
  CPrivateCups& daemon = *s_daemon;
  const struct {
    int pages;
    const char* choice;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> marks;
  } cases[] = {
      {3, "2-3", {{1, 2}}, {3, 4}},
      {5, "1-3,5", {{0, 2}, {4, 4}}, {2, 3, 4, 6}},
  };
  for (const auto& c : cases) {
    SCupsJob cups(true, c.pages);
    cups.job->ParsePageList(c.choice, c.pages);
    SShownDialog shown;
    g_timeout_add(100, AnswerPrintDialog, &shown);
    ASSERT_EQ(cups.job->Print(false), EPrintResult::Printed) << c.choice;
    ASSERT_TRUE(shown.seen) << "the print dialog with the private queue";
    EXPECT_EQ(shown.printer, CPrivateCups::kQueue);
    EXPECT_EQ(shown.pages, GTK_PRINT_PAGES_RANGES) << c.choice;
    EXPECT_EQ(shown.ranges, c.ranges) << c.choice;
    EXPECT_EQ(shown.paper, "iso_a4");
    EXPECT_EQ(shown.orientation, GTK_PAGE_ORIENTATION_LANDSCAPE);
    const std::string pdf = daemon.WaitForPrintedPdf(Pump);
    ASSERT_FALSE(pdf.empty()) << daemon.ErrorLog();
    EXPECT_EQ(MarksOfEveryPage(pdf), c.marks) << c.choice << ": page p has p marks and its number one more";
  }
}

// "Vorschau" in the print dialog that the program's preview opens leads back to that preview: it
// stays open with its choice, says nothing and prints nothing; Print there brings the dialog again.
TEST_F(CupsPrintTest, ThePrintDialogsPreviewLeadsBackToTheProgramsPreview)
{
  SCupsJob cups(true, 2);
  const int jobsBefore = printdialog::CompletedJobs();
  std::vector<std::string> told;
  CPrintPreviewDlg dialog(*cups.job, nullptr, nullptr, [&](const std::string& text, int) { told.push_back(text); });
  struct SClicks {
    GtkResponseType response = GTK_RESPONSE_APPLY;
    bool clicked = false;
    int polls = 0;
  } clicks;
  bool openAfterPreview = false;
  std::string pagesAfterPreview;
  RunDialogModal(dialog, [&] {
    const auto clickWhenUp = [](gpointer data) -> gboolean {
      auto* clicks = static_cast<SClicks*>(data);
      GtkPrintUnixDialog* shown = printdialog::WithQueue();
      if (shown && printdialog::ClickButton(shown, clicks->response)) {
        clicks->clicked = true;
        return G_SOURCE_REMOVE;
      }
      return ++clicks->polls < 600 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    };
    dialog.GetPageListEdit()->SetValue("2");
    g_timeout_add(50, clickWhenUp, &clicks);
    ASSERT_TRUE(CDialogKeys::PressButton(dialog.GetButton(CPrintPreviewDlg::kPrint)));
    openAfterPreview = dialog.IsModal();
    pagesAfterPreview = dialog.GetPageListText();
    if (!openAfterPreview) return;
    clicks = SClicks{GTK_RESPONSE_OK};
    g_timeout_add(50, clickWhenUp, &clicks);
    ASSERT_TRUE(CDialogKeys::PressButton(dialog.GetButton(CPrintPreviewDlg::kPrint)));
  });
  EXPECT_TRUE(openAfterPreview);
  EXPECT_EQ(pagesAfterPreview, "2");
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_TRUE(clicks.clicked) << "the print dialog's Drucken";
  const std::string pdf = s_daemon->WaitForPrintedPdf(Pump);
  ASSERT_FALSE(pdf.empty()) << s_daemon->ErrorLog();
  EXPECT_EQ(MarksOfEveryPage(pdf), (std::vector<int>{3}));
  EXPECT_EQ(printdialog::CompletedJobs() - jobsBefore, 1) << "one job: the preview printed nothing";
}
