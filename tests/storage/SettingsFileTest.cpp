/*
 * Checks how settings are kept in an INI file whose section headers have the form [type{}{name].
 * CSettingsFile works on the file in the settings folder and CSettingsProfile on a named one; both
 * read sections into CSettingsEntry objects and take changed entries through WriteEntry. Changes
 * stay in memory until WriteNow or the end of the object, so the tests put it in a block of its
 * own and look at the bytes on disk after the block. The fixture redirects the home and XDG
 * folders, which keeps the user's own settings out of play.
 */
#include "storage/SettingsFile.h"

#include "framework/ItemPtrList.h"
#include "framework/Log.h"
#include "storage/SettingsEntry.h"
#include "storage/SettingsFolders.h"
#include "storage/SettingsProfile.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Line(const std::string& key, const std::string& value) { return key + kSettingsSeparator + value; }

// The entry is allocated here and handed to WriteEntry, after which no test deletes it. Entries
// that come from reading are different: the test frees those itself, with DeleteList for a list
// and delete for a single entry.
CSettingsEntry* MakeEntry(int typeId, const std::string& name,
                          std::initializer_list<std::pair<const char*, const char*>> lines)
{
  auto* e = new CSettingsEntry;
  e->SetTypeId(typeId);
  e->SetName(name);
  for (const auto& [k, v] : lines) e->AddLine(Line(k, v));
  return e;
}

// HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME point into a fresh folder for each test and are put back afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
  // The old values are saved before the first change. The XDG variables are then unset, so each
  // test starts with the default folders below home.
  void SetUp() override
  {
    Save("HOME", m_home);
    Save("XDG_CONFIG_HOME", m_xdg);
    Save("XDG_CACHE_HOME", m_xdgCache);
    home = (dir.Path() / "home").string();
    fs::create_directory(home);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CACHE_HOME");
  }
  void TearDown() override
  {
    Restore("HOME", m_home);
    Restore("XDG_CONFIG_HOME", m_xdg);
    Restore("XDG_CACHE_HOME", m_xdgCache);
  }
  // Holds only while XDG_CONFIG_HOME is unset or relative; a test that sets an absolute one has to
  // build its own path.
  std::string SettingsPath() const { return home + "/.config/FENNOX/TessidDB.ini"; }

  CTempDir dir;
  std::string home;

private:
  // An unset variable leaves the optional empty, while one set to an empty text is stored as such.
  // The text is copied because a later setenv may invalidate the pointer from getenv.
  static void Save(const char* name, std::optional<std::string>& into)
  {
    if (const char* v = std::getenv(name)) into = v;
  }
  // A variable that was not set before is removed again, since setting it to an empty text would
  // leave a different environment behind.
  static void Restore(const char* name, const std::optional<std::string>& value)
  {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> m_home, m_xdg, m_xdgCache;
};

TEST_F(SettingsFileTest, FolderIsMadeLevelByLevel)
{
  // Neither a nor b exists yet, so three levels have to be made, FENNOX included.
  const std::string xdg = (dir.Path() / "a" / "b").string();
  ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), xdg + "/FENNOX/");
  EXPECT_TRUE(fs::is_directory(xdg + "/FENNOX"));
  struct stat st {};
  ASSERT_EQ(::stat((xdg + "/FENNOX").c_str(), &st), 0);
  // The settings folder is open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  ::setenv("XDG_CONFIG_HOME", (xdg + "/").c_str(), 1);
  // A slash at the end of the variable must not be doubled in the result.
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), xdg + "/FENNOX/");

  // Unset or relative: the default below the home folder.
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), home + "/.config/FENNOX/");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), home + "/.config/FENNOX/");
  EXPECT_TRUE(fs::is_directory(home + "/.config/FENNOX"));
  EXPECT_EQ(CSettingsFolders::GetOldSettingsPath(), home + "/TessidDB.ini");
}

