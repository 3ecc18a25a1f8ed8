// Document-type buttons: several documents open the chooser, whose choice is opened (asking for the
// vehicle when the document has validity); one document opens at once; maintenance plans go to the
// desktop, one directly, several through the chooser.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "AppWindowFixture.h"
#include "app/identification/ValidityDlgBase.h"
#include "app/main/DocChooserDlg.h"
#include "app/main/MainController.h"
#include "app/startup/TessidApp.h"
#include "controls/DocTypeButton.h"
#include "app/identification/VehicleIdDlg.h"
#include "controls/InfoMessageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/ViewerDlg.h"
#include "framework/Log.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"
#include "medium/SharedDemoMedium.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/ModelInfo.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/SqlDb.h"
#include "storage/TextStore.h"
#include "tools/SpecialToolsDlg.h"

namespace {

using apptest::CProgramRun;
using apptest::CWhenShown;

using apptest::SelectModel;

// The line of the chooser whose row the predicate picks, or -1.
int LineWhere(CKeyedListBox* list, const std::function<bool(const CDocReference&)>& pick)
{
  for (int i = 0; i < list->GetCount(); ++i)
    if (auto* row = dynamic_cast<CDocReference*>(list->GetItemAt(i)); row && pick(*row)) return i;
  return -1;
}

wxPoint LinePoint(CKeyedListBox* list, int line)
{
  const wxRect rect = list->GetItemRect(line);
  return wxPoint(rect.x + 60, rect.y + rect.height / 2);
}

// Closes every dialog that comes up over the main window and keeps what the first one since the last
// Reset was: "chooser" (with the number of its rows that are documents), "viewer", "tools",
// "identification", "message" or "other". The window it is started over stays.
class CWhatCameUp {
public:
  explicit CWhatCameUp(wxWindow* over = nullptr) : m_over(over)
  {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    m_timer.Start(10);
  }
  ~CWhatCameUp() { m_timer.Stop(); }
  void Reset()
  {
    first.clear();
    documentRows = -1;
  }

  std::string first;
  int documentRows = -1;

private:
  void Look()
  {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(w);
      if (!dialog || w == m_over || dynamic_cast<CMainDlg*>(w) || !dialog->IsShownOnScreen() || !dialog->IsModal())
        continue;
      std::string kind = "other";
      if (auto* chooser = dynamic_cast<CDocChooserDlg*>(w)) {
        kind = "chooser";
        CKeyedListBox* list = chooser->GetListBox();
        int rows = 0;
        for (int i = 0; i < list->GetCount(); ++i) {
          const CKeyedItem* item = list->GetItemAt(i);
          if (const auto* r = dynamic_cast<const CDocReference*>(item)) rows += r->GetHeadingFlag() == 0;
          if (const auto* r = dynamic_cast<const CDocRecord*>(item)) rows += r->GetHeadingFlag() == 0;
        }
        if (first.empty()) documentRows = rows;
      } else if (dynamic_cast<CViewerDlg*>(w)) {
        kind = "viewer";
      } else if (dynamic_cast<CSpecialToolsDlg*>(w)) {
        kind = "tools";
      } else if (dynamic_cast<CValidityDlgBase*>(w)) {
        kind = "identification";
      } else if (dynamic_cast<CInfoMessageDlg*>(w)) {
        kind = "message";
      }
      if (first.empty()) first = kind;
      dialog->EndModal(wxID_CANCEL);
      return;
    }
  }

  wxWindow* m_over;
  wxTimer m_timer;
};

}  // namespace

