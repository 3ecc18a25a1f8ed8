// The viewer's print button: on an overview document (REPSCH) of the demo medium it asks which
// picture sections to print, and cancelling leaves the viewer as it was and prints nothing; any other
// document prints its page.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "app/identification/AppViewerServices.h"
#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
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