TEST_F(SettingsFileTest, CacheFolderFollowsTheSameRulesBesideTheSettings)
{
  const std::string xdg = (dir.Path() / "c").string();
  ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
  EXPECT_EQ(CSettingsFolders::GetCacheFolder(), xdg + "/FENNOX/");
  EXPECT_TRUE(fs::is_directory(xdg + "/FENNOX"));
  ::setenv("XDG_CACHE_HOME", "relative", 1);
  EXPECT_EQ(CSettingsFolders::GetCacheFolder(), home + "/.cache/FENNOX/");
  EXPECT_TRUE(fs::is_directory(home + "/.cache/FENNOX"));
  // XDG_CACHE_HOME moves the cache only; the settings folder keeps its default.
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), home + "/.config/FENNOX/");
}

TEST_F(SettingsFileTest, OlderFileIsMovedOnce)
{
  const std::string old = home + "/TessidDB.ini";
  WriteBytes(old, "[2016{}{SpracheItem]\r\nPrgSprache=02\r\n");
  {
    // No new file exists yet, so the old one is taken over, and its entries can be read in this
    // same run.
    CSettingsFile settings;
    CItemPtrList* list = settings.ReadEntries(2016);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(static_cast<CSettingsEntry*>(list->GetAt(0))->GetValue(0), "02");
    CSettingsEntry::DeleteList(list);
  }
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(ReadBytes(SettingsPath()), "[2016{}{SpracheItem]\r\nPrgSprache=02\r\n");

  // The new file exists now: a file at the old place is left alone.
  WriteBytes(old, "[2016{}{SpracheItem]\r\nPrgSprache=16\r\n");
  {
    // Making and ending the object is enough to show that no second move takes place.
    CSettingsFile settings;
  }
  EXPECT_TRUE(fs::exists(old));
  EXPECT_EQ(ReadBytes(SettingsPath()), "[2016{}{SpracheItem]\r\nPrgSprache=02\r\n");
  // MoveOldFile returns false both when the target exists, with the old file left in place, and
  // when there is no old file to move.
  EXPECT_FALSE(CSettingsFolders::MoveOldFile(old, SettingsPath()));
  EXPECT_FALSE(CSettingsFolders::MoveOldFile(home + "/missing.ini", home + "/x.ini"));
}

TEST_F(SettingsFileTest, EntriesAreWrittenAsSectionsAtTheEnd)
{
  {
    CSettingsFile settings;
    settings.WriteEntry(MakeEntry(
        2015, "GeneralLayout",
        {{"Design", "0"}, {"StartScreen", "1"}, {"FirstTime", "0"}, {"DefaultSprache", "01"}, {"SearchLimit", "30"}}));
    settings.WriteEntry(MakeEntry(2016, "SpracheItem", {{"PrgSprache", "02"}, {"DefaultSprache", "01"}}));
    // A null entry is accepted and adds no section.
    settings.WriteEntry(nullptr);
    EXPECT_EQ(ReadBytes(SettingsPath()), "");  // created empty, written only at the end
  }
  // Sections follow the order of the WriteEntry calls and keys the order of AddLine, each line
  // ending in CR LF.
  const std::string written =
      "[2015{}{GeneralLayout]\r\nDesign=0\r\nStartScreen=1\r\nFirstTime=0\r\nDefaultSprache=01\r\nSearchLimit=30\r\n"
      "[2016{}{SpracheItem]\r\nPrgSprache=02\r\nDefaultSprache=01\r\n";
  EXPECT_EQ(ReadBytes(SettingsPath()), written);

  {
    CSettingsFile settings;
    // The same values again: nothing to write.
    settings.WriteEntry(MakeEntry(2016, "SpracheItem", {{"PrgSprache", "02"}}));
  }
  // The entry named only PrgSprache, and DefaultSprache is still there: keys missing from an entry
  // are kept, not deleted.
  EXPECT_EQ(ReadBytes(SettingsPath()), written);

  {
    CSettingsFile settings;
    // A key already in the section changes in place; the file keeps its order.
    settings.WriteEntry(MakeEntry(2015, "GeneralLayout", {{"StartScreen", "0"}}));
  }
  // Only StartScreen goes from 1 to 0; the other four keys and the second section keep their
  // bytes.
  EXPECT_EQ(
      ReadBytes(SettingsPath()),
      "[2015{}{GeneralLayout]\r\nDesign=0\r\nStartScreen=0\r\nFirstTime=0\r\nDefaultSprache=01\r\nSearchLimit=30\r\n"
      "[2016{}{SpracheItem]\r\nPrgSprache=02\r\nDefaultSprache=01\r\n");
}

