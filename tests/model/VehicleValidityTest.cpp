// The vehicle validity context driven as the identification dialog drives it, on small fixture databases.
#include "IdentificationDriver.h"
#include "ModelDbFixture.h"
#include "framework/TreeNode.h"
#include "model/BuildStateRange.h"
#include "model/DocRecord.h"
#include "model/FileNameSource.h"
#include "model/FilterDok.h"
#include "model/TotalDokText.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityKind.h"
#include "storage/WorkingFolder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;
using Dlg = CIdentificationDialog;
const std::string kTopCode = "0000000000";
const std::string kN1 = "0000000001";
const std::string kN2 = "0000000002";
const std::string kN3 = "0000000003";

class VehicleValidityTest : public CModelDbTest {
protected:
  VehicleValidityTest()
      : m_config("XDG_CONFIG_HOME", m_home.Path().string() + "/config"), m_homeVar("HOME", m_home.Path().string())
  {}

  void SetUp() override
  {
    CModelDbTest::SetUp();
    m_dialog = CRecordingDialog();
    m_entries.clear();
    m_settings = std::make_unique<CAppSettings>();
    InstallValidityTexts();
    m_context = std::make_unique<CVehicleValidity>(m_settings.get());
    m_run = std::make_unique<CVehicleIdRun>(*m_context, m_dialog, m_settings.get());
    m_doc = Doc("POS", "1110", "K101", "0001");
  }
  void TearDown() override
  {
    m_run.reset();
    m_context.reset();
    m_settings.reset();
    m_db.reset();
    CTextStore::Instance().Clear();
    CTextStore::Instance().SetCurrentLanguage("");
    CModelDbTest::TearDown();
  }

  // A validity entry with one TEXT_GUL row; its anchor is its id.
  medium::SAddress Entry(const std::string& id, const std::string& kind, const std::string& from, const std::string& to)
  {
    medium::SAddress a{kind, "GUL", "K101", "01", id};
    Db().AddValidityText(Db().AddAddress(a), "Titel " + id, "", from, to, "", kind, "");
    return a;
  }
  // One group: clauses of entries; "*" after an id presets it, "!" negates it.
  void Group(const std::string& parent, const std::string& node, const std::vector<VS>& clauses)
  {
    for (size_t c = 0; c < clauses.size(); ++c) {
      for (std::string id : clauses[c]) {
        std::string first = "0", negation;
        if (id.back() == '!') negation = "NEIN", id.pop_back();
        if (id.back() == '*') first = "1", id.pop_back();
        Db().AddValidityNode(m_doc, m_entries.at(id), parent, node, std::to_string(c + 1), negation, first);
      }
    }
  }
  void Add(const std::string& id, const std::string& kind, const std::string& from, const std::string& to)
  {
    m_entries[id] = Entry(id, kind, from, to);
  }
  // The three build states B1 to B3 and a few criteria.
  void StandardEntries()
  {
    Add("B1", "BST", "200801", "200912");
    Add("B2", "BST", "201001", "201106");
    Add("B3", "BST", "201107", "999999");
    Add("S507", "SA", "000000", "999999");
    Add("S519", "SA", "201001", "999999");
    Add("Z001", "SZ", "000000", "999999");
    Add("L801", "LA", "000000", "999999");
    Add("R01", "BST-UPDATE", "201101", "999999");
    m_entries["X"] = {"BST", "GUL", "K101", "01", "X"};  // an open entry has no rows of its own
  }
  CDocRecord Record() const { return CDocRecord("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", 0); }
  // Opens the database, loads the document in list mode 1 and runs the dialog's initialisation.
  EDialogEnd Start()
  {
    Open();
    m_context->SetListMode(1);
    EXPECT_TRUE(m_context->LoadForDocument(Record()));
    return m_run->Init();
  }
  CValidityItem* Line(int box, const std::string& id)
  {
    return dynamic_cast<CValidityItem*>(m_dialog.GetItemAt(box, m_dialog.LineOf(box, id)));
  }
  int State(const std::string& id)
  {
    CValidityItem* item = Line(Dlg::kFirstList, id);
    if (!item) item = Line(Dlg::kSecondList, id);
    return item ? item->GetCheckState() : -1;
  }
  VS Chosen()
  {
    VS out;
    for (int i = 0; i < m_context->GetChosenEntries().GetCount(); ++i)
      out.push_back(m_context->GetChosenEntries().GetItemAt(i)->GetField6());
    return out;
  }
  std::string Instruction(int flag = 0)
  {
    std::unique_ptr<CValidityKind> kind(m_context->CreateValidityKind(flag));
    return kind ? kind->GetInstruction() : "(none)";
  }
  static std::string Address(const std::string& kind, const std::string& id)
  {
    return "Qor-Pelvanor/" + kind + "/GUL/K101/01/" + id;
  }

