/*
 * Checks how a document stored in the database becomes a page: the builder writes it as XML into
 * the out folder, the scheme handler turns a tessid URL back into a path, and the XSL transform
 * makes HTML from it. The handler tests share a fixture that fills a temporary working folder;
 * documents must be added before its Open call, which closes the writer. The transform tests work
 * on bare files in a temporary folder instead. Temp numbering, the compile counter and the current
 * language are global to the process, so the tests reset them or measure differences.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "display/DocSchemeHandler.h"
#include "display/XslTransform.h"
#include "display/XmlDocBuilder.h"
#include "display_logic/DocFixture.h"
#include "medium/TextCodec.h"
#include "storage/Language.h"
#include "support/TempDir.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// Replaces what an earlier call wrote to the same path, which the table of transform cases relies
// on.
void WriteFile(const std::string& path, const std::string& bytes)
{
  // An output stream creates no folders, so without this the write would fail silently.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The unnamed stream is closed at the end of the statement, so the bytes are on disk before the
  // caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The stylesheet element stays open here: each user appends its templates and the closing tag.
const char kSheetHead[] =
    "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"html\" encoding=\"UTF-8\"/>";

}  // namespace

TEST(DocSchemeUrlTest, PathsAndUrls)
{
  // The literal is cut after \xBC because a hex escape swallows the hex digits that follow, and f
  // is one. The slashes and the # stay as they are, while the space and the two UTF-8 bytes become
  // %20, %C3 and %BC.
  EXPECT_EQ(CDocSchemeHandler::PathToUrl("/a b/Pr\xC3\xBC"
                                         "f/T.xml#S1"),
            "tessid:///a%20b/Pr%C3%BCf/T.xml#S1");
  // The way back is not the exact reverse: the fragment is no part of the file's path and is
  // dropped.
  EXPECT_EQ(CDocSchemeHandler::UrlToPath("tessid:///a%20b/Pr%C3%BCf/T.xml#S1"),
            "/a b/Pr\xC3\xBC"
            "f/T.xml");
  // The scheme is matched without regard to case, %5C becomes a backslash and the query is cut
  // off.
  EXPECT_EQ(CDocSchemeHandler::UrlToPath("TESSID:///x%5Cy?q=1"), "/x\\y");
  // A host between the second and third slash makes the URL invalid; an empty path is the answer,
  // as for a foreign scheme.
  EXPECT_EQ(CDocSchemeHandler::UrlToPath("tessid://host/x"), "");
  EXPECT_EQ(CDocSchemeHandler::UrlToPath("file:///x"), "");
  // An escape cut short by the end of the text is kept literally.
  EXPECT_EQ(CDocSchemeHandler::PercentDecode("a%2"), "a%2");
  // %41 gives A, %zz has no hex digits and stays, and %4a shows that lower-case digits count too,
  // giving J.
  EXPECT_EQ(CDocSchemeHandler::PercentDecode("%41%zz%4a"), "A%zzJ");
  EXPECT_EQ(CXslTransform::HrefOfInstruction("type=\"text/xsl\" href='S.xsl'"), "S.xsl");
  // The attribute name must match as a whole; href at the end of a longer name does not count.
  EXPECT_EQ(CXslTransform::HrefOfInstruction("xhref=\"a\""), "");
}

TEST(DocSchemeHandlerTest, BuiltDocumentRendersThroughItsStyleSheet)
{
  CDocFixture fx;
  medium::CDocXml doc("POS");
  // The character reference is parsed to a plain < on the way, and the HTML output escapes it
  // again, hence the &lt; expected below.
  doc.AddSection("text", "S1", "Kupplung wechseln", medium::CDocXml::Para("Schraube &#60; 5 Nm"));
  fx.Db().AddDocument({"POS", "1120", "K101", "01", "0001"}, "POS.XML",
                      medium::StoreDocumentXml(doc.Text(), medium::EContentForm::Pak));
  fx.Open();
  // Starts the numbering afresh so that the builder writes Temp.xml, the name the request below
  // uses.
  ResetTempXmlNumbering();
  CShowerRecorder shower;
  CXmlDocBuilder b(shower, fx.DocPath("POS/1120/K101/01/0001/POS.XML"), fx.Out(), std::string("<?guelt totdok?>"),
                   nullptr, 0);
  b.WriteAndShow(0, "", 0);
  ResetTempXmlNumbering();
  // One folder is given with a closing slash and the other without; files below both must be
  // found.
  CDocSchemeHandler handler({fx.Root() + "Datas/", fx.Out()});
  const auto page = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/Temp.xml#S1"));
  ASSERT_TRUE(page.found);
  // The XML file is answered as HTML because the transform has already run in the handler.
  EXPECT_EQ(page.mimeType, "text/html");
  EXPECT_NE(page.bytes.find("Kupplung wechseln"), std::string::npos) << page.bytes;
  EXPECT_NE(page.bytes.find("Schraube &lt; 5 Nm"), std::string::npos) << page.bytes;

  // Files below the served folders as they are, nothing outside them, no climbing out.
  WriteFile(fx.Root() + "Datas/Tessid/Qor-Pelvanor/BILD/1.png", "PNGDATA");
  // The folders and the extension are written in another case than on disk, so the lookup has to
  // ignore case to find the picture.
  const auto picture = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Root() + "Datas/Tessid/qor-pelvanor/bild/1.PNG"));
  EXPECT_TRUE(picture.found);
  EXPECT_EQ(picture.bytes, "PNGDATA");
  EXPECT_EQ(picture.mimeType, "image/png");
  WriteFile(fx.Root() + "secret.txt", "secret");
  EXPECT_FALSE(handler.Answer(CDocSchemeHandler::PathToUrl(fx.Root() + "secret.txt")).found);
  // The URL is put together by hand so that the dots arrive unchanged. Root begins with a slash,
  // which gives the third slash and an empty host.
  EXPECT_FALSE(handler.Answer("tessid://" + fx.Root() + "Datas/../secret.txt").found);
  // The same climb with the dots escaped: the check has to hold for the decoded path.
  EXPECT_FALSE(handler.Answer("tessid://" + fx.Root() + "Datas/%2E%2E/secret.txt").found);
  EXPECT_FALSE(handler.Answer("tessid:///etc/passwd").found);
  // The link's own path lies below Datas, but its target does not, so the target decides.
  std::filesystem::create_symlink(fx.Root() + "secret.txt", fx.Root() + "Datas/link.txt");
  EXPECT_FALSE(handler.Answer(CDocSchemeHandler::PathToUrl(fx.Root() + "Datas/link.txt")).found);
  // A FIFO below the served folders is no file to serve, and the answer does not wait for a writer.
  ASSERT_EQ(mkfifo((fx.Root() + "Datas/pipe.png").c_str(), 0600), 0);
  EXPECT_FALSE(handler.Answer(CDocSchemeHandler::PathToUrl(fx.Root() + "Datas/pipe.png")).found);
  // A document is no different: its bytes are read once, and only below the served folders.
  WriteFile(fx.Root() + "secret.xml", "<SECRET/>");
  std::filesystem::create_symlink(fx.Root() + "secret.xml", fx.Root() + "Datas/link.xml");
  // Joins the link with a name in the wrong case, so a path found by the lookup that ignores case
  // is held to the same limit.
  EXPECT_FALSE(handler.Answer(CDocSchemeHandler::PathToUrl(fx.Root() + "Datas/LINK.xml")).found);
  WriteFile(fx.Root() + "Datas/plain.xml", "<PLAIN/>");
  // Without a style sheet instruction there is nothing to transform, and the bytes come back
  // unchanged.
  const auto plain = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Root() + "Datas/Plain.XML"));
  EXPECT_TRUE(plain.found);
  EXPECT_EQ(plain.bytes, "<PLAIN/>");
}

// The program's road, built and shown twice in a row: the sheet is compiled for the first page only,
// and both pages are the same.
TEST(DocSchemeHandlerTest, ADocumentShownTwiceCompilesItsSheetOnce)
{
  CDocFixture fx;
  medium::CDocXml doc("POS");
  doc.AddSection("text", "S1", "Kupplung wechseln", medium::CDocXml::Para("Schraube 5 Nm"));
  fx.Db().AddDocument({"POS", "1120", "K101", "01", "0001"}, "POS.XML",
                      medium::StoreDocumentXml(doc.Text(), medium::EContentForm::Pak));
  fx.Open();
  // One handler serves both rounds.
  CDocSchemeHandler handler({fx.Root() + "Datas/", fx.Out()});
  std::string pages[2];
  int compiles[2] = {};
  for (int i = 0; i < 2; ++i) {
    ResetTempXmlNumbering();
    CShowerRecorder shower;
    CXmlDocBuilder b(shower, fx.DocPath("POS/1120/K101/01/0001/POS.XML"), fx.Out(), std::string("<?guelt totdok?>"),
                     nullptr, 0);
    b.WriteAndShow(0, "", 0);
    // The counter runs on across the whole process, so only the difference around the request
    // tells what this page cost.
    const int before = CXslTransform::StyleSheetCompileCount();
    const auto page = handler.Answer(CDocSchemeHandler::PathToUrl(b.GetWrittenFile()));
    compiles[i] = CXslTransform::StyleSheetCompileCount() - before;
    ASSERT_TRUE(page.found);
    pages[i] = page.bytes;
  }
  ResetTempXmlNumbering();
  EXPECT_EQ(compiles[0], 1);
  EXPECT_EQ(compiles[1], 0);
  EXPECT_NE(pages[0].find("Kupplung wechseln"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[1], pages[0]);
}

// What is not there, and a document that cannot be shown, are said in the language of the moment;
// the reason stays in the log.
TEST(DocSchemeHandlerTest, MissingAndUnshownPagesSpeakTheUsersLanguage)
{
  CDocFixture fx;
  // The element is never closed, so parsing fails although the file exists: the page counts as
  // found and carries the message.
  WriteFile(fx.Out() + "/Temp.xml", "<a>");  // the builder's empty document
  CDocSchemeHandler handler({fx.Root() + "Datas/", fx.Out()});
  // The angle brackets in the name show that it is escaped before it goes into the HTML text.
  const std::string missing = fx.Root() + "Datas/Tessid/Qor-Pelvanor/Fehlt <1>.htm";
  struct SCase {
    const char* language;
    const char* notFound;
    const char* notShown;
  } cases[] = {
      {"01", "Die Seite wurde nicht gefunden:", "Das Dokument kann nicht angezeigt werden."},
      {"02", "The page was not found:", "The document cannot be shown."},
      {"08", "ページが見つかりません：", "この文書は表示できません。"},
      {"16", "Страница не найдена:", "Невозможно показать документ."},
      {"03", "The page was not found:", "The document cannot be shown."},
  };
  // The handler outlives the language changes, so it must look up the language at each answer.
  // Language 03 gets the English texts.
  for (const SCase& c : cases) {
    SetCurrentLanguage(c.language);
    const auto absent = handler.Answer(CDocSchemeHandler::PathToUrl(missing));
    EXPECT_FALSE(absent.found);
    EXPECT_NE(absent.notFoundText.find(c.notFound), std::string::npos) << c.language << ": " << absent.notFoundText;
    EXPECT_NE(absent.notFoundText.find("Fehlt &lt;1&gt;.htm"), std::string::npos) << absent.notFoundText;
    const auto empty = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/Temp.xml"));
    EXPECT_TRUE(empty.found);
    EXPECT_NE(empty.bytes.find(c.notShown), std::string::npos) << c.language << ": " << empty.bytes;
  }
  // The language is global; later tests in the same process would otherwise inherit the last
  // case's.
  SetCurrentLanguage("01");
}

TEST(XslTransformTest, SecurityAndBrokenInput)
{
  CTempDir dir;
  // The served folder is a child of the temporary folder, so files directly in the parent exist
  // but lie outside it.
  const std::string root = dir.Path().string() + "/served";
  WriteFile(dir / "outside.txt", "OUTSIDE-TEXT");
  struct Case {
    const char* name;
    std::string sheetBody;
    std::string xml;
    CXslTransform::EResult want;
    std::string mustNotContain;
  } cases[] = {
      {"plain", "<xsl:template match=\"/\"><p><xsl:value-of select=\"/R\"/></p></xsl:template>",
       "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?><R>hallo</R>", CXslTransform::EResult::Html, ""},
      {"document() outside",
       "<xsl:template match=\"/\"><p><xsl:value-of select=\"document('" + (dir / "outside.txt") +
           "')\"/></p></xsl:template>",
       "<?xml-stylesheet href=\"s.xsl\"?><R/>", CXslTransform::EResult::Error, "OUTSIDE-TEXT"},
      {"file write",
       "<xsl:template match=\"/\"><xsl:document href=\"" + (dir / "written.txt") +
           "\" method=\"text\">x</xsl:document></xsl:template>",
       "<?xml-stylesheet href=\"s.xsl\"?><R/>", CXslTransform::EResult::Error, ""},
      {"entity", "<xsl:template match=\"/\"><p><xsl:value-of select=\"/R\"/></p></xsl:template>",
       "<?xml-stylesheet href=\"s.xsl\"?><!DOCTYPE R [<!ENTITY x SYSTEM \"file://" + (dir / "outside.txt") +
           "\">]><R>&x;</R>",
       CXslTransform::EResult::Html, "OUTSIDE-TEXT"},
      {"sheet outside", "", "<?xml-stylesheet href=\"../outside.xsl\"?><R/>", CXslTransform::EResult::Error, ""},
      {"no sheet", "", "<R/>", CXslTransform::EResult::NoStyleSheet, ""},
      {"broken xml", "", "<R><", CXslTransform::EResult::Error, ""},
      {"broken sheet", "<xsl:template", "<?xml-stylesheet href=\"s.xsl\"?><R/>", CXslTransform::EResult::Error, ""},
  };
  // This sheet is well-formed, so the case that names it fails over its place and not over its
  // content.
  WriteFile(dir / "outside.xsl", std::string(kSheetHead) + "</xsl:stylesheet>");
  // The rounds reuse the same two paths with new contents, so a sheet compiled for an earlier case
  // must not answer for a later one.
  for (const Case& c : cases) {
    WriteFile(root + "/s.xsl", std::string(kSheetHead) + c.sheetBody + "</xsl:stylesheet>");
    WriteFile(root + "/d.xml", c.xml);
    std::string html, error;
    // The entity case still yields HTML: the outside text is left out, but the transform goes on.
    const auto result = CXslTransform({root}).TransformFile(root + "/d.xml", html, error);
    EXPECT_EQ(result, c.want) << c.name << ": " << error << html;
    if (!c.mustNotContain.empty()) {
      EXPECT_EQ(html.find(c.mustNotContain), std::string::npos) << c.name;
    }
  }
  // An error result alone would not prove that nothing was written before the transform stopped.
  EXPECT_FALSE(std::filesystem::exists(dir / "written.txt"));
  std::string html, error;
  // The limit holds for the document itself too, not only for what its sheet refers to.
  EXPECT_EQ(CXslTransform({root}).TransformFile(dir / "outside.txt", html, error), CXslTransform::EResult::Error);
}
