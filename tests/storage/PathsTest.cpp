/*
 * Exercises the storage helpers against real files: path building, lookup without regard to case,
 * character-reference text, the growing buffer and the private temporary folder. Most file cases
 * lay out a small tree, call one storage function and compare the returned spelling, the bytes or
 * the file mode. The working folder, XDG_RUNTIME_DIR and the locale belong to the whole process,
 * so the helper objects naming them are built before the calls that depend on them. Near the end,
 * forked children act as separate programs: each reports its folder over one pipe and waits on
 * another for a byte before it ends.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/Log.h"
#include "storage/CharBuffer.h"
#include "storage/CharRefText.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/TempFolder.h"
#include "storage/WorkingFolder.h"
#include "support/TurkishLocale.h"

namespace {

TEST(DataPathsTest, FoldersFollowTheWorkingFolder)
{
  CWorkingFolder cwd;
  EXPECT_EQ(GetWorkingFolder(), cwd.Root());
  // Root() is joined without adding a separator, so it has to end in a slash itself, and both data
  // paths end in one too.
  EXPECT_EQ(GetDataPath(), cwd.Root() + "Datas/");
  EXPECT_EQ(GetProductDataPath(), cwd.Root() + "Datas/Tessid/");
}

TEST(DataPathsTest, RootFolderGetsNoDoubledSeparator)
{
  // The current folder is shared by the whole process, so it is saved and put back. EXPECT_EQ does
  // not return on failure, so the restoring line below still runs after a mismatch.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path("/");
  EXPECT_EQ(GetDataPath(), "/Datas/");
  std::filesystem::current_path(previous);
}

TEST(DataPathsTest, BuildDocumentFolderPath)
{
  // TD and AD shorten the hardware folder to its first two characters, so "1110" becomes "11",
  // while the other types keep it whole. A non-empty anchor adds one folder before the file name,
  // except for WSATZ and SPEZW, where "A1" is left out of the result.
  struct Case {
    const char* type;
    const char* hardware;
    const char* anchor;
    const char* expected;
  } cases[] = {
      {"POS", "1110", "", "Qor-Pelvanor/POS/1110/K101/01/POS.XML"},
      {"POS", "1110", "0001", "Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML"},
      {"TD", "1110", "", "Qor-Pelvanor/TD/11/K101/01/POS.XML"},
      {"AD", "1110", "A1", "Qor-Pelvanor/AD/11/K101/01/A1/POS.XML"},
      {"td", "1110", "", "Qor-Pelvanor/td/1110/K101/01/POS.XML"},  // the rule is case-sensitive
      {"WSATZ", "1110", "A1", "Qor-Pelvanor/WSATZ/1110/K101/01/POS.XML"},
      {"SPEZW", "1110", "A1", "Qor-Pelvanor/SPEZW/1110/K101/01/POS.XML"},
      {"POS", "11\\10", "", "Qor-Pelvanor/POS/11/10/K101/01/POS.XML"},  // data backslash = separator
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildDocumentFolderPath("Qor-Pelvanor", c.type, c.hardware, "K101", "01", c.anchor, "POS.XML"),
              c.expected)
        << c.type << " " << c.anchor;
}

TEST(DataPathsTest, SplitPathAndExtensionKind)
{
  // drive starts non-empty so that the check below proves SplitPath overwrites it, not merely that
  // it leaves it alone.
  std::string drive = "x", dir, name, ext;
  // The split falls at the last separator and then at the last dot of the name. The dot in the
  // folder "b.c" therefore does not count, and "name.tar.gz" gives "name.tar" and ".gz".
  SplitPath("/a/b.c/name.tar.gz", &drive, &dir, &name, &ext);
  EXPECT_EQ(drive, "");
  EXPECT_EQ(dir, "/a/b.c/");
  EXPECT_EQ(name, "name.tar");
  EXPECT_EQ(ext, ".gz");
  // A null pointer is accepted for a part the caller does not want. Backslashes separate here as
  // well, and the folder part keeps them as they were written.
  SplitPath("a\\b\\noext", nullptr, &dir, &name, &ext);
  EXPECT_EQ(dir, "a\\b\\");
  EXPECT_EQ(name, "noext");
  EXPECT_EQ(ext, "");

  // Letter case and a trailing blank do not matter, and "htm" and "html" share one kind. An
  // extension outside the known ones gives an empty string, the same as no extension.
  EXPECT_EQ(GetExtensionKind("/x/page.HtMl "), "HTML");
  EXPECT_EQ(GetExtensionKind("page.htm"), "HTML");
  EXPECT_EQ(GetExtensionKind("doc.pdf"), "PDF");
  EXPECT_EQ(GetExtensionKind("doc.Xml"), "XML");
  EXPECT_EQ(GetExtensionKind("doc.txt"), "");
  EXPECT_EQ(GetExtensionKind("doc"), "");
}

TEST(DataPathsTest, WorkStepCodesAndPadding)
{
  EXPECT_EQ(GetWorkStepCode(0), "AUF");
  EXPECT_EQ(GetWorkStepCode(7), "GRUPPE-BS");
  // 23 is the last valid code. The next two checks sit just outside the range on either side and
  // expect an empty string, not a failure.
  EXPECT_EQ(GetWorkStepCode(23), "ZUBAU");
  EXPECT_EQ(GetWorkStepCode(24), "");
  EXPECT_EQ(GetWorkStepCode(-1), "");

  std::string text = "SW";
  // PadRight changes its argument and also returns the result: two letters plus 30 blanks make the
  // 32 asked for. A text already longer than the width is left whole, as the last check shows.
  const std::string copy = PadRight(text, 32);
  EXPECT_EQ(text, "SW" + std::string(30, ' '));
  EXPECT_EQ(copy, text);
  std::string longer = "ABCDEF";
  EXPECT_EQ(PadRight(longer, 3), "ABCDEF");
}

TEST(DataPathsTest, PlainFileNamesStayInTheirFolder)
{
  // A plain name is a single component without either kind of separator. Two dots in a row are
  // refused even inside a name, as in "a..b.jpg", while a single leading dot is accepted. The last
  // name is built with length 10 so that the zero byte at index 8 stays in it; as a C string it
  // would end there and look like "T001.jpg".
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"T001.jpg", true},
      {"Bild 1.JPG", true},
      {".hidden", true},
      {"", false},
      {"../T001.jpg", false},
      {"..", false},
      {"a..b.jpg", false},
      {"BILD/T001.jpg", false},
      {"BILD\\T001.jpg", false},
      {"/etc/passwd", false},
      {"\\\\server\\share.jpg", false},
      {std::string("T001.jpg\0.x", 10), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}
// GoogleTest builds a new fixture object for each test, so each one gets its own CWorkingFolder.
// Write takes names relative to its root, and the / operator gives the full path.
class FileSystemTest : public ::testing::Test {
protected:
  CWorkingFolder cwd;
};

TEST_F(FileSystemTest, ResolvesNamesWithoutRegardToCase)
{
  cwd.Write("Datas/Tessid/Qor-Pelvanor/POS/1110/file.PDF", "x");
  std::string actual;
  // Every component is given in another case than the one on disk. The output receives the
  // spelling found on disk, which is what a case-sensitive open needs.
  ASSERT_TRUE(ResolveExistingPath(cwd / "DATAS/tessid/qor-pelvanor/pos/1110/FILE.pdf", actual));
  EXPECT_EQ(actual, cwd / "Datas/Tessid/Qor-Pelvanor/POS/1110/file.PDF");
  EXPECT_TRUE(FileExists("datas\\TESSID\\Qor-Pelvanor\\pos\\1110\\File.Pdf"));  // relative, backslashes
  EXPECT_TRUE(IsDirectory(cwd / "datas/tessid"));
  EXPECT_FALSE(IsDirectory(cwd / "datas/tessid/qor-pelvanor/pos/1110/file.pdf"));
  EXPECT_FALSE(FileExists(cwd / "Datas/Tessid/missing.pdf"));
  // A pattern is the program's own, never part of a path.
  EXPECT_EQ(FindMatchingFiles(cwd / "Datas/Tessid/Qor-Pelvanor/POS/1110", "F*.pdf"),
            std::vector<std::string>{"file.PDF"});
  // The folder does hold a PDF, so an empty list here can come only from the first letter of the
  // pattern.
  EXPECT_TRUE(FindMatchingFiles(cwd / "Datas/Tessid/Qor-Pelvanor/POS/1110", "G*.pdf").empty());
}

TEST_F(FileSystemTest, SeesFilesMadeAfterAnEarlierLookup)
{
  cwd.Write("Datas/a.txt", "x");
  // This miss comes before the file exists. If a failed lookup or an old folder listing were
  // remembered, the check after the write would fail; the removal further down tests the opposite
  // direction.
  EXPECT_FALSE(FileExists(cwd / "datas/B.TXT"));
  cwd.Write("Datas/b.txt", "x");
  EXPECT_TRUE(FileExists(cwd / "datas/B.TXT"));
  std::filesystem::remove(cwd / "Datas/b.txt");
  EXPECT_FALSE(FileExists(cwd / "datas/B.TXT"));
}

TEST_F(FileSystemTest, ExactSpellingWinsOverAFoldedOne)
{
  // The two names differ only in case, so this test needs a file system that keeps them apart.
  cwd.Write("Datas/Name.txt", "1");
  cwd.Write("Datas/name.txt", "2");
  std::string actual;
  ASSERT_TRUE(ResolveExistingPath(cwd / "Datas/name.txt", actual));
  EXPECT_EQ(actual, cwd / "Datas/name.txt");
  // No file is spelled NAME.txt, so both are candidates. "N" is 0x4E and "n" is 0x6E, which puts
  // Name.txt first and makes the choice independent of the order in which the folder is read.
  ASSERT_TRUE(ResolveExistingPath(cwd / "Datas/NAME.txt", actual));
  EXPECT_EQ(actual, cwd / "Datas/Name.txt");  // first in byte order
}

TEST_F(FileSystemTest, PathsThatLeaveTheRootAreRefused)
{
  cwd.Write("Datas/inside.txt", "x");
  std::string actual;
  EXPECT_TRUE(FileExists(cwd / "Datas/Tessid/../inside.txt"));  // stays below the root
  // The expression cuts out the last folder name of the root. For a root "/tmp/ab/", the search
  // starts at index 6, skipping the final slash, finds the slash at 4 and yields "ab/". The path
  // thus climbs above the root and comes back down to an existing file, and is refused for having
  // left.
  EXPECT_FALSE(FileExists(cwd / "Datas/../../" + cwd.Root().substr(cwd.Root().rfind('/', cwd.Root().size() - 2) + 1) +
                          "Datas/inside.txt"));
  EXPECT_FALSE(FileExists("../etc/passwd"));
  EXPECT_FALSE(FileExists(cwd / "Datas/../../../../../../../../etc/passwd"));
  EXPECT_FALSE(FileExists("/etc/../etc/passwd"));
  // The zero byte is part of the string. Handed on as a C string, the path would end at
  // inside.txt, which exists, so only a check of the full length can refuse it.
  EXPECT_FALSE(FileExists(std::string(cwd / "Datas/inside.txt") + std::string("\0x", 2)));
  EXPECT_FALSE(FileExists(""));

  // JoinBelowRoot works on the names alone: backslashes become slashes and "x\.." cancels out,
  // although no y.htm is ever made here.
  EXPECT_TRUE(JoinBelowRoot(cwd / "Datas", "Tessid\\x\\..\\y.htm", actual));
  EXPECT_EQ(actual, cwd / "Datas/Tessid/y.htm");
  EXPECT_FALSE(JoinBelowRoot(cwd / "Datas", "../y.htm", actual));
  // A leading separator of either kind is refused, not read as relative to the given root.
  EXPECT_FALSE(JoinBelowRoot(cwd / "Datas", "/etc/passwd", actual));
  EXPECT_FALSE(JoinBelowRoot(cwd / "Datas", "\\etc\\passwd", actual));
  EXPECT_FALSE(JoinBelowRoot(cwd / "Datas", std::string("a\0b", 3), actual));
}

TEST_F(FileSystemTest, PathsInTheProgramsOwnFolderAreTakenAsTheyStand)
{
  CTempDir runtime;
  // GetPrivateTempFolder takes its place from this variable, so it has to be set before the first
  // call below.
  CEnvVar env("XDG_RUNTIME_DIR", runtime.Path().string());
  const std::string own = GetPrivateTempFolder();
  ASSERT_FALSE(own.empty());
  std::filesystem::create_directories(own + "/Sub");
  std::ofstream(own + "/Sub/File.ini") << "x";
  // Inside this folder names are used exactly as given. The same file asked for as "sub/file.ini"
  // is missing, unlike a path below the working folder, and "*.ini" is not expanded.
  EXPECT_TRUE(FileExists(own + "/Sub/File.ini"));
  EXPECT_FALSE(FileExists(own + "/sub/file.ini"));
  EXPECT_FALSE(FileExists(own + "/Sub/*.ini"));
  // Only the program's own folder: not the folder it lies in, nor another program's.
  std::ofstream(runtime / "Tessid/other.ini") << "x";
  EXPECT_FALSE(FileExists(runtime / "Tessid/other.ini"));
}

// Paths that arrive in data (picture links, hot-spot files, picture sections, documents, texts) may
// name nothing outside the medium, whether absolute, through a symbolic link or by a pattern.
TEST_F(FileSystemTest, DataPathsStayInsideTheMedium)
{
  CTempDir outside;
  std::filesystem::create_directories(outside.Path() / "Folder");
  std::ofstream(outside / "secret.png") << "x";
  std::ofstream(outside / "Folder/secret.hyp") << "x";
  cwd.Write("Datas/Tessid/BILD/inside.png", "x");
  // create_symlink does not check its target, which is how Dangling.png can point to a file that
  // was never made. A relative target counts from the link's own folder, so Alias.png leads to
  // inside.png beside it.
  const auto link = [&](const std::string& target, const std::string& name) {
    std::filesystem::create_symlink(target, cwd / name);
  };
  link(outside / "secret.png", "Datas/Tessid/BILD/Out.png");
  link(outside / "Folder", "Datas/Mod_Bild");
  link(outside / "gone.png", "Datas/Tessid/BILD/Dangling.png");
  link("inside.png", "Datas/Tessid/BILD/Alias.png");
  // This link leads back up to a parent folder, forming a loop that still stays inside the medium.
  // The "up/BILD" case below walks through it once.
  link(cwd / "Datas/Tessid", "Datas/Tessid/BILD/Up");
  cwd.Write("Datas/Tessid/BILD/A.JPG", "x");
  cwd.Write("Datas/Tessid/BILD/B.hyp", "x");
  cwd.Write("Datas/Tessid/BILD/Literal/x", "x");
  // The folder is filled under an ordinary name first and then renamed, so that a name with a real
  // asterisk exists on disk. It separates taking "*" as a character from taking it as a pattern.
  std::filesystem::rename(cwd / "Datas/Tessid/BILD/Literal", cwd / "Datas/Tessid/BILD/*.Lit");

  // An accepted path keeps the name of the link and not that of its target: Alias.png stays
  // Alias.png, and Up stays in the path. The name of 5000 letters is beyond the Linux limits of
  // 255 bytes for a name and 4096 for a path, and has to come back as a plain refusal.
  const struct {
    std::string path;
    std::string found;  // "" = refused like a missing file
  } cases[] = {
      {cwd / "Datas/Tessid/BILD/INSIDE.png", cwd / "Datas/Tessid/BILD/inside.png"},
      {"Datas/Tessid/BILD/Alias.png", cwd / "Datas/Tessid/BILD/Alias.png"},  // a link inside the medium
      {cwd / "Datas/Tessid/BILD/up/BILD/inside.png", cwd / "Datas/Tessid/BILD/Up/BILD/inside.png"},
      {outside / "secret.png", ""},  // absolute, outside
      {"/etc/passwd", ""},
      {"\\etc\\passwd", ""},
      {cwd / "Datas/Tessid/BILD/Out.png", ""},  // a link to a file outside
      {"Datas/Tessid/BILD/out.PNG", ""},
      {cwd / "Datas/Mod_Bild/secret.hyp", ""},  // a linked folder outside
      {cwd / "Datas/Mod_Bild", ""},
      {cwd / "Datas/Tessid/BILD/Dangling.png", ""},
      {cwd / "Datas/Tessid/BILD/*.JPG", ""},  // names from data are no patterns
      {cwd / "Datas/Tessid/BILD/?.hyp", ""},
      {cwd / "Datas/Tessid/BILD/[AB].JPG", ""},
      {cwd / "Datas/Tessid/BILD/*.lit/X", cwd / "Datas/Tessid/BILD/*.Lit/x"},  // but a name, as a whole
      {std::string(cwd / "Datas/") + std::string(5000, 'a'), ""},
  };
  for (const auto& c : cases) {
    // The marker proves that a refused lookup leaves the caller's string alone, so an earlier
    // value in it survives.
    std::string actual = "unchanged";
    // The cut to 200 characters keeps a failure message readable for the 5000-letter case.
    EXPECT_EQ(ResolveExistingPath(c.path, actual), !c.found.empty()) << c.path.substr(0, 200);
    EXPECT_EQ(actual, c.found.empty() ? "unchanged" : c.found) << c.path.substr(0, 200);
    EXPECT_EQ(FileExists(c.path), !c.found.empty()) << c.path.substr(0, 200);
  }
  EXPECT_FALSE(IsDirectory(cwd / "Datas/Mod_Bild"));
  // The folder behind the link does hold secret.hyp, so the empty list comes from the refusal and
  // not from an empty folder.
  EXPECT_TRUE(FindMatchingFiles(cwd / "Datas/Mod_Bild", "*").empty());
  // A listing leaves out what leads outside.
  EXPECT_EQ(FindMatchingFiles(cwd / "Datas/Tessid/BILD", "*.png"),
            (std::vector<std::string>{"Alias.png", "inside.png"}));

  // What the user is told of a refusal: where the link leads; nothing for a path inside the medium, a link
  // that leads nowhere or a path outside the working folder. Names are matched without regard to case.
  const struct {
    std::string path;
    std::string real;  // "" = not refused for a link out of the medium
  } told[] = {
      {cwd / "Datas/mod_bild/", outside / "Folder"},
      {"Datas/Tessid/BILD/Out.png", outside / "secret.png"},
      {cwd / "Datas/Tessid/BILD/Alias.png", ""},
      {cwd / "Datas/Tessid/BILD/up/BILD", ""},
      {cwd / "Datas/Tessid/BILD/Dangling.png", ""},
      {cwd / "Datas", ""},
      {cwd.Root(), ""},
      {outside / "secret.png", ""},
  };
  // The first entry has a trailing slash and another letter case than the link Mod_Bild, and still
  // has to give the link's target.
  for (const auto& c : told) EXPECT_EQ(RealPathOutsideMedium(c.path), c.real) << c.path;
}

TEST_F(FileSystemTest, ALinkOutOfTheMediumIsLoggedOnceForEachRefusal)
{
  CTempDir outside;
  std::ofstream(outside / "passwd") << "x";
  cwd.Write("Datas/Tessid/Xsl/keep.txt", "x");
  std::filesystem::create_symlink(outside / "passwd", cwd / "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl");
  // The capture starts after the files and the link are in place, right before the one lookup
  // whose lines are counted.
  CLogCapture log;
  std::string actual;
  EXPECT_FALSE(ResolveExistingPath(GetProductDataPath() + "Xsl/Qor-Pelvanor-CD.xsl", actual));
  // ASSERT and not EXPECT, because the following lines read element 0, which must exist. Exactly
  // one line also means that the steps within a single lookup do not each report the refusal.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Qor-Pelvanor-CD.xsl"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("outside the medium"), std::string::npos) << log.Lines()[0];
}

TEST_F(FileSystemTest, FindMatchingFiles)
{
  cwd.Write("Datas/Tessid/Tessid03.db3", "");
  cwd.Write("Datas/Tessid/TESSID05.DB3", "");
  cwd.Write("Datas/Tessid/Tessid123.db3", "");
  cwd.Write("Datas/Tessid/Other.db3", "");
  // Each "?" stands for exactly one character, so Tessid123.db3 with three digits falls out, and
  // Other.db3 does not match at all. The match ignores case, but the result is sorted by bytes:
  // "TE" comes before "Te" because 0x45 is below 0x65.
  const auto found = FindMatchingFiles(cwd / "datas/tessid/", "Tessid??.db3");
  EXPECT_EQ(found, (std::vector<std::string>{"TESSID05.DB3", "Tessid03.db3"}));
  // A folder that does not exist gives an empty list, so a caller cannot tell it from a folder
  // without matches.
  EXPECT_TRUE(FindMatchingFiles(cwd / "Datas/None", "*").empty());
}

// The toolkit sets the user's locale; a database spelled in capitals is still found in Turkish.
TEST_F(FileSystemTest, FindMatchingFilesIsTheSameUnderEveryLocale)
{
  cwd.Write("Datas/Tessid/TESSID05.DB3", "");
  cwd.Write("Datas/Tessid/Tessid01.db3", "");
  // Turkish pairs "I" with a dotless small letter and "i" with a dotted capital. Folding through
  // the locale would therefore not equate TESSID with Tessid, and the first file would be lost
  // from the list.
  CTurkishLocale turkish;
  // The locale depends on the machine, so its absence skips the test and does not fail it.
  if (!turkish.Active()) GTEST_SKIP() << "no Turkish locale can be made here";
  EXPECT_EQ(FindMatchingFiles(cwd / "Datas/Tessid", "Tessid??.db3"),
            (std::vector<std::string>{"TESSID05.DB3", "Tessid01.db3"}));
}

TEST(CharRefTextTest, Utf16ToCharRefText)
{
  // Units are read low byte first: E4 00 is 0x00E4, or 228, and is written as a reference, while
  // 41 00 stays "A". The byte order mark FF FE gives no output.
  EXPECT_EQ(Utf16ToCharRefText(std::string("\xFF\xFE\x41\x00\xE4\x00", 6)), "A&#228;");
  // 0x20AC is 8364. The limit for plain characters lies between 0x7F, which passes through, and
  // 0x80, which becomes "&#128;".
  EXPECT_EQ(Utf16ToCharRefText(std::string("\xAC\x20\x80\x00\x7F\x00", 6)), "&#8364;&#128;\x7F");
  // The literal is split before "B" because B is a hex digit and would otherwise be swallowed by
  // the \xFE escape.
  EXPECT_EQ(Utf16ToCharRefText(std::string("A\0\xFF\xFE"
                                           "B\0",
                                           6)),
            "AB");                                                   // BOM anywhere
  EXPECT_EQ(Utf16ToCharRefText(std::string("A\0\0\0B\0", 6)), "A");  // ends at a zero unit
  EXPECT_EQ(Utf16ToCharRefText(std::string("A\0B", 3)), "A");        // odd byte ignored
  EXPECT_EQ(Utf16ToCharRefText(""), "");
}

TEST(CharRefTextTest, CharRefTextToUtf16)
{
  // Only a complete decimal reference is decoded; a broken one is copied character by character.
  // 65601 is 65536 + 65, so its low 16 bits give "A", and the long row of nines stops at FFFF. A
  // raw byte E4 becomes the unit 00E4. Literals are split after \0 where a digit follows, since
  // "\03" would be read as one octal escape.
  struct Case {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"A&#228;", std::string("\x41\x00\xE4\x00", 4)},
      {"&#32;", std::string("&\0#\0"
                            "3\0"
                            "2\0;\0",
                            10)},  // the blank stays written out
      {"& b", std::string("&\0 \0b\0", 6)},
      {"&#12", std::string("&\0#\0"
                           "1\0"
                           "2\0",
                           8)},  // ends before ";"
      {"&#1x;", std::string("&\0#\0"
                            "1\0x\0;\0",
                            10)},
      {"&#8364;&", std::string("\xAC\x20&\0", 4)},
      {"&#65601;", std::string("\x41\x00", 2)},                 // low 16 bits
      {"&#99999999999999999999;", std::string("\xFF\xFF", 2)},  // saturates, no overflow
      {"\xE4", std::string("\xE4\x00", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(CharRefTextToUtf16(c.text), c.bytes) << c.text;
  // Named references such as "&amp;" are not decoded in either direction, so the round trip gives
  // the same text back.
  EXPECT_EQ(Utf16ToCharRefText(CharRefTextToUtf16("Zn&#8364; &amp;")), "Zn&#8364; &amp;");
}

TEST(CharBufferTest, GrowsAndKeepsTheTerminator)
{
  // Both arguments lie below the allowed minimum and are raised to it.
  CCharBuffer buffer(0, 0.5);  // 50 and 1.5
  EXPECT_EQ(buffer.GetCapacity(), 50);
  EXPECT_STREQ(buffer.GetData(), "");
  const std::string chunk(40, 'a');
  ASSERT_TRUE(buffer.Append(chunk.c_str()));
  // Growth starts as soon as the new length reaches the capacity, not just when it passes it, so
  // one byte is always left for the terminating zero.
  ASSERT_TRUE(buffer.Append(chunk.c_str(), 20));  // 60 >= 50: 50 + max(50, 20)
  EXPECT_EQ(buffer.GetCapacity(), 100);
  EXPECT_EQ(buffer.GetLength(), 60);
  EXPECT_EQ(std::string(buffer.GetData()), std::string(60, 'a'));
  // The step follows the larger need: 1000 new characters outweigh the usual 50, giving 1100 for a
  // length of 1060. The three characters added next fit without another step.
  ASSERT_TRUE(buffer.Append(std::string(1000, 'b').c_str(), 1000));  // 100 + 1000
  EXPECT_EQ(buffer.GetCapacity(), 1100);
  ASSERT_TRUE(buffer.Append("xyz", 3));  // 1063 < 1100
  EXPECT_EQ(buffer.GetLength(), 1063);
  EXPECT_EQ(buffer.GetData()[1063], '\0');
  // Null data and a negative length are refused by the return value, before anything is copied.
  EXPECT_FALSE(buffer.Append(nullptr, 3));
  EXPECT_FALSE(buffer.Append("x", -1));
  // A plain Clear drops the text but keeps the memory for reuse. With true, the capacity also goes
  // back to the starting 50.
  buffer.Clear();
  EXPECT_EQ(buffer.GetLength(), 0);
  EXPECT_EQ(buffer.GetCapacity(), 1100);
  buffer.Clear(true);
  EXPECT_EQ(buffer.GetCapacity(), 50);
}

TEST(TempFolderTest, PrivateFolderBelowTheRuntimeFolder)
{
  CTempDir runtime;
  CEnvVar env("XDG_RUNTIME_DIR", runtime.Path().string());
  const std::string folder = GetPrivateTempFolder();
  // Each running program has a folder of its own inside the private one.
  EXPECT_EQ(GetPrivateBaseFolder(), runtime / "Tessid");
  EXPECT_EQ(folder, runtime / ("Tessid/" + std::to_string(getpid())));
  // What a worker is given: the folder made, without a look at the environment.
  EXPECT_EQ(GetMadePrivateTempFolder(), folder);
  struct stat st;
  // Both levels are checked, the shared base and the folder of this process. The mask 0777 leaves
  // only the permission bits to compare, without the file type.
  for (const std::string& f : {runtime / "Tessid", folder}) {
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }
  // A looser mode: others may have put anything there; the folder is made afresh and private again.
  std::ofstream(folder + "/planted.htm") << "x";
  chmod((runtime / "Tessid").c_str(), 0755);
  // The path is the same as before, so the mode has to be looked at again on this later call; a
  // remembered path alone would leave planted.htm in place.
  EXPECT_EQ(GetPrivateTempFolder(), folder);
  ASSERT_EQ(stat((runtime / "Tessid").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(std::filesystem::exists(folder + "/planted.htm"));
}

TEST(TempFolderTest, SymlinksAndFilesAreRefused)
{
  CTempDir runtime;
  std::filesystem::create_directory(runtime.Path() / "elsewhere");
  std::filesystem::create_directory_symlink(runtime.Path() / "elsewhere", runtime.Path() / "Tessid");
  // The link leads to an existing, ordinary folder, yet it is refused: the link itself is judged
  // and not what it points to.
  EXPECT_FALSE(PreparePrivateFolder(runtime / "Tessid"));
  std::ofstream(runtime / "file") << "x";
  EXPECT_FALSE(PreparePrivateFolder(runtime / "file"));
  // Why, for a caller that tells it (no private folder: nothing is written, the user is told).
  std::string why;
  EXPECT_FALSE(PreparePrivateFolder(runtime / "Tessid", why));
  EXPECT_EQ(why, "it is a symbolic link");
  // The parent is a regular file, so creating the folder fails. Only the start of the reason is
  // fixed, hence the search for a part of the text.
  EXPECT_FALSE(PreparePrivateFolder(runtime / "file/sub", why));
  EXPECT_NE(why.find("it cannot be made"), std::string::npos) << why;
  EXPECT_TRUE(PreparePrivateFolder(runtime / "fresh"));
  // A refused runtime folder falls back to the per-user folder in /tmp.
  CEnvVar env("XDG_RUNTIME_DIR", runtime.Path().string());
  EXPECT_EQ(GetPrivateTempFolder(), "/tmp/Tessid-" + std::to_string(geteuid()) + "/" + std::to_string(getpid()));
  // Nothing may have been written through the refused link, neither by the direct calls nor by the
  // fallback.
  EXPECT_TRUE(std::filesystem::is_empty(runtime.Path() / "elsewhere"));
}

TEST(TempFolderTest, OwnFileNamesOfTheTemporaryFolder)
{
  // The names are matched without regard to case, and "Temp" may carry any of the digit counts
  // shown, from none to three. The empty name counts as the program's own as well.
  for (const char* own : {"Temp.xml",
                          "TEMP.XML",
                          "Temp01.xml",
                          "Temp100.xml",
                          "Link.xml",
                          "AD.XML",
                          "td.xml",
                          "BS.XML",
                          "SW.XML",
                          "REPSCH.XML",
                          "WAU.XML",
                          "Total.XML",
                          "Qor-Pelvanor-CD.xsl",
                          "Image.htm",
                          "Hinweis_01.htm",
                          "hinweis_16.HTM",
                          "Vorwort02.htm",
                          ".lock",
                          ".Temp.xml.a1b2c3",
                          ""})
    EXPECT_TRUE(IsOwnTempFileName(own)) << own;
  // Near misses: a letter where digits may stand, a known stem with another extension, and a known
  // name followed by more text. The whole name has to fit, not just its beginning.
  for (const char* picture : {"logo.png", "Temp.png", "TempA.xml", "Hinweis.png", "Vorwort.png", "Link.xml.png"})
    EXPECT_FALSE(IsOwnTempFileName(picture)) << picture;
}

TEST(TempFolderTest, WritingReplacesALinkInsteadOfFollowingIt)
{
  CTempDir dir;
  std::ofstream(dir / "victim.txt") << "victim";
  // Temp.xml points to the victim by path, and Link.xml is a second name for the same inode.
  // Opening either for writing would overwrite victim.txt, so both have to be replaced by a new
  // file.
  std::filesystem::create_symlink(dir / "victim.txt", dir / "Temp.xml");
  std::filesystem::create_hard_link(dir / "victim.txt", dir / "Link.xml");
  for (const char* name : {"Temp.xml", "Link.xml", "new.xml"}) {
    ASSERT_TRUE(WriteFileReplacing(dir / name, "mine", 4)) << name;
    EXPECT_FALSE(std::filesystem::is_symlink(dir / name));
    std::ifstream in(dir / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine") << name;
    struct stat st;
    ASSERT_EQ(stat((dir / name).c_str(), &st), 0);
    // Owner-only access is expected for a new name and a replaced one alike; the mode of the file
    // that stood there before is not taken over.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  std::ifstream victim(dir / "victim.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "victim");
  // A folder of that name or a missing folder: nothing written, no scratch file left.
  std::filesystem::create_directory(dir / "folder.xml");
  EXPECT_FALSE(WriteFileReplacing(dir / "folder.xml", "x", 1));
  EXPECT_FALSE(WriteFileReplacing(dir / "missing/x.xml", "x", 1));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
  // The five are victim.txt, Temp.xml, Link.xml, new.xml and folder.xml. A sixth would be a
  // scratch file left behind by one of the failed writes.
  EXPECT_EQ(entries, 5);
}

// Runs in a forked child, which is a program of its own: writes its Temp.xml, reports its folder,
// waits for the word to end normally.
[[noreturn]] void RunChildProgram(int report, int proceed)
{
  // getpid() differs in the child, so this call gives a folder of its own although the code and
  // the environment are copies of the parent's.
  const std::string folder = GetPrivateTempFolder();
  const std::string mine = "document of " + std::to_string(getpid());
  const bool written = !folder.empty() && WriteFileReplacing(folder + "/Temp.xml", mine.data(), mine.size());
  // A failure is reported as "-", so that the parent gets a line in any case and fails on the
  // comparison, not by waiting.
  const std::string line = (written ? folder : std::string("-")) + "\n";
  if (write(report, line.data(), line.size()) < 0) _exit(2);
  char go = 0;
  // The child blocks here, holding its folder, until the parent writes a byte. A closed pipe or a
  // "k" ends it through _exit, which skips exit handlers and static destructors.
  if (read(proceed, &go, 1) != 1 || go == 'k') _exit(3);
  // std::exit runs those handlers but does not unwind the stack. The child's copies of the
  // parent's locals, such as the CTempDir, are thus not destroyed, whereas returning into the test
  // body would destroy them.
  std::exit(0);  // a normal end: the program's folder goes with it
}

// The parent's view of one child: report is the end to read from, proceed the end to write to. The
// owner closes both, through EndChild or by hand after a kill. A pid that is not positive means no
// child was started.
struct SChild {
  pid_t pid = -1;
  int report = -1;
  int proceed = -1;
  std::string folder;
};

SChild StartChild()
{
  int up[2], down[2];
  if (pipe(up) != 0 || pipe(down) != 0) return {};
  // If fork fails, -1 goes into the result, and the ASSERT_GT checks in the test stop there.
  const pid_t pid = fork();
  if (pid == 0) {
    close(up[0]);
    close(down[1]);
    RunChildProgram(up[1], down[0]);
  }
  // The parent has to give up its copy of the write end. Otherwise ReadLine would never see the
  // end of the pipe if a child died before reporting.
  close(up[1]);
  close(down[0]);
  return {pid, up[0], down[1], {}};
}

// Reading byte by byte takes nothing beyond the line end. It blocks until the child has reported,
// which also means that its Temp.xml is already written; if the pipe closes early, whatever has
// arrived is returned.
std::string ReadLine(int fd)
{
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void EndChild(SChild& child)
{
  if (write(child.proceed, "e", 1) != 1) ADD_FAILURE() << "child " << child.pid;
  int status = 0;
  // Waiting for the exit makes the order certain: the child's cleanup is finished before the
  // caller looks for its folder.
  waitpid(child.pid, &status, 0);
  close(child.report);
  close(child.proceed);
}

TEST(TempFolderTest, TwoProgramsKeepTheirOwnDocuments)
{
  CTempDir runtime;
  CEnvVar env("XDG_RUNTIME_DIR", runtime.Path().string());
  // Both children start before either is read, so they are alive together and share the base
  // folder.
  SChild first = StartChild();
  SChild second = StartChild();
  ASSERT_GT(first.pid, 0);
  ASSERT_GT(second.pid, 0);
  first.folder = ReadLine(first.report);
  second.folder = ReadLine(second.report);
  const std::string base = runtime / "Tessid";
  EXPECT_EQ(first.folder, base + "/" + std::to_string(first.pid));
  EXPECT_EQ(second.folder, base + "/" + std::to_string(second.pid));
  for (const SChild* child : {&first, &second}) {
    std::ifstream in(child->folder + "/Temp.xml");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "document of " + std::to_string(child->pid));
  }
  // A program that is running keeps its folder when another one starts.
  const std::string own = GetPrivateTempFolder();
  EXPECT_TRUE(std::filesystem::exists(first.folder));
  EndChild(first);
  EXPECT_FALSE(std::filesystem::exists(first.folder)) << "removed at a normal end";
  EXPECT_TRUE(std::filesystem::exists(second.folder));

  // A program that is killed leaves its folder; the next program to start removes it.
  kill(second.pid, SIGKILL);
  // After this returns the process is gone for certain, so the folder seen below is a leftover and
  // not one still in use.
  waitpid(second.pid, nullptr, 0);
  close(second.report);
  close(second.proceed);
  EXPECT_TRUE(std::filesystem::exists(second.folder));
  SChild third = StartChild();
  ASSERT_GT(third.pid, 0);
  // The report comes only after the third child has its folder, so any clearing of old folders on
  // the way has happened before the checks.
  third.folder = ReadLine(third.report);
  EXPECT_FALSE(std::filesystem::exists(second.folder));
  EXPECT_TRUE(std::filesystem::exists(own)) << "the running test program's own folder stays";
  EndChild(third);
}

}  // namespace