  CTempDir m_home;
  CEnvVar m_config, m_homeVar;
  std::unique_ptr<CAppSettings> m_settings;
  std::unique_ptr<CVehicleValidity> m_context;
  CRecordingDialog m_dialog;
  std::unique_ptr<CVehicleIdRun> m_run;
  std::string m_doc;
  std::map<std::string, medium::SAddress> m_entries;
};

// A record that is neither a document record nor a position reference, with a file name.
class CNamedRecord : public CTextRecord, public CFileNameSource {
public:
  CNamedRecord(const std::string& anchor, const std::string& file)
      : CTextRecord("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", anchor), m_file(file)
  {}
  std::string GetFileName() const override { return m_file; }

private:
  std::string m_file;
};

}  // namespace

TEST_F(VehicleValidityTest, InitialisationCallsTheDialogInOrder)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"B1"}, {"B2"}});
  Group(kN1, kN2, {{"S507"}, {"R01"}});
  EXPECT_EQ(Start(), EDialogEnd::kWaiting);
  EXPECT_EQ(m_dialog.log, (VS{"Bind 3041 1", "Bind 3045 2", "Refill 3041", "Refill 3045", "RedrawOff 3045",
                              "Reset 3045", "RedrawOn 3045", "Show 0"}));
  EXPECT_EQ(m_dialog.status, "EProd = 197001 AProd = 999999");
  // The default entry sorts before the build states; the retrofit is kept for the retrofit dialog.
  EXPECT_EQ(m_dialog.Ids(Dlg::kFirstList), (VS{"Serienstand", "B1", "B2"}));
  EXPECT_EQ(m_dialog.Ids(Dlg::kSecondList), (VS{"S507"}));
  ASSERT_EQ(m_context->GetRetrofitList().GetCount(), 1);
  EXPECT_EQ(m_context->GetRetrofitList().GetItemAt(0)->GetField6(), "R01");
  EXPECT_EQ(m_context->GetBranchingFlag(), 1);
  EXPECT_EQ(m_context->GetBuildStateCount(), 2 + 1 + 2);

  // The dialog's end empties every list it showed and forgets the viewer flag.
  m_context->SetFromViewer(1);
  m_run->Destroy();
  EXPECT_EQ(m_context->GetBuildStateCount(), 0);
  EXPECT_EQ(m_context->GetChosenEntries().GetCount(), 0);
  EXPECT_EQ(m_context->GetFromViewer(), 0);
  EXPECT_EQ(m_context->GetDialog(), nullptr);
}

