// The viewer's print button: on an overview document (REPSCH) of the demo medium it asks which
// picture sections to print, and cancelling leaves the viewer as it was and prints nothing; any other
// document prints its page, through GTK's print dialog to a private CUPS queue.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "app/identification/AppViewerServices.h"
#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
#include "display/PagePreviewDlg.h"
#include "display/ViewerLauncher.h"
#include "display/WebPagePrinter.h"
#include "display/XmlDocBuilder.h"
#include "model/DocEntry.h"
#include "model/ValidityKind.h"
#include "print/PictureSheetPrinter.h"
#include "print/PrintPreviewDlg.h"
#include "print/PrintSelectDlg.h"
#include "print/PrinterDefaults.h"
#include "display/viewer/ViewerTestSupport.h"
#include "print/dialogs/GtkPrintDialogDriver.h"
#include "print/dialogs/PrivateCupsSuite.h"
#include "support/PdfText.h"

namespace {

CPrintSelectDlg* OpenSelectDialog()
{
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CPrintSelectDlg*>(window); dialog && dialog->IsShownOnScreen()) return dialog;
  return nullptr;
}

CPrintPreviewDlg* OpenPreview()
{
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CPrintPreviewDlg*>(window); dialog && dialog->IsShownOnScreen()) return dialog;
  return nullptr;
}

void ClickOn(wxWindow* control)
{
  const wxPoint centre = control->ClientToScreen(wxPoint(control->GetSize().x / 2, control->GetSize().y / 2));
  LastAction() = std::chrono::steady_clock::now();
  wxTheApp->CallAfter([centre] {
    wxUIActionSimulator sim;
    sim.MouseMove(centre);
    sim.MouseClick();
  });
}

// The innermost viewer's picture-sheet printer keeps no sections once its dialogs are gone.
bool ExpectSelectionEmptiedThenClose()
{
  auto* sheets = dynamic_cast<CPictureSheetPrinter*>(Innermost()->GetViewHost()->GetSheetPrinter());
  EXPECT_NE(sheets, nullptr);
  if (sheets) {
    EXPECT_EQ(sheets->GetPrintSelection().GetSections().GetCount(), 0);
  }
  ClickButton(CViewerToolbar::kClose);
  return true;
}

void ShowDocument(CViewerMedium& medium, const std::string& document)
{
  ResetTempXmlNumbering();
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CViewerLauncher launcher(services);
  CTotalDok total;
  CXmlDocBuilder builder(launcher, medium.Doc(document), medium.TempFolder(), &total, nullptr, 0);
  builder.WriteAndShow(1, std::string(), 0);
}

void ShowRepsch(CViewerMedium& medium) { ShowDocument(medium, "REPSCH/11/K101/01/0001/REPSCH.XML"); }

}  // namespace

TEST(ViewerPrintTest, PrintButtonOnAnOverviewDocumentAsksForItsPictureSections)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CStepDriver steps;
  int rows = -1;
  bool okEnabled = true;
  std::vector<std::string> titles;
  std::vector<int> shortRows;
  steps.Add("REPSCH shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("print", [&] {
    ClickButton(CViewerToolbar::kPrint);
    return true;
  });
  steps.Add("selection dialog", [&] {
    CPrintSelectDlg* dialog = OpenSelectDialog();
    if (!dialog) return false;
    CKeyedListBox* list = dialog->GetSectionList();
    rows = list->GetCount();
    for (int row = 0; row < rows; ++row) {
      if (auto* entry = dynamic_cast<CDocEntry*>(list->GetItemAt(row))) titles.push_back(entry->GetTitle());
      if (list->GetItemRect(row).height < list->GetCharHeight()) shortRows.push_back(row);
    }
    okEnabled = dialog->GetButton(CPrintSelectDlg::kOk)->IsEnabled();
    windowtest::TakeScreenshot("viewer_print_select");
    CSkinButton* cancel = dialog->GetButton(CPrintSelectDlg::kCancel);
    const wxPoint centre = cancel->ClientToScreen(wxPoint(cancel->GetSize().x / 2, cancel->GetSize().y / 2));
    wxTheApp->CallAfter([centre] {
      wxUIActionSimulator sim;
      sim.MouseMove(centre);
      sim.MouseClick();
    });
    return true;
  });
  steps.Add("dialog gone, viewer stays", [&] { return !OpenSelectDialog() && ShowsPage(1, "/Temp.xml"); });
  steps.Add("selection empty, close", ExpectSelectionEmptiedThenClose);
  steps.Go();
  ShowRepsch(medium);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  // Four picture sections, two of them alike: three rows; nothing ticked yet. The section whose
  // TITLE follows a paragraph shows its title too, and every row is at least a text line high.
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(titles.size(), 3u);
  for (const std::string& title : titles) EXPECT_FALSE(title.empty());
  EXPECT_TRUE(shortRows.empty()) << "row " << (shortRows.empty() ? -1 : shortRows[0]) << " is no text line high";
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(ViewerCount(), 0u);
}

