// The print selection without a dialog: ticks, the count, and the copies of the ticked sections.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/DocEntry.h"
#include "print/PictureSectionList.h"
#include "print/PrintSelection.h"
#include "support/TempDir.h"

namespace {

// Builds selections by hand or from a small XML file, ticks sections, and compares what is counted
// and collected with the expected keys. Add fills a list and Keys turns one into strings of title
// and anchor run together, such as RadB1, so that contents and order are compared in one step.
// Each test collects into a separate target list and empties that target with DeleteAll before it
// goes out of scope.
void Add(CPictureSectionList& list, const std::string& title, const std::string& anchor, int tick)
{
  auto entry = std::make_unique<CDocEntry>();
  entry->SetTitle(title);
  entry->SetAnchor(anchor);
  entry->SetPrintFlag(tick);
  // The entry is let go only after a successful insert. When InsertAt returns false the unique_ptr
  // still owns it and deletes it on return.
  if (list.InsertAt(list.GetCount(), entry.get(), true)) entry.release();
}

std::vector<std::string> Keys(const CKeyedList& list)
{
  std::vector<std::string> keys;
  for (int i = 0; i < list.GetCount(); ++i) keys.push_back(list.KeyAt(i));
  return keys;
}

}  // namespace

TEST(PrintSelectionTest, CollectsCopiesOfTheTickedSectionsInListOrder)
{
  struct SCase {
    std::vector<int> ticks;
    std::vector<std::string> collected;
  };
  // A tick of 2 has to count like 1: the last case expects all three rows from {2, 1, 1}, so a
  // test for equality with 1 would lose Rad.
  const std::vector<SCase> cases = {
      {{0, 0, 0}, {}},
      {{0, 1, 0}, {"GabelB2"}},
      {{1, 0, 1}, {"RadB1", "KetteB3"}},
      {{2, 1, 1}, {"RadB1", "GabelB2", "KetteB3"}},
  };
  for (const SCase& c : cases) {
    CPrintSelection selection(nullptr);
    const std::vector<std::pair<std::string, std::string>> rows = {{"Rad", "B1"}, {"Gabel", "B2"}, {"Kette", "B3"}};
    // Ticks and rows are paired by index, so a case needs one tick for each of the three rows.
    for (size_t i = 0; i < rows.size(); ++i) Add(selection.GetSections(), rows[i].first, rows[i].second, c.ticks[i]);
    EXPECT_EQ(selection.CountSelected(), static_cast<int>(c.collected.size()));
    CPictureSectionList target;
    selection.CollectSelected(target);
    EXPECT_EQ(Keys(target), c.collected);
    // Copies: the selection's own entries stay with it.
    for (int i = 0; i < target.GetCount(); ++i)
      for (int j = 0; j < selection.GetSections().GetCount(); ++j)
        EXPECT_NE(target.GetAt(i), selection.GetSections().GetAt(j));
    target.DeleteAll();
  }
}

TEST(PrintSelectionTest, CollectingRefusesWhatTheTargetHoldsAndTickAllClearsNothing)
{
  CPrintSelection selection(nullptr);
  Add(selection.GetSections(), "Rad", "B1", 0);
  Add(selection.GetSections(), "Gabel", "B2", 1);
  // Rad starts unticked and Gabel ticked. A toggle would leave a count of 1; the expected 2 shows
  // that ticks are only ever set here.
  selection.TickAll();
  EXPECT_EQ(selection.CountSelected(), 2);
  CPictureSectionList target;
  // The target already holds the key GabelB2, so the collected copy of it is refused and only Rad
  // is appended. That is why Gabel comes first below, against the selection's own order.
  Add(target, "Gabel", "B2", 0);
  selection.CollectSelected(target);
  EXPECT_EQ(Keys(target), (std::vector<std::string>{"GabelB2", "RadB1"}));
  target.DeleteAll();
  selection.Clear();
  EXPECT_EQ(selection.GetSections().GetCount(), 0);
  EXPECT_EQ(selection.CountSelected(), 0);
}

// Only a section with a title is offered: the rows Select All ticks are the rows that show a title,
// and what is collected for printing is what was offered.
TEST(PrintSelectionTest, OnlySectionsWithATitleAreOfferedAndCollected)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  const std::string path = dir / "Temp.xml";
  // The stream is a temporary, so the file is closed at the end of this statement and complete
  // before Load reads it.
  std::ofstream(path, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TAVEN-OUT DOCTYPE=\"REPSCH\">"
         "<SECT STYLE=\"bildsch\" ANKER=\"B1\"><TITLE>Motor</TITLE><SECT-CONTENT/></SECT>"
         "<SECT STYLE=\"bildsch\" ANKER=\"B2\"><PARA>Bild 0045</PARA><TITLE>Zylinderkopf</TITLE></SECT>"
         "<SECT STYLE=\"bildsch\" ANKER=\"B3\"><TITLE> </TITLE><SECT-CONTENT/></SECT>"
         "<SECT STYLE=\"bildsch\" ANKER=\"B4\"><SECT-CONTENT><PARA>ohne Titel</PARA></SECT-CONTENT></SECT>"
         "<SECT STYLE=\"bildsch\" ANKER=\"B5\"><TITLE><EMPH/></TITLE></SECT>"
         "</TAVEN-OUT>";
  CPrintSelection selection(nullptr);
  // The fragment #B2 does not narrow the list: B1 is loaded too. B2 counts although a paragraph
  // precedes its title, while a blank title (B3), none at all (B4) and one holding only an empty
  // element (B5) are left out.
  selection.Load(path + "#B2");
  EXPECT_EQ(Keys(selection.GetSections()), (std::vector<std::string>{"MotorB1", "ZylinderkopfB2"}));
  selection.TickAll();
  EXPECT_EQ(selection.CountSelected(), 2);
  CPictureSectionList target;
  selection.CollectSelected(target);
  EXPECT_EQ(Keys(target), (std::vector<std::string>{"MotorB1", "ZylinderkopfB2"}));
  target.DeleteAll();
  selection.Clear();

  // A document of untitled sections only offers nothing.
  std::ofstream(path, std::ios::binary)
      << "<TAVEN-OUT><SECT STYLE=\"bildsch\" ANKER=\"B1\"><SECT-CONTENT/></SECT></TAVEN-OUT>";
  selection.Load(path);
  EXPECT_EQ(selection.GetSections().GetCount(), 0);
  selection.TickAll();
  EXPECT_EQ(selection.CountSelected(), 0);
}