TEST_F(SettingsFileTest, EntriesAreReadBackBySectionName)
{
  const std::string path = (dir.Path() / "s.ini").string();
  // One INI text with the type to ask for and the expected result. An entries value of 0 means an
  // empty list, which is not the same as -1, where reading fails and gives no list at all.
  struct Case {
    const char* what;
    std::string file;
    int typeId;
    int entries;  // -1: no list
    std::string firstName;
    std::string firstValues;  // values of the first entry joined by "|"
  };
  // Some rows need tracing. 92015 contains 2015, so the section is picked, but its header does not
  // read back as that type and the whole list is lost. In the garbage row, "no equals" is a key
  // with an empty value, while the blank line and "==" both have an empty key and so share the
  // value "=", which gives three values. Lines before the first header belong to no section.
  const Case cases[] = {
      {"plain", "lead=x\r\n[2015{}{GeneralLayout]\r\nDesign=1\r\nSearchLimit=50\r\n", 2015, 1, "GeneralLayout", "1|50"},
      {"none of the type", "[2016{}{SpracheItem]\r\nPrgSprache=02\r\n", 2015, 0, "", ""},
      {"twice: both with the lines of the first",
       "[2015{}{GeneralLayout]\r\nDesign=1\r\n[2015{}{GeneralLayout]\r\nDesign=2\r\nStartScreen=0\r\n", 2015, 2,
       "GeneralLayout", "1"},
      {"a value is cut before its last ;", "[2016{}{SpracheItem]\r\nPrgSprache=02;old;older\r\n", 2016, 1,
       "SpracheItem", "02;old"},
      {"the last duplicate key gives the value", "[2016{}{SpracheItem]\r\nPrgSprache=02\r\nPrgSprache=16\r\n", 2016, 1,
       "SpracheItem", "16|16"},
      {"the type text anywhere counts, and fails the read back", "[92015{}{GeneralLayout]\r\nDesign=1\r\n", 2015, -1,
       "", ""},
      {"a section without {}{ fails the read back", "[2015]\r\nDesign=1\r\n", 2015, -1, "", ""},
      {"headers without keys are not sections", "[2015{}{GeneralLayout]\r\n[2016{}{SpracheItem]\r\nx=1\r\n", 2015, 0,
       "", ""},
      {"a different letter case is another name", "[2015{}{generallayout]\r\nDesign=1\r\n", 2015, 1, "generallayout",
       "1"},
      {"a lone CR at the end of the file ends the last value", "[2013{}{ModelInfo]\r\nBild=K101\r\nTyp=K1\r", 2013, 1,
       "ModelInfo", "K101|K1"},
      {"garbage lines and lines without =", "\x01\x02\r\n[2015{}{GeneralLayout]\r\nno equals\r\n\r\n==\r\n", 2015, 1,
       "GeneralLayout", "|=|="},  // both empty keys take the value of the last one
  };
  for (const auto& c : cases) {
    WriteBytes(path, c.file);
    CSettingsProfile profile(path);
    CItemPtrList* list = profile.ReadEntries(c.typeId);
    // The null list has to be dealt with before the checks below use it.
    if (c.entries < 0) {
      EXPECT_EQ(list, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(list, nullptr) << c.what;
    EXPECT_EQ(list->GetCount(), c.entries) << c.what;
    if (list->GetCount() > 0) {
      // Each entry is compared with the same name and values, because a repeated section yields
      // the lines of the first one every time.
      for (int i = 0; i < list->GetCount(); ++i) {
        const auto* e = static_cast<const CSettingsEntry*>(list->GetAt(i));
        EXPECT_EQ(e->GetTypeId(), c.typeId);
        EXPECT_EQ(e->GetName(), c.firstName) << c.what;
        std::string values;
        for (int l = 0; l < e->GetLineCount(); ++l) values += (l ? "|" : "") + e->GetValue(l);
        EXPECT_EQ(values, c.firstValues) << c.what;
      }
    }
    CSettingsEntry::DeleteList(list);
  }
}

TEST_F(SettingsFileTest, SeparatorBytesInAValueSurvive)
{
  const std::string path = (dir.Path() / "s.ini").string();
  // The value itself contains the separator. Only the first one in a line parts key from value, so
  // the line Bild, separator, a, separator, b gives back everything after Bild and its separator.
  const std::string value = std::string("a") + kSettingsSeparator + "b";
  {
    // This profile must end before the next one opens the path, since its end writes the entry to
    // the file.
    CSettingsProfile profile(path);
    auto* e = new CSettingsEntry;
    e->SetTypeId(2013);
    e->SetName("ModelInfo");
    e->AddLine(Line("Bild", value));
    profile.WriteEntry(e);
  }
  CSettingsProfile profile(path);
  CSettingsEntry* e = profile.ReadEntry(2013, "ModelInfo");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetLine(0), Line("Bild", value));
  EXPECT_EQ(e->GetValue(0), value);
  // An index past the last line or below zero gives an empty text.
  EXPECT_EQ(e->GetLine(1), "");
  EXPECT_EQ(e->GetValue(-1), "");
  delete e;
  // An unknown name gives null, so callers of ReadEntry must check before using the entry.
  EXPECT_EQ(profile.ReadEntry(2013, "Other"), nullptr);
}

TEST_F(SettingsFileTest, ProfileNamesGoIntoTheSettingsFolder)
{
  {
    CSettingsProfile profile("Other.ini");
    // A bare file name is placed in the settings folder, while the absolute path below is used as
    // it stands.
    EXPECT_EQ(profile.GetProfile().GetFileName(), home + "/.config/FENNOX/Other.ini");
  }
  // The file exists although no entry was written through this profile.
  EXPECT_TRUE(fs::exists(home + "/.config/FENNOX/Other.ini"));
  const std::string absolute = (dir.Path() / "abs.ini").string();
  CSettingsProfile profile(absolute);
  EXPECT_EQ(profile.GetProfile().GetFileName(), absolute);
}

// A read-only settings file or folder: the stored settings count (no first start every time), the
// changes are not written, and the log says so once.
TEST_F(SettingsFileTest, ReadOnlySettingsAreReadNotWrittenAndSaidOnce)
{
  const std::string folder = home + "/.config/FENNOX";
  for (const bool folderReadOnly : {false, true}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    const std::string content = "[2016{}{SpracheItem]\r\nPrgSprache=16\r\n";
    WriteBytes(SettingsPath(), content);
    ::chmod(SettingsPath().c_str(), 0444);
    // The file is read-only in both rounds; the second locks the folder as well. Mode 0555 still
    // lets the folder be entered and listed, so the file can be read.
    if (folderReadOnly) ::chmod(folder.c_str(), 0555);
    CLogCapture capture;
    {
      CSettingsFile settings;
      CItemPtrList* list = settings.ReadEntries(2016);
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->GetCount(), 1);
      EXPECT_EQ(static_cast<CSettingsEntry*>(list->GetAt(0))->GetValue(0), "16");
      CSettingsEntry::DeleteList(list);
      // The value differs from the stored 16, so there is a real change that must not reach the
      // file.
      settings.WriteEntry(MakeEntry(2016, "SpracheItem", {{"PrgSprache", "02"}}));
    }
    const std::vector<std::string> lines = capture.Lines();
    // Reading, changing and ending the object together give a single warning.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[warning]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(SettingsPath()), std::string::npos) << lines[0];
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadBytes(SettingsPath()), content);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
    // The settings file is alone in its folder, so no helper file was left by an attempt to save.
    EXPECT_EQ(files, 1u);
  }
}

