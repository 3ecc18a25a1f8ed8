/*
 * Checks how settings and the interface language are chosen, stored and applied. Most tests write
 * language databases, and sometimes a settings file, into temporary folders and then build a
 * CAppSettings, which reads them and drives the database connection, the text store and the
 * current language. These three are process-wide, so the fixture resets them before and after each
 * of its tests. Files must be in place before the settings object is built, because building it
 * already picks the language and opens the database.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "framework/Log.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/AppSettingsRef.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/KeyValueItem.h"
#include "storage/Language.h"
#include "storage/SettingsEntry.h"
#include "storage/SpracheItem.h"
#include "storage/TempFolderItem.h"
#include "storage/TextStore.h"
#include "storage/WorkingFolder.h"

namespace {

// A working folder as the medium root, and private settings, home and runtime folders.
class AppSettingsTest : public ::testing::Test {
protected:
  AppSettingsTest()
      : config("XDG_CONFIG_HOME", home.Path().string() + "/config"),
        homeVar("HOME", home.Path().string()),
        runtime("XDG_RUNTIME_DIR", home.Path().string())
  {}
  // Must stay callable at any time: TearDown runs it too, and the damaged-database test calls it
  // between its cases to drop the connection and texts of the case before.
  void SetUp() override
  {
    CAppDatabase::Instance().Close();
    CTextStore::Instance().Clear();
    CTextStore::Instance().SetCurrentLanguage("");
    CTextStore::Instance().SetFolder("");
    SetCurrentLanguage("01");
  }
  void TearDown() override { SetUp(); }

  std::string SettingsPath() const { return home.Path().string() + "/config/FENNOX/TessidDB.ini"; }
  // Replaces any earlier settings file. Binary mode keeps the \r\n and non-ASCII bytes exactly as
  // given.
  void WriteSettings(const std::string& text)
  {
    std::filesystem::create_directories(home.Path() / "config/FENNOX");
    std::ofstream(SettingsPath(), std::ios::binary) << text;
  }
  // A missing file gives an empty string, so a search in the result fails instead of the read.
  std::string ReadSettings() const
  {
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Tessid<code>.db3 with one program text 0001 per language given.
  std::string Database(const std::string& code, const std::vector<std::string>& textLanguages = {})
  {
    const std::string path = cwd / ("Datas/Tessid/Tessid" + code + ".db3");
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this helper returns the
    // path.
    EXPECT_TRUE(WriteFixtureDatabase(path, {}));
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
    // Each row is language, then number and text: "02" gives number 0001 with "text 02". With no
    // languages the database gets no program texts from here.
    for (const std::string& language : textLanguages) rows.push_back({language, {"0001", "text " + language}});
    EXPECT_TRUE(InsertProgramTexts(path, rows));
    return path;
  }
  // Starts a settings entry: the number is the item's type id and the last part its name, the same
  // 2015 and GeneralLayout that ToEntry gives.
  static std::string Layout(const std::string& body) { return "[2015{}{GeneralLayout]\r\n" + body; }
  static std::string Language(const std::string& code)
  {
    return "[2016{}{SpracheItem]\r\nPrgSprache=" + code + "\r\nDefaultSprache=01\r\n";
  }
  // The text store's language, which can differ from GetCurrentLanguage(): when 07 is current the
  // store says 01.
  static const std::string& StoreLanguage() { return CTextStore::Instance().GetCurrentLanguage(); }
  static bool DatabaseOpen() { return CAppDatabase::Instance().IsDatabaseOpen(); }

  CWorkingFolder cwd;
  CTempDir home;
  // Must stay declared after home: members are initialised in declaration order, and these values
  // are built from home's path.
  CEnvVar config, homeVar, runtime;
};

TEST_F(AppSettingsTest, DefaultsWithoutSettingsFile)
{
  Database("01", {"01"});
  CAppSettings settings;
  const CGeneralLayoutItem& layout = settings.GetGeneralLayout();
  EXPECT_EQ(layout.GetDesign(), 0);
  EXPECT_EQ(layout.GetStartScreen(), 1);
  EXPECT_EQ(layout.GetFirstTime(), 1);
  // Without a file the limit stays empty; an entry that is read with an empty or absent limit
  // gives "30" instead.
  EXPECT_EQ(layout.GetSearchLimit(), "");
  EXPECT_EQ(layout.GetDefaultSprache(), "01");
  EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "01");
  EXPECT_EQ(settings.GetLanguage().GetDefaultSprache(), "01");
  EXPECT_TRUE(DatabaseOpen());
  EXPECT_EQ(GetProgramText(1), "text 01");
  EXPECT_EQ(settings.GetFlag07(), 0);
  EXPECT_EQ(settings.GetDefaultBuildState(), 0);
  // The process id in the path keeps the temporary folders of two running instances apart.
  EXPECT_EQ(settings.GetTempFolder().GetFolder(), home.Path().string() + "/Tessid/" + std::to_string(getpid()));
  EXPECT_EQ(settings.GetTempFolder().GetKey(), settings.GetTempFolder().GetFolder());
}

// The lowest two-digit code wins, whatever the order of the files, and 00 does not count. Letters,
// three digits or another prefix do not match, and "99" stands for no match.
TEST_F(AppSettingsTest, DefaultLanguageFromTheDatabasesPresent)
{
  struct Case {
    std::vector<std::string> files;
    const char* expected;
  } cases[] = {
      {{"Tessid01.db3", "Tessid00.db3"}, "01"},
      {{"Tessid05.db3", "Tessid03.db3"}, "03"},
      {{"TESSID04.DB3"}, "04"},
      {{"TessidA1.db3"}, "99"},
      {{"Tessid123.db3", "Other02.db3"}, "99"},
      {{}, "99"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that files of an earlier case cannot decide the result.
    CWorkingFolder folder;
    std::filesystem::create_directories(folder / "Datas/Tessid");
    // The files are empty: the choice rests on their names, not on their content.
    for (const std::string& name : c.files) folder.Write("Datas/Tessid/" + name, "");
    EXPECT_EQ(CSpracheItem::FindDefaultLanguage(), c.expected) << c.expected;
  }
}

TEST_F(AppSettingsTest, NoDatabaseRunsWithoutTexts)
{
  CAppSettings settings;
  EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "99");
  EXPECT_FALSE(DatabaseOpen());
  EXPECT_EQ(GetProgramText(1), "???");
}

// A language database that is damaged or no database at all: the open logs SQLite's reason with the
// file once, the user's message names the file, and the texts come from the program-text file.
TEST_F(AppSettingsTest, DamagedDatabaseIsLoggedAndItsTextsComeFromTheFile)
{
  const struct {
    const char* name;
    std::function<void(const std::string&)> damage;
    const char* reason;
  } cases[] = {
      {"truncated", [](const std::string& db) { std::filesystem::resize_file(db, 4096); }, "malformed"},
      {"garbage after the header",
       [](const std::string& db) {
         // Opening for reading and writing keeps the existing content. The first 100 bytes are
         // SQLite's header; leaving them intact makes the file still pass as a database, so the
         // reason is "malformed" and not "file is not a database".
         std::fstream out(db, std::ios::in | std::ios::out | std::ios::binary);
         out.seekp(100);
         for (int i = 0; i < 4000; ++i) out.put(static_cast<char>(i * 131 + 7));
       },
       "malformed"},
      {"no database", [](const std::string& db) { std::ofstream(db, std::ios::binary) << std::string(5000, 'x'); },
       "file is not a database"},
  };
  // The first four characters of a line are the text's number, the rest is the text.
  cwd.Write("Datas/Fennox/Prgtxt01.dat", "0001text of the file\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Has to follow SetUp, which empties the folder; without it the store would have no file to
    // fall back on.
    CTextStore::Instance().SetFolder(GetDefaultProgramTextFolder());
    std::filesystem::remove(cwd / "Datas/Tessid/Tessid01.db3");
    const std::string path = Database("01", {"01"});
    // Rows enough for several pages, so that a cut file lacks some of them.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
    // Numbers 1002 to 1399 with 100 characters each, about 40 KB, so a cut to 4096 bytes loses
    // most of them.
    for (int i = 2; i < 400; ++i) rows.push_back({"01", {std::to_string(1000 + i), std::string(100, 'r')}});
    ASSERT_TRUE(InsertProgramTexts(path, rows));
    c.damage(path);

    // Starts after the database is prepared, so the single expected line can only come from the
    // open below.
    CLogCapture log;
    // The constructor alone finds 01 from the file name and tries to open that database.
    CSpracheItem item;
    EXPECT_FALSE(DatabaseOpen());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_EQ(CAppDatabase::Instance().GetFailureNotice(), "'" + path + "' is not a valid Tessid DataBase!");
    EXPECT_EQ(GetProgramText(1), "text of the file");
  }
}

TEST_F(AppSettingsTest, GeneralLayoutIsReadByPosition)
{
  Database("01");
  WriteSettings(Layout("Design=1\r\nStartScreen=0\r\nFirstTime=1\r\nDefaultSprache=08\r\nSearchLimit=\r\n") +
                Language("01"));
  {
    CAppSettings settings;
    const CGeneralLayoutItem& layout = settings.GetGeneralLayout();
    EXPECT_EQ(layout.GetDesign(), 1);
    EXPECT_EQ(layout.GetStartScreen(), 0);
    EXPECT_EQ(layout.GetFirstTime(), 1);
    EXPECT_EQ(layout.GetDefaultSprache(), "08");
    EXPECT_EQ(layout.GetSearchLimit(), "30");
    // Save writes FirstTime as 0 although 1 was read, so the next start no longer counts as the
    // first.
    settings.Save();
  }
  const std::string saved = ReadSettings();
  EXPECT_NE(saved.find("FirstTime=0\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("SearchLimit=30\r\n"), std::string::npos) << saved;
}

TEST_F(AppSettingsTest, OnlyTheExactZeroSwitchesOff)
{
  CGeneralLayoutItem layout;
  CSettingsEntry entry;
  entry.SetTypeId(CGeneralLayoutItem::kType);
  // Keys in another order: the values count by position.
  for (const char* line : {"SearchLimit\xBF\x3F\xBF"
                           "00",
                           "X\xBF\x3F\xBF"
                           "word",
                           "FirstTime\xBF\x3F\xBF"
                           "0"})
    entry.AddLine(line);
  ASSERT_TRUE(layout.FromEntry(entry));
  EXPECT_EQ(layout.GetDesign(), 1);
  EXPECT_EQ(layout.GetStartScreen(), 1);
  EXPECT_EQ(layout.GetFirstTime(), 0);
  EXPECT_EQ(layout.GetDefaultSprache(), "");
  EXPECT_EQ(layout.GetSearchLimit(), "30");
  // The five values joined by "[][" in entry order; the empty language leaves two separators side
  // by side.
  EXPECT_EQ(layout.GetKey(), "1[][1[][0[][[][30");

  CSettingsEntry other;
  other.SetTypeId(CSpracheItem::kType);
  // An entry with another item's type id is refused.
  EXPECT_FALSE(layout.FromEntry(other));
}

TEST_F(AppSettingsTest, StoredLanguageIsApplied)
{
  Database("01", {"01"});
  Database("02", {"02"});
  // Both entries are needed, even though only the language matters here: a file without a layout
  // entry has its stored language ignored.
  WriteSettings(Layout("Design=0\r\n") + Language("02"));
  CAppSettings settings;
  EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "02");
  EXPECT_EQ(settings.GetLanguage().GetDefaultSprache(), "01");
  EXPECT_EQ(GetCurrentLanguage(), "02");
  EXPECT_EQ(GetProgramText(1), "text 02");
}

// Language 02 has a database, yet each file falls back to 01: one lacks the layout, one has two
// layouts, and one has a further entry whose id 92016 contains 2016.
TEST_F(AppSettingsTest, StoredLanguageNeedsExactlyOneOfEachEntry)
{
  Database("01", {"01"});
  Database("02", {"02"});
  for (const std::string& file :
       {Language("02"), Layout("Design=0\r\n") + "[2015{}{GeneralLayout]\r\nDesign=1\r\n" + Language("02"),
        Layout("Design=0\r\n") + Language("02") + "[92016{}{X]\r\nPrgSprache=02\r\n"}) {
    WriteSettings(file);
    CAppSettings settings;
    EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "01") << file;
    EXPECT_EQ(GetCurrentLanguage(), "01");
  }
}

TEST_F(AppSettingsTest, StoredLanguageWithoutDatabaseOrMalformedFallsBack)
{
  Database("03", {"03"});
  // "02" and "07" are well formed but lack their database, 07 needing that of 01. The others are
  // not two-digit codes and must not become part of a file name.
  for (const char* stored : {"02", "07", "", "0", "031", "../03", "0'", "\xE4\xE4"}) {
    WriteSettings(Layout("Design=0\r\n") + Language(stored));
    CAppSettings settings;
    EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "03") << stored;
    EXPECT_EQ(GetCurrentLanguage(), "03");
    EXPECT_TRUE(DatabaseOpen());
  }
}

TEST_F(AppSettingsTest, Language07RunsOnThe01Database)
{
  Database("01", {"01", "07"});
  WriteSettings(Layout("Design=0\r\n") + Language("07"));
  CAppSettings settings;
  EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "07");
  EXPECT_EQ(GetCurrentLanguage(), "07");
  // The store goes by the database in use, while the current language stays 07 and selects the 07
  // rows in it.
  EXPECT_EQ(StoreLanguage(), "01");
  EXPECT_TRUE(DatabaseOpen());
  EXPECT_EQ(GetProgramText(1), "text 07");
}

TEST_F(AppSettingsTest, Language07WithoutItsOwnTextsUsesThoseOf01)
{
  Database("01", {"01"});
  WriteSettings(Layout("Design=0\r\n") + Language("07"));
  CAppSettings settings;
  EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "07");
  EXPECT_EQ(GetProgramText(1), "text 01");
}

// Both languages use the same database file, so a switch has to reload the texts even though the
// file name does not change.
TEST_F(AppSettingsTest, SwitchingBetween07And01ReloadsTheTexts)
{
  Database("01", {"01", "07"});
  CAppSettings settings;
  CSpracheItem& language = settings.GetLanguage();
  ASSERT_EQ(GetProgramText(1), "text 01");
  language.SetLanguage("07");
  EXPECT_EQ(GetProgramText(1), "text 07");
  language.SetLanguage("01 ");  // trailing blank removed
  EXPECT_EQ(language.GetPrgSprache(), "01");
  EXPECT_EQ(GetProgramText(1), "text 01");
  language.SetLanguage("07");
  EXPECT_EQ(GetProgramText(1), "text 07");
}

TEST_F(AppSettingsTest, ApplyingTheLanguageInForceDoesNotReopen)
{
  const std::string db01 = Database("01", {"01"});
  CAppSettings settings;
  ASSERT_TRUE(DatabaseOpen());
  std::filesystem::remove(db01);  // a reopen would now fail
  settings.GetLanguage().SetLanguage("01");
  EXPECT_TRUE(DatabaseOpen());
  // Unlike 01 above, this is a change of language, so the database is reopened; with its file gone
  // the open fails and the connection stays down.
  settings.GetLanguage().SetLanguage("07");
  settings.GetLanguage().SetLanguage("07");
  EXPECT_FALSE(DatabaseOpen());             // the switch to 07 did reopen
  EXPECT_EQ(GetProgramText(1), "text 01");  // and the store kept its texts
}

TEST_F(AppSettingsTest, SaveWrites07WhileItRunsAs01)
{
  Database("01", {"01", "07"});
  {
    CAppSettings settings;
    settings.SetFlag07(1);
    // Flag 07 is set while 01 is current. Save must write 07 to the file and also leave the
    // running program in 07.
    SetCurrentLanguage("01");
    settings.Save();
    EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "07");
    EXPECT_EQ(GetProgramText(1), "text 07");
  }
  const std::string saved = ReadSettings();
  EXPECT_NE(saved.find("[2016{}{SpracheItem]\r\nPrgSprache=07\r\nDefaultSprache=01\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[2015{}{GeneralLayout]\r\nDesign=0\r\nStartScreen=1\r\nFirstTime=0\r\n"), std::string::npos)
      << saved;
}

TEST_F(AppSettingsTest, DatabaseFileFoundWithoutRegardToCase)
{
  // Written directly, since Database() would spell the name as Tessid01.db3.
  const std::string db = cwd / "Datas/Tessid/tessid01.DB3";
  ASSERT_TRUE(WriteFixtureDatabase(db, {}));
  ASSERT_TRUE(InsertProgramTexts(db, {{"01", {"0001", "lower"}}}));
  CAppSettings settings;
  EXPECT_EQ(settings.GetLanguage().GetDefaultSprache(), "01");
  EXPECT_TRUE(DatabaseOpen());
  EXPECT_EQ(GetProgramText(1), "lower");
}

TEST(SettingsItemsTest, KeysAndEntries)
{
  CKeyValueItem item("K", "V");
  EXPECT_EQ(item.GetType(), -1);
  EXPECT_EQ(item.GetKey(), "K[][V");
  CAppSettingsRef ref(nullptr);
  EXPECT_EQ(ref.GetSettings(), nullptr);

  CGeneralLayoutItem layout;
  // The caller owns the entry that ToEntry returns.
  std::unique_ptr<CSettingsEntry> entry(layout.ToEntry());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetTypeId(), 2015);
  EXPECT_EQ(entry->GetName(), "GeneralLayout");
  // Five lines in a fixed order, which FromEntry relies on because it reads by position.
  ASSERT_EQ(entry->GetLineCount(), 5);
  // The literal is split because a hex escape takes in every hex digit after it: "\xBF0" would be
  // one escape, not a byte and a "0".
  EXPECT_EQ(entry->GetLine(0),
            "Design\xBF\x3F\xBF"
            "0");
  EXPECT_EQ(entry->GetLine(2),
            "FirstTime\xBF\x3F\xBF"
            "0");
  EXPECT_EQ(entry->GetLine(3),
            "DefaultSprache\xBF\x3F\xBF"
            "01");
}

}  // namespace
