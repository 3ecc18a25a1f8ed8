// The validity scenarios of the demo medium, driven as the document opener and the viewer drive the
// vehicle validity context, down to the instruction of the documentation kind.
#include "IdentificationDriver.h"
#include "medium/DemoDatabase.h"
#include "model/DocRecord.h"
#include "model/ValidityKind.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "storage/WorkingFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;
using Dlg = CIdentificationDialog;

// The demo medium is built once for all tests, while settings, context and open database are made
// anew for each, so no choice made in one test reaches the next.
class ValidityScenarioTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    s_dir = new CTempDir;
    SetCurrentLanguage("01");
    medium::CDemoDatabase(s_dir->Path().string(), "01", false).Build();
  }
  static void TearDownTestSuite()
  {
    delete s_dir;
    s_dir = nullptr;
  }
  // m_home must stay declared before m_config and m_homeVar, because members are initialised in
  // declaration order and both take its path.
  ValidityScenarioTest()
      : m_config("XDG_CONFIG_HOME", m_home.Path().string() + "/config"), m_homeVar("HOME", m_home.Path().string())
  {}
  void SetUp() override
  {
    SetCurrentLanguage("01");
    m_settings = std::make_unique<CAppSettings>();
    InstallValidityTexts();
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(*s_dir / "Datas/Tessid/Tessid01.db3", error)) << error;
    m_context = std::make_unique<CVehicleValidity>(m_settings.get());
  }
  // The context goes first, while the settings it points to and the database are still there. The
  // database and the text store are singletons, so what is left in them would reach the next test.
  void TearDown() override
  {
    m_context.reset();
    CAppDatabase::Instance().Close();
    CTextStore::Instance().Clear();
    CTextStore::Instance().SetCurrentLanguage("");
  }

  // An empty initialiser means option flag 1 and no click. Outside the workshop, flag 1 leaves the
  // entries preset by the document unticked; flag 0 lets them be ticked at the start.
  struct SRun {
    int optionFlag = 1;
    bool workshop = false;
    bool directTotal = false;
    VS clicks;  // "1:id" first list box, "2:id" second
    VS retrofitTicks;
  };
  // What the document opener does with an XML document: the instruction of the shown document, or
  // "(nothing)" when nothing is shown.
  std::string OpenFile(const CDocRecord& record, const SRun& how)
  {
    m_context->SetListMode(1);
    CRecordingDialog dialog;
    CVehicleIdRun run(*m_context, dialog, m_settings.get());
    run.optionFlag = how.optionFlag;
    run.workshop = how.workshop;
    run.retrofitTicks = how.retrofitTicks;
    std::string shown = "(nothing)";
    if (m_context->LoadForDocument(record)) {
      // The count takes in more than build states: the case "no build state" still goes through
      // the dialog. At zero there is nothing to choose, so the document is shown whole without
      // asking.
      if (m_context->GetBuildStateCount() == 0 || how.directTotal) {
        shown = CTotalDok().GetInstruction();
      } else {
        EDialogEnd end = run.Init();
        // The digit picks the list box and substr(2) drops it with the colon: "1:B2" clicks B2 in
        // the first box.
        for (const std::string& click : how.clicks) {
          if (click[0] == '1')
            run.ClickFirst(click.substr(2));
          else
            run.ClickSecond(click.substr(2));
        }
        // The user can press show only while it is enabled.
        if (end == EDialogEnd::kWaiting && dialog.showState == 1) end = run.Show();
        if (end == EDialogEnd::kOk) {
          std::unique_ptr<CValidityKind> kind(m_context->CreateValidityKind(how.optionFlag));
          shown = kind ? kind->GetInstruction() : "(no kind)";
        }
      }
    }
    // Runs on every path, also after a failed load, because the same m_context serves the next
    // call and must start with empty lists.
    run.Destroy();
    return shown;
  }
  static CDocRecord Record(const std::string& type, const std::string& hardware, const std::string& anchor,
                           const std::string& file = "POS.XML")
  {
    CDocRecord record("Qor-Pelvanor", type, hardware, "K101", "01", anchor, 0);
    record.SetFileName(file);
    return record;
  }
  // Builds the expected instruction from "kind/id" entries, each of which needs its slash:
  // {"BST/B3", "BST-UPDATE/R01"} becomes two full addresses joined by one colon. The order counts:
  // the latest choice stands first, as U01 before B2 when B2 was clicked first, while ticked
  // retrofits follow at the end.
  static std::string Filter(const VS& entries)
  {
    std::string text = "<?guelt fildok::";
    for (size_t i = 0; i < entries.size(); ++i) {
      const size_t slash = entries[i].find('/');
      text += (i ? ":" : "") + std::string("Qor-Pelvanor/") + entries[i].substr(0, slash) + "/GUL/K101/01/" +
              entries[i].substr(slash + 1);
    }
    return text + "?>";
  }

  static CTempDir* s_dir;
  CTempDir m_home;
  CEnvVar m_config, m_homeVar;
  std::unique_ptr<CAppSettings> m_settings;
  std::unique_ptr<CVehicleValidity> m_context;
};

