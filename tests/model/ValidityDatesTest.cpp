/*
 * Checks how months written as year plus two-digit month, such as "201003", are compared and
 * stepped, and which kind texts count as criteria. Tests run through a table of cases and print
 * the interval or text on failure. One interval table serves both CValidityItem and
 * CBuildStateRange, so the two must agree, while CValidityRecord has its own table because it
 * treats a "999999" start differently. Nothing is shared between tests except that constant table.
 */
#include "model/BuildStateRange.h"
#include "model/ValidityItem.h"
#include "model/ValidityRecord.h"
#include "model/ValidityText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both bounds belong to the interval: 201003-201007 contains 201003 and 201007 but neither 201002
// nor 201008. An empty date counts as contained.
struct SContainsCase {
  std::string from, to, date;
  bool expected;
};

// Sets the bounds only and leaves the other fields at their defaults, so a result can depend on
// nothing but the two months.
CValidityItem Item(const std::string& from, const std::string& to)
{
  CValidityItem item;
  item.SetBauFrom(from);
  item.SetBauTo(to);
  return item;
}

// Shared by the item and the range: both count a "999999" start as the earliest.
const std::vector<SContainsCase> kIntervalCases = {
    {"201003", "201007", "201003", true},  {"201003", "201007", "201005", true},  {"201003", "201007", "201007", true},
    {"201003", "201007", "", true},        {"201003", "201007", "201002", false}, {"201003", "201007", "201008", false},
    {"201003", "201007", "201109", false}, {"201003", "201007", "200905", false}, {"999999", "201007", "200001", true},
    {"999999", "201007", "201008", false}, {"000000", "999999", "000000", true},  {"201001", "999999", "999999", true},
    {"201003", "201007", "2010", false},  // only a year: month "" sorts before "03"
};

}  // namespace

TEST(ValidityDates, ItemContains)
{
  for (const SContainsCase& c : kIntervalCases)
    EXPECT_EQ(Item(c.from, c.to).Contains(c.date), c.expected) << c.from << "-" << c.to << " " << c.date;
}

TEST(ValidityDates, RangeContains)
{
  // The "999999" start separates this from a plain text comparison: "200001" sorts before
  // "999999", yet it is expected inside. The end still applies, so 201008 falls outside
  // 999999-201007.
  for (const SContainsCase& c : kIntervalCases)
    EXPECT_EQ(CBuildStateRange(c.from, c.to).Contains(c.date), c.expected) << c.from << "-" << c.to << " " << c.date;
}

TEST(ValidityDates, RecordContainsGivesNoMeaningToAnOpenStart)
{
  // Here the start is compared as it stands, so 200001 lies before "999999" and is rejected,
  // whereas the item and the range accept the same case.
  const std::vector<SContainsCase> cases = {
      {"201003", "201007", "201003", true},  {"201003", "201007", "201007", true},
      {"201003", "201007", "", true},        {"201003", "201007", "201002", false},
      {"201003", "201007", "201008", false}, {"999999", "201007", "200001", false},
  };
  for (const SContainsCase& c : cases) {
    // Only the last two arguments, the bounds, change between cases.
    CValidityRecord record("Qor-Pelvanor", "SERVICEDAT", "A", "K101", "01", "", 0, "T", c.from, c.to);
    EXPECT_EQ(record.Contains(c.date), c.expected) << c.from << "-" << c.to << " " << c.date;
  }
}

