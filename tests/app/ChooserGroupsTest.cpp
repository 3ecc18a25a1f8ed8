// The repair-instruction chooser of the main window groups its rows under the node their hardware
// names, also a node deeper than the contents tree shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppWindowFixture.h"
#include "app/main/DocChooserDlg.h"
#include "controls/DialogTemplate.h"
#include "controls/DocTypeButton.h"
#include "controls/KeyedListBox.h"
#include "controls/WxText.h"
#include "model/DocReference.h"

namespace {

using apptest::CProgramRun;
using apptest::CWhenShown;

}  // namespace

TEST(ChooserGroups, EveryRowStandsUnderTheHeadingOfItsNode)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    CWhenShown<CDocChooserDlg> chooser([&](CDocChooserDlg& dialog) {
      CKeyedListBox* list = dialog.GetListBox();
      // Each row's heading as "<hardware> <text>", in the list's order.
      std::vector<std::string> underHeading;
      std::string heading;
      for (int i = 0; i < list->GetCount(); ++i) {
        const auto* row = dynamic_cast<const CDocReference*>(list->GetItemAt(i));
        ASSERT_NE(row, nullptr);
        if (row->GetHeadingFlag()) {
          EXPECT_NE(row->GetDescription(), "") << "a heading without text for " << row->GetField4();
          heading = row->GetField4() + " " + row->GetDescription();
          continue;
        }
        underHeading.push_back(row->GetDescription() + " | " + heading);
      }
      const auto has = [&](const std::string& entry) {
        return std::find(underHeading.begin(), underHeading.end(), entry) != underHeading.end();
      };
      EXPECT_TRUE(has("Nockenwelle ausbauen | 111010 Nockenwelle"));
      // The deeper group follows its parent's rows.
      ASSERT_FALSE(underHeading.empty());
      int parentRows = 0, lastParentRow = -1, deepRow = -1;
      for (size_t i = 0; i < underHeading.size(); ++i) {
        if (underHeading[i].ends_with("| 1110 Zylinderkopf")) {
          ++parentRows;
          lastParentRow = static_cast<int>(i);
        }
        if (underHeading[i].ends_with("| 111010 Nockenwelle")) deepRow = static_cast<int>(i);
      }
      EXPECT_EQ(parentRows, 3);
      EXPECT_EQ(deepRow, lastParentRow + 1);
      windowtest::TakeScreenshot("chooser-groups");
      apptest::Press(dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kCancel)));
    });
    apptest::Press(main.GetTypeButton(2000));
    EXPECT_TRUE(chooser.Done());
  }));
}
