// The page-setup file read through the settings file's format; what its own print tests leave out.
#include "storage/KeyValueFile.h"

#include "framework/Log.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

TEST(KeyValueFileTest, LookingUpAndRemovingCreateNoFile)
{
  CTempDir dir;
  CKeyValueFile file(dir / "WebView.ini");
  std::string value;
  EXPECT_FALSE(file.Read("PageSetup", "margin_left", value));
  EXPECT_TRUE(file.Remove("PageSetup", "margin_left"));
  {
    CLogCapture log;
    EXPECT_FALSE(file.Write("PageSetup", "margin_left", std::string("0.5\0", 4))) << "a NUL is refused";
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
  ASSERT_TRUE(file.Remove("pagesetup", "margin_left"));
  EXPECT_EQ(ReadBytes(path), "[PageSetup]\r\n[International\\Scripts\\3]\r\nIEPropFontName=Helvetica\r\n");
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
  EXPECT_FALSE(file.Write("PageSetup", "margin_left", "0.25"));
  EXPECT_FALSE(file.Remove("PageSetup", "margin_left"));
  EXPECT_TRUE(file.Remove("PageSetup", "never_there"));
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(ReadBytes(path), text);
}

TEST(KeyValueFileTest, AFileTooLargeToBeOursIsLeftAlone)
{
  CTempDir dir;
  const std::string path = dir / "WebView.ini";
  const std::string text = "[PageSetup]\r\nmargin_left=0.5\r\n" + std::string((1u << 20) + 1, ';');
  WriteBytes(path, text);
  CKeyValueFile file(path);
  std::string value;
  EXPECT_FALSE(file.Read("PageSetup", "margin_left", value));
  EXPECT_FALSE(file.Write("PageSetup", "margin_left", "0.25"));
  EXPECT_TRUE(file.Remove("PageSetup", "margin_left"));
  EXPECT_EQ(ReadBytes(path), text);
}

}  // namespace
