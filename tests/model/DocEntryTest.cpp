/*
 * Builds document entries and links in memory and reads them back through their getters. No
 * database is opened. The copy tests destroy the source before they look at the copy, so a copy
 * that still shared targets, lists or paragraphs with its source would be caught there.
 */
#include "model/DocEntry.h"

#include <gtest/gtest.h>

#include <memory>

// The key is title followed by anchor with no separator, so different pairs can meet: "A" + "B1"
// and "AB" + "1" both give "AB1".
TEST(DocEntryTest, KeyJoinsTitleAndAnchor)
{
  CDocEntry a, b;
  a.SetTitle("A");
  a.SetAnchor("B1");
  b.SetTitle("AB");
  b.SetAnchor("1");
  EXPECT_EQ(a.GetKey(), "AB1");
  EXPECT_EQ(a.GetKey(), b.GetKey());
  EXPECT_EQ(a.GetType(), 2022);
}

TEST(DocEntryTest, LinkTargetsAndKinds)
{
  // An index outside the target list, negative or past the end, answers an empty string, so
  // callers need no range check of their own.
  CLinkHin hin;
  EXPECT_FALSE(hin.HasTargetList());
  EXPECT_EQ(hin.GetTargetAt(0), "");
  hin.AddTarget("first");
  EXPECT_TRUE(hin.HasTargetList());
  EXPECT_EQ(hin.GetTargetAt(0), "first");
  EXPECT_EQ(hin.GetTargetAt(1), "");
  EXPECT_EQ(hin.GetTargetAt(-1), "");
  EXPECT_EQ(hin.GetKind(), "LINK-HIN");
  EXPECT_EQ(CLinkWar().GetKind(), "LINK-WAR");
  EXPECT_EQ(CLinkBild().GetKind(), "LINK-BILD");
  EXPECT_EQ(CLinkAch().GetKind(), "LINK-ACH");

  auto war = std::make_unique<CLinkWar>();
  war->SetName("Legende");
  war->SetTarget("pic.png");
  for (const char* t : {"1 Schraube", "2 Mutter", "3 Scheibe"}) war->AddTarget(t);
  CLinkWar copy(*war);
  war.reset();
  ASSERT_EQ(copy.GetTargetCount(), 3);
  EXPECT_EQ(copy.GetTargetAt(2), "3 Scheibe");
  EXPECT_EQ(copy.GetName(), "Legende");
  EXPECT_EQ(copy.GetTarget(), "pic.png");

  // Copying a CLinkAch without targets gives a link that does report a target list, unlike the
  // fresh CLinkHin above, which reports none.
  CLinkAch emptyAch;
  EXPECT_TRUE(CLinkAch(emptyAch).HasTargetList());
}

TEST(DocEntryTest, DeepCopy)
{
  // Copying an entry that was given nothing but a title leaves the picture link null, while the
  // link lists and the paragraph list are there to be walked.
  CDocEntry bare;
  bare.SetTitle("T");
  CDocEntry bareCopy(bare);
  EXPECT_EQ(bareCopy.GetPictureLink(), nullptr);
  ASSERT_NE(bareCopy.GetAchLinks(), nullptr);
  EXPECT_TRUE(bareCopy.GetAchLinks()->empty());
  ASSERT_NE(bareCopy.GetLegendLinks(), nullptr);
  ASSERT_NE(bareCopy.GetNoteLinks(), nullptr);
  ASSERT_NE(bareCopy.GetParagraphs(), nullptr);
  EXPECT_EQ(bareCopy.GetParagraphAt(0), "");

  auto source = std::make_unique<CDocEntry>();
  source->SetTitle("Bild 1");
  source->SetAnchor("S1");
  source->SetPicturePath("BILD/a.png");
  source->SetPrintFlag(1);
  auto bild = std::make_unique<CLinkBild>();
  bild->SetName("Abb. 1");
  bild->SetTarget("a.png");
  source->SetPictureLink(std::move(bild));
  auto legends = std::make_unique<CDocEntry::TLinkList<CLinkWar>>();
  legends->push_back(std::make_unique<CLinkWar>());
  legends->back()->AddTarget("row");
  source->SetFirstLinkList(std::move(legends));
  // Passing null must not clear the legends set just before: the copy below still finds one legend
  // with the target "row".
  source->SetFirstLinkList(nullptr);  // leaves the list
  auto notes = std::make_unique<CDocEntry::TLinkList<CLinkHin>>();
  notes->push_back(std::make_unique<CLinkHin>());
  notes->push_back(std::make_unique<CLinkHin>());
  source->SetSecondLinkList(std::move(notes));
  source->SetTextList(std::make_unique<CDocEntry::TTextList>(CDocEntry::TTextList{"p1", "p2"}));

  CDocEntry copy(*source);
  source.reset();
  EXPECT_EQ(copy.GetKey(), "Bild 1S1");
  EXPECT_EQ(copy.GetPicturePath(), "BILD/a.png");
  EXPECT_EQ(copy.GetPrintFlag(), 1);
  ASSERT_NE(copy.GetPictureLink(), nullptr);
  EXPECT_EQ(copy.GetPictureLink()->GetTarget(), "a.png");
  ASSERT_EQ(copy.GetLegendLinks()->size(), 1u);
  EXPECT_EQ((*copy.GetLegendLinks())[0]->GetTargetAt(0), "row");
  EXPECT_EQ(copy.GetNoteLinks()->size(), 2u);
  EXPECT_EQ(copy.GetParagraphAt(1), "p2");
  EXPECT_EQ(copy.GetParagraphAt(2), "");
}
