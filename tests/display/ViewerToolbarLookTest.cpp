// The viewer's toolbar as it is painted, under the light and the dark desktop theme, with the design
// on and off: every icon stands out from what it is drawn on, and a disabled one is dimmer than the
// enabled ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <wx/dialog.h>
#include <wx/image.h>

#include "controls/SkinBackground.h"
#include "controls/StyledButton.h"
#include "display/ViewerToolbar.h"
#include "medium/pictures/Pictures.h"
#include "support/DarkTheme.h"
#include "support/IconPixels.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// Gives back an invalid image when no screenshot was taken, so the caller has to check IsOk()
// before it reads pixels.
wxImage Screen(const std::string& name)
{
  const std::string file = windowtest::TakeScreenshot(name);
  return file.empty() ? wxImage() : wxImage(file, wxBITMAP_TYPE_PNG);
}

// Takes three shots of the toolbar for each design and measures each icon as the difference
// between a shot with icons and the bare one. It must return void for the ASSERT macros, and a
// failed one leaves only this function: after a failure under "light" the test still goes on to
// the dark run.
void CheckToolbar(const std::string& theme)
{
  CTempDir dir;
  CInFolder inMedium{dir.Path()};
  ASSERT_TRUE(medium::WriteDesignPictures(dir.Path().string()));
  for (int design : {1, 0}) {
    const std::string look = theme + "-design" + std::to_string(design);
    SCOPED_TRACE(look);
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Tessid", wxPoint(20, 20), wxSize(1200, 120));
    CSkinBackground background;
    background.Set(&design, (dir / "Datas/Design/BkPattrn.bmp"), true);
    background.Attach(dialog);
    CViewerToolbar toolbar;
    toolbar.Create(dialog, design != 0);
    ASSERT_TRUE(windowtest::ShowAndWait(dialog));
    // Must come before the Enable calls: this is the shot in which Back and Forward are still
    // disabled.
    const wxImage startShot = Screen("viewer-toolbar-" + look + "-start");
    toolbar.Enable(CViewerToolbar::kBack, true);
    toolbar.Enable(CViewerToolbar::kForward, true);
    const wxImage enabledShot = Screen("viewer-toolbar-" + look + "-enabled");
    // Stripping the icons comes last, since the shots before need them; what remains is the ground
    // under each icon.
    for (const auto& entry : CViewerToolbar::Buttons()) toolbar.Get(entry.number)->SetIconHandles(wxIcon(), wxIcon());
    const wxImage bareShot = Screen("viewer-toolbar-" + look + "-bare");
    ASSERT_TRUE(startShot.IsOk() && enabledShot.IsOk() && bareShot.IsOk());

    // Starts above any real contrast, so the first enabled button replaces it.
    double dimmestEnabled = 1e9;
    for (const auto& entry : CViewerToolbar::Buttons()) {
      SCOPED_TRACE("button " + std::to_string(entry.number));
      const wxRect area = toolbar.Get(entry.number)->GetScreenRect();
      const icontest::SInk ink = icontest::InkOver(enabledShot, bareShot, area);
      // Readable: a quarter of its pixels at least, its outline, stand out 3:1 from what is under them.
      EXPECT_GE(ink.standing, 15) << icontest::Describe(ink);
      EXPECT_GE(ink.Share(), 0.25) << icontest::Describe(ink);
      const bool startsDisabled = entry.number == CViewerToolbar::kBack || entry.number == CViewerToolbar::kForward;
      if (!startsDisabled) {
        // Measured in the start shot, the same one that holds the disabled icons they are compared
        // with.
        dimmestEnabled = std::min(dimmestEnabled, icontest::InkOver(startShot, bareShot, area).contrast);
        continue;
      }
      const icontest::SInk disabled = icontest::InkOver(startShot, bareShot, area);
      EXPECT_LT(disabled.contrast, ink.contrast) << "disabled: " << icontest::Describe(disabled);
    }
    // A loop of its own, because the minimum is complete only once all buttons have been visited.
    for (int number : {CViewerToolbar::kBack, CViewerToolbar::kForward}) {
      const icontest::SInk disabled = icontest::InkOver(startShot, bareShot, toolbar.Get(number)->GetScreenRect());
      EXPECT_LT(disabled.contrast, dimmestEnabled) << number << " disabled: " << icontest::Describe(disabled);
    }
    // Destroy() only queues a top-level window for deletion; settling gives that time to happen
    // before the next design's dialog opens at the same place.
    dialog->Destroy();
    windowtest::Settle(100);
  }
}

}  // namespace

TEST(ViewerToolbarLook, IconsStandOutAndDisabledOnesAreDimmerInBothThemesAndDesigns)
{
  // The filter given to RunDark below matches this test too, so the dark run enters here and must
  // return before it would start another.
  if (darktheme::IsDarkRun()) {
    CheckToolbar("dark");
    return;
  }
  CheckToolbar("light");
  EXPECT_EQ(darktheme::RunDark("ViewerToolbarLook.*"), 0);
}