CTempDir* ValidityScenarioTest::s_dir = nullptr;

}  // namespace

TEST_F(ValidityScenarioTest, OpenerEndsWithTheInstruction)
{
  struct SCase {
    std::string name, type, hardware, anchor;
    SRun how;
    std::string instruction;
  };
  const std::string total = "<?guelt totdok?>";
  // Document 3410 shows how presets and the show button interact: with flag 0 B2 is ticked and the
  // document opens without a click, a click on L801 then takes the match away, and with flag 1
  // nothing is ticked, so the result is "(nothing)".
  const std::vector<SCase> cases = {
      {"no tree", "POS", "1120", "0001", {}, total},
      {"no tree either", "AD", "11", "", {}, total},
      {"unknown document", "POS", "1110", "0099", {}, total},
      {"direct total", "POS", "1110", "0001", {1, false, true, {}, {}}, total},
      {"branching, open entry", "POS", "1110", "0001", {1, false, false, {"1:B2"}, {}}, Filter({"BST/B2"})},
      {"with a retrofit",
       "POS",
       "1110",
       "0001",
       {1, false, false, {"1:B3"}, {"R01"}},
       Filter({"BST/B3", "BST-UPDATE/R01"})},
      {"retrofit left out", "POS", "1110", "0001", {1, false, false, {"1:B3"}, {}}, Filter({"BST/B3"})},
      {"no choice yet", "POS", "1110", "0001", {1, false, false, {"2:S507"}, {}}, "(nothing)"},
      {"one build state", "POS", "1110", "0002", {1, false, false, {"1:B2"}, {}}, Filter({"BST/B2"})},
      {"default entry alone", "POS", "1110", "0002", {1, false, false, {"1:Serienstand"}, {}}, "(nothing)"},
      {"no build state", "POS", "1110", "0003", {1, false, false, {"2:S519"}, {}}, Filter({"SA/S519"})},
      {"preselected", "POS", "3410", "0001", {0, false, false, {}, {}}, Filter({"BST/B2"})},
      {"negation blocks", "POS", "3410", "0001", {0, false, false, {"2:L801"}, {}}, "(nothing)"},
      {"option flag kept", "POS", "3410", "0001", {1, false, false, {}, {}}, "(nothing)"},
      {"workshop", "WRKST-POS", "3410", "0001", {1, true, false, {"1:B1"}, {}}, Filter({"BST/B1", "SZ/Z001"})},
      {"criteria", "POS", "6110", "0001", {1, false, false, {"1:B2", "2:U01"}, {}}, Filter({"BU/U01", "BST/B2"})},
      {"wrong criterion", "POS", "6110", "0001", {1, false, false, {"1:B2", "2:A01"}, {}}, "(nothing)"},
      {"technical data", "TD", "11", "", {1, false, false, {"1:B1"}, {}}, Filter({"BST/B1"})},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(OpenFile(Record(c.type, c.hardware, c.anchor), c.how), c.instruction) << c.name;
    // Every use leaves the context's dialog lists empty for the next.
    EXPECT_EQ(m_context->GetBuildStateCount(), 0) << c.name;
    EXPECT_EQ(m_context->GetChosenEntries().GetCount(), 0) << c.name;
  }
}