TEST(Dispatch, ChooserOpensTheChoiceAndOneDocumentOpensAtOnce)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    // Repair instructions of K101: several positions, so the chooser.
    bool identified = false;
    CWhenShown<CDocChooserDlg> chooser([&](CDocChooserDlg& dialog) {
      EXPECT_TRUE(dialog.IsModal());
      EXPECT_EQ(dialog.GetTitle(), ToWx(GetProgramText(190)));
      CKeyedListBox* list = dialog.GetListBox();
      ASSERT_GT(list->GetCount(), 2);
      // The first row that is a document is preselected.
      auto* first = dynamic_cast<CDocReference*>(list->GetSelectedItem());
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->GetHeadingFlag(), 0);
      EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
      windowtest::TakeScreenshot("chooser-pos");
      // OK and Cancel get the height their text needs and keep the margin to the bottom edge.
      for (wxWindow* button : {static_cast<wxWindow*>(dialog.GetOkButton()),
                               dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kCancel))}) {
        ASSERT_NE(button, nullptr);
        EXPECT_GE(button->GetSize().y, button->GetBestSize().y);
        EXPECT_GT(button->GetPosition().y, list->GetRect().GetBottom());
      }
      EXPECT_GE(windowtest::BottomGap(&dialog), dialog.ConvertDialogToPixels(wxSize(0, kDialogMargin)).y);
      // A heading row cannot be opened.
      const int heading = LineWhere(list, [](const CDocReference& r) { return r.GetHeadingFlag() != 0; });
      ASSERT_GE(heading, 0);
      windowtest::ClickAt(list, LinePoint(list, heading));
      EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
      windowtest::DoubleClickAt(list, LinePoint(list, heading));
      EXPECT_TRUE(dialog.IsModal());
      // Position 1110/0001 carries validity: OK asks for the vehicle first.
      const int line = LineWhere(list, [](const CDocReference& r) {
        return r.GetHeadingFlag() == 0 && r.GetField4() == "1110" && r.GetField6() == "0001";
      });
      ASSERT_GE(line, 0);
      windowtest::ClickAt(list, LinePoint(list, line));
      EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
      CWhenShown<CVehicleIdDlg> identification([&](CVehicleIdDlg& id) {
        identified = true;
        id.EndModal(wxID_CANCEL);
      });
      apptest::Press(dialog.GetOkButton());
      EXPECT_TRUE(windowtest::RunUntil([&] { return identified; }, 20000));
      // The chooser stays for the next document until it is cancelled.
      EXPECT_TRUE(dialog.IsModal());
      apptest::Press(dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kCancel)));
    });
    apptest::Press(main.GetTypeButton(2000));
    EXPECT_TRUE(chooser.Done());
    EXPECT_TRUE(identified);
    EXPECT_EQ(main.GetTreeCtrl()->GetSelectedKey(), "KG");

    // Overviews of K102: one document under its heading, shown at once in the viewer.
    SelectModel(main, "K102");
    bool viewed = false;
    CWhenShown<CViewerDlg> viewer([&](CViewerDlg& dialog) {
      viewed = true;
      windowtest::TakeScreenshot("viewer-from-main");
      dialog.EndModal(wxID_CANCEL);
    });
    apptest::Press(main.GetTypeButton(2114));
    EXPECT_TRUE(windowtest::RunUntil([&] { return viewed; }, 30000));

    // Workshop instructions of K102: one document without position text, from the document list
    // (the root's heading and the document), shown at once as well.
    CWhatCameUp shown;
    apptest::Press(main.GetTypeButton(2001));
    EXPECT_TRUE(windowtest::RunUntil([&] { return !shown.first.empty(); }, 30000));
    EXPECT_EQ(shown.first, "viewer");
  }));
}

TEST(Dispatch, MaintenancePlansGoToTheDesktop)
{
  CProgramRun run(apptest::DemoMedium(), {});
  CShellRecorder shell;
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    const std::string plans = GetProductDataPath() + "Qor-Pelvanor/W-PLAN/";
    // K102 has exactly one plan: it opens without the chooser.
    SelectModel(main, "K102");
    apptest::Press(main.GetTypeButton(2123));
    ASSERT_EQ(shell.files.size(), 1u);
    EXPECT_EQ(shell.files[0].rfind(plans + "K102/01/", 0), 0u) << shell.files[0];
    // The file is there but nothing opens it: the user reads the desktop's answer, not "not found".
    shell.succeed = false;
    std::string told;
    CWhenShown<CInfoMessageDlg> refused([&](CInfoMessageDlg& dialog) {
      told = FromWx(dialog.GetMessageLabel()->GetLabel());
      dialog.EndModal(wxID_OK);
    });
    apptest::Press(main.GetTypeButton(2123));
    EXPECT_TRUE(windowtest::RunUntil([&] { return refused.Done(); }));
    EXPECT_EQ(told, "recorder refuses");
    shell.succeed = true;
    ASSERT_EQ(shell.files.size(), 2u);
    shell.files.pop_back();  // the refused attempt

    // K101: the two plans its description file names, in the chooser.
    SelectModel(main, "K101");
    CWhenShown<CDocChooserDlg> fromDescription([&](CDocChooserDlg& dialog) {
      CKeyedListBox* list = dialog.GetListBox();
      EXPECT_EQ(list->GetCount(), 2);
      EXPECT_NE(dialog.GetTitle().Find(ToWx(GetProgramText(2123))), wxNOT_FOUND);
      windowtest::TakeScreenshot("chooser-plans");
      apptest::Press(dialog.GetOkButton());
      apptest::Press(dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kCancel)));
    });
    apptest::Press(main.GetTypeButton(2123));
    EXPECT_TRUE(fromDescription.Done());
    ASSERT_EQ(shell.files.size(), 2u);
    EXPECT_EQ(shell.files[1], plans + "K101/01/a.pdf");

    // K201: no description file, the folder's PDF files in byte order; a double click opens one.
    SelectModel(main, "K201");
    CWhenShown<CDocChooserDlg> fromFolder([&](CDocChooserDlg& dialog) {
      CKeyedListBox* list = dialog.GetListBox();
      ASSERT_EQ(list->GetCount(), 3);
      const int line = LineWhere(list, [](const CDocReference& r) { return r.GetField6() == "a.pdf"; });
      ASSERT_EQ(line, 1);
      EXPECT_EQ(dynamic_cast<CDocReference*>(list->GetItemAt(line))->GetDescription(), "a");
      windowtest::DoubleClickAt(list, LinePoint(list, line));
      dialog.EndModal(wxID_CANCEL);
    });
    apptest::Press(main.GetTypeButton(2123));
    EXPECT_TRUE(fromFolder.Done());
    ASSERT_GE(shell.files.size(), 3u);
    EXPECT_EQ(shell.files[2], plans + "K201/01/a.pdf");
  }));
}

