/*
 * Checks the instruction text and keyword that the document kinds produce. The filter kind builds
 * its instruction from the items of a validity group, while the others return a fixed or a
 * directly set text. Helpers turn short text tables into groups, so a case can list sets and items
 * next to the entries expected from them.
 */
#include "model/FilterDok.h"
#include "model/TotalDokText.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityKind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An item from six texts "a b c d e f" (brand first); "-" stands for an empty text.
CValidityItem* Item(const std::string& texts, const std::string& negation = "")
{
  std::vector<std::string> t;
  size_t start = 0;
  // The text must hold six words parted by single blanks, as t[0] to t[5] are read without a
  // check. Setting start past the end after the last word ends the loop.
  while (start <= texts.size()) {
    size_t end = texts.find(' ', start);
    if (end == std::string::npos) end = texts.size();
    std::string word = texts.substr(start, end - start);
    // A blank separates words, so an empty text needs the placeholder: "a b c d e -" gives an
    // empty sixth text.
    t.push_back(word == "-" ? std::string() : word);
    start = end + 1;
  }
  CValidityItem* item = new CValidityItem(t[0], t[1], t[2], t[3], t[4], t[5]);
  item->SetNegation(negation);
  return item;
}

struct SSetSpec {
  std::vector<std::pair<std::string, std::string>> items;  // texts, negation
};

// The group has no address of its own, so the instruction can come only from its sets. Each new
// item goes straight to its set, and each set to the group.
std::unique_ptr<CValidityGroup> Selection(const std::vector<SSetSpec>& sets)
{
  auto group = std::make_unique<CValidityGroup>();
  for (const SSetSpec& setDesc : sets) {
    auto* set = new CValidityItemSet;
    for (const auto& [texts, negation] : setDesc.items) set->Add(Item(texts, negation));
    group->AddSet(set);
  }
  return group;
}

const std::string kStart = "<?guelt fildok::";

}  // namespace

TEST(ValidityKind, FilterDokInstruction)
{
  struct SCase {
    const char* name;
    std::vector<SSetSpec> sets;
    std::string entries;
  };
  // The six texts are joined by "/" and entries by ":", and set limits leave no trace: two sets of
  // one item read like one set of two. Items negated with exactly "NEIN" are left out along with
  // their separator. If the sixth text already ends in ";", the next set's entry follows without a
  // ":", giving "f;g".
  const std::vector<SCase> cases = {
      {"no sets", {}, ""},
      {"one item", {{{{"a b c d e f", ""}}}}, "a/b/c/d/e/f"},
      {"two one-item sets", {{{{"a b c d e f", ""}}}, {{{"g h i j k l", ""}}}}, "a/b/c/d/e/f:g/h/i/j/k/l"},
      {"one two-item set", {{{{"a b c d e f", ""}, {"g h i j k l", ""}}}}, "a/b/c/d/e/f:g/h/i/j/k/l"},
      {"negated left out", {{{{"a b c d e f", "NEIN"}, {"g h i j k l", ""}}}}, "g/h/i/j/k/l"},
      {"other negations are written", {{{{"a b c d e f", "JA"}, {"g h i j k l", "nein"}}}}, "a/b/c/d/e/f:g/h/i/j/k/l"},
      {"negated-only set first", {{{{"a b c d e f", "NEIN"}}}, {{{"g h i j k l", ""}}}}, "g/h/i/j/k/l"},
      {"all negated", {{{{"a b c d e f", "NEIN"}}}}, ""},
      {"empty set between", {{{{"a b c d e f", ""}}}, {}, {{{"g h i j k l", ""}}}}, "a/b/c/d/e/f:g/h/i/j/k/l"},
      {"open entry", {{{{"X X X X X X", ""}}}}, "X/X/X/X/X/X"},
      {"empty sixth text", {{{{"a b c d e -", ""}}}}, "a/b/c/d/e/"},
      {"sixth text ending in ';' then another set",
       {{{{"a b c d e f;", ""}}}, {{{"g h i j k l", ""}}}},
       "a/b/c/d/e/f;g/h/i/j/k/l"},
      {"sixth text ending in ';' last", {{{{"a b c d e f;", ""}}}}, "a/b/c/d/e/f;"},
  };
  for (const SCase& c : cases) {
    auto selection = Selection(c.sets);
    // The kind gets a plain pointer, so the group is kept in a local that outlives it.
    CFilterDok kind(selection.get());
    EXPECT_EQ(kind.GetInstruction(), kStart + c.entries + "?>") << c.name;
    EXPECT_EQ(kind.GetKeyword(), "FILTERDOK");
  }
}

TEST(ValidityKind, FilterDokOfNothingAndBlankEnding)
{
  // A null selection gives the same text as a group without sets.
  EXPECT_EQ(CFilterDok(nullptr).GetInstruction(), "<?guelt fildok::?>");

  // The six-text constructor trims, so a trailing blank only arrives through a copy's untrimmed text.
  class CBlankEnd : public CValidityItem {
  public:
    CBlankEnd() : CValidityItem("a", "b", "c", "d", "e", "f") { Field6 = "f "; }
  };
  CValidityGroup selection;
  auto* first = new CValidityItemSet;
  first->Add(new CBlankEnd);
  selection.AddSet(first);
  auto* second = new CValidityItemSet;
  second->Add(new CValidityItem("g", "h", "i", "j", "k", "l"));
  selection.AddSet(second);
  // A blank at the end acts like the ";" above: the next entry follows it directly and no ":" is
  // added.
  EXPECT_EQ(CFilterDok(&selection).GetInstruction(), kStart + "a/b/c/d/e/f g/h/i/j/k/l?>");
}

TEST(ValidityKind, FixedKinds)
{
  // Called through the base class, so the texts come from the overriding methods.
  std::vector<std::unique_ptr<CValidityKind>> kinds;
  kinds.emplace_back(new CBasisDok);
  kinds.emplace_back(new CTotalDok);
  // The tag argument selects the constructor that starts with the total instruction. Without it
  // the instruction is empty until it is set, but the keyword is the same.
  kinds.emplace_back(new CTotalDokText(CTotalDokText::STotalInstruction{}));
  kinds.emplace_back(new CTotalDokText);
  EXPECT_EQ(kinds[0]->GetInstruction(), "<?guelt stddok?>");
  EXPECT_EQ(kinds[0]->GetKeyword(), "BASISDOK");
  EXPECT_EQ(kinds[1]->GetInstruction(), "<?guelt totdok?>");
  EXPECT_EQ(kinds[1]->GetKeyword(), "TOTALDOK");
  EXPECT_EQ(kinds[2]->GetInstruction(), "<?guelt totdok?>");
  EXPECT_EQ(kinds[2]->GetKeyword(), "TOTALDOK");
  EXPECT_EQ(kinds[3]->GetInstruction(), "");
  EXPECT_EQ(kinds[3]->GetKeyword(), "TOTALDOK");

  CTotalDokText replaced(CTotalDokText::STotalInstruction{});
  // The given text replaces the old instruction as a whole, with nothing added around it.
  replaced.SetInstruction("<?guelt totdok::x?>");
  EXPECT_EQ(replaced.GetInstruction(), "<?guelt totdok::x?>");
}
