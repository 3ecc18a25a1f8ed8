// The compiled style sheet is kept while its file stays as it was; a document in memory renders as its
// file; a hostile style sheet is stopped by a bound.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>

#include "display/XmlEntityCheck.h"
#include "display/XslTransform.h"
#include "medium/Resources.h"
#include "storage/FileSystem.h"
#include "storage/RegularFile.h"
#include "support/BytesRead.h"
#include "support/HostileStyleSheet.h"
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
  // A file written anew under the old stamp (same inode, same size, same time to the nanosecond).
  static void RewriteKeepingStamp(const std::string& path, const std::string& bytes)
  {
    const auto stamp = fs::last_write_time(path);
    Write(path, bytes);
    fs::last_write_time(path, stamp);
  }
  // A new file of these bytes renamed over the one at path.
  static void RenameIntoPlace(const std::string& path, const std::string& bytes)
  {
    Write(path + ".new", bytes);
    fs::rename(path + ".new", path);
  }
  // A sheet that writes the word.
  static std::string SheetText(const std::string& word)
  {
    return "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" "
           "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\" encoding=\"UTF-8\"/>"
           "<xsl:template match=\"/\"><p>" +
           word + "</p></xsl:template></xsl:stylesheet>";
  }
  // That sheet as the document's, stamped the given time from now.
  void Sheet(const std::string& word, std::chrono::seconds fromNow)
  {
    const std::string path = m_root + "/s.xsl";
    Write(path, SheetText(word));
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

  struct SStep {
    const char* what;
    std::function<void()> change;
    const char* shows;  // how the page (or the error) begins
    bool compiles;
  };
  // Each change made in turn, the document rendered after it.
  void RunSteps(const std::vector<SStep>& steps)
  {
    bool compiled = false;
    for (const SStep& step : steps) {
      step.change();
      const std::string shown = Render(compiled);
      EXPECT_EQ(shown.substr(0, std::string(step.shows).size()), step.shows) << step.what << ": " << shown;
      EXPECT_EQ(compiled, step.compiles) << step.what;
    }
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

// The cache goes by what the files hold, not by their time stamps: a sheet written a moment ago is
// kept, and one rewritten within the same time stamp and at the same size is compiled anew, as is a
// sheet whose include changed.
TEST_F(XslStyleSheetCacheTest, SheetIsKeptWhileItsFilesHoldTheSameBytes)
{
  const std::string sheet = m_root + "/s.xsl";
  const std::string part = m_root + "/part.xsl";
  const std::vector<SStep> steps = {
      {"written just now", [&] { Sheet("eins", std::chrono::seconds(0)); }, "eins", true},
      {"unchanged", [] {}, "eins", false},
      {"rewritten in the same time stamp, same size", [&] { RewriteKeepingStamp(sheet, SheetText("zwei")); }, "zwei",
       true},
      {"unchanged again", [] {}, "zwei", false},
      {"the same bytes renamed into place", [&] { RenameIntoPlace(sheet, SheetText("zwei")); }, "zwei", false},
      {"an include, sheet stamped long ago",
       [&] {
         Write(sheet,
               "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" "
               "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:include href=\"part.xsl\"/>"
               "</xsl:stylesheet>");
         fs::last_write_time(sheet, fs::file_time_type::clock::now() - std::chrono::hours(3));
         Write(part, SheetText("drei"));
       },
       "drei", true},
      {"include unchanged", [] {}, "drei", false},
      {"include rewritten in the same time stamp", [&] { RewriteKeepingStamp(part, SheetText("vier")); }, "vier", true},
      {"include gone", [&] { fs::remove(part); }, "error: the style sheet is not valid", true},
  };
  RunSteps(steps);
}

// A sheet whose file was settled when it was read is known again by the file's identity, without a
// read; every change of the file still shows, and the same bytes under a new identity keep the sheet.
TEST_F(XslStyleSheetCacheTest, SettledSheetIsKnownByItsIdentity)
{
  bool compiled = false;
  const std::string sheet = m_root + "/s.xsl";
  // Large enough to tell a read of it from the document's.
  const std::string padding = "<!--" + std::string(200000, ' ') + "-->";
  const auto padded = [&](const std::string& word) { return SheetText(word) + padding; };
  Write(sheet, padded("eins"));
  fs::last_write_time(sheet, fs::file_time_type::clock::now() - std::chrono::hours(3));
  // The same bytes outside the served folders, settled as well.
  const std::string outside = m_dir.Path().string() + "/outside.xsl";
  Write(outside, padded("eins"));
  // Its change time, which nothing sets back, has to grow old as well.
  std::this_thread::sleep_for(std::chrono::milliseconds(3200));
  EXPECT_EQ(Render(compiled), "eins");
  EXPECT_TRUE(compiled);
  const long long before = BytesReadSoFar();
  EXPECT_EQ(Render(compiled), "eins");
  EXPECT_FALSE(compiled);
  if (before >= 0) {
    EXPECT_LT(BytesReadSoFar() - before, 100000) << "the settled sheet was read again";
  }

  const std::vector<SStep> steps = {
      {"rewritten in place, same size, its time put back", [&] { RewriteKeepingStamp(sheet, padded("zwei")); }, "zwei",
       true},
      {"the same bytes renamed into place", [&] { RenameIntoPlace(sheet, padded("zwei")); }, "zwei", false},
      {"another sheet renamed into place", [&] { RenameIntoPlace(sheet, padded("drei")); }, "drei", true},
      {"a link to the same bytes outside the served folders",
       [&] {
         fs::remove(sheet);
         fs::create_symlink(outside, sheet);
       },
       "error: style sheet not found below the served folders", false},
  };
  RunSteps(steps);
}

TEST_F(XslStyleSheetCacheTest, BrokenSheetsAreNotKept)
{
  bool compiled = false;
  Write(m_root + "/s.xsl", "<xsl:stylesheet");
  fs::last_write_time(m_root + "/s.xsl", fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(Render(compiled).rfind("error: the style sheet", 0), 0u);
  EXPECT_TRUE(compiled);
  EXPECT_EQ(Render(compiled).rfind("error: the style sheet", 0), 0u);
  EXPECT_TRUE(compiled);
}

namespace {

// Little-endian UTF-16 with its byte-order mark, of ASCII text.
std::string Utf16Of(const std::string& ascii)
{
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// The folder of dir holding the demo medium's style sheet, as a data folder holds it.
std::string FolderWithDemoSheet(const CTempDir& dir)
{
  const std::string root = dir.Path().string();
  std::string sheet;
  EXPECT_TRUE(medium::GetResource("Qor-Pelvanor-CD.xsl", sheet));
  std::ofstream(root + "/Qor-Pelvanor-CD.xsl", std::ios::binary) << sheet;
  return root;
}

// The instructions a document of the demo medium starts with.
const char kDemoHead[] = "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"Qor-Pelvanor-CD.xsl\"?>\n";

}  // namespace

// The document's bytes in hand give what the same bytes in the file give: page, kind of failure and
// reason; so do bytes that the caller read through the open below the roots.
TEST(XslTransformBytes, GiveWhatTheFileGives)
{
  CTempDir dir;
  const std::string root = FolderWithDemoSheet(dir);
  const std::string document =
      std::string(kDemoHead) +
      "<TAVEN-OUT DOCTYPE=\"SW\"><SECT STYLE=\"text\" ANKER=\"S1\"><TITLE>Special tools</TITLE>"
      "<SECT-CONTENT><PARA>Puller &amp; press</PARA></SECT-CONTENT></SECT></TAVEN-OUT>";
  struct Case {
    const char* what;
    std::string bytes;
    CXslTransform::EResult result;
  };
  const Case cases[] = {
      {"demo sheet, UTF-8", document, CXslTransform::EResult::Html},
      {"demo sheet, UTF-16", Utf16Of(document), CXslTransform::EResult::Html},
      {"no instruction", "<TAVEN-OUT/>", CXslTransform::EResult::NoStyleSheet},
      {"not well-formed", "<?xml-stylesheet href=\"Qor-Pelvanor-CD.xsl\"?><A><B></A>", CXslTransform::EResult::Error},
      {"sheet missing", "<?xml-stylesheet href=\"gone.xsl\"?><A/>", CXslTransform::EResult::Error},
      {"empty", "", CXslTransform::EResult::Error},
  };
  const CXslTransform transform({root});
  for (const auto& c : cases) {
    const std::string path = root + "/Temp.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string fileHtml, fileError, html, error;
    EXPECT_EQ(transform.TransformFile(path, fileHtml, fileError), c.result) << c.what << ": " << fileError;
    EXPECT_EQ(transform.TransformBytes(c.bytes, path, html, error), c.result) << c.what << ": " << error;
    EXPECT_EQ(html, fileHtml) << c.what;
    EXPECT_EQ(error, fileError) << c.what;
    // Read by the caller through the open below the roots: the same again.
    std::string real, why, foundHtml, foundError;
    struct stat opened {};
    const int fd = OpenRegularFileBelow({root}, path, real, opened, why);
    ASSERT_GE(fd, 0) << why;
    ::close(fd);
    EXPECT_EQ(transform.TransformFound(c.bytes, real, foundHtml, foundError), c.result) << c.what << ": " << foundError;
    EXPECT_EQ(foundHtml, fileHtml) << c.what;
    EXPECT_EQ(foundError, fileError) << c.what;
    if (c.result == CXslTransform::EResult::Html) {
      EXPECT_NE(html.find("Puller &amp; press"), std::string::npos) << c.what;
    }
  }
  // The path is checked as a file's: outside the roots nothing is read, whatever the bytes.
  std::string html, error;
  EXPECT_EQ(transform.TransformBytes(document, "/etc/hostname", html, error), CXslTransform::EResult::Error);
  EXPECT_NE(error.find("not below the served folders"), std::string::npos);
}

// Bytes the handler found are parsed with entity declarations refused: the parse stops at the first
// one, so nothing of it is expanded, and the reason is the refusal's; a document type without one passes.
TEST(XslTransformBytes, FoundBytesThatDeclareEntitiesAreRefused)
{
  CTempDir dir;
  const std::string root = FolderWithDemoSheet(dir);
  const std::string head = kDemoHead;
  const std::string body =
      "<TAVEN-OUT DOCTYPE=\"SW\"><SECT STYLE=\"text\" ANKER=\"S1\"><TITLE>T</TITLE><SECT-CONTENT>"
      "<PARA>P &amp;big;</PARA></SECT-CONTENT></SECT></TAVEN-OUT>";
  const std::string big = std::string(100000, 'x');
  std::string bomb = head + "<!DOCTYPE TAVEN-OUT [<!ENTITY big \"" + big + "\">]><TAVEN-OUT><SECT TITLE=\"";
  for (int i = 0; i < 2000; ++i) bomb += "&big;";
  bomb += "\"/></TAVEN-OUT>";
  struct Case {
    const char* what;
    std::string xml;
    bool refused;
  };
  const Case cases[] = {
      {"general", head + "<!DOCTYPE TAVEN-OUT [<!ENTITY a \"x\">]>" + body, true},
      {"parameter", head + "<!DOCTYPE TAVEN-OUT [<!ENTITY % p \"\">]>" + body, true},
      {"external", head + "<!DOCTYPE TAVEN-OUT [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + body, true},
      {"unparsed",
       head + "<!DOCTYPE TAVEN-OUT [<!NOTATION n SYSTEM \"x\"><!ENTITY u SYSTEM \"u.png\" NDATA n>]>" + body, true},
      {"bomb", bomb, true},
      {"document type without entities", head + "<!DOCTYPE TAVEN-OUT [<!ELEMENT TAVEN-OUT ANY>]>" + body, false},
      {"no document type", head + body, false},
  };
  const CXslTransform transform({root});
  for (const auto& c : cases) {
    for (const std::string& bytes : {c.xml, Utf16Of(c.xml)}) {
      std::string html, error;
      const auto result = transform.TransformFound(bytes, root + "/Temp.xml", html, error);
      if (c.refused) {
        EXPECT_EQ(result, CXslTransform::EResult::Error) << c.what;
        EXPECT_EQ(error, CXmlEntityCheck::kRefusal) << c.what;
        EXPECT_TRUE(html.empty()) << c.what;
      } else {
        EXPECT_EQ(result, CXslTransform::EResult::Html) << c.what << ": " << error;
        EXPECT_NE(html.find("P &amp;big;"), std::string::npos) << c.what;
      }
    }
  }
}

namespace {

void IgnoreMessage(void*, const char*, ...) {}

}  // namespace

// Hostile style sheets end as an error that names the bound they reached; the same transform goes on
// serving the next document, and the thread's own message handlers of libxml2 come back.
TEST(XslTransformBounds, AHostileSheetIsStoppedByABound)
{
  CTempDir dir;
  const std::string root = dir.Path().string();
  std::ofstream(root + "/d.xml", std::ios::binary) << hostile::DocumentFor("s.xsl");

  // Small bounds, so that each attack reaches its bound at once.
  CXslTransform::SBounds small;
  small.xpathSteps = 500'000;
  small.memoryBytes = 8u << 20;
  small.cpuSeconds = 60;
  CXslTransform::SBounds timeOnly = small;
  timeOnly.xpathSteps = 4'000'000'000UL;
  timeOnly.cpuSeconds = 0.25;
  struct Case {
    const char* what;
    std::string sheet;
    CXslTransform::SBounds bounds;
    const char* told;
  };
  const Case cases[] = {
      {"nested loops writing", hostile::NestedLoops("<p>x</p>"), small, "of memory"},
      {"nested loops writing nothing", hostile::NestedLoops(""), small, "XPath steps"},
      {"nested loops, time only", hostile::NestedLoops(""), timeOnly, "processor time"},
      {"doubled text", hostile::Doubling(false), small, "of memory"},
      {"doubled tree fragment", hostile::Doubling(true), small, "of memory"},
      {"XPath only",
       hostile::SheetOf("<xsl:template match=\"/\"><xsl:value-of select=\"count(//node()[count(//node()[count(//node()["
                        "count(//node()) > 0]) > 0]) > 0])\"/></xsl:template>"),
       small, "XPath steps"},
      {"endless recursion",
       hostile::SheetOf("<xsl:template match=\"/\"><xsl:call-template name=\"r\"/></xsl:template>"
                        "<xsl:template name=\"r\"><xsl:call-template name=\"r\"/></xsl:template>"),
       small, "recursion"},
  };
  const xmlGenericErrorFunc ownHandler = IgnoreMessage;
  xmlSetGenericErrorFunc(nullptr, ownHandler);
  for (const Case& c : cases) {
    std::ofstream(root + "/s.xsl", std::ios::binary | std::ios::trunc) << c.sheet;
    std::string html, error;
    EXPECT_EQ(CXslTransform({root}, c.bounds).TransformFile(root + "/d.xml", html, error),
              CXslTransform::EResult::Error)
        << c.what;
    EXPECT_NE(error.find(c.told), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(html.empty()) << c.what;
    EXPECT_EQ(xmlGenericError, ownHandler) << c.what;
  }
  xmlSetGenericErrorFunc(nullptr, nullptr);

  std::ofstream(root + "/s.xsl", std::ios::binary | std::ios::trunc)
      << hostile::SheetOf("<xsl:template match=\"/\"><p><xsl:value-of select=\"count(//B)\"/></p></xsl:template>");
  std::string html, error;
  EXPECT_EQ(CXslTransform({root}, small).TransformFile(root + "/d.xml", html, error), CXslTransform::EResult::Html)
      << error;
  EXPECT_NE(html.find("<p>40</p>"), std::string::npos) << html;
}

// One walk answers the real path: a name of another case is found below the working folder, a link
// that stays inside answers its target, and every way out (a link of the file or of a folder on the
// way, "..", a dangling link, a FIFO, a folder) is refused.
TEST(XslTransformPaths, TheRealPathIsFoundOnceAndStaysInside)
{
  CTempDir dir;
  const std::string root = dir.Path().string();
  const std::string medium = root + "/Medium";
  fs::create_directories(medium + "/Datas/Sub");
  fs::create_directories(root + "/Outside");
  std::ofstream(medium + "/Datas/Sub/Doc.xml") << "<A/>";
  std::ofstream(root + "/Outside/Doc.xml") << "<A/>";
  std::ofstream(root + "/Outside.xml") << "<A/>";
  fs::create_symlink(medium + "/Datas/Sub/Doc.xml", medium + "/Datas/Inside.xml");
  fs::create_symlink(root + "/Outside.xml", medium + "/Datas/Out.xml");
  fs::create_symlink(root + "/Outside", medium + "/Datas/OutFolder");
  fs::create_symlink(medium + "/Datas/Gone.xml", medium + "/Datas/Dangling.xml");
  ASSERT_EQ(mkfifo((medium + "/Datas/Fifo.xml").c_str(), 0600), 0);
  const CInFolder in(medium);
  const std::vector<std::string> roots{medium + "/Datas/"};
  struct Case {
    const char* what;
    std::string path;
    std::string real;  // "" when refused
  };
  const std::string doc = medium + "/Datas/Sub/Doc.xml";
  const Case cases[] = {
      {"as spelled", doc, doc},
      {"another case", medium + "/Datas/SUB/doc.XML", doc},
      {"backslashes", medium + "/Datas\\Sub\\Doc.xml", doc},
      {"a link inside", medium + "/Datas/Inside.xml", doc},
      {"a link inside, another case", medium + "/Datas/inside.xml", doc},
      {"a dot and a climb that stays", medium + "/Datas/./Sub/../Sub/Doc.xml", doc},
      {"a link out", medium + "/Datas/Out.xml", ""},
      {"a link out, another case", medium + "/Datas/OUT.xml", ""},
      {"a folder link out", medium + "/Datas/OutFolder/Doc.xml", ""},
      {"a climb out", medium + "/Datas/../../Outside.xml", ""},
      {"outside the roots", root + "/Outside.xml", ""},
      {"relative", "Datas/Sub/Doc.xml", ""},
      {"dangling", medium + "/Datas/Dangling.xml", ""},
      {"missing", medium + "/Datas/Sub/None.xml", ""},
      {"a FIFO", medium + "/Datas/Fifo.xml", ""},
      {"a folder", medium + "/Datas/Sub", ""},
  };
  // The open that reads the file finds the same: the file it reads is the one whose real path it tells.
  auto opened = [](const std::vector<std::string>& below, const std::string& path, std::string& real) {
    std::string why = "untouched";
    struct stat opened {};
    const int fd = OpenRegularFileBelow(below, path, real, opened, why);
    if (fd < 0) {
      EXPECT_EQ(why, "") << path;  // refused as not found, not as unreadable
      return false;
    }
    std::string bytes;
    EXPECT_TRUE(ReadOpenFile(fd, opened, 100, bytes, why)) << why;
    EXPECT_EQ(bytes, "<A/>") << path;
    ::close(fd);
    return true;
  };
  for (const auto& c : cases) {
    std::string real = "untouched";
    EXPECT_EQ(CXslTransform::ResolveBelowRoots(c.path, roots, real), !c.real.empty()) << c.what;
    EXPECT_EQ(real, c.real.empty() ? std::string("untouched") : c.real) << c.what;
    real = "untouched";
    EXPECT_EQ(opened(roots, c.path, real), !c.real.empty()) << c.what;
    EXPECT_EQ(real, c.real.empty() ? std::string("untouched") : c.real) << c.what;
  }
  // Roots spelled through a link or with a dot: what lies below is found by its real path, and a link
  // out of the root's real folder is refused all the same.
  fs::create_directory_symlink(medium + "/Datas", root + "/DatasLink");
  for (const std::string& spelled : {root + "/DatasLink/", medium + "/./Datas/", medium + "//Datas/"}) {
    const std::vector<std::string> spelledRoots{spelled};
    std::string real;
    EXPECT_TRUE(CXslTransform::ResolveBelowRoots(spelled + "Sub/Doc.xml", spelledRoots, real)) << spelled;
    EXPECT_EQ(real, doc) << spelled;
    EXPECT_FALSE(CXslTransform::ResolveBelowRoots(spelled + "Out.xml", spelledRoots, real)) << spelled;
    real.clear();
    EXPECT_TRUE(opened(spelledRoots, spelled + "Sub/Doc.xml", real)) << spelled;
    EXPECT_EQ(real, doc) << spelled;
    EXPECT_FALSE(opened(spelledRoots, spelled + "Out.xml", real)) << spelled;
  }
  // The transform takes the same road: a link out is never read, whatever it holds.
  const CXslTransform transform(roots);
  std::string html, error;
  EXPECT_EQ(transform.TransformFile(medium + "/Datas/Out.xml", html, error), CXslTransform::EResult::Error);
  EXPECT_EQ(transform.TransformFile(medium + "/Datas/Fifo.xml", html, error), CXslTransform::EResult::Error);
  EXPECT_EQ(transform.TransformFile(medium + "/Datas/inside.xml", html, error), CXslTransform::EResult::NoStyleSheet)
      << error;
}
