/*
 * Checks the value classes of the model one by one, without filling a database: how their keys are
 * put together, which type numbers they report, what a copy keeps or resets, which months a
 * validity range contains, and how a CModelInfo travels through a CSettingsEntry and back. The
 * tests share no state except the application database, which the last one closes to see a load
 * fail.
 */
#include "model/DocFileRecord.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/ModelInfo.h"
#include "model/PublicationInfo.h"
#include "model/ValidityRecord.h"
#include "storage/AppDatabase.h"
#include "storage/SettingsEntry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DocRecordTest, KeysAndTrimming)
{
  // The trailing blanks in brand, type, anchor and file name must be gone from the key, which
  // joins all parts without a separator and ends with the file name.
  CDocRecord record("Qor ", "POS  ", "1110", "K101", "01", "0001 ", 0);
  record.SetFileName("POS.XML  ");
  EXPECT_EQ(record.GetFileText(), "POS.XML");
  EXPECT_EQ(record.GetKey(),
            "Qor"
            "POS"
            "1110"
            "K101"
            "01"
            "0001"
            "POS.XML");
  EXPECT_EQ(record.GetType(), 2010);

  CDocFileRecord a("Qor", "POS", "1110", "K101", "01", "0001", 0);
  CDocFileRecord b("Qor", "POS", "1110", "K101", "01", "0002", 0);
  a.SetFileName("A.XML");
  b.SetFileName("B.XML");
  // Anchor and file name differ, yet the keys are equal: this key stops at the language.
  EXPECT_EQ(a.GetKey(), b.GetKey());
  // The literal is split because a hex escape takes in all hex digits after it: "\x06" followed
  // directly by "1110" would be read as one number.
  EXPECT_EQ(a.GetKey(),
            "Qor\x06POS\x06"
            "1110\x06K101\x06"
            "01");
  EXPECT_EQ(a.GetType(), 2010);
}

TEST(DocReferenceTest, KeyPutsDescriptionBeforeAnchorAndBasisFlag)
{
  CDocReference ref("Qor", "POS", "1110", "K101", "01", "0001", "1", 0);
  ref.SetDescription("Ölwechsel");
  // The basis value "1" is not part of the key, which ends with the anchor "0001".
  EXPECT_EQ(ref.GetKey(), "QorPOS1110K10101Ölwechsel0001");
  EXPECT_EQ(ref.GetType(), 2019);
  EXPECT_TRUE(ref.IsFlagOne());
  // Only the exact text "1" sets the flag; blanks are not trimmed and "01" is not read as a
  // number.
  for (const char* basis : {"1 ", "01", "", "2"})
    EXPECT_FALSE(CDocReference("", "", "", "", "", "", basis, 0).IsFlagOne()) << basis;
}

TEST(ValidityRecordTest, Contains)
{
  // Both ends belong to the range. The year counts as well: 201105 is out although May lies
  // between March and July. An empty month is in any of the ranges tested here.
  CValidityRecord spring("Qor", "POS", "1110", "K101", "01", "", 0, "B", "201003", "201007");
  struct {
    const char* month;
    bool in;
  } cases[] = {
      {"201005", true},  {"201003", true}, {"201007", true},  {"201009", false},
      {"201002", false}, {"", true},       {"200905", false}, {"201105", false},
  };
  for (const auto& c : cases) EXPECT_EQ(spring.Contains(c.month), c.in) << c.month;

  // "999999" as the end leaves the range open: 203012 is still in it.
  CValidityRecord open("Qor", "POS", "1110", "K101", "01", "", 0, "B", "201003", "999999");
  EXPECT_TRUE(open.Contains("201003"));
  EXPECT_TRUE(open.Contains("203012"));
  EXPECT_FALSE(open.Contains("201002"));

  // As the start, "999999" lies after any real month, even 999912, so only the empty month passes.
  CValidityRecord never("Qor", "POS", "1110", "K101", "01", "", 0, "B", "999999", "999999");
  for (const char* month : {"000000", "201001", "999912"}) EXPECT_FALSE(never.Contains(month)) << month;
  EXPECT_TRUE(never.Contains(""));
}

