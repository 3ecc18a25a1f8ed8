// The page-setup file kept in place of the browser's settings, and the header and footer codes.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "display/WebPagePrinter.h"
#include "storage/KeyValueFile.h"
#include "support/TempDir.h"

// A read that finds nothing returns false and leaves the caller's value untouched, so a default
// can be put into the variable beforehand.
TEST(PageSetupFileTest, ValuesSurviveRewritesAndMissingOnesAreNotRead)
{
  CTempDir dir;
  CKeyValueFile file(dir / "WebView.ini");
  std::string value = "kept";
  EXPECT_FALSE(file.Read("PageSetup", "margin_left", value)) << "no file yet";
  EXPECT_EQ(value, "kept");
  ASSERT_TRUE(file.Write("PageSetup", "margin_left", "0.75"));
  ASSERT_TRUE(file.Write("International\\Scripts\\3", "IEPropFontName", "Times New Roman"));
  ASSERT_TRUE(file.Write("PageSetup", "margin_top", "a=b "));
  // Section names are compared without case, so this replaces the 0.75 written above with 0.5 and
  // does not open a second section. Keys, by contrast, keep their case.
  ASSERT_TRUE(file.Write("pagesetup", "margin_left", "0.5"));
  ASSERT_TRUE(file.Write("PageSetup", "empty", ""));

  // A second object on the same path has to find what the first one wrote.
  CKeyValueFile again(dir / "WebView.ini");
  EXPECT_TRUE(again.Read("PAGESETUP", "margin_left", value));
  EXPECT_EQ(value, "0.5");
  EXPECT_TRUE(again.Read("PageSetup", "margin_top", value));
  EXPECT_EQ(value, "a=b ") << "nothing trimmed, '=' in a value kept";
  EXPECT_TRUE(again.Read("PageSetup", "empty", value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(again.Read("PageSetup", "MARGIN_LEFT", value)) << "keys keep their case";
  EXPECT_TRUE(again.Read("International\\Scripts\\3", "IEPropFontName", value));
  EXPECT_EQ(value, "Times New Roman");

  EXPECT_TRUE(again.Remove("PageSetup", "margin_left"));
  // Removing a key that is not there counts as success.
  EXPECT_TRUE(again.Remove("PageSetup", "never_there"));
  EXPECT_FALSE(again.Read("PageSetup", "margin_left", value));
  EXPECT_TRUE(again.Read("PageSetup", "margin_top", value));

  // A line break would make a line of its own.
  EXPECT_FALSE(again.Write("PageSetup", "margin_left", "1\n[x]"));
  EXPECT_FALSE(again.Write("Page]\nSetup", "k", "v"));
  // The first '=' on a line ends the key. Written out, this would be "a=b=v" and would read back
  // as key "a", so the key is refused, whereas a value may contain '='.
  EXPECT_FALSE(again.Write("PageSetup", "a=b", "v"));
  // Refused writes leave no ".new" file beside the real one.
  EXPECT_FALSE(std::filesystem::exists(dir / "WebView.ini.new"));
}

TEST(PageSetupFileTest, AFileThatCannotBeWrittenKeepsItsValues)
{
  CTempDir dir;
  CKeyValueFile missingFolder(dir / "no/such/WebView.ini");
  EXPECT_FALSE(missingFolder.Write("PageSetup", "margin_left", "0.25"));
  // An empty path stands for no file at all: writing and reading both report failure.
  CKeyValueFile none("");
  std::string value;
  EXPECT_FALSE(none.Write("PageSetup", "margin_left", "0.25"));
  EXPECT_FALSE(none.Read("PageSetup", "margin_left", value));
  // Lines written by hand with CR LF and keys without a value.
  std::ofstream(dir / "hand.ini", std::ios::binary) << "stray=1\r\n[PageSetup]\r\nmargin_left=0.3\r\nflag\r\n";
  CKeyValueFile hand(dir / "hand.ini");
  EXPECT_TRUE(hand.Read("PageSetup", "margin_left", value));
  EXPECT_EQ(value, "0.3");
  // A line without '=' is a key with an empty value, so the read succeeds, and the CR of the line
  // end is not part of the key.
  EXPECT_TRUE(hand.Read("PageSetup", "flag", value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(hand.Read("PageSetup", "stray", value)) << "a line before the first section belongs to none";
}

TEST(PrintBandTest, CodesSplitTheTextIntoItsParts)
{
  struct Case {
    std::string codes, left, center, right;
    bool pages;
  } cases[] = {
      {"Qor-Pelvanor", "Qor-Pelvanor", "", "", false},
      {"2024-05&b&p/&P", "2024-05", "", "&p/&P", true},
      {"&b&p", "", "", "&p", true},
      {"a&bmiddle&bright", "a", "middle", "right", false},
      {"", "", "", "", false},
  };
  for (const Case& c : cases) {
    // How many &b there are decides the parts: with one, the text splits into left and right; with
    // two, into left, centre and right. Page codes stay unfilled in the parts, and one of them is
    // enough to make UsesPageNumbers true.
    const SPrintBand band = SPrintBand::FromCodes(c.codes);
    EXPECT_EQ(band.left, c.left) << c.codes;
    EXPECT_EQ(band.center, c.center) << c.codes;
    EXPECT_EQ(band.right, c.right) << c.codes;
    EXPECT_EQ(band.UsesPageNumbers(), c.pages) << c.codes;
  }
}