// A save that fails at the end is logged once, with the file and why, whether it is written at once
// or when the settings go; the file stays as it was, and nothing is left beside it.
TEST_F(SettingsFileTest, FailedSaveIsLoggedOnceWithTheFileAndWhy)
{
  const std::string folder = home + "/.config/FENNOX";
  // One way to make the save fail, with a piece of text that the log line must contain as the
  // reason.
  struct SCase {
    const char* what;
    std::function<void()> fail;  // during the run, after the file was read
    const char* why;
  };
  // Declared outside the loops because the first case fills it through a reference, and the full
  // state has to last until the settings object has gone.
  std::unique_ptr<CFullFileSystem> full;
  // "File too large" is the system's own text for EFBIG, so in that case the log has to pass on
  // the reason given by the failed write.
  const SCase cases[] = {
      {"full file system", [&] { full = std::make_unique<CFullFileSystem>(); }, "File too large"},
      {"folder made read-only", [&] { ::chmod(folder.c_str(), 0555); }, "folder has become read-only"},
      {"file made read-only", [&] { ::chmod(SettingsPath().c_str(), 0444); }, "has become read-only"},
  };
  const std::string content = "[2016{}{SpracheItem]\r\nPrgSprache=16\r\n";
  for (const SCase& c : cases) {
    // Without WriteNow the save fails when the object ends. With it the save fails at once, and
    // the end of the object must not log the same failure again.
    for (const bool now : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (now ? ", written at once" : ", written at the end"));
      fs::create_directories(folder);
      WriteBytes(SettingsPath(), content);
      CLogCapture capture;
      {
        CSettingsFile settings;
        // Shows that the file was still writable at the start, so this is not the read-only case
        // of the test above.
        ASSERT_TRUE(settings.KeepsChanges());
        settings.WriteEntry(MakeEntry(2016, "SpracheItem", {{"PrgSprache", "02"}}));
        // Comes after the file was read and the entry changed, which leaves the save as the step
        // that fails.
        c.fail();
        if (now) {
          EXPECT_FALSE(settings.WriteNow());
        }
      }
      // The limits are lifted only after the block, once the destructor has had its turn, and
      // before the next round writes its file.
      full.reset();
      ::chmod(folder.c_str(), 0755);
      ::chmod(SettingsPath().c_str(), 0644);
      const std::vector<std::string> lines = capture.Lines();
      // The message is built only when the count is not 1. If lines is not empty then, it holds at
      // least two, so lines[1] exists.
      ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "nothing logged" : lines[1]);
      EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(SettingsPath()), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
      EXPECT_EQ(ReadBytes(SettingsPath()), content);
      size_t files = 0;
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
      EXPECT_EQ(files, 1u);
    }
  }
  // A save that works, and one with nothing to write, are no failure.
  CSettingsFile settings;
  settings.WriteEntry(MakeEntry(2016, "SpracheItem", {{"PrgSprache", "08"}}));
  EXPECT_TRUE(settings.WriteNow());
  // The first call has already stored the change, so this one has nothing to write and still
  // returns true.
  EXPECT_TRUE(settings.WriteNow());
  // The settings object is still alive here, so these bytes come from WriteNow and not from its
  // end.
  EXPECT_EQ(ReadBytes(SettingsPath()), "[2016{}{SpracheItem]\r\nPrgSprache=08\r\n");
}

