// Viewer windows on the demo medium: documents opened through the opener, the toolbar, links that open
// nested viewers, the picture page and the new-viewer link, and what is left when the last one closes.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "display/DocOpener.h"
#include "display/XmlDocBuilder.h"
#include "framework/TextRecord.h"
#include "model/DocReference.h"
#include "model/FilterDok.h"
#include "model/InfoTypePos.h"
#include "model/ValidityClauseList.h"
#include "model/VehicleValidity.h"
#include "support/ShellRecorder.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CDocReference Position(const std::string& hardware, const std::string& anchor)
{
  CDocReference row("Qor-Pelvanor", "POS", hardware, "K101", "01", anchor, "", 0);
  row.SetFileName("POS.XML");
  return row;
}

}  // namespace

// POS 1120/0001 has no validity: the opener shows the total documentation at once.
TEST(ViewerWindowTest, TotalDocumentationWithItsToolbar)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CHelpRecorder help;
  CDocOpener opener(nullptr, 0);
  CStepDriver steps;
  CViewerDlg* outer = nullptr;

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
    EXPECT_EQ(GetViewerKindCount(), 0);
    return true;
  });
  steps.Add("paint", WaitMs(1500));
  steps.Add("screenshot, help", [&] {
    windowtest::TakeScreenshot("viewer_total_page");
    ClickButton(CViewerToolbar::kHelp);
    return true;
  });
  steps.Add("help for a position page", [&] { return !help.requests.empty(); });
  steps.Add("AD list", [&] {
    EXPECT_EQ(help.requests.back().number, 153u);
    EXPECT_EQ(help.requests.back().sub, 3u);
    ClickButton(CViewerToolbar::kAdList);
    return true;
  });
  steps.Add("nested AD list viewer", [&] { return ShowsPage(2, "/AD.XML"); });
  steps.Add("AD list is total documentation in normal size", [&] {
    CViewerDlg* list = Innermost();
    EXPECT_FALSE(list->OpenedMaximised());
    EXPECT_FALSE(list->HasTypeButtons());
    EXPECT_FALSE(list->GetToolbar().IsShown(CViewerToolbar::kTotal));
    EXPECT_NE(ReadFile(medium.TempFolder() + "/AD.XML").find(std::string("t\0o\0t\0d\0o\0k", 11)), std::string::npos);
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("back in the outer viewer", [&] { return ViewerCount() == 1; });
  steps.Add("tools page", [&] {
    ClickButton(CViewerToolbar::kToolsPage);
    return true;
  });
  steps.Add("tools page shown", [&] { return ShowsPage(1, "/Tools/Unit.htm") && PageHas("body"); });
  steps.Add("back enabled, lists hidden", [&] {
    CViewerToolbar& bar = outer->GetToolbar();
    EXPECT_TRUE(bar.IsEnabled(CViewerToolbar::kBack));
    EXPECT_FALSE(bar.IsEnabled(CViewerToolbar::kForward));
    EXPECT_FALSE(bar.IsShown(CViewerToolbar::kAdList));
    ClickButton(CViewerToolbar::kBack);
    return true;
  });
  steps.Add("back on the document", [&] { return ShowsPage(1, "/Temp.xml") && outer->GetToolbar().IsEnabled(CViewerToolbar::kForward); });
  steps.Add("lists again, forward", [&] {
    CViewerToolbar& bar = outer->GetToolbar();
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kAdList));
    EXPECT_TRUE(bar.IsShown(CViewerToolbar::kTdList));
    EXPECT_FALSE(bar.IsEnabled(CViewerToolbar::kBack));
    ClickButton(CViewerToolbar::kForward);
    return true;
  });
  steps.Add("forward on the tools page", [&] { return ShowsPage(1, "/Tools/Unit.htm"); });
  steps.Add("Alt+Left goes back", [&] {
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_LEFT, wxMOD_ALT); });
    return true;
  });
  steps.Add("document again", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("Escape closes", [&] {
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    return true;
  });
  steps.Go();
  ResetTempXmlNumbering();
  CInfoTypePos type(0, 0);
  const CDocReference row = Position("1120", "0001");
  EXPECT_EQ(opener.OpenDocument(type, &row, 0, 0), 1);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_EQ(ViewerCount(), 0u);
  EXPECT_EQ(GetViewerKindCount(), 0);
  EXPECT_EQ(GetViewerContextCount(), 0);
}
