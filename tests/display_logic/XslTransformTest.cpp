// The compiled style sheet is kept while its file stays as it was.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "display/XslTransform.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class XslStyleSheetCacheTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    fs::create_directories(m_root);
    Write(m_root + "/d.xml", "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?><R/>");
  }
  static void Write(const std::string& path, const std::string& bytes)
  {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A sheet that writes the word, stamped the given time from now.
  void Sheet(const std::string& word, std::chrono::seconds fromNow)
  {
    const std::string path = m_root + "/s.xsl";
    Write(path,
          "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" "
          "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\" encoding=\"UTF-8\"/>"
          "<xsl:template match=\"/\"><p>" +
              word + "</p></xsl:template></xsl:stylesheet>");
    fs::last_write_time(path, fs::file_time_type::clock::now() + fromNow);
  }
  // The page's text, or the error; compiled tells whether the sheet was compiled for it.
  std::string Render(bool& compiled, const std::vector<std::string>& roots = {})
  {
    const int before = CXslTransform::StyleSheetCompileCount();
    std::string html, error;
    const auto result = CXslTransform(roots.empty() ? std::vector<std::string>{m_root} : roots)
                            .TransformFile(m_root + "/d.xml", html, error);
    compiled = CXslTransform::StyleSheetCompileCount() > before;
    if (result != CXslTransform::EResult::Html) return "error: " + error;
    const size_t start = html.find("<p>"), end = html.find("</p>");
    return start == std::string::npos || end == std::string::npos ? html : html.substr(start + 3, end - start - 3);
  }

  CTempDir m_dir;
  std::string m_root = m_dir.Path().string() + "/served";
};

}  // namespace

TEST_F(XslStyleSheetCacheTest, UnchangedSheetIsKeptChangedOneRecompiled)
{
  using std::chrono::hours;
  bool compiled = false;
  Sheet("eins", -hours(3));
  EXPECT_EQ(Render(compiled), "eins");
  EXPECT_TRUE(compiled);
  EXPECT_EQ(Render(compiled), "eins");
  EXPECT_FALSE(compiled);

  // Same size, another time stamp.
  Sheet("zwei", -hours(2));
  EXPECT_EQ(Render(compiled), "zwei");
  EXPECT_TRUE(compiled);
  EXPECT_EQ(Render(compiled), "zwei");
  EXPECT_FALSE(compiled);

  // Same time stamp, another size.
  const auto stamp = fs::last_write_time(m_root + "/s.xsl");
  Sheet("dreimal", -hours(2));
  fs::last_write_time(m_root + "/s.xsl", stamp);
  EXPECT_EQ(Render(compiled), "dreimal");
  EXPECT_TRUE(compiled);

  // Other readable roots: a sheet of its own, compiled under them.
  const std::string wider = m_dir.Path().string();
  EXPECT_EQ(Render(compiled, {wider}), "dreimal");
  EXPECT_TRUE(compiled);
  EXPECT_EQ(Render(compiled, {wider}), "dreimal");
  EXPECT_FALSE(compiled);
}

TEST_F(XslStyleSheetCacheTest, FreshOrBrokenSheetsAreNotKept)
{
  bool compiled = false;
  // A time stamp that is not yet settled (as a file being written): compiled each time.
  Sheet("neu", std::chrono::hours(1));
  EXPECT_EQ(Render(compiled), "neu");
  EXPECT_TRUE(compiled);
  EXPECT_EQ(Render(compiled), "neu");
  EXPECT_TRUE(compiled);

  Write(m_root + "/s.xsl", "<xsl:stylesheet");
  fs::last_write_time(m_root + "/s.xsl", fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(Render(compiled).rfind("error: the style sheet", 0), 0u);
  EXPECT_TRUE(compiled);
  EXPECT_EQ(Render(compiled).rfind("error: the style sheet", 0), 0u);
  EXPECT_TRUE(compiled);
}
