// The preview's look in the demo languages: every text from the program texts, none cut off, no
// two controls on top of each other, the design pictures on; a larger window gives its room to the
// page. Screenshots in German and Japanese for a person to look at.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/WxText.h"
#include "display/viewer/ViewerTestSupport.h"
#include "medium/DemoMedium.h"
#include "print/PreviewPageCtrl.h"
#include "print/dialogs/DemoLanguage.h"
#include "print/dialogs/PreviewFixture.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "support/ModalDialog.h"

namespace {

// Works in screen coordinates because a window's own rectangle is relative to its parent, and the
// controls compared here do not all have the same parent.
wxRect ScreenRect(wxWindow* window) { return wxRect(window->GetScreenPosition(), window->GetSize()); }

}  // namespace

TEST(PrintPreviewLayoutTest, TextsOfTheDemoLanguagesFitAndNothingOverlaps)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  // The design is set before the job and the dialog are made from these settings; the dialog then
  // has to report design 1 and its buttons have to carry pictures.
  settings.GetGeneralLayout().SetDesign(1);
  for (const std::string code : {"01", "02", "08", "16"}) {
    SCOPED_TRACE("language " + code);
    // The language is switched before the dialog is built, so each round opens a new window with
    // that language's texts.
    UseDemoLanguage(code);
    SPreviewJob fixture(3);
    // The fixture's own job was made without settings and so knows no design. This second job
    // brings the settings along and shares the fixture's printer defaults and pages.
    CPrintJob job(&settings, *fixture.defaults);
    job.SetPageSource(&fixture.source);
    CPrintPreviewDlg dialog(job, nullptr);
    RunDialogModal(dialog, [&] {
      EXPECT_EQ(dialog.GetDesign(), 1);
      EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(CPrintPreviewDlg::kDialogNumber));
      // One number serves both as the control's number and as the number of its program text, so
      // each pair is enough to find the text expected on the control.
      const std::vector<std::pair<wxWindow*, int>> texts = {
          {dialog.GetLabel(CPrintPreviewDlg::kPrinterLabel), CPrintPreviewDlg::kPrinterLabel},
          {dialog.GetLabel(CPrintPreviewDlg::kPageNumberLabel), CPrintPreviewDlg::kPageNumberLabel},
          {dialog.GetRadioButton(CPrintPreviewDlg::kAllPages), CPrintPreviewDlg::kAllPages},
          {dialog.GetRadioButton(CPrintPreviewDlg::kPageList), CPrintPreviewDlg::kPageList},
      };
      for (const auto& [control, number] : texts) {
        ASSERT_NE(control, nullptr) << number;
        EXPECT_EQ(FromWx(control->GetLabel()), GetProgramText(number)) << number;
        EXPECT_NE(FromWx(control->GetLabel()), "???") << number;
        // The best size is the room the text needs in the current language; a control smaller than
        // that would cut it off.
        EXPECT_LE(control->GetBestSize().x, control->GetSize().x) << "text " << number << " is cut off";
        EXPECT_LE(control->GetBestSize().y, control->GetSize().y) << "text " << number << " is cut off";
      }
      for (int number : {CPrintPreviewDlg::kPrint, CPrintPreviewDlg::kPrinterSetup, CPrintPreviewDlg::kClose}) {
        CSkinButton* button = dialog.GetButton(number);
        ASSERT_NE(button, nullptr) << number;
        EXPECT_EQ(FromWx(button->GetToolTipText()), GetProgramText(number)) << number;
        EXPECT_TRUE(button->HasFacePicture()) << number;
        EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << "button " << number << " is cut off";
      }
      // The controls that stand side by side or one above the other never meet.
      std::vector<wxWindow*> controls;
      for (int number : {CPrintPreviewDlg::kPrinterLabel, CPrintPreviewDlg::kPage, CPrintPreviewDlg::kScrollBar,
                         CPrintPreviewDlg::kPrint, CPrintPreviewDlg::kPrinterSetup, CPrintPreviewDlg::kPageNumberOption,
                         CPrintPreviewDlg::kPageNumberLabel, CPrintPreviewDlg::kAllPages, CPrintPreviewDlg::kPageList,
                         CPrintPreviewDlg::kPageListEdit, CPrintPreviewDlg::kClose}) {
        wxWindow* control = dialog.FindWindow(ControlNumberToId(number));
        ASSERT_NE(control, nullptr) << number;
        controls.push_back(control);
        // A control's rectangle is relative to its parent, so it can be held against the dialog's
        // client area directly for the dialog's own children.
        EXPECT_TRUE(wxRect(dialog.GetClientSize()).Contains(control->GetRect())) << "control " << number;
      }
      // For the printer name the window around the label is compared instead of the label itself.
      controls.push_back(dialog.GetLabel(CPrintPreviewDlg::kPrinterName)->GetParent());
      // Starting at i + 1 checks each pair once and no control against itself: 12 windows give 66
      // pairs.
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(ScreenRect(controls[i]).Intersects(ScreenRect(controls[j])))
              << controls[i]->GetId() << " and " << controls[j]->GetId() << " overlap";
      if (code == "01" || code == "08") windowtest::TakeScreenshot("print_preview_" + code);
    });
  }
  // The program texts and the language are shared by the whole process and would otherwise stay in
  // the last language of the loop.
  UseDemoLanguage("01");
}

// The page is the only part that grows in both directions; the buttons keep their size, and the
// scroll bar follows the page's height.
TEST(PrintPreviewLayoutTest, ALargerWindowGivesItsRoomToThePage)
{
  SPreviewJob fixture(3);
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  RunDialogModal(dialog, [&] {
    const wxSize opened = dialog.GetSize();
    // The size on opening is also the smallest one allowed, so the window can grow from here but
    // not shrink.
    EXPECT_EQ(dialog.GetMinSize(), opened);
    const wxSize page = dialog.GetPageCtrl()->GetSize();
    wxWindow* print = dialog.GetButton(CPrintPreviewDlg::kPrint);
    const wxPoint printAt = print->GetPosition();
    const wxSize printSize = print->GetSize();
    // The two amounts differ, so that width and height mixed up would show in the checks below.
    dialog.SetSize(opened + wxSize(200, 120));
    dialog.Layout();
    windowtest::Settle(200);
    EXPECT_EQ(dialog.GetPageCtrl()->GetSize(), page + wxSize(200, 120));
    // The button stands beside the page: it moves right by the full 200 pixels the page gains, and
    // not down by the 120.
    EXPECT_EQ(print->GetPosition(), printAt + wxPoint(200, 0));
    EXPECT_EQ(print->GetSize(), printSize);
    // The bar is measured against the page's old height plus 120, so it has to be exactly as tall
    // as the page next to it.
    EXPECT_EQ(dialog.GetScrollBar()->GetSize().y, page.y + 120);
    windowtest::TakeScreenshot("print_preview_larger");
  });
}
