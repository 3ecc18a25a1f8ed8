// The page-setup file read through the settings file's format; what its own print tests leave out.
#include "storage/KeyValueFile.h"

#include "framework/Log.h"

#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reading a missing key answers false, but removing it answers true, because the key is already
// gone. Neither call, nor the constructor, may leave an empty file behind.
TEST(KeyValueFileTest, LookingUpAndRemovingCreateNoFile)
{
  CTempDir dir;
  CKeyValueFile file(dir / "WebView.ini");
  std::string value;
  EXPECT_FALSE(file.Read("PageSetup", "margin_left", value));
  EXPECT_TRUE(file.Remove("PageSetup", "margin_left"));
  {
    CLogCapture log;
    // The length is given because a plain literal would end at the NUL and pass as the valid value
    // 0.5.
    EXPECT_FALSE(file.Write("PageSetup", "margin_left", std::string("0.5\0", 4))) << "a NUL is refused";
    // Key and value would be joined to the line [margin=0.5], which opens and closes like a
    // section header.
    EXPECT_FALSE(file.Write("PageSetup", "[margin", "0.5]")) << "it would read back as a header";
    // Each value dropped is one line naming the key and the file.
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const std::string& line : log.Lines()) {
      EXPECT_NE(line.find("margin"), std::string::npos) << line;
      EXPECT_NE(line.find(dir / "WebView.ini"), std::string::npos) << line;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "WebView.ini"));
}

TEST(KeyValueFileTest, ValuesAreKeptExactly)
{
  CTempDir dir;
  const std::string path = dir / "WebView.ini";
  WriteBytes(path, "[PageSetup]\nmargin_left=0.5;0.6\n[International\\Scripts\\3]\nIEPropFontName=helvetica\n");
  CKeyValueFile file(path);
  std::string value;
  EXPECT_TRUE(file.Read("PageSetup", "margin_left", value));
  EXPECT_EQ(value, "0.5;0.6") << "nothing after a ';' is cut off";
  ASSERT_TRUE(file.Write("International\\Scripts\\3", "IEPropFontName", "Helvetica"));
  EXPECT_TRUE(file.Read("International\\Scripts\\3", "IEPropFontName", value));
  EXPECT_EQ(value, "Helvetica") << "a change of letter case alone is written";
  // The section is found although its letter case differs from the file's.
  ASSERT_TRUE(file.Remove("pagesetup", "margin_left"));
  // A change writes the whole file again: the lone line feeds have become CR LF, and the emptied
  // section keeps its header.
  EXPECT_EQ(ReadBytes(path), "[PageSetup]\r\n[International\\Scripts\\3]\r\nIEPropFontName=Helvetica\r\n");
}

// A write the file system refuses answers false, is logged once with the file and why, and leaves
// the file as it was: an old one unchanged, none where there was none.
TEST(KeyValueFileTest, AWriteThatFailsIsLoggedOnceAndLeavesTheFileAsItWas)
{
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "file there before" : "no file before");
    CTempDir dir;
    const std::string path = dir / "WebView.ini";
    if (existed) WriteBytes(path, "[PageSetup]\r\nmargin_left=0.5\r\n");
    CKeyValueFile file(path);
    CLogCapture log;
    {
      // Lives only around the write, so that the checks below run on a normal file system.
      const CFullFileSystem full;
      EXPECT_FALSE(file.Write("PageSetup", "margin_left", "0.7"));
    }
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    // This is the system's own text for the error EFBIG, so the reason in the log comes from the
    // failed call.
    EXPECT_NE(lines[0].find("File too large"), std::string::npos) << lines[0];
    EXPECT_EQ(std::filesystem::exists(path), existed);
    if (existed) {
      EXPECT_EQ(ReadBytes(path), "[PageSetup]\r\nmargin_left=0.5\r\n");
    }
    // Counts what is in the directory: a failed write may not leave a half-written temporary file
    // beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
              existed ? 1 : 0);
  }
}

TEST(KeyValueFileTest, AReadOnlyFileIsReadButNotReplaced)
{
  CTempDir dir;
  const std::string path = dir / "WebView.ini";
  const std::string text = "[PageSetup]\r\nmargin_left=0.5\r\n";
  WriteBytes(path, text);
  ::chmod(path.c_str(), 0444);
  CKeyValueFile file(path);
  std::string value;
  EXPECT_TRUE(file.Read("PageSetup", "margin_left", value));
  EXPECT_EQ(value, "0.5");
  // The mode of a file does not stop a rename over it on POSIX systems, so this refusal must hold
  // however the new text is put in place.
  EXPECT_FALSE(file.Write("PageSetup", "margin_left", "0.25"));
  EXPECT_FALSE(file.Remove("PageSetup", "margin_left"));
  // Removing a key that is not there needs no write, so it succeeds even here.
  EXPECT_TRUE(file.Remove("PageSetup", "never_there"));
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(ReadBytes(path), text);
}

TEST(KeyValueFileTest, AFileTooLargeToBeOursIsLeftAlone)
{
  CTempDir dir;
  const std::string path = dir / "WebView.ini";
  // The padding alone is one byte more than 1 MiB, while the key in front of it is well formed;
  // only the size can be the reason for refusing it.
  const std::string text = "[PageSetup]\r\nmargin_left=0.5\r\n" + std::string((1u << 20) + 1, ';');
  WriteBytes(path, text);
  CKeyValueFile file(path);
  std::string value;
  EXPECT_FALSE(file.Read("PageSetup", "margin_left", value));
  // Unlike the settings profile, which replaces a file that is too large, this one refuses the
  // write so that the foreign content survives.
  EXPECT_FALSE(file.Write("PageSetup", "margin_left", "0.25"));
  // The unread file counts as having no such key, so there is nothing to remove and the answer is
  // true.
  EXPECT_TRUE(file.Remove("PageSetup", "margin_left"));
  EXPECT_EQ(ReadBytes(path), text);
}

}  // namespace
