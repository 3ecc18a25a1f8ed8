/*
 * Checks how numbered program texts reach the shared text store, either from a language's file or
 * from database rows, and how they are found again. A lookup turns the number into a key of at
 * least four digits and loads the file of the language asked for when the store does not hold that
 * language yet. Installed texts take the place of all held ones, and their keys stay exactly as
 * given. Tests that install texts therefore set the store's language first, so that the following
 * lookups read the installed texts and not a file. Store, program language and database connection
 * are shared by the whole process, so the fixture resets them around each test.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "medium/LanguageSets.h"
#include "medium/PakWriter.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"
#include "storage/WorkingFolder.h"

namespace {

class TextStoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // An empty language together with an empty store makes the first lookup of a test load its
    // file, whatever an earlier test left behind.
    store.Clear();
    store.SetCurrentLanguage("");
    SetProgramTextFolder(GetDefaultProgramTextFolder());
  }
  // Runs even when an ASSERT ends a test early, and before the fixture's members are destroyed, so
  // the database is closed while its folder still exists.
  void TearDown() override
  {
    store.Clear();
    store.SetCurrentLanguage("");
    store.SetFolder("");
    // This free function sets the language GetProgramText reads in; it is separate from the
    // store's own method, which says what language the store holds.
    SetCurrentLanguage("01");
    CAppDatabase::Instance().Close();
  }
  std::string Text(int number, const std::string& code)
  {
    // Lookup leaves the string alone when it finds nothing, so this start value tells a missing
    // text from an empty one.
    std::string text = "untouched";
    store.Lookup(number, code, text);
    return text;
  }
  CWorkingFolder cwd;
  CTextStore& store = CTextStore::Instance();
};

TEST_F(TextStoreTest, PlainFileLinesKeysAndEscapes)
{
  // The first four characters of a line are the key and the rest is the text. Only CR LF ends a
  // line, so the lone CR in 0158 stays in the text. In the file, 0154 has two backslashes before
  // the n and gives a blank plus a line break; 0155 has one and gives only the line break.
  cwd.Write("Datas/Fennox/Prgtxt02.dat",
            "0153First\r\n0154A\\\\nB\r\n0155A\\nB\r\n12\r\n0157\r\n0153Later\r\n0158bare\rCR\r\n0156Last");
  EXPECT_EQ(Text(153, "02"), "Later");  // a later duplicate wins
  EXPECT_EQ(store.GetCurrentLanguage(), "02");
  EXPECT_EQ(Text(154, "02"), "A \r\nB");
  EXPECT_EQ(Text(155, "02"), "A\r\nB");
  EXPECT_EQ(Text(156, "02"), "Last");  // last line without CR LF is kept
  EXPECT_EQ(Text(157, "02"), "");      // an empty text is a text
  EXPECT_EQ(Text(158, "02"), "bare\rCR");
  EXPECT_EQ(Text(12, "02"), "untouched");  // the short line gives no key
  EXPECT_EQ(Text(99999, "02"), "untouched");
  SetCurrentLanguage("02");
  EXPECT_EQ(GetProgramText(153), "Later");
  // Where Lookup reports nothing, GetProgramText answers with question marks.
  EXPECT_EQ(GetProgramText(1), "???");
}

TEST_F(TextStoreTest, FileNameIsFoundWithoutRegardToCase)
{
  // Folder and file name are both spelled differently from the usual form, so this also has to
  // work where the file system tells upper from lower case.
  cwd.Write("DATAS/fennox/PRGTXT02.DAT", "0001Eins\r\n");
  EXPECT_EQ(Text(1, "02"), "Eins");
}

// FF FE marks little-endian UTF-16. U+041F becomes the byte CF and U+0440 becomes F0. The literal
// is split into pieces because a digit right after an escape such as \xFE or \0 would be read as
// part of it.
TEST_F(TextStoreTest, Utf16FileIsConvertedToTheLanguagesCodePage)
{
  // "0001" + U+041F U+0440 (Cyrillic "Пр") + CR LF, read for language 16 (code page 1251).
  cwd.Write("Datas/Fennox/Prgtxt16.dat", std::string("\xFF\xFE"
                                                     "0\0"
                                                     "0\0"
                                                     "0\0"
                                                     "1\0"
                                                     "\x1F\x04\x40\x04\r\0\n\0",
                                                     16));
  EXPECT_EQ(Text(1, "16"), "\xCF\xF0");
}

TEST_F(TextStoreTest, PakFileIsUnpacked)
{
  std::string content;
  for (int i = 0; i < 40; ++i) content += CTextStore::MakeKey(i) + "Text " + std::to_string(i) + "\r\n";
  // The packed data lies under the ordinary file name, so the loader has to recognize it by its
  // content.
  cwd.Write("Datas/Fennox/Prgtxt03.dat", medium::PackPak(content, 100));
  EXPECT_EQ(Text(0, "03"), "Text 0");
  EXPECT_EQ(Text(39, "03"), "Text 39");
  EXPECT_EQ(store.GetCount(), 40u);
}

TEST_F(TextStoreTest, MissingFileFallsBackTo01)
{
  cwd.Write("Datas/Fennox/Prgtxt01.dat", "0001Deutsch\r\n");
  EXPECT_EQ(Text(1, "05"), "Deutsch");
  EXPECT_EQ(store.GetCurrentLanguage(), "05");  // the language asked for, texts of 01
}

TEST_F(TextStoreTest, NoFileAtAllGivesQuestionMarks)
{
  SetCurrentLanguage("04");
  EXPECT_EQ(GetProgramText(1), "???");
  EXPECT_EQ(store.GetCount(), 0u);
}

TEST_F(TextStoreTest, Language07IsServedBy01WithoutReloading)
{
  cwd.Write("Datas/Fennox/Prgtxt01.dat", "0001FromFile\r\n");
  store.SetCurrentLanguage("01");
  // The file holds another text on purpose: if asking for 07, or for 01 after it, caused a load,
  // "FromFile" would show up.
  store.Replace({{"0001", "Installed"}});
  EXPECT_EQ(Text(1, "07"), "Installed");
  EXPECT_EQ(Text(1, "01"), "Installed");
}

TEST_F(TextStoreTest, ReplaceCopiesKeysAsGivenAndDropsEverythingElse)
{
  cwd.Write("Datas/Fennox/Prgtxt01.dat", "0001FromFile\r\n0002OnlyFile\r\n");
  EXPECT_EQ(Text(1, "01"), "FromFile");
  // "42" and "0042" are two keys, which makes five entries in all. Number 2 was in the file but
  // not in this list, so it is gone and is not fetched from the file again.
  store.Replace({{"153", "short id"}, {"0001", "db"}, {"42", "unpadded"}, {"0042", "padded"}, {"ab", "x"}});
  EXPECT_EQ(store.GetCount(), 5u);
  EXPECT_EQ(Text(2, "01"), "untouched");
  EXPECT_EQ(Text(1, "01"), "db");
  EXPECT_EQ(Text(153, "01"), "untouched");  // "%04d" forms "0153", never "153"
  EXPECT_EQ(Text(42, "01"), "padded");
  EXPECT_EQ(CTextStore::MakeKey(7), "0007");
}

TEST_F(TextStoreTest, ExpandTextEscapes)
{
  struct Case {
    const char* in;
    // The longer escape has to be matched first: taking \n first in A\\nB would leave a stray
    // backslash before the line break. A single backslash at the end is no escape and stays.
    const char* out;
  } cases[] = {{"A\\\\nB", "A \r\nB"}, {"A\\nB", "A\r\nB"}, {"\\n\\\\n\\", "\r\n \r\n\\"}, {"plain", "plain"}};
  for (const Case& c : cases) {
    std::string text = c.in;
    ExpandTextEscapes(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(TextStoreTest, DatabaseRowsAreInstalledWithFallbackTo01)
{
  const std::string db = cwd / "Datas/Tessid/Tessid16.db3";
  ASSERT_TRUE(WriteFixtureDatabase(db, {}));
  // The UTF-8 pairs C3 BC and C3 9F must arrive as the single bytes FC and DF. The row of language
  // 02 must not be picked up as a fallback.
  ASSERT_TRUE(InsertProgramTexts(db, {{"01",
                                       {"0001",
                                        "Gr\xC3\xBC\xC3\x9F"
                                        "e"}},
                                      {"01", {"153", "unpadded"}},
                                      {"02", {"0001", "other"}}}));
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
  store.SetCurrentLanguage("16");
  CSpracheItem::InstallProgramTexts("16");  // no rows of 16: those of 01, converted for 01
  EXPECT_EQ(Text(1, "16"),
            "Gr\xFC\xDF"
            "e");
  EXPECT_EQ(Text(153, "16"), "untouched");  // the row "153" is no key a lookup forms
}

// A row's id is its key as stored; a lookup forms "%04d" of the number, so only ids written that way
// are ever found. Each case has a number of its own, so that one installation holds them all.
TEST_F(TextStoreTest, InstalledRowsAreFoundOnlyByTheIdsALookupForms)
{
  // Four digits are a minimum width: 154 is looked up as "0154" and misses the row "154", while
  // 12345 is looked up as "12345" and finds its row. Blanks are not trimmed either, so " 12" is
  // not found for 12, which forms "0012".
  const struct {
    const char* id;
    int number;
    bool found;
  } cases[] = {
      {"0153", 153, true},
      {"154", 154, false},
      {"00155", 155, false},
      {"0000", 0, true},
      {"1", 1, false},
      {"12345", 12345, true},
      {"012346", 12346, false},
      {"9999", 9999, true},
      {"123456789", 123456789, true},
      {"0123456780", 123456780, false},
      {" 12", 12, false},
      {"13 ", 13, false},
  };
  const std::string db = cwd / "Datas/Tessid/Tessid02.db3";
  ASSERT_TRUE(WriteFixtureDatabase(db, {}));
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
  // Each text is its own id in brackets, so a wrong hit shows which row was returned.
  for (const auto& c : cases) rows.push_back({"02", {c.id, std::string("[") + c.id + "]"}});
  ASSERT_TRUE(InsertProgramTexts(db, rows));
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
  store.SetCurrentLanguage("02");
  CSpracheItem::InstallProgramTexts("02");
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.number, "02"), c.found ? std::string("[") + c.id + "]" : "untouched") << "[" << c.id << "]";
}

// The generator's program-text cases, read as the program reads them when it applies the language.
TEST_F(TextStoreTest, GeneratedProgramTextCasesReadAsDesigned)
{
  const struct {
    medium::EProgramTextCase fault;
    const char* text153;
    // With unpadded ids 153 is missed, because "0153" is looked up, but 1000 has four digits
    // anyway and is still found.
    const char* text1000;
  } cases[] = {
      {medium::EProgramTextCase::FallbackRowsOnly, "Tessid Dokumentation", "Neutral"},
      {medium::EProgramTextCase::UnpaddedIds, "???", "Sprache 0"},
  };
  const std::string db = cwd / "Datas/Tessid/Tessid16.db3";
  std::filesystem::create_directories(cwd / "Datas/Tessid");
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    medium::WriteProgramTextCase(db, "16", c.fault);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
    store.SetCurrentLanguage("16");
    CSpracheItem::InstallProgramTexts("16");
    SetCurrentLanguage("16");
    EXPECT_EQ(GetProgramText(153), c.text153);
    EXPECT_EQ(GetProgramText(1000), c.text1000);
    // The next round writes and opens the same file, so the connection must be closed first.
    CAppDatabase::Instance().Close();
  }
}

TEST_F(TextStoreTest, InstalledRowsReplaceEverythingHeldAndALaterRowOfAnIdWins)
{
  const std::string db = cwd / "Datas/Tessid/Tessid02.db3";
  ASSERT_TRUE(WriteFixtureDatabase(db, {}));
  // The id as stored is the key: a later row of the same id wins; another spelling of a number is
  // another key, which no lookup forms.
  ASSERT_TRUE(InsertProgramTexts(db, {{"02", {"0153", "first"}},
                                      {"02", {"153", "second"}},
                                      {"02", {"0153", "third"}},
                                      {"02", {"42", "short"}},
                                      {"02", {"0042", "long"}},
                                      {"02", {"00007", "padded"}},
                                      {"02", {"12345", "wide"}},
                                      {"02", {"ab", "no number"}}}));
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
  store.SetCurrentLanguage("02");
  // These entries must vanish: 0001 has no row in the database, and 0153 is there with another
  // text.
  store.Replace({{"0001", "held"}, {"0153", "held"}});
  CSpracheItem::InstallProgramTexts("02");
  // Eight rows give seven keys, because only "0153" occurs twice.
  EXPECT_EQ(store.GetCount(), 7u);
  EXPECT_EQ(Text(1, "02"), "untouched");
  EXPECT_EQ(Text(153, "02"), "third");
  EXPECT_EQ(Text(42, "02"), "long");
  EXPECT_EQ(Text(7, "02"), "untouched");
  EXPECT_EQ(Text(12345, "02"), "wide");
}

}  // namespace