TEST_F(VehicleValidityTest, SplitRecordsAndTakeRecordList)
{
  CDocFileList files;
  auto record = [&](const std::string& anchor, const std::string& kind) {
    auto* r = new CValidityRecord("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", anchor, 0, "T" + anchor, "200801",
                                  "999999");
    r->SetKind(kind);
    files.InsertAt(files.GetCount(), r, true);
  };
  record("A", "BST");
  record("B", "SA ");
  record("C", "XY");
  record("D", "BST");
  m_context->SplitRecords(files);
  m_context->SplitRecords(files);  // the copies of a second split are refused
  auto anchors = [](CDocFileList& list) {
    VS out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetRecordAt(i)->GetField6());
    return out;
  };
  EXPECT_EQ(anchors(m_context->GetBuildStateRecords()), (VS{"D", "A"}));
  EXPECT_EQ(anchors(m_context->GetOtherRecords()), (VS{"B"}));

  // A saved selection without a build state: criteria only, and the default entry is to be ticked.
  CValidityClauseList saved;
  for (const auto& [id, kind] :
       std::vector<std::pair<std::string, std::string>>{{"S507", "SA"}, {"Z001", "SZ"}, {"X1", "XY"}}) {
    auto* item = new CValidityItem("Qor-Pelvanor", kind, "GUL", "K101", "01", id);
    item->SetKind(kind);
    saved.InsertAt(saved.GetCount(), item, true);
  }
  m_context->TakeRecordList(saved);
  EXPECT_EQ(m_context->GetBuildStateList().GetCount(), 0);
  EXPECT_EQ(m_context->GetCriteriaList().GetCount(), 2);
  EXPECT_EQ(m_settings->GetDefaultBuildState(), 1);

  m_settings->SetDefaultBuildState(0);
  auto* b2 = new CValidityItem("Qor-Pelvanor", "BST", "GUL", "K101", "01", "B2");
  b2->SetKind("BST ");
  saved.InsertAt(0, b2, true);
  m_context->TakeRecordList(saved);
  EXPECT_EQ(m_context->GetBuildStateList().GetCount(), 1);
  EXPECT_EQ(m_context->GetCriteriaList().GetCount(), 2);
  EXPECT_EQ(m_settings->GetDefaultBuildState(), 0);
}

TEST_F(VehicleValidityTest, DefaultEntryEndsTheMonthBeforeTheEarliestBuildState)
{
  Add("B5", "BST", "201005", "201012");
  Add("B6", "BST", "201101", "999999");
  Add("S1", "SA", "", "");  // no validity text restricts nothing
  Group(kTopCode, kN1, {{"B5", "S1"}, {"B6"}});
  Start();
  CValidityItem* entry = Line(Dlg::kFirstList, "Serienstand");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetBauFrom(), "197001");
  EXPECT_EQ(entry->GetBauTo(), "201004");
  EXPECT_EQ(entry->GetTitle(), "Serienstand");
  EXPECT_EQ(entry->GetKind(), "BST");
  EXPECT_EQ(entry->GetNegation(), "JA");
  EXPECT_EQ(entry->GetCheckState(), 0);
  EXPECT_EQ(Chosen(), VS{});

  // Ticking B5 implies nothing of the default entry; the criterion without dates stays available.
  m_run->ClickFirst("B5");
  EXPECT_EQ(m_dialog.status, "EProd = 201005 AProd = 201102");
  EXPECT_EQ(Line(Dlg::kSecondList, "S1")->IsAvailable(), 1);
  EXPECT_EQ(Line(Dlg::kFirstList, "Serienstand")->IsAvailable(), 0);
  EXPECT_EQ(m_dialog.showState, 0);  // S1 is missing from B5's clause
  m_run->ClickSecond("S1");
  EXPECT_EQ(m_dialog.showState, 1);
}

TEST_F(VehicleValidityTest, DocumentWithoutBuildStateTicksTheDefaultEntry)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"S519"}});
  Open();
  m_context->SetListMode(1);
  ASSERT_TRUE(m_context->LoadForDocument(Record()));
  m_context->SetDialog(&m_dialog);
  m_context->FillDialogLists("");
  CValidityItem* entry = Line(Dlg::kFirstList, "Serienstand");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetCheckState(), 1);
  EXPECT_EQ(entry->IsSelected(), 1);
  EXPECT_EQ(entry->GetBauTo(), "999999");
  EXPECT_EQ(Chosen(), VS{"Serienstand"});
  EXPECT_EQ(m_dialog.showState, 1);
  // The default entry is a build state, so the criterion decides the match; it is no chosen build state.
  m_context->CheckChoice();
  EXPECT_EQ(m_dialog.showState, 0);
  m_run->ClickSecond("S519");
  EXPECT_EQ(m_dialog.showState, 1);
  EXPECT_FALSE(m_context->HasChosenBuildState());
  m_context->SetDocKind(2);
  EXPECT_EQ(Instruction(), "<?guelt fildok::" + Address("SA", "S519") + "?>");
}