TEST(ValidityDates, StartsWithin)
{
  // Asks whether the range's first month lies in start-end, bounds included; overlap is not
  // enough. 201005-201012 shares months with 201006-201012 but begins earlier, so the answer is
  // false.
  struct SCase {
    std::string from, to, start, end;
    bool expected;
  };
  // An empty start or end gives true even where the other bound would rule the range out, as with
  // "" to 201004 against 201005. A "999999" start counts as "000000": it lies within 000000-000000
  // but not within 000001-999999.
  const std::vector<SCase> cases = {
      {"201005", "201012", "201001", "201005", true},  {"201005", "201012", "201001", "201004", false},
      {"201005", "201012", "201005", "201006", true},  {"201005", "201012", "201006", "201012", false},
      {"201005", "201012", "", "201004", true},        {"201005", "201012", "201001", "", true},
      {"201005", "201012", "200801", "200912", false}, {"201005", "201012", "200801", "201101", true},
      {"201005", "201012", "200801", "201004", false}, {"999999", "201012", "000000", "000000", true},
      {"999999", "201012", "000001", "999999", false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CBuildStateRange(c.from, c.to).StartsWithin(c.start, c.end), c.expected)
        << c.from << "-" << c.to << " against " << c.start << "-" << c.end;
}

TEST(ValidityDates, StartsAfterAndEndsBefore)
{
  // Both comparisons are strict, so a date equal to a bound gives false, and an empty date gives
  // false for both. They look at one bound each, which is why the reversed interval 201005-200912
  // both starts after and ends before 201001.
  struct SCase {
    std::string from, to, date;
    bool startsAfter, endsBefore;
  };
  const std::vector<SCase> cases = {
      {"201006", "201012", "201005", true, false},  {"201005", "201012", "201005", false, false},
      {"201005", "201012", "", false, false},       {"201005", "201012", "201101", false, true},
      {"201005", "201012", "201012", false, false}, {"201005", "201012", "201011", false, false},
      {"999999", "201012", "201005", true, false},  // no special meaning of "999999" here
      {"200801", "999999", "999999", false, false}, {"201005", "200912", "201001", true, true},
  };
  for (const SCase& c : cases) {
    const CValidityItem item = Item(c.from, c.to);
    EXPECT_EQ(item.StartsAfter(c.date), c.startsAfter) << c.from << "-" << c.to << " " << c.date;
    EXPECT_EQ(item.EndsBefore(c.date), c.endsBefore) << c.from << "-" << c.to << " " << c.date;
  }
}

TEST(ValidityDates, Unrestricted)
{
  // Unrestricted means exactly 197001 to 999999; moving either bound, even by one month, ends it.
  EXPECT_TRUE(CBuildStateRange("197001", "999999").IsUnrestricted());
  EXPECT_FALSE(CBuildStateRange("197001", "201012").IsUnrestricted());
  EXPECT_FALSE(CBuildStateRange("197002", "999999").IsUnrestricted());
}

TEST(ValidityDates, MonthStepping)
{
  struct SCase {
    std::string month, previous, next;
  };
  // The year carries at both ends: 201001 steps back to 200912 and 201012 steps on to 201101.
  // There is no cap on the year, so 999912 grows to the seven-digit 1000001. The empty text and
  // "999999" are not real months and come back unchanged in both directions.
  const std::vector<SCase> cases = {
      {"201001", "200912", "201002"}, {"201012", "201011", "201101"},  {"201005", "201004", "201006"},
      {"000101", "000012", "000102"}, {"999912", "999911", "1000001"}, {"", "", ""},
      {"999999", "999999", "999999"}, {"200910", "200909", "200911"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(PreviousMonth(c.month), c.previous) << c.month;
    EXPECT_EQ(NextMonth(c.month), c.next) << c.month;
  }
  // Walking a year forth and back ends where it started.
  std::string month = "200907";
  // Fourteen steps cross a year end: six lead from 200907 to 201001, eight more to 201009.
  for (int i = 0; i < 14; ++i) month = NextMonth(month);
  EXPECT_EQ(month, "201009");
  for (int i = 0; i < 14; ++i) month = PreviousMonth(month);
  EXPECT_EQ(month, "200907");
}

TEST(ValidityDates, CriterionKinds)
{
  struct SCase {
    std::string kind;
    bool expected;
  };
  // Outer blanks and tabs are dropped and case is ignored, but then the whole text must match. "S
  // A" keeps its inner blank and fails, and "BST" fails although "BST-UPDATE" passes.
  const std::vector<SCase> cases = {
      {"SA", true},           {" sa ", true},   {"SZ", true},         {"LA", true},          {"AS", true},
      {"bu", true},           {"\tSA\t", true}, {"BST-UPDATE", true}, {"bst-update ", true}, {"BST", false},
      {"BST-UPDATE1", false}, {"", false},      {"  ", false},        {"S A", false},        {"SAX", false},
  };
  for (const SCase& c : cases) EXPECT_EQ(IsCriterionKind(c.kind), c.expected) << "'" << c.kind << "'";
}
