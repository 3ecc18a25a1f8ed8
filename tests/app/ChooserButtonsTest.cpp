// The document chooser's OK and Cancel buttons in the four demo languages, with the design and
// without: a gap between them, and Cancel's frame visible on every side against what lies around it.
#include <gtest/gtest.h>

#include <string>

#include <wx/image.h>

#include "AppWindowFixture.h"
#include "app/main/DocChooserDlg.h"
#include "controls/DialogTemplate.h"
#include "controls/DocTypeButton.h"

namespace {

using apptest::CProgramRun;
using apptest::CWhenShown;

int Luminance(const wxImage& image, int x, int y)
{
  return (299 * image.GetRed(x, y) + 587 * image.GetGreen(x, y) + 114 * image.GetBlue(x, y)) / 1000;
}

// How far the button's outermost pixels along one side differ from the pixels just outside it, on average.
double EdgeContrast(const wxImage& shot, const wxRect& button, wxDirection side)
{
  double sum = 0;
  int count = 0;
  const bool across = side == wxTOP || side == wxBOTTOM;
  const int from = across ? button.x + 4 : button.y + 4;
  const int to = across ? button.GetRight() - 4 : button.GetBottom() - 4;
  for (int i = from; i <= to; ++i) {
    int x = i, y = i, ox = i, oy = i;
    if (side == wxTOP) y = button.y, oy = button.y - 2;
    if (side == wxBOTTOM) y = button.GetBottom(), oy = button.GetBottom() + 2;
    if (side == wxLEFT) x = button.x, ox = button.x - 2;
    if (side == wxRIGHT) x = button.GetRight(), ox = button.GetRight() + 2;
    sum += std::abs(Luminance(shot, x, y) - Luminance(shot, ox, oy));
    ++count;
  }
  return count ? sum / count : 0;
}

}  // namespace

TEST(ChooserButtons, StandApartWithAVisibleFrameInEveryLanguageAndDesign)
{
  for (const std::string lang : {"01", "02", "08", "16"}) {
    for (int design : {0, 1}) {
      SCOPED_TRACE(lang + (design ? " designed" : " plain"));
      CProgramRun run(apptest::DemoMedium(), {design, lang});
      EXPECT_TRUE(run.Run([&](CMainDlg& main) {
        CWhenShown<CDocChooserDlg> chooser([&](CDocChooserDlg& dialog) {
          wxWindow* ok = dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kOk));
          wxWindow* cancel = dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kCancel));
          ASSERT_NE(ok, nullptr);
          ASSERT_NE(cancel, nullptr);
          EXPECT_GE(cancel->GetRect().x - ok->GetRect().GetRight() - 1, dialog.ConvertDialogToPixels(wxSize(2, 0)).x);
          EXPECT_EQ(ok->GetRect().y, cancel->GetRect().y);
          // Away from the focus: the list has it, so no button wears a focus frame.
          dialog.GetListBox()->SetFocus();
          windowtest::Settle(200);
          const std::string file =
              windowtest::TakeScreenshot("chooser-buttons-" + lang + (design ? "-design" : "-plain"));
          wxImage shot;
          ASSERT_TRUE(!file.empty() && shot.LoadFile(file, wxBITMAP_TYPE_PNG));
          const wxRect rect = cancel->GetScreenRect();
          for (wxDirection side : {wxTOP, wxLEFT, wxBOTTOM, wxRIGHT})
            EXPECT_GE(EdgeContrast(shot, rect, side), 25) << "side " << side;
          dialog.EndModal(wxID_CANCEL);
        });
        windowtest::ClickAt(main.GetTypeButton(2000), apptest::Centre(main.GetTypeButton(2000)));
        EXPECT_TRUE(chooser.Done());
      }));
    }
  }
}