TEST_F(VehicleValidityTest, OnlyBuildStateIsTickedForGood)
{
  struct SCase {
    std::string name, anchor, from;
  };
  // No default entry: refused as a duplicate (anchor = its title), or no month before the earliest start.
  for (const SCase& c : {SCase{"refused", "Serienstand", "201001"}, SCase{"from the start", "B0", "000000"}}) {
    TearDown();
    SetUp();
    Add(c.anchor, "BST", c.from, "999999");
    Add("S507", "SA", "000000", "999999");
    Group(kTopCode, kN1, {{c.anchor, "S507"}});
    Start();
    ASSERT_EQ(m_dialog.GetLineCount(Dlg::kFirstList), 1) << c.name;
    CValidityItem* only = Line(Dlg::kFirstList, c.anchor);
    ASSERT_TRUE(only) << c.name;
    EXPECT_EQ(only->GetCheckState(), 1) << c.name;
    EXPECT_EQ(only->IsSelectable(), 0) << c.name;
    EXPECT_EQ(Chosen(), VS{c.anchor}) << c.name;
    m_run->ClickFirst(c.anchor);  // cannot be unticked
    EXPECT_EQ(only->GetCheckState(), 1) << c.name;
    EXPECT_EQ(Chosen(), VS{c.anchor}) << c.name;
    m_run->ClickSecond("S507");
    EXPECT_EQ(m_dialog.showState, 1) << c.name;
  }
}

TEST_F(VehicleValidityTest, ViewerCarriesTheDefaultEntryChoice)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"B2"}});
  // Ticked in the main window: the owner's flag is set.
  Start();
  m_run->ClickFirst("Serienstand");
  EXPECT_EQ(m_settings->GetDefaultBuildState(), 1);
  m_run->Destroy();

  for (int flag : {1, 0}) {
    m_settings->SetDefaultBuildState(flag);
    m_context->SetListMode(1);
    ASSERT_TRUE(m_context->LoadForDocument(Record()));
    m_context->SetFromViewer(1);
    m_run->Init();
    EXPECT_EQ(Line(Dlg::kFirstList, "Serienstand")->GetCheckState(), flag) << flag;
    EXPECT_EQ(Chosen(), flag ? VS{"Serienstand"} : VS{}) << flag;
    // From a viewer a click leaves the owner's flag alone.
    m_run->ClickFirst("Serienstand");
    EXPECT_EQ(m_settings->GetDefaultBuildState(), flag) << flag;
    m_run->Destroy();
  }
}

TEST_F(VehicleValidityTest, ImpliedStatesFollowTheChosenRange)
{
  StandardEntries();
  Add("B4", "BST", "201003", "201006");
  Add("S2", "SA", "201008", "999999");
  Group(kTopCode, kN1, {{"B1"}, {"B2", "S2"}, {"B3"}, {"B4"}});
  Start();
  m_run->ClickFirst("B2");
  // The chosen range runs from B2's start to the next start of a build state: B4 is implied.
  EXPECT_EQ(m_dialog.status, "EProd = 201001 AProd = 201004");
  EXPECT_EQ(State("B4"), 2);
  EXPECT_EQ(State("B1"), 0);
  EXPECT_EQ(Line(Dlg::kFirstList, "B1")->IsAvailable(), 0);
  EXPECT_EQ(Line(Dlg::kFirstList, "B3")->IsAvailable(), 0);
  EXPECT_EQ(m_dialog.showState, 1);  // B4 holds through its implied state

  // S2 starts after B4 ends: the range moves on and B4 is neither implied nor available.
  m_run->ClickSecond("S2");
  EXPECT_EQ(m_dialog.status, "EProd = 201008 AProd = 201108");
  EXPECT_EQ(State("B4"), 0);
  EXPECT_EQ(Line(Dlg::kFirstList, "B4")->IsAvailable(), 0);
  EXPECT_EQ(m_dialog.showState, 1);  // B2 with S2
  m_context->SetDocKind(2);
  EXPECT_EQ(Instruction(), "<?guelt fildok::" + Address("SA", "S2") + ":" + Address("BST", "B2") + "?>");

  // Without a chosen build state nothing is implied and show is off.
  m_run->ClickSecond("S2");
  m_run->ClickFirst("B2");
  EXPECT_EQ(Chosen(), VS{});
  EXPECT_EQ(State("B4"), 0);
  m_run->ClickSecond("S2");
  EXPECT_EQ(Chosen(), VS{"S2"});
  EXPECT_EQ(m_dialog.showState, 0);
}

