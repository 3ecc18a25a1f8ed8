// How small a viewer can be made: every viewer (the maximised document, a list in normal size, the
// picture page, one of a picture narrower than the toolbar) keeps its whole toolbar on the window, the
// buttons apart, whatever size it is asked for.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/identification/AppViewerServices.h"
#include "controls/StyledButton.h"
#include "display/DocOpener.h"
#include "display/DocViewHost.h"
#include "display/ImagePage.h"
#include "model/DocReference.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

CDocReference Position(const std::string& hardware, const std::string& anchor)
{
  CDocReference row("Qor-Pelvanor", "POS", hardware, "K101", "01", anchor, "", 0);
  row.SetFileName("POS.XML");
  return row;
}

// Asks the viewer for a size far below any toolbar, then checks that every shown button lies inside the
// client area and overlaps no other one.
void ExpectToolbarKeptWhenShrunk(CViewerDlg* viewer, const std::string& what)
{
  SCOPED_TRACE(what);
  if (viewer->IsMaximized()) viewer->Maximize(false);
  windowtest::Settle(150);
  viewer->SetSize(200, 150);
  windowtest::Settle(250);
  const wxRect client(viewer->GetClientSize());
  std::vector<wxRect> shown;
  for (const CViewerToolbar::SButton& entry : CViewerToolbar::Buttons()) {
    const CStyledButton* button = viewer->GetToolbar().Get(entry.number);
    if (!button || !button->IsShown()) continue;
    const wxRect rect = button->GetRect();
    EXPECT_TRUE(client.Contains(rect)) << "button " << entry.number << " at " << rect.x << ".." << rect.GetRight()
                                       << " of a client " << client.width << " wide";
    for (const wxRect& other : shown)
      EXPECT_FALSE(other.Intersects(rect)) << "button " << entry.number << " lies on another one";
    shown.push_back(rect);
  }
  EXPECT_GE(shown.size(), 3u);
}

TEST(ViewerSizeTest, NoViewerCanBeMadeNarrowerThanItsToolbar)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CDocOpener opener(services, 0);
  CStepDriver steps;
  int found = -1;

  steps.Add("document", [&] { return ShowsPage(1, "/Temp.xml") && PageHas("a[href^=\"image::\"]"); });
  steps.Add("document shrunk", [&] {
    ExpectToolbarKeptWhenShrunk(Innermost(), "document viewer");
    ClickButton(CViewerToolbar::kAdList);
    return true;
  });
  steps.Add("list viewer", [&] { return ShowsPage(2, "/AD.XML"); });
  steps.Add("list shrunk", [&] {
    ExpectToolbarKeptWhenShrunk(Innermost(), "list viewer");
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("picture link", [&] {
    if (ViewerCount() != 1) return false;
    ClickLink("a[href^=\"image::\"]", &found);
    return true;
  });
  steps.Add("picture viewer", [&] { return ShowsPage(2, "/Image.htm"); });
  steps.Add("picture shrunk", [&] {
    ExpectToolbarKeptWhenShrunk(Innermost(), "picture viewer");
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Add("close", [&] {
    if (ViewerCount() != 1) return false;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  RunSteps(steps, opener, Position("1110", "0001"), 1);
  EXPECT_EQ(ViewerCount(), 0u);
}

// A picture much narrower than the toolbar: the viewer opens as wide as its toolbar needs.
TEST(ViewerSizeTest, APictureNarrowerThanTheToolbarGetsAViewerAsWideAsTheToolbar)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  const std::string page = medium.TempFolder() + "/Image.htm";
  const std::string picture = medium.Doc("BILD/0042.jpg");
  ASSERT_TRUE(CImagePage::Write(page, CImagePage::MakeText({picture, "30mm", "20mm", "120", "80"}, "no")));
  CDocViewHost host(&settings, services);
  CViewerDlg viewer(&host, services, page, page, nullptr, nullptr);
  viewer.SetFindButtonVisible(0);
  viewer.SetImagePage(picture, "120", "80");
  viewer.SetShowNormal(1);
  wxTheApp->CallAfter([&] {
    windowtest::RunUntil([&] { return viewer.IsShownOnScreen(); });
    windowtest::WaitShown(&viewer);
    EXPECT_EQ(viewer.GetMinSize(), viewer.GetInitialRect().GetSize());
    ExpectToolbarKeptWhenShrunk(&viewer, "small picture");
    windowtest::TakeScreenshot("viewer_small_picture");
    viewer.EndModal(wxID_CANCEL);
  });
  viewer.ShowModal();
}

}  // namespace
