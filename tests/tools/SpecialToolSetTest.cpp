// The special-tools model fills its dialog's lists and opens and closes tool sets: by hand-made rows, and
// on the demo medium's special-tools document SW/11/K101.
#include "tools/SpecialToolsFixture.h"

#include "medium/SharedDemoMedium.h"
#include "model/InfoTypeSw.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"
#include "support/MediumStay.h"

namespace {

class SpecialToolSetTest : public CSpecialToolsTest {
protected:
  // S1 with two members, S2 without, a single tool.
  void AddSets()
  {
    Add("set", "S1", "90", "Satz Motor");
    Add("member", "T1", "11", "Abzieher", "", "", "S1");
    Add("member", "T2", "12", "Halter", "", "", "S1");
    Add("set", "S2", "91", "Satz leer");
    Add("tool", "T3", "13", "Lehre");
  }
};

}  // namespace

TEST_F(SpecialToolSetTest, OpeningAndClosingASetShowsAndRemovesItsMembers)
{
  AddSets();
  model.FillDialog();
  ASSERT_EQ(Lines(), (std::vector<std::string>{"set S1 (+)", "set S2 (+)", "tool 13"}));

  for (int round = 0; round < 2; ++round) {  // the loaded members keep their data: they open again
    EXPECT_EQ(model.ToggleSet(LineRow(0)), 2);
    view->tools->Refill();
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"set S1 (-)", "member S1 11", "member S1 12", "set S2 (+)", "tool 13"}))
        << round;
    const CSpecialToolItem* loadedMember = model.GetLoadedRows().GetToolAt(1);
    EXPECT_EQ(loadedMember->GetShownFlag(), 1);
    EXPECT_EQ(loadedMember->GetSetState(), CSpecialToolItem::kMemberShown);
    EXPECT_EQ(model.GetLoadedRows().GetToolAt(0)->GetSetState(), CSpecialToolItem::kSetClosed)
        << "only the shown copy of the set changes state";

    EXPECT_EQ(model.ToggleSet(LineRow(0)), 0);
    view->tools->Refill();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"set S1 (+)", "set S2 (+)", "tool 13"})) << round;
    EXPECT_EQ(model.GetShownRows().GetCount(), 3) << "the members' copies are gone";
    EXPECT_EQ(model.GetLoadedRows().GetToolAt(1)->GetShownFlag(), 0);
  }

  // A set without members opens without a visible change; a single tool does not open at all.
  EXPECT_EQ(model.ToggleSet(LineRow(1)), 0);
  EXPECT_EQ(LineRow(1).GetSetState(), CSpecialToolItem::kSetOpen);
  EXPECT_EQ(model.ToggleSet(LineRow(2)), 0);
  EXPECT_EQ(LineRow(2).GetSetState(), CSpecialToolItem::kOtherRow);
  view->tools->Refill();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"set S1 (+)", "set S2 (-)", "tool 13"}));
}

TEST_F(SpecialToolSetTest, ExpandingOpensOnlyTheSetsWithAHiddenMatchAndClosesNone)
{
  AddSets();
  Add("set", "S3", "92", "Satz Kupplung");
  Add("member", "T4", "14", "Haltewerkzeug", "", "", "S3");
  model.FillDialog();
  // S3 is open already; its member matches "halt" as well, but is shown.
  ASSERT_EQ(model.ToggleSet(LineRow(2)), 1);
  view->tools->Refill();

  model.ExpandMatchingSets("abzieher", 0);
  view->tools->Refill();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"set S1 (-)", "member S1 11", "member S1 12", "set S2 (+)", "set S3 (-)",
                                               "member S3 14", "tool 13"}));
  EXPECT_EQ(view->calls, (std::vector<std::string>{"find"})) << "the find window comes back on top";

  // Every set with a match is open now: nothing changes, nothing is closed, the window stays as it is.
  model.ExpandMatchingSets("halt", 0);
  model.ExpandMatchingSets("nirgends", 0);
  view->tools->Refill();
  EXPECT_EQ(Lines().size(), 7u);
  EXPECT_EQ(view->calls.size(), 1u);
}

TEST_F(SpecialToolSetTest, DetachingEmptiesTheRowsAndEndsTheFind)
{
  AddSets();
  model.SetFindMode(1);
  model.FillDialog();
  model.DetachView();
  EXPECT_EQ(model.GetView(), nullptr);
  EXPECT_EQ(model.GetLoadedRows().GetCount(), 0);
  EXPECT_EQ(model.GetShownRows().GetCount(), 0);
  EXPECT_EQ(model.GetFindMode(), 0);
  EXPECT_EQ(model.GetHeaderRows().GetCount(), 1) << "the header row stays until the next fill";
  model.FillDialog();  // without a dialog: nothing
  model.AttachView(*view);
}

namespace {

class SpecialToolFillTest : public SpecialToolSetTest {
protected:
  void SetUp() override
  {
    m_stay.Enter(medium::SharedDemoMedium());
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(GetProductDataPath() + "Tessid01.db3", error)) << error;
  }
  void TearDown() override { m_stay.Leave(); }

  CMediumStay m_stay;
};

}  // namespace

TEST_F(SpecialToolFillTest, FillDialogOnTheDemoDocumentOfAModelAndMainGroup)
{
  ASSERT_TRUE(model.LoadForDocument(CInfoTypeSw(), "K101", "11"));
  services.printer = false;
  model.FillDialog();

  ASSERT_EQ(view->header->GetCount(), 1);
  const auto* header = dynamic_cast<const CSpecialToolItem*>(view->header->GetItemAt(0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetHeaderFlag(), 1);
  EXPECT_EQ(header->GetToolNumber(), GetProgramText(3106));
  EXPECT_EQ(header->GetOrderNumber(), GetProgramText(3213));
  EXPECT_EQ(header->GetKindText(), "");

  // Members of closed sets are not copied; the separator stands between sets and single tools.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"set WS01 (+)", "set WS02 (+)", "separator", "tool 83 30 0 413 123",
                                               "tool 83 30 0 413 126", "tool 83 30 0 413 127", "tool 83 30 0 413 128",
                                               "tool 83 30 0 413 129"}));
  EXPECT_EQ(view->tools->GetCurSel(), 0);
  EXPECT_EQ(view->selectionChanges, 1);
  EXPECT_FALSE(view->printEnabled);
  EXPECT_TRUE(view->openAllEnabled);
  EXPECT_TRUE(view->calls.empty()) << "no find window without find mode";

  ASSERT_EQ(model.ToggleSet(LineRow(0)), 3);
  view->tools->Refill();
  EXPECT_EQ(Lines()[1], "member WS01 83 30 0 413 123");

  // K102's whole-vehicle document has no sets; opened from a search hit, the find starts at once.
  ASSERT_TRUE(model.LoadForDocument(CInfoTypeSw(), "K102", "KG"));
  model.SetFindMode(1);
  model.SetSearchText("Haltewerkzeug");
  services.printer = true;
  model.FillDialog();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"tool 83 30 0 413 124", "tool 83 30 0 413 132"}));
  EXPECT_TRUE(view->printEnabled);
  EXPECT_FALSE(view->openAllEnabled);
  EXPECT_EQ(view->calls, (std::vector<std::string>{"find with Haltewerkzeug"}));
  EXPECT_EQ(view->findActive, 1);
}