TEST_F(VehicleValidityTest, ShowNeedsAPathOfApplyingGroups)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"B1"}, {"B2"}});
  Group(kN1, kN2, {{"S507"}});
  Group(kTopCode, kN3, {{"B3", "L801!"}});
  Start();
  EXPECT_EQ(m_dialog.showState, 0);
  m_run->ClickFirst("B1");
  EXPECT_EQ(m_dialog.showState, 0);  // n1 holds, its child does not
  m_run->ClickSecond("S507");
  EXPECT_EQ(m_dialog.showState, 1);
  m_run->ClickSecond("S507");
  EXPECT_EQ(m_dialog.showState, 0);
  m_run->ClickFirst("B1");
  m_run->ClickFirst("B3");
  EXPECT_EQ(m_dialog.showState, 1);
  m_run->ClickSecond("L801");  // a chosen negated criterion fails its group
  EXPECT_EQ(m_dialog.showState, 0);

  // The rule itself: no node and a leaf match; the document's root group does not take part.
  const CTreeNode* root = m_context->GetValidityTree().GetRoot();
  ASSERT_TRUE(root);
  EXPECT_TRUE(m_context->MatchTree(nullptr, {}));
  EXPECT_TRUE(m_context->MatchTree(root->GetChild(0)->GetChild(0), {}));
  CTreeNode parent(nullptr, nullptr);
  parent.AddChild(0, new CValidityGroup(*dynamic_cast<CValidityGroup*>(root->GetItem())));
  EXPECT_FALSE(m_context->MatchTree(&parent, {}));
}

// A tree from the medium may nest groups without limit: the match walks it without recursion, and
// still tries a later child when an earlier one's path ends in a group that does not apply.
TEST_F(VehicleValidityTest, DeepTreeIsMatchedWithoutRecursion)
{
  const int depth = 100000;  // the recursive walk overflowed the stack from about 40,000 under ASan
  // A group with one set: empty (it holds) or holding a retrofit that is not chosen; or without sets.
  enum class EGroup { kHolds, kRetrofit, kNoSet };
  const auto group = [](EGroup what) {
    auto* g = new CValidityGroup;
    g->SetNodeId("0000000001");
    if (what == EGroup::kNoSet) return g;
    auto* set = new CValidityItemSet;
    if (what == EGroup::kRetrofit) {
      auto* retrofit = new CValidityItem("Qor-Pelvanor", "BST-UPDATE", "GUL", "K101", "01", "R01");
      retrofit->SetKind("BST-UPDATE");
      set->Add(retrofit);
    }
    g->AddSet(set);
    return g;
  };
  // A chain of groups that hold below the node, ending in the given group.
  const auto chain = [&](CTreeNode& below, EGroup last) {
    CTreeNode* node = &below;
    for (int i = 0; i < depth; ++i) node = node->AddChild(0, group(i == depth - 1 ? last : EGroup::kHolds));
  };
  CRetrofitValidity twin(m_settings.get());
  struct SCase {
    std::string name;
    std::vector<EGroup> chains;  // under the root, in order
    bool vehicle, retrofit;      // the answers of the vehicle context and of its retrofit twin
  };
  const std::vector<SCase> cases = {
      // The vehicle context passes the retrofit over, the twin wants it chosen.
      {"a retrofit in the deepest group", {EGroup::kRetrofit}, true, false},
      {"the first chain ends in a group without sets", {EGroup::kNoSet, EGroup::kHolds}, true, true},
  };
  for (const SCase& c : cases) {
    CTreeNode root(new CValidityGroup, nullptr);
    for (EGroup last : c.chains) chain(root, last);
    EXPECT_EQ(m_context->MatchTree(&root, {}), c.vehicle) << c.name;
    EXPECT_EQ(twin.MatchTree(&root, {}), c.retrofit) << c.name;
  }
}

