/*
 * Checks when a validity group applies to a list of chosen entries, and how items, sets and groups
 * form keys and are copied. The helpers build a group from the inside out: entries go into sets,
 * and sets into a group with a fixed address. AppliesTo weighs the group's sets against the chosen
 * entries, and IsChosen answers the same question for a single item. An entry is recognised by its
 * key text, so a chosen entry must be built with the same kind, anchor and title as the one in the
 * set.
 */
#include "DemoBrand.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Returns a new item that the caller must hand to an owner. The kind serves both as second address
// text and as kind. Without a title the anchor is used, so two entries of equal kind and anchor
// get equal key texts; the negation is not part of that text.
CValidityItem* Entry(const std::string& kind, const std::string& anchor, const std::string& negation = "",
                     const std::string& title = "")
{
  CValidityItem* item = new CValidityItem(kDemoBrand, kind, "GUL", "K101", "01", anchor);
  item->SetKind(kind);
  item->SetNegation(negation);
  item->SetTitle(title.empty() ? anchor : title);
  return item;
}

// Passes the raw pointers on to the set and keeps no owner of its own, so an item must not be put
// into two sets.
CValidityItemSet* Set(std::vector<CValidityItem*> items)
{
  CValidityItemSet* set = new CValidityItemSet;
  for (CValidityItem* item : items) set->Add(item);
  return set;
}

// Leaves the skip flag at its default of 1; tests that need the retrofit entries checked must set
// it to 0 before calling AppliesTo.
std::unique_ptr<CValidityGroup> Group(std::vector<CValidityItemSet*> sets)
{
  auto group = std::make_unique<CValidityGroup>(kDemoBrand, "POS", "1110", "K101", "01", "0001");
  for (CValidityItemSet* set : sets) group->AddSet(set);
  return group;
}

// The chosen entries of a test, owned here.
struct SChosen {
  // The list holds plain pointers to the items owned beside it, in the form AppliesTo takes. Both
  // vectors are filled together, and the list is valid only as long as this object lives.
  std::vector<std::unique_ptr<CValidityItem>> owned;
  std::vector<CValidityItem*> list;
  void Add(CValidityItem* item)
  {
    // The item gets its owner first. Growth of the vector moves the unique_ptr but not the item,
    // so pointers already in the list stay good.
    owned.emplace_back(item);
    list.push_back(item);
  }
};

}  // namespace

TEST(ValidityGroup, AppliesTo)
{
  struct SCase {
    const char* name;
    std::vector<std::vector<std::string>> sets;  // "anchor" or "!anchor" (negated) or "^anchor" (retrofit)
    std::vector<std::string> chosen;
    int skip;
    bool expected;
  };
  // A chosen negated entry rejects the whole group, even if another set holds. Otherwise one set
  // is enough, and it holds when all its plain items are chosen. It follows that an empty set
  // holds, as does a set with only an unchosen negated item, while a group without sets never
  // applies.
  const std::vector<SCase> cases = {
      {"chosen plus unchosen negated", {{"B1", "!L801"}}, {"B1"}, 1, true},
      {"negated chosen", {{"B1", "!L801"}}, {"B1", "L801"}, 1, false},
      {"negated chosen rejects although another set holds", {{"B2"}, {"B1", "!L801"}}, {"B1", "B2", "L801"}, 1, false},
      {"negated chosen in a later set", {{"B2"}, {"!L801"}}, {"B2", "L801"}, 1, false},
      {"one of two sets holds", {{"B1"}, {"B2"}}, {"B2"}, 1, true},
      {"set needs all its items", {{"B1", "S507"}}, {"B1"}, 1, false},
      {"nothing chosen", {{"B1"}}, {}, 1, false},
      {"no sets", {}, {"B1"}, 1, false},
      {"one empty set", {{}}, {}, 1, true},
      {"empty set among others", {{"B1"}, {}}, {}, 1, true},
      {"negated alone, not chosen", {{"!L801"}}, {}, 1, true},
      {"retrofit checked without skip flag", {{"B3", "^R01"}}, {"B3"}, 0, false},
      {"retrofit chosen without skip flag", {{"B3", "^R01"}}, {"B3", "R01"}, 0, true},
      // Passed over, the retrofit neither holds nor fails its set, wherever it stands.
      {"retrofit skipped after a failing item", {{"B3", "^R01"}}, {}, 1, false},
      {"retrofit skipped before a failing item", {{"^R01", "B3"}}, {}, 1, false},
      {"retrofit skipped after a holding item", {{"B3", "^R01"}}, {"B3"}, 1, true},
      {"retrofit skipped before a holding item", {{"^R01", "B3"}}, {"B3"}, 1, true},
      {"retrofit alone, skipped", {{"^R01"}}, {}, 1, true},
  };
  for (const SCase& c : cases) {
    std::vector<CValidityItemSet*> sets;
    for (const auto& texts : c.sets) {
      std::vector<CValidityItem*> items;
      for (const std::string& t : texts) {
        // The first character selects the form: "!L801" becomes a negated LA entry, "^R01" a
        // BST-UPDATE entry, and the rest BST entries marked "JA", which acts like no negation.
        if (t[0] == '!')
          items.push_back(Entry("LA", t.substr(1), "NEIN"));
        else if (t[0] == '^')
          items.push_back(Entry("BST-UPDATE", t.substr(1)));
        else
          items.push_back(Entry("BST", t, "JA"));
      }
      sets.push_back(Set(items));
    }
    auto group = Group(sets);
    // With 1, BST-UPDATE entries are passed over; with 0 they must be chosen like the others. For
    // B3 with R01 and only B3 chosen, 1 gives true and 0 gives false.
    group->SetSkipFlag(c.skip);
    SChosen chosen;
    for (const std::string& anchor : c.chosen) {
      // The kind is part of the key text, so L801 and R01 must be given the kinds used in the sets
      // above; as BST entries they would match nothing.
      const bool negatedKind = anchor == "L801", retrofit = anchor == "R01";
      chosen.Add(Entry(negatedKind ? "LA" : retrofit ? "BST-UPDATE" : "BST", anchor));
    }
    EXPECT_EQ(group->AppliesTo(chosen.list), c.expected) << c.name;
  }
}