TEST(ValidityRecordTest, CopyIsInRangeWithoutHardwareText)
{
  CValidityRecord source("Qor", "POS", "1110", "K101", "01", "0001", 1, "T", "201001", "201106");
  source.SetFileName("a/b/POS.XML");
  source.SetKind("BST");
  source.SetDescription("D");
  source.SetHardwareText("Motor");
  // Set to 0 so that the 1 in the copy shows a reset and not a copied value.
  source.SetInRange(0);
  source.SetSelected(1);
  source.SetEnabled(0);
  source.SetCheckState(2);
  CValidityRecord copy(source);
  // Equal although hardware text and range flag differ between the two, so neither is part of the
  // key.
  EXPECT_EQ(copy.GetKey(), source.GetKey());
  EXPECT_EQ(copy.GetInRange(), 1);
  EXPECT_EQ(copy.GetHardwareText(), "");
  EXPECT_EQ(copy.GetSelected(), 1);
  EXPECT_EQ(copy.GetEnabled(), 0);
  EXPECT_EQ(copy.GetCheckState(), 2);
  EXPECT_EQ(copy.GetHeadingFlag(), 1);
  EXPECT_EQ(copy.GetKind(), "BST");
  EXPECT_EQ(copy.GetDescription(), "D");
  EXPECT_EQ(copy.GetTitle(), "T");
  EXPECT_EQ(copy.GetType(), 2021);
}

TEST(ModelInfoTest, EntryRoundTripByPosition)
{
  CModelInfo empty;
  std::unique_ptr<CSettingsEntry> entry(empty.ToEntry());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetTypeId(), 2013);
  EXPECT_EQ(entry->GetName(), "ModelInfo");
  ASSERT_EQ(entry->GetLineCount(), 6);
  // An empty model still writes all six lines, each with its name, the separator and an empty
  // value.
  EXPECT_EQ(entry->GetLine(2), "Leittyp\xBF\x3F\xBF");

  CModelInfo model;
  model.SetLeittyp("K101");
  model.SetTypSchl("K101");
  model.SetBaustand("B");
  model.SetJahr("2010");
  model.SetModellBez("K 1000 R");
  model.SetBild("K101.jpg");
  entry.reset(model.ToEntry());
  const char* keys[] = {"Baustand", "TypSchl", "Leittyp", "Jahr", "ModellBez", "Bild"};
  // Cuts each line at the first separator byte to check the fixed order of the names, on which
  // reading back depends.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(entry->GetLine(i).substr(0, entry->GetLine(i).find('\xBF')), keys[i]);

  CModelInfo back;
  EXPECT_TRUE(back.FromEntry(*entry));
  EXPECT_EQ(back.GetKey(), model.GetKey());
  EXPECT_EQ(back.GetKey(), "K101K101B2010K 1000 RK101.jpg");

  // Keys in another order are still read by position.
  CSettingsEntry shuffled;
  shuffled.SetTypeId(2013);
  for (const char* line : {"Bild\xBF\x3F\xBF"
                           "a",
                           "Jahr\xBF\x3F\xBF"
                           "b",
                           "X\xBF\x3F\xBF"
                           "c"})
    shuffled.AddLine(line);
  CModelInfo partial;
  EXPECT_TRUE(partial.FromEntry(shuffled));
  EXPECT_EQ(partial.GetBaustand(), "a");
  EXPECT_EQ(partial.GetTypSchl(), "b");
  EXPECT_EQ(partial.GetLeittyp(), "c");
  EXPECT_EQ(partial.GetBild(), "");

  CSettingsEntry other;
  other.SetTypeId(2015);
  other.AddLine(
      "Baustand\xBF\x3F\xBF"
      "z");
  // An entry of another type is refused before anything is taken over: Baustand stays "a" and does
  // not become "z".
  EXPECT_FALSE(partial.FromEntry(other));
  EXPECT_EQ(partial.GetBaustand(), "a");
}

TEST(ModelInfoTest, CopyClearsHeadingFlag)
{
  CModelInfo model;
  model.SetModellBez("Alle");
  model.SetHeadingFlag(1);
  CModelInfo copy(model);
  EXPECT_EQ(copy.GetModellBez(), "Alle");
  EXPECT_EQ(copy.GetHeadingFlag(), 0);
}

TEST(PublicationInfoTest, EmptyWithoutDatabase)
{
  // An earlier test may have left a database open.
  CAppDatabase::Instance().Close();
  CPublicationInfo info;
  EXPECT_FALSE(info.Load());
  // The joined text is empty only if all three parts are.
  EXPECT_EQ(info.GetTitle() + info.GetPublicationDate() + info.GetVersion(), "");
}