TEST_F(ValidityScenarioTest, ViewerReusesTheSavedSelection)
{
  // The first identification, in the main window.
  ASSERT_EQ(OpenFile(Record("POS", "1110", "0001"), {1, false, false, {"1:B2"}, {}}), Filter({"BST/B2"}));

  // Remembered by the viewer: the chosen entries of the identification (here: B2 again).
  m_context->SetListMode(1);
  // OpenFile ended by emptying the context's lists, so the document is loaded again to get at its
  // build states.
  ASSERT_TRUE(m_context->LoadForDocument(Record("POS", "1110", "0001")));
  CValidityClauseList saved;
  for (int i = 0; i < m_context->GetBuildStateList().GetCount(); ++i)
    if (m_context->GetBuildStateList().GetItemAt(i)->GetField6() == "B2")
      saved.InsertAt(0, new CValidityItem(*m_context->GetBuildStateList().GetItemAt(i)), true);
  m_context->DetachDialog();
  ASSERT_EQ(saved.GetCount(), 1);

  // A link to the work step, which asks for the same titles: the viewer's own context.
  CVehicleValidity viewer(m_settings.get());
  viewer.SetListMode(1);
  CRecordingDialog dialog;
  CVehicleIdRun run(viewer, dialog, m_settings.get());
  // Needed before Init, which then takes the tick of the default entry from the settings; clicks
  // on that entry leave the settings alone.
  viewer.SetFromViewer(1);
  ASSERT_TRUE(viewer.LoadForDocument(Record("ZERL", "1110", "0001")));
  ASSERT_GT(viewer.GetBuildStateCount(), 0);
  const bool chosenBuildState = viewer.HasChosenBuildState();
  CValidityClauseList document;
  document.CollectFromTree(viewer.GetValidityTree());
  // The saved selection can stand in for a new choice only if it satisfies the clauses collected
  // from the linked document's tree.
  ASSERT_TRUE(document.MatchesAllClauses(saved));
  // B2 is a build state, so the default entry is not marked for ticking; a saved selection with
  // criteria alone would set that flag in the settings.
  viewer.TakeRecordList(saved);
  viewer.ClearSelections();
  EXPECT_EQ(run.Init(), EDialogEnd::kWaiting);
  EXPECT_EQ(dialog.Ids(Dlg::kFirstList), (VS{"Serienstand", "B2"}));
  EXPECT_EQ(dialog.showState, 1);  // the matched entry is ticked already
  EXPECT_EQ(run.Show(), EDialogEnd::kOk);
  std::unique_ptr<CValidityKind> kind(viewer.CreateValidityKind(chosenBuildState));
  EXPECT_EQ(kind->GetKeyword(), "FILTERDOK");
  EXPECT_EQ(kind->GetInstruction(), Filter({"BST/B2"}));
  run.Destroy();
}

TEST_F(ValidityScenarioTest, OpenerChoosesOneOfTheServiceDataFiles)
{
  // The PDF name matters: for a PDF all variants of the hardware are loaded, here three, where
  // another file type would bring only anchor A.
  CDocRecord record = Record("SERVICEDAT", "KG", "A", "SD_A.pdf");
  ASSERT_TRUE(m_context->LoadDocumentFiles(record));
  ASSERT_EQ(m_context->GetDocumentFileCount(), 3);
  // Mode 0 lets the dialog choose among file records instead of validity entries.
  m_context->SetListMode(0);
  m_context->SplitRecords(m_context->GetDocumentFiles());
  CRecordingDialog dialog;
  CVehicleIdRun run(*m_context, dialog, m_settings.get());
  ASSERT_EQ(run.Init(), EDialogEnd::kWaiting);
  EXPECT_EQ(dialog.showState, 0);
  VS shown;
  for (int i = 0; i < dialog.GetLineCount(Dlg::kFirstList); ++i) {
    auto* r = dynamic_cast<CValidityRecord*>(dialog.GetItemAt(Dlg::kFirstList, i));
    shown.push_back(r->GetField6() + " " + r->GetStartMonth() + "-" + r->GetEndMonth());
  }
  // The file without validity stands for the vehicles before the first validity entry.
  std::sort(shown.begin(), shown.end());
  // A starts in 200801, so C, which has no validity of its own, ends one month earlier, in 200712
  // across the turn of the year, and its start stays 999999. The lines were sorted, so their order
  // in the list box is not tested.
  EXPECT_EQ(shown, (VS{"A 200801-200912", "B 201107-999999", "C 999999-200712"}));
  run.ClickFirst(dialog.LineOf(Dlg::kFirstList, "B"));
  EXPECT_EQ(dialog.showState, 1);
  ASSERT_EQ(run.Show(), EDialogEnd::kOk);
  ASSERT_TRUE(m_context->GetChosenEntry());
  const std::string file = m_context->GetChosenEntry()->GetFileName();
  EXPECT_EQ(file.substr(file.size() - 11), "/B/SD_B.pdf");
  run.Destroy();
}