// The same from the medium: a document whose groups nest 20,000 deep loads in one pass (finding each
// group's parent from the root made it the square of the depth: minutes), every group at its level,
// and the identification matches the choice down to the deepest group.
TEST_F(VehicleValidityTest, DeepTreeFromTheMedium)
{
  const int depth = 20000;
  StandardEntries();
  const auto id = [](int i) {
    std::string text = std::to_string(i);
    return std::string(10 - text.size(), '0') + text;
  };
  for (int i = 1; i < depth; ++i) Group(id(i - 1), id(i), {{"B1"}});
  Group(id(depth - 1), id(depth), {{"B1", "S507"}});
  EXPECT_EQ(Start(), EDialogEnd::kWaiting);

  int levels = 0;
  const CTreeNode* node = m_context->GetValidityTree().GetRoot();
  for (; node && node->GetChildCount() == 1; node = node->GetChild(0)) ++levels;
  ASSERT_TRUE(node);
  EXPECT_EQ(levels, depth);
  EXPECT_EQ(node->GetChildCount(), 0);
  const auto* deepest = dynamic_cast<const CValidityGroup*>(node->GetItem());
  ASSERT_TRUE(deepest && deepest->GetSetCount() == 1 && deepest->GetSet(0)->GetCount() == 2);
  EXPECT_EQ(deepest->GetSet(0)->GetAt(1)->GetField6(), "S507");
  EXPECT_EQ(deepest->GetSet(0)->GetAt(1)->GetInitialFlag(), depth);  // its parent's level

  m_run->ClickFirst("B1");
  EXPECT_EQ(m_dialog.showState, 0);  // the deepest group wants S507 as well
  m_run->ClickSecond("S507");
  EXPECT_EQ(m_dialog.showState, 1);
}

TEST_F(VehicleValidityTest, PreselectionAndBranching)
{
  struct SCase {
    std::string name;
    std::vector<VS> clauses;
    int optionFlag;
    bool workshop;
    VS chosen, secondLines;
  };
  const std::vector<SCase> cases = {
      {"unnegated", {{"B2*", "L801*!", "S507*"}}, 0, false, {"S507", "B2"}, {"S507", "L801"}},
      {"option flag kept", {{"B2*", "S507*"}}, 1, false, {}, {"S507"}},
      {"branching", {{"B2*"}, {"B3*"}}, 0, false, {}, {}},
      {"workshop", {{"Z001*", "B1"}, {"Z001*", "B2"}}, 1, true, {"Z001"}, {}},
      {"workshop, not preset", {{"Z001", "B1"}}, 1, true, {}, {"Z001"}},
  };
  for (const SCase& c : cases) {
    TearDown();
    SetUp();
    StandardEntries();
    Group(kTopCode, kN1, c.clauses);
    m_run->optionFlag = c.optionFlag;
    m_run->workshop = c.workshop;
    Start();
    EXPECT_EQ(Chosen(), c.chosen) << c.name;
    EXPECT_EQ(m_dialog.Ids(Dlg::kSecondList), c.secondLines) << c.name;
  }
}