// Select All and OK: the preview shows one landscape sheet per chosen section; closing it returns to the
// viewer with the selection emptied again.
TEST(ViewerPrintTest, ChosenSectionsGoToThePreview)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CStepDriver steps;
  std::string pages;
  steps.Add("REPSCH shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("print", [&] {
    ClickButton(CViewerToolbar::kPrint);
    return true;
  });
  steps.Add("Select All", [&] {
    CPrintSelectDlg* dialog = OpenSelectDialog();
    if (!dialog) return false;
    ClickOn(dialog->GetButton(CPrintSelectDlg::kSelectAll));
    return true;
  });
  steps.Add("OK", [&] {
    CPrintSelectDlg* dialog = OpenSelectDialog();
    if (!dialog || !dialog->GetButton(CPrintSelectDlg::kOk)->IsEnabled()) return false;
    ClickOn(dialog->GetButton(CPrintSelectDlg::kOk));
    return true;
  });
  steps.Add("preview", [&] {
    CPrintPreviewDlg* preview = OpenPreview();
    if (!preview) return false;
    pages = preview->GetPageListText();
    windowtest::TakeScreenshot("viewer_print_preview");
    ClickOn(preview->GetButton(CPrintPreviewDlg::kClose));
    return true;
  });
  steps.Add("back in the viewer", [&] { return !OpenPreview() && !OpenSelectDialog() && ShowsPage(1, "/Temp.xml"); });
  steps.Add("selection empty, close", ExpectSelectionEmptiedThenClose);
  steps.Go();
  ShowRepsch(medium);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_EQ(pages, "1-3");
  EXPECT_EQ(ViewerCount(), 0u);
}