TEST(ValidityGroup, NegationIsComparedExactly)
{
  // S507 is chosen, so a negation understood as "NEIN" would reject the group. The true result
  // shows that other case or surrounding blanks make it an ordinary item.
  for (const std::string negation : {"nein", "NEIN ", " NEIN", "JA"}) {
    auto group = Group({Set({Entry("SA", "S507", negation)})});
    SChosen chosen;
    chosen.Add(Entry("SA", "S507"));
    EXPECT_TRUE(group->AppliesTo(chosen.list)) << "'" << negation << "'";
  }
}

TEST(ValidityGroup, IsChosen)
{
  std::unique_ptr<CValidityItem> item(Entry("BST", "B1"));
  std::unique_ptr<CValidityItem> open(new CValidityItem("X", "X", "X", "X", "X", "X"));
  std::unique_ptr<CValidityItem> openLower(Entry("BST", "x"));

  struct SCase {
    const char* name;
    CValidityItem* chosen;
    const CValidityItem* item;
    bool expected;
  };
  CValidityItem sameKey(*item);
  CValidityItem otherTitle(*item);
  otherTitle.SetTitle("another title");
  // The title is set to match the item's, which leaves the third address text as the only
  // difference in the key text.
  CValidityItem otherHardware(kDemoBrand, "BST", "OTHER", "K101", "01", "B1");
  otherHardware.SetTitle("B1");
  // Differs from the open item in its address and shares only the open anchor, here in lower case.
  CValidityItem anchorXBlanks(kDemoBrand, "SA", "GUL", "K102", "01", "");
  anchorXBlanks.SetField6("x");
  CValidityItem leadingBlank = CValidityItem();
  {
    // The constructor cuts blanks at the end but keeps those in front, so the anchor remains " X".
    CValidityItem raw("A", "B", "C", "D", "E", " X");
    leadingBlank = raw;
  }
  // Two ways lead to a match: equal key texts, or an open anchor "X" in either case on both sides.
  // One open side is not enough, so an open chosen entry does not stand for B1.
  const std::vector<SCase> cases = {
      {"same key text", &sameKey, item.get(), true},
      {"title takes part in the key text", &otherTitle, item.get(), false},
      {"other address", &otherHardware, item.get(), false},
      {"open entries match whatever their other texts", &anchorXBlanks, open.get(), true},
      {"lower-case open anchor on the item", open.get(), openLower.get(), true},
      {"an open chosen entry does not choose a real item", open.get(), item.get(), false},
      {"leading blank is not open", &leadingBlank, open.get(), false},
  };
  for (const SCase& c : cases) {
    // The leading null makes every case also check that empty places in the list are passed over.
    std::vector<CValidityItem*> chosen{nullptr, c.chosen};
    EXPECT_EQ(CValidityGroup::IsChosen(chosen, *c.item), c.expected) << c.name;
  }
  EXPECT_FALSE(CValidityGroup::IsChosen({}, *item));
}

TEST(ValidityGroup, OpenAnchorWithTrailingBlanksCountsAsOpen)
{
  // A copy keeps its texts untrimmed, so set up an entry whose anchor really ends in blanks.
  class CRawItem : public CValidityItem {
  public:
    // Writes the field directly, because the six-text constructor would cut the blanks.
    explicit CRawItem(const std::string& anchor) { Field6 = anchor; }
  };
  CRawItem chosenEntry("x   ");
  CValidityItem open("X", "X", "X", "X", "X", "X");
  std::vector<CValidityItem*> chosen{&chosenEntry};
  EXPECT_TRUE(CValidityGroup::IsChosen(chosen, open));
}