TEST_F(VehicleValidityTest, RetrofitTwin)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"B1"}, {"R01", "B3"}});
  Group(kN1, kN2, {{"S507"}, {"X"}});
  Start();
  EXPECT_EQ(m_dialog.Ids(Dlg::kSecondList), VS{"S507"});
  m_run->ClickFirst("B3");
  EXPECT_EQ(m_dialog.showState, 1);  // the retrofit is passed over here

  // The twin shows only the retrofit; it must be ticked for the twin's show button.
  m_run->retrofitTicks = {"R01"};
  EXPECT_EQ(m_run->Show(), EDialogEnd::kOk);
  EXPECT_TRUE(m_run->retrofitRan);
  EXPECT_EQ(m_run->retrofitLines, VS{"R01"});
  EXPECT_EQ(m_run->retrofitShowState, 1);
  EXPECT_EQ(Chosen(), (VS{"B3", "R01"}));
  EXPECT_EQ(Instruction(), "<?guelt fildok::" + Address("BST", "B3") + ":" + Address("BST-UPDATE", "R01") + "?>");

  // In the twin the show button waits for the retrofit; the criteria stay in its lists.
  CRetrofitValidity twin(m_settings.get());
  m_context->GetChosenEntries().Clear();
  m_run->ClickFirst("B3");
  m_run->ClickFirst("B3");
  ASSERT_EQ(Chosen(), VS{"B3"});
  twin.FillFrom(*m_context);
  CRecordingDialog dialog;
  twin.SetDialog(&dialog);
  twin.FillDialogLists("");
  twin.CheckChoice();
  EXPECT_EQ(dialog.showState, 0);
  EXPECT_EQ(twin.GetCriteriaList().GetCount(), 2);
  EXPECT_EQ(twin.GetValidityTree(), &m_context->GetValidityTree());
  twin.DetachDialog();

  // Cancelled in the twin: the identification is cancelled.
  m_run->retrofitTicks = {"R01"};
  m_run->cancelRetrofit = true;
  EXPECT_EQ(m_run->Show(), EDialogEnd::kCancel);
  EXPECT_EQ(Chosen(), VS{"B3"});
}

TEST_F(VehicleValidityTest, RetrofitTwinEndsAtOnceWithoutAvailableRetrofit)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"B1"}, {"R01", "B3"}});
  Start();
  m_run->ClickFirst("B1");  // R01 starts after B1 ends
  EXPECT_EQ(m_context->GetRetrofitList().GetCount(), 1);
  m_run->retrofitTicks = {"R01"};
  EXPECT_EQ(m_run->Show(), EDialogEnd::kOk);
  EXPECT_EQ(m_run->retrofitLines, VS{"R01"});
  EXPECT_EQ(m_run->retrofitShowState, -1);  // never waited for the user
  EXPECT_EQ(Chosen(), VS{"B1"});
}

TEST_F(VehicleValidityTest, DocumentationKinds)
{
  StandardEntries();
  Group(kTopCode, kN1, {{"B1"}, {"B2"}});
  Start();
  // The default entry ends before B1 starts: the two exclude each other.
  m_run->ClickFirst("Serienstand");
  EXPECT_EQ(Line(Dlg::kFirstList, "Serienstand")->GetBauTo(), "200712");
  EXPECT_EQ(Line(Dlg::kFirstList, "B1")->IsAvailable(), 0);
  m_run->ClickFirst("Serienstand");
  m_run->ClickFirst("B2");
  struct SCase {
    int kind, flag;
    std::string instruction, keyword;
  };
  const std::vector<SCase> cases = {
      {0, 0, "<?guelt stddok?>", "BASISDOK"},
      {1, 0, "<?guelt totdok?>", "TOTALDOK"},
      {1, 1, "<?guelt totdok?>", "TOTALDOK"},
      {2, 1, "<?guelt fildok::" + Address("BST", "B2") + "?>", "FILTERDOK"},
  };
  for (const SCase& c : cases) {
    m_context->SetDocKind(c.kind);
    std::unique_ptr<CValidityKind> kind(m_context->CreateValidityKind(c.flag));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->GetInstruction(), c.instruction) << c.kind << c.flag;
    EXPECT_EQ(kind->GetKeyword(), c.keyword) << c.kind << c.flag;
  }
  m_context->SetDocKind(1);
  std::unique_ptr<CValidityKind> text(m_context->CreateValidityKind(1));
  EXPECT_TRUE(dynamic_cast<CTotalDokText*>(text.get()));
  m_context->SetDocKind(3);
  EXPECT_EQ(m_context->CreateValidityKind(0), nullptr);

  // Nothing chosen: an empty filter.
  m_run->Destroy();
  m_context->SetDocKind(2);
  EXPECT_EQ(Instruction(), "<?guelt fildok::?>");
}

