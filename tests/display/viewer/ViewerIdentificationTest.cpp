// The opener and the viewer with the vehicle identification: a document with validity opens filtered
// after the dialog, a link whose validity the choice covers opens at once, one it does not cover asks again;
// several files of one document are chosen from in the dialog.
#include <string>

#include <gtest/gtest.h>

#include "app/identification/RetrofitDlg.h"
#include "app/identification/VehicleIdDlg.h"
#include "controls/KeyedListBox.h"
#include "app/identification/AppViewerServices.h"
#include "print/PrinterDefaults.h"
#include "display/DocOpener.h"
#include "display/XmlDocBuilder.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/InfoTypePos.h"
#include "model/InfoTypeServiceDat.h"
#include "model/ValidityItem.h"
#include "model/ValidityClauseList.h"
#include "model/VehicleValidity.h"
#include "framework/TextRecord.h"
#include "model/ValidityKind.h"
#include "support/ShellRecorder.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

int LineStarting(CVehicleIdDlg& dialog, int listBox, const std::string& title)
{
  for (int line = 0; line < dialog.GetLineCount(listBox); ++line) {
    auto* item = dynamic_cast<CValidityItem*>(dialog.GetItemAt(listBox, line));
    if (item && item->GetTitle().rfind(title, 0) == 0) return line;
  }
  return -1;
}

void ClickLineOf(CVehicleIdDlg& dialog, int listBox, int line)
{
  CKeyedListBox* list = dialog.GetList(listBox);
  const wxRect rect = list->GetItemRect(static_cast<size_t>(line));
  ClickInto(list, wxPoint(std::min(120, rect.width / 2), rect.y + rect.height / 2));
}

void ClickDialogButton(wxWindow* dialog, int number)
{
  wxWindow* button = CDialogTemplate::FindControl(dialog, number);
  ASSERT_NE(button, nullptr) << number;
  ClickInto(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
}

}  // namespace

TEST(ViewerIdentificationTest, FilteredDocumentAndLinksThatAskAgain)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  int found = -1;
  steps.Add("identification dialog", [&] {
    CVehicleIdDlg* dialog = ShownDialog<CVehicleIdDlg>();
    if (!dialog || LineStarting(*dialog, CIdentificationDialog::kFirstList, "Baustand 01/2010") < 0) return false;
    EXPECT_EQ(ViewerCount(), 0u);
    ClickLineOf(*dialog, CIdentificationDialog::kFirstList,
                LineStarting(*dialog, CIdentificationDialog::kFirstList, "Baustand 01/2010"));
    return true;
  });
  steps.Add("show enabled", [&] {
    CVehicleIdDlg* dialog = ShownDialog<CVehicleIdDlg>();
    if (!dialog || dialog->GetShowButtonState() != 1) return false;
    ClickDialogButton(dialog, CVehicleIdDlg::kShow);
    return true;
  });
  // The document has a retrofit: its choice follows; nothing is ticked there.
  steps.Add("retrofit choice", [&] {
    CRetrofitDlg* retrofit = ShownDialog<CRetrofitDlg>();
    if (!retrofit) return false;
    if (retrofit->GetShowButtonState() != 1) return false;
    ClickDialogButton(retrofit, CRetrofitDlg::kShow);
    return true;
  });
  steps.Add("filtered viewer", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("a[href*=\"0003/POS.XML\"]"); });
  steps.Add("paint", WaitMs(1000));
  steps.Add("covered link", [&] {
    windowtest::TakeScreenshot("viewer_identified_page");
    ClickLink("a[href*=\"0002/POS.XML\"]", &found);
    return true;
  });
  steps.Add("covered link opens without asking", [&] { return ShowsPage(2, "/Temp01.xml"); });
  steps.Add("close covered", [&] {
    EXPECT_EQ(GetViewerKindCount(), 1);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("back to the first", [&] { return ViewerCount() == 1; });
  steps.Add("filtered kind and saved choice", [&] {
    EXPECT_EQ(GetViewerKindCount(), 1);
    EXPECT_EQ(GetCurrentViewerKind()->GetKeyword(), "FILTERDOK");
    EXPECT_EQ(GetViewerContextCount(), 1);
    EXPECT_TRUE(Innermost()->GetToolbar().IsShown(CViewerToolbar::kTotal));
    EXPECT_NE(ReadWhole(medium.TempFolder() + "/Temp.xml").find(std::string("f\0i\0l\0d\0o\0k", 11)),
              std::string::npos);
    ClickLink("a[href*=\"0003/POS.XML\"]", &found);
    return true;
  });
  // Not covered: the identification runs again (for this document it ends by itself, its only
  // entry chosen) and the nested viewer gets a kind of its own.
  steps.Add("asked again", [&] { return ShowsPage(2, "/Temp01.xml") && GetViewerKindCount() == 2; });
  steps.Add("close the re-identified", [&] {
    EXPECT_EQ(GetCurrentViewerKind()->GetKeyword(), "FILTERDOK");
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("one kind again", [&] { return ViewerCount() == 1 && GetViewerKindCount() == 1; });
  steps.Add("TD opens at once", [&] {
    ClickLink("a[href*=\"TD.XML\"]", &found);
    return true;
  });
  steps.Add("TD with the filtered kind", [&] { return ShowsPage(2, "/Link.xml"); });
  steps.Add("close TD", [&] {
    EXPECT_EQ(GetViewerKindCount(), 1);
    EXPECT_FALSE(Innermost()->GetToolbar().IsShown(CViewerToolbar::kTotal));
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("close", [&] {
    if (ViewerCount() != 1) return false;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Go();
  ResetTempXmlNumbering();
  CInfoTypePos type(0, 0);
  CDocReference row("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "", 0);
  row.SetFileName("POS.XML");
  opener.OpenDocument(type, &row, 0, 0);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_EQ(ViewerCount(), 0u);
  EXPECT_EQ(GetViewerKindCount(), 0);
  EXPECT_EQ(GetViewerContextCount(), 0);
}

// Service data in three PDF files: the dialog lists them and the chosen one goes to the desktop.
TEST(ViewerIdentificationTest, SeveralFilesAreChosenInTheDialog)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CShellRecorder shell;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  steps.Add("file choice", [&] {
    CVehicleIdDlg* dialog = ShownDialog<CVehicleIdDlg>();
    if (!dialog || dialog->GetLineCount(CIdentificationDialog::kFirstList) < 1) return false;
    ClickLineOf(*dialog, CIdentificationDialog::kFirstList,
                dialog->GetLineCount(CIdentificationDialog::kFirstList) - 1);
    return true;
  });
  steps.Add("show", [&] {
    CVehicleIdDlg* dialog = ShownDialog<CVehicleIdDlg>();
    if (!dialog || dialog->GetShowButtonState() != 1) return false;
    windowtest::TakeScreenshot("viewer_file_choice");
    ClickDialogButton(dialog, CVehicleIdDlg::kShow);
    return true;
  });
  steps.Go();
  CInfoTypeServiceDat type;
  CDocRecord row("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", "", 0);
  row.SetFileName("SD_A.pdf");
  opener.OpenDocument(type, &row, 0, 0);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  ASSERT_EQ(shell.files.size(), 1u);
  EXPECT_TRUE(EndsWith(shell.files[0], ".pdf")) << shell.files[0];
  EXPECT_EQ(shell.files[0].rfind(medium.Doc("SERVICEDAT/KG/K101/01/"), 0), 0u) << shell.files[0];
  EXPECT_EQ(ViewerCount(), 0u);
}