// A run that writes nothing leaves no settings file where there was none (a first start left before
// its end saves nothing); a file that was there stays as it was, an empty one too.
TEST_F(SettingsFileTest, RunThatWritesNothingLeavesNoFileBehind)
{
  const std::string folder = home + "/.config/FENNOX";
  // No value stands for no file, which differs from an empty text, a file of 0 bytes that must
  // survive.
  const std::optional<std::string> before[] = {std::nullopt, std::string(), std::string("[A]\r\nk=v\r\n")};
  for (const auto& content : before) {
    SCOPED_TRACE(content ? "file of " + std::to_string(content->size()) + " bytes" : "no file");
    // Removes what the round before left, the folder included, so that the case without a file
    // starts from nothing.
    fs::remove_all(folder);
    if (content) {
      fs::create_directories(folder);
      WriteBytes(SettingsPath(), *content);
    }
    {
      CSettingsFile settings;
      EXPECT_TRUE(settings.KeepsChanges());
      // Reading a type that the file does not hold is no change, so it must not cause a write. The
      // list still has to be freed.
      CSettingsEntry::DeleteList(settings.ReadEntries(2015));
    }
    EXPECT_EQ(fs::exists(SettingsPath()), content.has_value());
    if (content) {
      EXPECT_EQ(ReadBytes(SettingsPath()), *content);
    }
  }
  // Something put in its place meanwhile is someone's, and stays.
  fs::remove_all(folder);
  {
    CSettingsFile settings;
    // The replacement is as empty as a newly made settings file, so size cannot tell the two
    // apart. The rename puts a different file at the same path while the settings are open, and
    // the end of the object must leave it there.
    WriteBytes(SettingsPath() + ".other", "");
    fs::rename(SettingsPath() + ".other", SettingsPath());
  }
  EXPECT_TRUE(fs::exists(SettingsPath()));
}

