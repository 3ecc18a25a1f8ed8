// The opener and the viewer with the vehicle identification: a document with validity opens filtered
// after the dialog, a link whose validity the choice covers opens at once, one it does not cover asks again;
// several files of one document are chosen from in the dialog.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/identification/RetrofitDlg.h"
#include "app/identification/VehicleIdDlg.h"
#include "controls/KeyedListBox.h"
#include "app/identification/AppViewerServices.h"
#include "print/PrinterDefaults.h"
#include "display/DocOpener.h"
#include "display/ViewerLinkHandler.h"
#include "display/ViewerValidityFlow.h"
#include "display/XmlDocBuilder.h"
#include "medium/MediumDb.h"
#include "model/FilterDok.h"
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
#include "support/TempDir.h"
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
  steps.Add("paint", FramesDrawn(1000));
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
  CDocReference row("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "", 0);
  row.SetFileName("POS.XML");
  RunSteps(steps, opener, row, 0);
  EXPECT_EQ(GetViewerKindCount(), 0);
  EXPECT_EQ(GetViewerContextCount(), 0);
}

// A link or a list button of a filtered viewer leads to a document whose validity the saved selection
// does not cover: the dialog starts from the vehicle identified before, its entries ticked again, and
// not from the entries the medium presets for a vehicle nobody has identified yet. Here the medium
// presets B1, whose period leaves no room for the identified B2.
TEST(ViewerIdentificationTest, SavedSelectionTakesThePlaceOfThePresets)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  // Made first: the settings open the language's database of the medium.
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CAppSettings settings;
  CDocViewHost host(&settings, services);
  CTempDir dir;
  const std::string path = dir / "Tessid01.db3";
  {
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2024-05", "1.0");
    std::map<std::string, medium::SAddress> entries;
    for (const auto& [id, kind, from, to] :
         std::vector<std::array<std::string, 4>>{{"B1", "BST", "200801", "200912"},
                                                 {"B2", "BST", "201001", "201106"},
                                                 {"S507", "SA", "000000", "999999"}}) {
      entries[id] = {kind, "GUL", "K101", "01", id};
      db.AddValidityText(db.AddAddress(entries[id]), "Titel " + id, "", from, to, "", kind, "");
    }
    // The document and the address of its list documents: {B2, S507}, or {B1} preset.
    for (const char* type : {"POS", "POS-AD"}) {
      const std::string doc = db.AddAddress({type, "1110", "K101", "01", "0009"});
      db.AddValidityNode(doc, entries["B2"], "0000000000", "0000000001", "1", "", "0");
      db.AddValidityNode(doc, entries["S507"], "0000000000", "0000000001", "1", "", "0");
      db.AddValidityNode(doc, entries["B1"], "0000000000", "0000000002", "1", "", "1");
    }
  }
  CAppDatabase::Instance().Close();
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(path, error)) << error;

  // What an identification in the main window left: B2 chosen, the document shown filtered.
  CValidityClauseList saved;
  auto* b2 = new CValidityItem("Qor-Pelvanor", "BST", "GUL", "K101", "01", "B2");
  b2->SetKind("BST");
  b2->SetTitle("Titel B2");
  saved.InsertAt(0, b2, true);
  AddViewerContext(saved);
  CFilterDok filtered(nullptr);
  AddViewerKind(&filtered);

  const std::string document = medium.Doc("POS/1110/K101/01/0009/POS.XML");
  CViewerDlg viewer(&host, services, document, document, nullptr, nullptr);
  struct SFlow {
    std::string name;
    std::function<void()> run;
  };
  const std::vector<SFlow> flows = {
      {"link", [&] { CViewerValidityFlow(viewer).OpenDocument(document, CViewerLinkHandler::SplitLink(document)); }},
      {"list", [&] { CViewerValidityFlow(viewer).OpenTypeList(medium.Doc("POS/1110/K101/01/0009/AD.XML"), "AD"); }},
  };
  for (const SFlow& flow : flows) {
    // Check state and availability of B1 and B2 when the dialog comes up.
    std::string shown;
    CStepDriver steps;
    steps.Add("identification dialog", [&] {
      CVehicleIdDlg* dialog = ShownDialog<CVehicleIdDlg>();
      if (!dialog || dialog->GetLineCount(CIdentificationDialog::kSecondList) < 1) return false;
      for (const char* title : {"Titel B1", "Titel B2"}) {
        const int line = LineStarting(*dialog, CIdentificationDialog::kFirstList, title);
        auto* item = line < 0
                         ? nullptr
                         : dynamic_cast<CValidityItem*>(dialog->GetItemAt(CIdentificationDialog::kFirstList, line));
        shown +=
            std::string(shown.empty() ? "" : ", ") + title +
            (item ? " " + std::to_string(item->GetCheckState()) + (item->IsAvailable() ? "" : " grey") : " missing");
      }
      ClickDialogButton(dialog, CVehicleIdDlg::kCancel);
      return true;
    });
    steps.Go();
    flow.run();
    EXPECT_TRUE(steps.Done()) << flow.name << ": " << steps.Current();
    // B2 chosen again; B1 lies outside its period (before: B1 ticked, and B2 ticked but grey).
    EXPECT_EQ(shown, "Titel B1 0 grey, Titel B2 1") << flow.name;
    EXPECT_EQ(ViewerCount(), 1u) << flow.name;  // cancelled: no viewer beside the one the flow runs in
  }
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