// A plan that its description names but its folder lacks, and a help page that the language's help
// lacks: the user is told, nothing goes to the desktop, and the log has one line naming the file.
TEST(Dispatch, AMissingPlanOrHelpPageIsToldAndLoggedOnce)
{
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  ASSERT_TRUE(std::filesystem::remove(medium.Path() / "Help/01/tesd_TD.htm"));
  CProgramRun run(std::filesystem::canonical(medium.Path()).string(), {});
  CShellRecorder shell;
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    const auto linesNaming = [](const CLogCapture& log, const std::string& name) {
      int count = 0;
      for (const std::string& line : log.Lines())
        if (line.find(name) != std::string::npos) ++count;
      return count;
    };
    const std::string plan = GetProductDataPath() + "Qor-Pelvanor/W-PLAN/K101/01/a.pdf";
    ASSERT_TRUE(std::filesystem::remove(plan));
    ClearPathCache();
    SelectModel(main, "K101");
    std::vector<std::string> told;
    {
      CLogCapture log;
      CWhenShown<CDocChooserDlg> chooser([&](CDocChooserDlg& dialog) {
        CKeyedListBox* list = dialog.GetListBox();
        const int line = LineWhere(list, [](const CDocReference& r) { return r.GetField6() == "a.pdf"; });
        ASSERT_GE(line, 0);
        windowtest::ClickAt(list, LinePoint(list, line));
        CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& shown) {
          told.push_back(FromWx(shown.GetMessageLabel()->GetLabel()));
          shown.EndModal(wxID_OK);
        });
        apptest::Press(dialog.GetOkButton());
        EXPECT_TRUE(windowtest::RunUntil([&] { return message.Done(); }));
        dialog.EndModal(wxID_CANCEL);
      });
      apptest::Press(main.GetTypeButton(2123));
      EXPECT_TRUE(chooser.Done());
      EXPECT_EQ(linesNaming(log, "a.pdf"), 1);
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], GetProgramText(4009));
    EXPECT_TRUE(shell.files.empty());

    // The help has no page for technical data any longer.
    CLogCapture log;
    CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& shown) {
      told.push_back(FromWx(shown.GetMessageLabel()->GetLabel()));
      shown.EndModal(wxID_OK);
    });
    CTessidApp::Instance().WinHelp(153, 5);
    EXPECT_TRUE(message.Done());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("tesd_TD.htm"), std::string::npos) << told[1];
    EXPECT_EQ(linesNaming(log, "tesd_TD.htm"), 1);
    EXPECT_TRUE(shell.pages.empty());
  }));
}

// The keys of the tree's nodes below and with the node, parents first.
void CollectKeys(const CTreeNode* node, std::vector<std::string>& keys)
{
  if (!node) return;
  if (const auto* entry = dynamic_cast<const CTreeEntry*>(node->GetItem())) keys.push_back(entry->GetField4());
  for (int i = 0; i < node->GetChildCount(); ++i) CollectKeys(node->GetChild(i), keys);
}