TEST(ValidityGroup, KeysAndCopies)
{
  CValidityItem* b1 = Entry("BST", "B1", "", "Baustand 1");
  CValidityItem* s507 = Entry("SA", "S507", "", "ABS");
  // The key text joins the address texts and the title without separators.
  EXPECT_EQ(b1->GetKeyText(), kDemoBrand + "BSTGULK10101B1Baustand 1");
  EXPECT_TRUE(b1->HasSameKeyText(*b1));
  EXPECT_FALSE(b1->HasSameKeyText(*s507));

  auto group = Group({Set({b1, s507}), Set({})});
  group->SetParentId("0000000000");
  group->SetNodeId("0000000001");
  // Each item's key text is followed by "[][", the last one included, so a set without items has
  // an empty key.
  EXPECT_EQ(group->GetSet(0)->GetKey(), b1->GetKeyText() + "[][" + s507->GetKeyText() + "[][");
  EXPECT_EQ(group->GetSet(1)->GetKey(), "");
  EXPECT_EQ(group->GetSet(0)->GetType(), 2020);
  // A plain item reports 1001 as well, so this number does not tell a group from an item.
  EXPECT_EQ(group->GetType(), 1001);
  // The group's key is its six address texts plus its node id, and the parent key is the same
  // address plus the parent id. A child with the same address can therefore find its parent by
  // comparing the two.
  EXPECT_EQ(group->GetKey(), kDemoBrand + "POS1110K101010001" + "0000000001");
  EXPECT_EQ(group->GetParentKey(), kDemoBrand + "POS1110K101010001" + "0000000000");
  // An index below zero or at the count gives null instead of failing, for sets as for items.
  EXPECT_EQ(group->GetSet(2), nullptr);
  EXPECT_EQ(group->GetSet(-1), nullptr);
  EXPECT_EQ(group->GetSet(0)->GetAt(2), nullptr);
  EXPECT_EQ(group->GetSkipFlag(), 1);

  // Setting the flag on the group passes it down to the items in its sets, which is read back from
  // the copy below.
  group->SetInitialFlag(2);
  group->GetSet(0)->GetAt(1)->SetCheckState(2);
  // Moves the flag off its default, so that a copy which merely started afresh would be noticed.
  group->SetSkipFlag(0);
  CValidityGroup copy(*group);
  ASSERT_EQ(copy.GetSetCount(), 2);
  // The copy is deep: sets and items are new objects with equal keys, so a later change to one
  // group leaves the other alone.
  EXPECT_NE(copy.GetSet(0), group->GetSet(0));
  EXPECT_NE(copy.GetSet(0)->GetAt(0), b1);
  EXPECT_EQ(copy.GetSet(0)->GetKey(), group->GetSet(0)->GetKey());
  EXPECT_EQ(copy.GetKey(), group->GetKey());
  EXPECT_EQ(copy.GetParentId(), "0000000000");
  EXPECT_EQ(copy.GetSkipFlag(), 0);
  EXPECT_EQ(copy.GetSet(0)->GetAt(0)->GetInitialFlag(), 2);
  EXPECT_EQ(copy.GetSet(0)->GetAt(1)->GetCheckState(), 2);
}

TEST(ValidityItem, ConstructorsAndDefaults)
{
  CValidityItem plain;
  EXPECT_EQ(plain.IsSelected(), 0);
  EXPECT_EQ(plain.IsFlagged(), 0);
  EXPECT_EQ(plain.GetInitialFlag(), 0);
  EXPECT_EQ(plain.GetCheckState(), 0);
  // These three start at 1, so a new item can be used until something rules it out; the other
  // flags start at 0.
  EXPECT_EQ(plain.IsInRange(), 1);
  EXPECT_EQ(plain.IsAvailable(), 1);
  EXPECT_EQ(plain.IsSelectable(), 1);
  EXPECT_EQ(plain.GetType(), 1001);

  // Blanks and tabs at the end of the address texts are cut here, whereas the setters below keep
  // title and kind as given.
  CValidityItem item(kDemoBrand + "  ", "SA ", "GUL\t", "K101", "01", "S507 ");
  EXPECT_EQ(item.GetField2(), "SA");
  EXPECT_EQ(item.GetField6(), "S507");
  item.SetTitle(" ABS ");
  item.SetKind(" SA");
  // The value is stored as a number and not reduced to 0 or 1, so 3 comes back as 3.
  item.SetSelected(3);
  item.SetFlagged(1);
  item.SetInRange(0);
  item.SetAvailable(0);
  item.SetSelectable(0);
  item.SetAuNr("507");
  // Copied after the fields have left their defaults, so a field missing from the copy would show.
  const CValidityItem copy(item);
  EXPECT_EQ(copy.GetTitle(), " ABS ");
  EXPECT_EQ(copy.GetKind(), " SA");
  EXPECT_EQ(copy.GetAuNr(), "507");
  EXPECT_EQ(copy.IsSelected(), 3);
  EXPECT_EQ(copy.IsFlagged(), 1);
  EXPECT_EQ(copy.IsInRange(), 0);
  EXPECT_EQ(copy.IsAvailable(), 0);
  EXPECT_EQ(copy.IsSelectable(), 0);
  EXPECT_EQ(copy.GetKey(), item.GetKey());
}