// A home folder that does not exist is not made, nor its parents: the settings stay in memory and
// the cache folder is none. Below a home folder that exists its missing levels are made.
TEST_F(SettingsFileTest, MissingHomeFolderIsNotMade)
{
  // Two levels are missing here, gone and the home folder inside it, and neither may appear.
  const std::string gone = (dir.Path() / "gone").string();
  ::setenv("HOME", (gone + "/home").c_str(), 1);
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), "");
  EXPECT_EQ(CSettingsFolders::GetCacheFolder(), "");
  {
    CSettingsFile settings;
    EXPECT_FALSE(settings.KeepsChanges());
    // The change is accepted although there is nowhere to save it; it goes with the object.
    settings.WriteEntry(MakeEntry(2016, "SpracheItem", {{"PrgSprache", "02"}}));
  }
  EXPECT_FALSE(fs::exists(gone));
  // An empty folder name joined with the file name would point into the working folder, so that
  // place is checked too.
  EXPECT_FALSE(fs::exists("TessidDB.ini"));

  // A file, not a folder, in the home folder's place is no home folder either.
  WriteBytes(gone, "");
  ::setenv("HOME", gone.c_str(), 1);
  EXPECT_EQ(CSettingsFile::GetSettingsFolder(), "");
  EXPECT_TRUE(fs::is_regular_file(gone));

  ::setenv("HOME", home.c_str(), 1);
  // Only the folders below home were missing this time, so .cache and FENNOX are made.
  EXPECT_EQ(CSettingsFolders::GetCacheFolder(), home + "/.cache/FENNOX/");
  EXPECT_TRUE(fs::is_directory(home + "/.cache/FENNOX"));
}

TEST_F(SettingsFileTest, NoHomeFolderKeepsSettingsInMemory)
{
  // Without HOME the password database names the home folder; an unusable one gives no folder
  // and no file anywhere, the working folder included.
  ::setenv("HOME", "relative", 1);
  // A relative HOME is not used. What comes instead depends on the account running the test, so
  // the check accepts no folder or an absolute one, but never a relative path.
  const std::string folder = CSettingsFile::GetSettingsFolder();
  EXPECT_TRUE(folder.empty() || folder.front() == '/');
  EXPECT_FALSE(fs::exists("TessidDB.ini"));
}

}  // namespace