TEST_F(VehicleValidityTest, ListModeZeroChoosesOneFile)
{
  Add("B1", "BST", "200801", "200912");
  Add("B3", "BST", "201107", "999999");
  for (const std::string variant : {"A", "B", "C"}) {
    const std::string id = Db().AddAddress({"SERVICEDAT", "KG", "K101", "01", variant});
    Db().AddNavDat(id, "SD_" + variant + ".pdf");
    if (variant != "C")
      Db().AddValidityNode(id, m_entries.at(variant == "A" ? "B1" : "B3"), kTopCode, kN1, "1", "", "0");
  }
  Open();
  // A PDF loads every variant of the hardware, another file only the record's own anchor.
  ASSERT_TRUE(m_context->LoadDocumentFiles(CNamedRecord("A", "SD_A.xml")));
  EXPECT_EQ(m_context->GetDocumentFileCount(), 1);
  ASSERT_TRUE(m_context->LoadDocumentFiles(CNamedRecord("A", "SD_A.pdf")));
  ASSERT_EQ(m_context->GetDocumentFileCount(), 3);
  EXPECT_EQ(m_context->GetDocumentFile(3), nullptr);

  m_context->SetListMode(0);
  m_context->SplitRecords(m_context->GetDocumentFiles());
  EXPECT_EQ(m_run->Init(), EDialogEnd::kWaiting);
  EXPECT_EQ(m_dialog.log, (VS{"Bind 3041 0", "Bind 3045 0", "Refill 3041", "Refill 3045", "Show 0"}));
  ASSERT_EQ(m_dialog.GetLineCount(Dlg::kFirstList), 3);
  EXPECT_EQ(m_context->GetRetrofitList().GetCount(), 0);

  const int b = m_dialog.LineOf(Dlg::kFirstList, "B");
  m_run->ClickFirst(b);
  EXPECT_EQ(m_dialog.showState, 1);
  for (int i = 0; i < 3; ++i) {
    auto* record = dynamic_cast<CValidityRecord*>(m_dialog.GetItemAt(Dlg::kFirstList, i));
    EXPECT_EQ(record->GetEnabled(), i == b ? 1 : 0) << i;
  }
  m_run->ClickFirst((b + 1) % 3);  // disabled: nothing happens
  EXPECT_EQ(m_context->GetChosenRecords().GetCount(), 1);
  m_run->ClickFirst(b);
  EXPECT_EQ(m_dialog.showState, 0);
  m_run->ClickFirst(b);
  EXPECT_EQ(m_run->Show(), EDialogEnd::kOk);
  ASSERT_TRUE(m_context->GetChosenEntry());
  EXPECT_EQ(m_context->GetChosenEntry()->GetField6(), "B");
  EXPECT_NE(m_context->GetChosenEntry()->GetFileName().find("SD_B.pdf"), std::string::npos);
  // Nothing points into the emptied lists afterwards.
  m_run->Destroy();
  EXPECT_EQ(m_context->GetChosenEntry(), nullptr);
}

TEST_F(VehicleValidityTest, DateFilterAndRanges)
{
  StandardEntries();
  Add("Open", "SA", "999999", "999999");
  Add("Old", "SA", "999999", "200512");
  Group(kTopCode, kN1, {{"B1", "B2", "B3", "S519", "Open", "Old"}});
  Open();
  m_context->SetListMode(1);
  ASSERT_TRUE(m_context->LoadForDocument(Record()));
  m_context->FilterByDate("201001");
  VS inRange;
  for (auto* list : {static_cast<CKeyedList*>(&m_context->GetBuildStateList()),
                     static_cast<CKeyedList*>(&m_context->GetCriteriaList())})
    for (int i = 0; i < list->GetCount(); ++i)
      if (auto* item = dynamic_cast<CValidityItem*>(list->GetAt(i)); item->IsInRange())
        inRange.push_back(item->GetField6());
  std::sort(inRange.begin(), inRange.end());
  EXPECT_EQ(inRange, (VS{"B2", "Open", "S519"}));

  std::unique_ptr<CBuildStateRange> all(m_context->IntersectRanges(m_context->GetChosenEntries()));
  EXPECT_TRUE(all->IsUnrestricted());
  EXPECT_EQ(m_context->NextStartAfter("201001", true, false), "201107");
  EXPECT_EQ(m_context->NextStartAfter("201107", true, true), "999999");
  EXPECT_EQ(m_context->NextStartAfter("200001", false, false), "999999");
}