// Every document-type button that a demo model offers at a node of the tree leads to a document: the
// document itself, the vehicle identification it needs, the special tools, the desktop (a plan), or a
// chooser with at least one document in it.
TEST(Dispatch, EveryAvailableTypeButtonOfEveryModelReachesADocument)
{
  CProgramRun run(apptest::DemoMedium(), {});
  CShellRecorder shell;
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    std::vector<std::string> models;
    for (int i = 0; i < main.GetModelListBox()->GetCount(); ++i)
      if (auto* model = dynamic_cast<CModelInfo*>(main.GetModelListBox()->GetItemAt(i)))
        models.push_back(model->GetTypSchl());
    ASSERT_GE(models.size(), 5u);
    CWhatCameUp shown;
    int pressed = 0;
    for (const std::string& model : models) {
      SelectModel(main, model);
      std::vector<std::string> nodes;
      CollectKeys(main.GetController()->GetNavTree().GetRoot(), nodes);
      ASSERT_FALSE(nodes.empty());
      for (const std::string& node : nodes) {
        main.GetTreeCtrl()->SelectByKey(node);
        if (main.GetTreeCtrl()->GetSelectedKey() != node) continue;
        for (int number : {2121, 2050, 2000, 2001, 2114, 2002, 2003, 2025, 2051, 2123}) {
          wxWindow* button = main.GetTypeButton(number);
          ASSERT_NE(button, nullptr);
          if (!button->IsEnabled()) continue;
          SCOPED_TRACE(model + " node " + node + " button " + std::to_string(number));
          ++pressed;
          shown.Reset();
          shell.files.clear();
          apptest::Press(button);
          EXPECT_TRUE(windowtest::RunUntil([&] { return !shown.first.empty() || !shell.files.empty(); }, 30000));
          if (!shell.files.empty()) continue;
          EXPECT_TRUE(shown.first == "chooser" || shown.first == "viewer" || shown.first == "tools" ||
                      shown.first == "identification")
              << shown.first;
          if (shown.first == "chooser") {
            EXPECT_GE(shown.documentRows, 1);
          }
        }
      }
    }
    EXPECT_GE(pressed, 40);
  }));
}

// A position type whose documents have no position texts: the chooser lists the documents, and OK
// opens the one preselected.
TEST(Dispatch, PositionDocumentsWithoutPositionTextsAreChosenFromTheDocumentList)
{
  CTempDir medium;
  medium::CopySharedDemoMedium(medium.Path().string());
  {
    CSqlDb db;
    db.Open((medium.Path() / "Datas/Tessid/Tessid01.db3").string(), SQLITE_OPEN_READWRITE);
    ASSERT_GT(db.ExecDml("delete from TEXT_POS where adr_id in (select adr_id from ADR where "
                         "adr_infotype = 'WRKST-POS' and adr_variante = 'K101');"),
              0);
  }
  CProgramRun run(std::filesystem::canonical(medium.Path()).string(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    SelectModel(main, "K101");
    main.GetTreeCtrl()->SelectByKey("KG");
    std::vector<std::string> listed;
    std::string opened;
    CWhenShown<CDocChooserDlg> chooser([&](CDocChooserDlg& dialog) {
      CKeyedListBox* list = dialog.GetListBox();
      for (int i = 0; i < list->GetCount(); ++i)
        if (auto* row = dynamic_cast<CDocRecord*>(list->GetItemAt(i)); row && row->GetHeadingFlag() == 0)
          listed.push_back(row->GetField4() + "/" + row->GetField6());
      EXPECT_NE(list->GetSelectedItem(), nullptr);
      EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
      windowtest::TakeScreenshot("chooser-position-documents");
      {
        CWhatCameUp shown(&dialog);
        apptest::Press(dialog.GetOkButton());
        EXPECT_TRUE(windowtest::RunUntil([&] { return !shown.first.empty(); }, 30000));
        opened = shown.first;
      }
      EXPECT_TRUE(dialog.IsModal());
      apptest::Press(dialog.FindWindow(ControlNumberToId(CDocChooserDlg::kCancel)));
    });
    apptest::Press(main.GetTypeButton(2001));
    EXPECT_TRUE(chooser.Done());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"3410/0001", "6110/0001"}));
    // 3410/0001 carries validity: the vehicle is asked for first.
    EXPECT_EQ(opened, "identification");
  }));
}
