#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/ControlFixtures.h"
#include "controls/KeyedLines.h"
#include "controls/LineText.h"

namespace {

std::vector<std::string> TextsOf(const CKeyedLines& lines)
{
  std::vector<std::string> texts;
  for (size_t i = 0; i < lines.Count(); ++i) texts.push_back(lines.Text(i));
  return texts;
}

// Texts that fold alike, equal texts of different keys, bytes above 127, an empty text.
void FillMixed(CRowList& list)
{
  const char* const rows[][2] = {{"K1", "beta"},  {"K2", "Alpha"}, {"K3", "alpha"}, {"K4", "\xC4rger"},
                                 {"K5", "alpha"}, {"K6", ""},      {"K7", "Beta"},  {"K0", "alpha"}};
  for (const auto& row : rows) list.Add(row[0], row[1]);
}

TEST(KeyedLines, FilledLinesAreTheListsLineTextsInListOrSortedOrder)
{
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted" : "in list order");
    CRowList list;
    FillMixed(list);
    CKeyedLines lines;
    lines.Fill(&list, sorted);
    // As many lines as items, each the text a control of its own texts would hold, in its order.
    EXPECT_EQ(TextsOf(lines), BuildLineTexts(&list, sorted));
    for (size_t i = 0; i < lines.Count(); ++i) {
      EXPECT_EQ(lines.Key(i), LineKey(lines.Text(i)));
      ASSERT_NE(lines.ItemIn(&list, i), nullptr);
      EXPECT_EQ(lines.ItemIn(&list, i)->GetKey(), lines.Key(i));
    }
    EXPECT_EQ(lines.Text(lines.Count()), "");
    EXPECT_EQ(lines.ItemIn(&list, lines.Count()), nullptr);
    EXPECT_EQ(lines.ItemIn(nullptr, 0), nullptr);
  }
  CKeyedLines none;
  none.Fill(nullptr, true);
  EXPECT_EQ(none.Count(), 0u);
  // A long list of long texts: more than the room the sort first takes for them.
  CRowList many;
  for (int i = 0; i < 10000; ++i)
    many.Add("K" + std::to_string(i), std::string(300, static_cast<char>('a' + (i * 7919) % 26)) + std::to_string(i));
  CKeyedLines sorted;
  sorted.Fill(&many, true);
  EXPECT_EQ(TextsOf(sorted), BuildLineTexts(&many, true));
}

TEST(KeyedLines, LinesKeepTheirTextsWhenTheListChangesUnderThem)
{
  struct Case {
    const char* name;
    std::function<void(CRowList&)> change;
  };
  const Case cases[] = {
      {"an item put in", [](CRowList& l) { l.InsertAt(0, new CRowItem("K9", "new"), false); }},
      {"an item taken out",
       [](CRowList& l) {
         CKeyedItem* item = l.Find("K3");
         l.Remove(item);
         delete item;
       }},
      {"emptied, its items deleted", [](CRowList& l) { l.Clear(); }},
      {"turned round", [](CRowList& l) { l.Reverse(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRowList list;
    FillMixed(list);
    CKeyedLines lines;
    lines.Fill(&list, true);
    const std::vector<std::string> before = TextsOf(lines);
    c.change(list);
    EXPECT_EQ(TextsOf(lines), before);
    // A line still finds its item by its key, and none once the key left the list.
    const int line = lines.FindKey("K3");
    ASSERT_GE(line, 0);
    EXPECT_EQ(lines.ItemIn(&list, static_cast<size_t>(line)), list.Find("K3"));
    // A later change of the list leaves them as they are.
    list.InsertAt(0, new CRowItem("K8", "later"), false);
    EXPECT_EQ(TextsOf(lines), before);
  }
}

TEST(KeyedLines, FilledAndAddedLinesMixInSortedOrder)
{
  CRowList list;
  list.Add("K1", "b");
  list.Add("K2", "d");
  CKeyedLines lines;
  lines.Fill(&list, true);
  // Added lines go after the lines that compare equal; the first line with a key is found.
  EXPECT_EQ(lines.Insert(MakeLineText("c", "K1"), true), 1u);
  EXPECT_EQ(lines.Insert(MakeLineText("a", "K3"), true), 0u);
  EXPECT_EQ(lines.Insert(MakeLineText("b", "K1"), true), 2u);
  EXPECT_EQ(lines.Insert("raw", false), 5u);
  EXPECT_EQ(TextsOf(lines),
            (std::vector<std::string>{MakeLineText("a", "K3"), MakeLineText("b", "K1"), MakeLineText("b", "K1"),
                                      MakeLineText("c", "K1"), MakeLineText("d", "K2"), "raw"}));
  EXPECT_EQ(lines.FindKey("K1"), 1);
  EXPECT_EQ(lines.FindKey("raw"), 5);
  EXPECT_EQ(lines.FindKey("K9"), -1);
  EXPECT_EQ(lines.ItemIn(&list, 0), nullptr);  // K3 is no item of the list
  lines.Erase(1);
  lines.Erase(0);
  lines.Erase(99);
  EXPECT_EQ(lines.FindKey("K1"), 0);
  EXPECT_EQ(lines.Text(2), MakeLineText("d", "K2"));
  // Emptied, then filled again: the added lines are gone.
  lines.Fill(&list, false);
  EXPECT_EQ(TextsOf(lines), BuildLineTexts(&list, false));
}

TEST(KeyedLines, ItemsOfOneKeyAreTheListsFoundItemOnEveryLine)
{
  CRowList list;
  list.Add("K1", "first");
  CRowItem* last = list.Add("K1", "second");
  CKeyedLines lines;
  lines.Fill(&list, false);
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_EQ(lines.ItemIn(&list, 0), last);
  EXPECT_EQ(lines.ItemIn(&list, 1), last);
}

TEST(KeyedLines, ALineOfAListThatEndedShowsNothingAndLinesThatEndFirstLetTheListBe)
{
  CKeyedLines lines;
  lines.Insert("own", false);
  {
    // A list that ends without emptying itself first: too late to read its texts.
    class CBorrowingList : public CKeyedList {
    public:
      std::string DisplayText(int index) const override { return KeyAt(index); }
      bool Load(std::vector<std::string>&) override { return false; }
      bool DeleteAll() override { return true; }
    } list;
    CRowItem item("K1", "one");
    list.InsertAt(0, &item, false);
    lines.Fill(&list, false);
    lines.Insert("own", false);
    EXPECT_EQ(lines.Text(0), MakeLineText("K1", "K1"));
  }
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_EQ(lines.Text(0), "");
  EXPECT_EQ(lines.Text(1), "own");
  // Lines that end before their list leave it nothing to call.
  CRowList list;
  list.Add("K1", "one");
  {
    CKeyedLines shortLived;
    shortLived.Fill(&list, true);
  }
  list.Clear();
  list.Add("K2", "two");
}

TEST(KeyedLines, KeepTextsLetsTheListGo)
{
  CRowList list;
  FillMixed(list);
  CKeyedLines lines;
  lines.Fill(&list, true);
  const std::vector<std::string> before = TextsOf(lines);
  lines.KeepTexts();
  list.Clear();
  EXPECT_EQ(TextsOf(lines), before);
  EXPECT_EQ(lines.ItemIn(&list, 0), nullptr);
}

}  // namespace