// Any other document prints as the browser shows it: no section choice, the page itself on paper.
TEST(ViewerPrintTest, AnOrdinaryDocumentPrintsItsPageThroughTheBrowser)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string pdf = windowtest::ArtefactFolder().string() + "/viewer_print_page.pdf";
  std::filesystem::create_directories(windowtest::ArtefactFolder());
  std::filesystem::remove(pdf);
  CWebPagePrinter::SetOutputFile(pdf);
  CStepDriver steps;
  bool asked = false;
  steps.Add("position shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("print", [&] {
    ClickButton(CViewerToolbar::kPrint);
    return true;
  });
  steps.Add("printed, close", [&] {
    asked = asked || OpenSelectDialog() || OpenPreview();
    if (!std::filesystem::exists(pdf) || pdftext::PageCount(pdf) < 1) return false;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Go();
  ShowDocument(medium, "POS/1110/K101/01/0001/POS.XML");
  CWebPagePrinter::SetOutputFile("");
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_FALSE(asked);
  EXPECT_NE(pdftext::PageText(pdf, 1).find("Qor-Pelvanor"), std::string::npos) << pdftext::PageText(pdf, 1);
  EXPECT_EQ(ViewerCount(), 0u);
}

namespace {

bool ClickDialogButton(GtkPrintUnixDialog* dialog, GtkResponseType response)
{
  LastAction() = std::chrono::steady_clock::now();
  return printdialog::ClickButton(dialog, response);
}

std::string PageTitle()
{
  CHtmlCtrl* ctrl = HtmlOf(Innermost());
  wxString out;
  return ctrl && ctrl->GetWebView()->RunScript("document.title", &out) ? FromWx(out) : std::string();
}

bool FindWindowShown()
{
  wxWindow* find = FindWindowOf(Innermost());
  return find && find->IsShown();
}

void Pump() { wxTheApp->Yield(true); }

class ViewerCupsPrintTest : public CPrivateCupsSuite {};

}  // namespace

// The find window stays off the print dialog while it is up and comes back once the page has gone to
// the printer; the job carries the page's title into the queue.
TEST_F(ViewerCupsPrintTest, ThePrintDialogHidesTheFindWindowAndTheJobCarriesThePagesTitle)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CStepDriver steps;
  std::string title;
  bool findOverDialog = true, findBack = false;
  steps.Add("position shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("find", ClickStep(CViewerToolbar::kFind));
  steps.Add("find window shown, print", [&] {
    if (!FindWindowShown()) return false;
    title = PageTitle();
    ClickButton(CViewerToolbar::kPrint);
    return true;
  });
  steps.Add("print dialog with the queue", [&] {
    GtkPrintUnixDialog* dialog = printdialog::WithQueue();
    if (!dialog) return false;
    findOverDialog = FindWindowShown();
    windowtest::TakeScreenshot("viewer_gtk_print_dialog");
    return ClickDialogButton(dialog, GTK_RESPONSE_OK);
  });
  steps.Add("printed, find window back, close", [&] {
    if (printdialog::WithQueue() || !ShowsPage(1, "/Temp.xml") || !FindWindowShown()) return false;
    findBack = true;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Go();
  ShowDocument(medium, "POS/1110/K101/01/0001/POS.XML");
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_FALSE(findOverDialog);
  EXPECT_TRUE(findBack);
  ASSERT_NE(title.find("Qor-Pelvanor"), std::string::npos) << title;
  const std::string pdf = s_daemon->WaitForPrintedPdf(Pump);
  ASSERT_FALSE(pdf.empty()) << s_daemon->ErrorLog();
  // The queue names the file after the job's title ("Qor-Pelvanor – Vorbereitung"), its blanks and
  // other signs made "_".
  const std::string file = std::filesystem::path(pdf).filename().string();
  EXPECT_EQ(file.rfind("Qor-Pelvanor_", 0), 0u) << file;
  EXPECT_NE(file.find(title.substr(title.rfind(' ') + 1)), std::string::npos) << file << " for " << title;
  EXPECT_EQ(ViewerCount(), 0u);
}

// "Vorschau" in the print dialog shows the pages that the dialog would print, in the program's own
// preview, with the find window still off the screen; Print there sends them to the queue the dialog
// chose, Close returns to the viewer and prints nothing.
TEST_F(ViewerCupsPrintTest, ThePrintDialogsPreviewShowsThePagesAndPrintsFromThere)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const int jobsBefore = printdialog::CompletedJobs();
  int printed = 0;
  for (const int button : {CPagePreviewDlg::kClose, CPagePreviewDlg::kPrint}) {
    const bool print = button == CPagePreviewDlg::kPrint;
    CStepDriver steps;
    int sheets = 0, darkPixels = 0;
    bool findOverPreview = true;
    steps.Add("position shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
    steps.Add("find", ClickStep(CViewerToolbar::kFind));
    steps.Add("find window shown, print", [&] {
      if (!FindWindowShown()) return false;
      ClickButton(CViewerToolbar::kPrint);
      return true;
    });
    steps.Add("print dialog with the queue: Vorschau", [&] {
      GtkPrintUnixDialog* dialog = printdialog::WithQueue();
      return dialog && ClickDialogButton(dialog, GTK_RESPONSE_APPLY);
    });
    steps.Add("preview painted", [&] {
      auto* preview = ShownDialog<CPagePreviewDlg>();
      if (!preview || !preview->GetSheetPicture().IsOk()) return false;
      sheets = preview->GetSheetCount();
      const wxImage sheet = preview->GetSheetPicture().ConvertToImage();
      for (int y = 0; y < sheet.GetHeight(); ++y)
        for (int x = 0; x < sheet.GetWidth(); ++x) darkPixels += sheet.GetRed(x, y) < 128 ? 1 : 0;
      findOverPreview = FindWindowShown();
      windowtest::TakeScreenshot(print ? "viewer_page_preview" : "viewer_page_preview_close");
      ClickOn(preview->GetButton(button));
      return true;
    });
    steps.Add("back in the viewer, close", [&] {
      if (ShownDialog<CPagePreviewDlg>() || printdialog::WithQueue() || !ShowsPage(1, "/Temp.xml")) return false;
      ClickButton(CViewerToolbar::kClose);
      return true;
    });
    steps.Go();
    ShowDocument(medium, "POS/1110/K101/01/0001/POS.XML");
    EXPECT_TRUE(steps.Done()) << steps.Current();
    EXPECT_GE(sheets, 1);
    // The sheet shows the page: the header band and the text are dark on white.
    EXPECT_GT(darkPixels, 100);
    EXPECT_FALSE(findOverPreview);
    if (print) {
      const std::string pdf = s_daemon->WaitForPrintedPdf(Pump);
      ASSERT_FALSE(pdf.empty()) << s_daemon->ErrorLog();
      EXPECT_EQ(pdftext::PageCount(pdf), sheets);
      ++printed;
    }
    EXPECT_EQ(ViewerCount(), 0u);
  }
  // The queue is idle once the printed file is there: Close sent no job.
  EXPECT_EQ(printdialog::CompletedJobs() - jobsBefore, printed);
}

// The picture sheets' dialogs come up over the viewer as the print dialog does: the find window stays
// off them and comes back when they are gone.
TEST(ViewerPrintTest, TheFindWindowStaysOffThePictureSheetDialogs)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CStepDriver steps;
  bool findOverSelection = true;
  steps.Add("REPSCH shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("find", ClickStep(CViewerToolbar::kFind));
  steps.Add("find window shown, print", [&] {
    if (!FindWindowShown()) return false;
    ClickButton(CViewerToolbar::kPrint);
    return true;
  });
  steps.Add("selection dialog, cancel", [&] {
    CPrintSelectDlg* dialog = OpenSelectDialog();
    if (!dialog) return false;
    findOverSelection = FindWindowShown();
    ClickOn(dialog->GetButton(CPrintSelectDlg::kCancel));
    return true;
  });
  steps.Add("find window back, close", [&] {
    if (OpenSelectDialog() || !FindWindowShown()) return false;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Go();
  ShowRepsch(medium);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_FALSE(findOverSelection);
  EXPECT_EQ(ViewerCount(), 0u);
}
