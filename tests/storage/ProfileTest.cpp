/*
 * Checks CProfile, a store for INI text, by what it leaves on disk. The usual path is to write
 * exact bytes, load them, change values through SetValue or RemoveKey, and let Save or the
 * destructor write before the bytes are compared. Because a changed profile writes itself when
 * destroyed, many cases end its life in an inner block before reading the file. Inode numbers tell
 * a replaced file from an untouched one, and the count of folder entries reveals leftovers.
 */
#include "storage/Profile.h"

#include "framework/Log.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <array>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives 0 if the file cannot be examined. A file renamed over another has a different number,
// since both exist at the moment of the rename; equal numbers before and after mean that no such
// replacement took place.
ino_t Inode(const std::string& path)
{
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Counts direct entries only. A scratch file left beside a single INI file would make the result
// 2.
size_t FilesIn(const std::filesystem::path& dir)
{
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// Input file, changes through the profile, the file its destruction leaves (nullopt: untouched).
struct RewriteCase {
  const char* what;
  std::string input;
  std::function<void(CProfile&)> change;
  std::optional<std::string> output;
};

TEST(ProfileRewrite, FileAfterChangesIsByteExact)
{
  // Builds the change step of a case. The inner lambda holds its own copy of the list, because it
  // runs long after this call and its parameter are gone.
  auto set = [](std::vector<std::array<const char*, 3>> values) {
    return [values](CProfile& p) {
      for (const auto& v : values) EXPECT_TRUE(p.SetValue(v[0], v[1], v[2])) << v[0] << "/" << v[1];
    };
  };
  // Once anything really changes, the whole file is written anew and normalised: LF becomes CRLF,
  // "y" becomes "y=", and loaded headers without keys disappear. If nothing changes, even garbage
  // keeps its bytes, which is what nullopt stands for.
  const RewriteCase cases[] = {
      {"lines before the first header come first, without a header", "a=1\r\n[S]\r\nk=v\r\n", set({{"S", "k", "w"}}),
       "a=1\r\n[S]\r\nk=w\r\n"},
      {"a header without keys is dropped", "[A]\r\nx=1\r\n[B]\r\n[C]\r\ny=2\r\n", set({{"C", "y", "3"}}),
       "[A]\r\nx=1\r\n[C]\r\ny=3\r\n"},
      {"a dropped section set later goes to the end", "[A]\r\nx=1\r\n[B]\r\n[C]\r\ny=2\r\n", set({{"B", "n", "v"}}),
       "[A]\r\nx=1\r\n[C]\r\ny=2\r\n[B]\r\nn=v\r\n"},
      {"a trailing header without keys is dropped", "[A]\r\nx=1\r\n[B]\r\n", set({{"A", "x", "2"}}), "[A]\r\nx=2\r\n"},
      {"LF accepted, lines without = and empty lines", "[A]\nx=1\ny\n\nz=\n", set({{"A", "x", "2"}}),
       "[A]\r\nx=2\r\ny=\r\n\r\nz=\r\n"},
      {"the last line may lack its end", "[A]\r\nk=v", set({{"A", "n", "1"}}), "[A]\r\nk=v\r\nn=1\r\n"},
      {"blanks around = belong to key and value", "[A]\r\nk = v\r\n", set({{"A", "k ", " w"}}), "[A]\r\nk = w\r\n"},
      {"the last duplicate key is changed", "[A]\r\nk=1\r\nk=2\r\n", set({{"A", "k", "3"}}), "[A]\r\nk=1\r\nk=3\r\n"},
      {"the first duplicate section is used", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", set({{"a", "K", "9"}}),
       "[A]\r\nk=9\r\n[a]\r\nk=2\r\n"},
      {"a change of letter case alone is not written", "[Sec]\r\nk=abc\r\n", set({{"SEC", "K", "ABC"}}), std::nullopt},
      {"a change of letter case goes with another change", "[Sec]\r\nk=abc\r\n",
       set({{"SEC", "K", "ABC"}, {"sec", "new", "1"}}), "[Sec]\r\nk=ABC\r\nnew=1\r\n"},
      {"the same values leave the file alone", "[A]\nk=v\n", set({{"A", "k", "v"}}), std::nullopt},
      {"no change leaves the file alone", "garbage\x01\xFF\n[A\n", [](CProfile&) {}, std::nullopt},
      {"an empty header's keys are written without it", "[A]\r\nx=1\r\n[]\r\ny=2\r\n", set({{"A", "z", "3"}}),
       "[A]\r\nx=1\r\nz=3\r\ny=2\r\n"},
      {"a lone [ is a key line", "[\r\n[A]\r\n", set({{"B", "k", "v"}}), "[=\r\n[B]\r\nk=v\r\n"},
      {"an empty key keeps its =", "=v\r\n", set({{"A", "k", "v"}}), "=v\r\n[A]\r\nk=v\r\n"},
      {"garbage lines are key lines", "\x01\x02\xFF\r\n]]]\r\n[x\r\nx]\r\n===\r\n[a]b]\r\nq\r\n",
       set({{"a]b", "r", ""}}), "\x01\x02\xFF=\r\n]]]=\r\n[x=\r\nx]=\r\n===\r\n[a]b]\r\nq=\r\nr=\r\n"},
      {"a lone CR stays inside its line", "[A]\r\nk=a\rb\r\n", set({{"A", "n", ""}}), "[A]\r\nk=a\rb\r\nn=\r\n"},
      // A file cut between the CR and the LF of its last line: the CR is that line's end, not part of its value.
      {"a lone CR at the end of the file ends the last line", "[A]\r\nk=v\r",
       [](CProfile& p) {
         // The value must be "v" and not "v\r", or the stray CR would end up in the middle of the
         // rewritten line.
         EXPECT_EQ(p.GetValue("A", "k", "-"), "v");
         EXPECT_TRUE(p.SetValue("A", "k", "w"));
         EXPECT_TRUE(p.SetValue("A", "n", "1"));
       },
       "[A]\r\nk=w\r\nn=1\r\n"},
      {"an empty last line of a lone CR", "[A]\r\nk=v\r\n\r", set({{"A", "k", "w"}}), "[A]\r\nk=w\r\n\r\n"},
      {"a new file gets its sections in order", "",
       set({{"2015{}{GeneralLayout", "Design", "0"},
            {"2016{}{SpracheItem", "PrgSprache", "02"},
            {"2015{}{GeneralLayout", "StartScreen", "1"}}),
       "[2015{}{GeneralLayout]\r\nDesign=0\r\nStartScreen=1\r\n[2016{}{SpracheItem]\r\nPrgSprache=02\r\n"},
      {"refused values change nothing", "[A]\r\nk=v\r\n",
       [](CProfile& p) {
         // Each of these would read back as something else. "k=x" with "1" makes the line "k=x=1",
         // whose key is "k"; "[k" with "x]" makes "[k=x]", which is a section header; a line break
         // would split the entry in two.
         EXPECT_FALSE(p.SetValue("A", "k", "a\r\nb"));
         EXPECT_FALSE(p.SetValue("A", "k", "a\nb"));
         EXPECT_FALSE(p.SetValue("A", "k=x", "1"));
         EXPECT_FALSE(p.SetValue("A", "[k", "x]"));
         EXPECT_FALSE(p.SetValue("B\r", "k", "v"));
         EXPECT_FALSE(p.SetValue("B", "k\n", "v"));
         EXPECT_EQ(p.GetValue("A", "k", "-"), "v");
       },
       std::nullopt},
  };
  for (const auto& c : cases) {
    CTempDir dir;
    const std::string path = dir / "t.ini";
    WriteBytes(path, c.input);
    const ino_t before = Inode(path);
    {
      // The profile lives only in this block. Its destructor does the writing, so the comparison
      // has to come after the closing brace.
      CProfile p(4);
      ASSERT_TRUE(p.Load(path)) << c.what;
      c.change(p);
    }
    if (c.output) {
      EXPECT_EQ(ReadBytes(path), *c.output) << c.what;
      // Reloading what was written and writing it again gives the same bytes.
      CProfile again(4);
      // This second profile is never changed, so it writes nothing itself; ToText shows what it
      // would write.
      ASSERT_TRUE(again.Load(path));
      EXPECT_EQ(again.ToText(), *c.output) << c.what;
    } else {
      EXPECT_EQ(ReadBytes(path), c.input) << c.what;
      // Equal bytes alone could also come from rewriting the same content. The unchanged inode
      // rules out a replacement.
      EXPECT_EQ(Inode(path), before) << c.what;
    }
    EXPECT_EQ(FilesIn(dir.Path()), 1u) << c.what;
  }
}

// A value the file could not give back as written is dropped: one log line says which key of which
// section and file, and why.
TEST(ProfileRefusal, EachDroppedValueIsOneLogLineWithItsKeyAndReason)
{
  struct SCase {
    const char* section;
    const char* key;
    const char* value;
    const char* why;
  };
  // Every key contains "Design", so one search for that word covers all cases, including those
  // where the key itself is the reason for the refusal.
  const SCase cases[] = {
      {"A", "Design", "a\r\nb", "the value holds a line break"},
      {"A", "Design", "a\nb", "the value holds a line break"},
      {"A", "Design=x", "1", "the key holds \"=\""},
      {"A", "[Design", "x]", "the line would read as a section header"},
      {"B\r", "Design", "v", "the section name holds a line break"},
      {"B", "Design\n", "v", "the key holds a line break"},
  };
  CTempDir dir;
  const std::string path = dir / "t.ini";
  WriteBytes(path, "[A]\r\nk=v\r\n");
  // One profile serves all cases, so a refused value must leave no trace that would disturb the
  // next.
  CProfile p(4);
  ASSERT_TRUE(p.Load(path));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A new capture for each round keeps the count at one; lines from earlier rounds would add up
    // otherwise.
    CLogCapture log;
    EXPECT_FALSE(p.SetValue(c.section, c.key, c.value));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    EXPECT_NE(line.find("[warning]"), std::string::npos) << line;
    EXPECT_NE(line.find("Design"), std::string::npos) << line;
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
  CLogCapture log;
  // The same key with a harmless value is accepted and logs nothing, so the lines above came from
  // the refusals and not from setting a value as such.
  EXPECT_TRUE(p.SetValue("A", "Design", "1"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ProfileLookup, ValuesSectionsAndKeys)
{
  CTempDir dir;
  // The text covers the awkward cases together: a line before any header, values with semicolons,
  // a duplicate key, a section without keys and a repeated section.
  WriteBytes(dir / "t.ini",
             "top=1\r\n[Sec]\r\na=1;2;3\r\nb=12 ;comment\r\nc=;\r\nd=x\r\nd=y\r\n[Other]\r\n[Sec]\r\na=second\r\n");
  CProfile p;
  ASSERT_TRUE(p.Load(dir / "t.ini"));
  // GetValue cuts at the last semicolon: "1;2;3" gives "1;2", "12 ;comment" gives "12 " with its
  // blank, and ";" gives an empty value. A default is returned uncut, as "de;f" shows. The answer
  // also comes from the first [Sec], not from the later one holding "second".
  EXPECT_EQ(p.GetValue("Sec", "a", "-"), "1;2");
  EXPECT_EQ(p.GetValue("sec", "B", "-"), "12 ");
  EXPECT_EQ(p.GetValue("Sec", "c", "-"), "");
  EXPECT_EQ(p.GetValue("Sec", "d", "-"), "y");
  EXPECT_EQ(p.GetValue("Sec", "missing", "de;f"), "de;f");
  EXPECT_EQ(p.GetValue("Other", "a", "-"), "-");
  EXPECT_EQ(p.GetValue("", "top", "-"), "1");
  // Index 0 belongs to the lines before the first header, so the first named section is 1.
  EXPECT_EQ(p.FindSection("SEC"), 1);
  EXPECT_EQ(p.FindSection("Other"), -1);  // no key line recorded its name
  // The keys count a, b, c, d, d from 0, and the search yields the last duplicate, in line with
  // the value "y" above. Section indexes out of range give -1 like a missing key.
  EXPECT_EQ(p.FindKey(1, "D"), 4);
  EXPECT_EQ(p.FindKey(1, "zz"), -1);
  EXPECT_EQ(p.FindKey(7, "a"), -1);
  EXPECT_EQ(p.FindKey(-1, "a"), -1);

  std::vector<std::string> names{"keep"};
  p.GetSectionNames(names);
  // Names are appended, so "keep" survives. [Other] is listed with an empty name, since it has no
  // key line.
  EXPECT_EQ(names, (std::vector<std::string>{"keep", "", "Sec", "", "Sec"}));
  std::vector<std::string> keys;
  p.GetSectionKeys("SEC", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d", "d"}));
  // An unknown section adds nothing and does not clear the list, so the five keys of the call
  // before are still there.
  p.GetSectionKeys("none", keys);
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_FALSE(p.IsChanged());
}

TEST(ProfileFile, MissingFileIsCreatedEmpty)
{
  CTempDir dir;
  {
    CProfile p;
    // A missing file counts as a successful load as long as it can be created; lookups then fall
    // back to their defaults.
    ASSERT_TRUE(p.Load(dir / "new.ini"));
    EXPECT_EQ(p.GetValue("A", "k", "d"), "d");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "new.ini"));
  EXPECT_EQ(ReadBytes(dir / "new.ini"), "");
}

TEST(ProfileFile, SaveReplacesTheFileWhole)
{
  CTempDir dir;
  const std::string path = dir / "t.ini";
  WriteBytes(path, "[A]\r\nk=v\r\n");
  ::chmod(path.c_str(), 0640);
  const ino_t before = Inode(path);
  CProfile p;
  ASSERT_TRUE(p.Load(path));
  EXPECT_TRUE(p.SetValue("A", "k", "w"));
  EXPECT_TRUE(p.Save());
  EXPECT_NE(Inode(path), before);  // a new file renamed over the old one
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The replacement is a new file and would have a mode of its own, so the 0640 of the old one has
  // to be carried over.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadBytes(path), "[A]\r\nk=w\r\n");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(ProfileFile, ReadOnlyFileOrFolderIsReadButWritesNothing)
{
  // Both ways of blocking a write are tried: a protected file in an open folder, and an ordinary
  // file in a protected folder. The superuser is not bound by these permission bits, so the test
  // needs an ordinary user.
  for (bool folderReadOnly : {false, true}) {
    CTempDir dir;
    const std::string path = dir / "t.ini";
    WriteBytes(path, "[A]\r\nk=v\r\n");
    const std::string other = dir / "other.ini";
    if (folderReadOnly)
      ::chmod(dir.Path().c_str(), 0555);
    else
      ::chmod(path.c_str(), 0444);
    {
      // Both profiles end inside this block while the protection is still in force, so any write
      // tried by a destructor meets it as well.
      CProfile p;
      // The values of a file that cannot be written still count.
      EXPECT_TRUE(p.Load(path));
      // With the protected folder the file itself could be written, but replacing it needs a new
      // entry in the folder, so the profile counts as not writable there too.
      EXPECT_FALSE(p.IsWritable());
      EXPECT_EQ(p.GetValue("A", "k", "default"), "v");
      EXPECT_TRUE(p.SetValue("A", "k", "changed"));
      EXPECT_TRUE(p.SetValue("B", "n", "1"));
      EXPECT_FALSE(p.Save());
      CProfile missing;
      // Loading a missing file has to create it, which works only in the open folder. That is why
      // the count at the end is 2 in the first round and 1 in the second.
      EXPECT_EQ(missing.Load(other), !folderReadOnly);
    }
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=v\r\n");
    EXPECT_EQ(FilesIn(dir.Path()), folderReadOnly ? 1u : 2u);
  }
}

TEST(ProfileFile, UnopenableFileKeepsValuesInMemoryOnly)
{
  CTempDir dir;
  std::filesystem::create_directory(dir / "folder.ini");
  CProfile p;
  // A folder in place of the file and a missing parent folder both fail, and no parent folders are
  // made to help.
  EXPECT_FALSE(p.Load(dir / "folder.ini"));
  EXPECT_FALSE(p.Load(dir / "no/such/folder.ini"));
  EXPECT_FALSE(p.IsLoaded());
  EXPECT_TRUE(p.SetValue("A", "k", "v"));
  EXPECT_EQ(p.GetValue("A", "k", "-"), "v");
  EXPECT_FALSE(p.Save());
  // Clear drops the values and the mark of a change together, leaving nothing to be written later.
  p.Clear();
  EXPECT_EQ(p.GetValue("A", "k", "-"), "-");
  EXPECT_FALSE(p.IsChanged());
}

TEST(ProfileExactKeys, KeysAndValuesKeepTheirCaseSectionNamesDoNot)
{
  CTempDir dir;
  const std::string path = dir / "t.ini";
  WriteBytes(path, "[Page]\r\nk=abc;x\r\nK=other\r\n");
  // Declared outside the block because it is compared after the profile has been destroyed.
  ino_t written = 0;
  {
    CProfile p(4, CProfile::EKeyCase::Exact);
    ASSERT_TRUE(p.Load(path));
    std::string value = "untouched";
    // FindValue gives the stored text whole, where GetValue would cut "abc;x" at the semicolon.
    // With exact keys, "k" and "K" are two entries, although "PAGE" still finds [Page].
    EXPECT_TRUE(p.FindValue("PAGE", "k", value));
    EXPECT_EQ(value, "abc;x") << "nothing cut off";
    EXPECT_TRUE(p.FindValue("page", "K", value));
    EXPECT_EQ(value, "other");
    value = "untouched";
    EXPECT_FALSE(p.FindValue("Page", "missing", value));
    EXPECT_FALSE(p.FindValue("None", "k", value));
    // One check covers both misses above: a failed search does not write to the output, so a
    // caller may preset a default.
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(p.SetValue("page", "k", "ABC;x"));
    EXPECT_TRUE(p.IsChanged()) << "a change of letter case alone counts";
    EXPECT_TRUE(p.Save());
    // A successful Save clears the mark, and that is what keeps the destructor from writing a
    // second time.
    EXPECT_FALSE(p.IsChanged());
    written = Inode(path);
  }
  EXPECT_EQ(Inode(path), written) << "what was saved is not written again on destruction";
  EXPECT_EQ(ReadBytes(path), "[Page]\r\nk=ABC;x\r\nK=other\r\n");
}

TEST(ProfileRemoveKey, EveryLineOfTheKeyGoesFromEverySectionOfTheName)
{
  using EKeyCase = CProfile::EKeyCase;
  // RemoveKey reaches every section of the name, while SetValue changes only the first. A header
  // emptied this way stays in the file, unlike one that was already without keys when loaded.
  struct SCase {
    const char* what;
    std::string input, section, key;
    EKeyCase keyCase;
    std::optional<std::string> output;  // nullopt: nothing removed, the file untouched
  } cases[] = {
      {"duplicates", "[A]\r\nk=1\r\nx=2\r\nk=3\r\n", "a", "k", EKeyCase::Ignored, "[A]\r\nx=2\r\n"},
      {"folded keys", "[A]\r\nk=1\r\nK=2\r\nz=3\r\n", "A", "K", EKeyCase::Ignored, "[A]\r\nz=3\r\n"},
      {"exact keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "K", EKeyCase::Exact, "[A]\r\nk=1\r\n"},
      {"the last key leaves the header", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k", EKeyCase::Ignored,
       "[A]\r\nk=1\r\n[B]\r\n"},
      {"sections of the same name", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nn=3\r\n", "A", "k", EKeyCase::Ignored,
       "[A]\r\n[a]\r\nn=3\r\n"},
      {"no such key", "[A]\r\nk=1\r\n", "A", "missing", EKeyCase::Ignored, std::nullopt},
      {"no such section", "[A]\r\nk=1\r\n", "B", "k", EKeyCase::Ignored, std::nullopt},
      {"a case the keys keep", "[A]\r\nk=1\r\n", "A", "K", EKeyCase::Exact, std::nullopt},
  };
  for (const SCase& c : cases) {
    CTempDir dir;
    const std::string path = dir / "t.ini";
    WriteBytes(path, c.input);
    CProfile p(4, c.keyCase);
    ASSERT_TRUE(p.Load(path)) << c.what;
    EXPECT_EQ(p.RemoveKey(c.section, c.key), c.output.has_value()) << c.what;
    std::string value;
    // The search runs only if something was removed; in the other cases the key may still be there
    // under another letter case.
    EXPECT_FALSE(c.output && p.FindValue(c.section, c.key, value)) << c.what;
    // Save reports false if there is nothing to write, so its result has to match that of
    // RemoveKey.
    EXPECT_EQ(p.Save(), c.output.has_value()) << c.what;
    EXPECT_EQ(ReadBytes(path), c.output.value_or(c.input)) << c.what;
  }
}

TEST(ProfileFile, LoadForReadingNeverCreatesOrWrites)
{
  CTempDir dir;
  const std::string path = dir / "t.ini";
  {
    CProfile p;
    // Each of the three fails without a side effect: a missing file, a folder and an empty path.
    // Load would have created the first.
    EXPECT_FALSE(p.LoadForReading(path));
    EXPECT_FALSE(p.LoadForReading(dir.Path().string()));
    EXPECT_FALSE(p.LoadForReading(""));
  }
  EXPECT_EQ(FilesIn(dir.Path()), 0u) << "a missing file is not created";

  WriteBytes(path, "[A]\r\nk=v\r\n");
  ::chmod(path.c_str(), 0444);
  {
    CProfile p;
    ASSERT_TRUE(p.LoadForReading(path)) << "a read-only file is read";
    // Values are available although IsLoaded stays false: the profile is not tied to the file, so
    // changes live in memory and Save refuses.
    EXPECT_FALSE(p.IsLoaded());
    EXPECT_EQ(p.GetValue("a", "K", "-"), "v");
    EXPECT_TRUE(p.SetValue("A", "k", "changed"));
    EXPECT_FALSE(p.Save());
  }
  ::chmod(path.c_str(), 0644);
  {
    // Here the permissions would allow a write and a change is pending when the block ends, so
    // only the way of loading keeps the destructor from touching the file.
    CProfile p;
    ASSERT_TRUE(p.LoadForReading(path));
    EXPECT_TRUE(p.SetValue("A", "k", "changed"));
  }
  EXPECT_EQ(ReadBytes(path), "[A]\r\nk=v\r\n") << "not even a writable file is written";
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

}  // namespace
