// Documents of a forged medium: entity declarations, oversized texts, and what every answer of the
// scheme carries.
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "display/DocSchemeHandler.h"
#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "display/XmlEntityCheck.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "medium/TextCodec.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "support/ViewerServicesRecorder.h"

namespace {

using EResult = CXmlEntityCheck::EResult;

std::string U16(const std::string& utf8) { return medium::Utf8ToUtf16Le(utf8); }

// About 119 KB: one entity of 100,000 characters referenced 2,000 times in a title, which the
// transform would make into a page of 200 MB.
std::string EntityBomb()
{
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<!DOCTYPE TAVEN-OUT [<!ENTITY big \"" +
                    std::string(100000, 'x') + "\">]>\r\n<TAVEN-OUT\r\n><SECT STYLE=\"text\" TITLE=\"";
  for (int i = 0; i < 2000; ++i) xml += "&big;";
  xml += "\"><PARA>" + std::string(9000, 'y') + "</PARA></SECT></TAVEN-OUT>";
  return xml;
}

long PeakKilobytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

TEST(XmlEntityCheckTest, DeclarationsInTheDocumentTypeOnly)
{
  struct Case {
    const char* name;
    std::string xml;
    EResult want;
  } cases[] = {
      {"general", "<!DOCTYPE R [<!ENTITY a \"x\">]><R>&a;</R>", EResult::Declares},
      {"unused", "<?xml version=\"1.0\"?><!DOCTYPE R [<!ELEMENT R ANY><!ENTITY a \"x\">]><R/>", EResult::Declares},
      {"parameter", "<!DOCTYPE R [<!ENTITY % p \"\">]><R/>", EResult::Declares},
      {"external", "<!DOCTYPE R [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><R>&e;</R>", EResult::Declares},
      {"unparsed", "<!DOCTYPE R [<!NOTATION n SYSTEM \"x\"><!ENTITY u SYSTEM \"u.png\" NDATA n>]><R/>",
       EResult::Declares},
      {"no document type", "<?xml version=\"1.0\"?><R TITLE=\"&amp;&#60;\"><!-- <!ENTITY a \"x\"> --></R>",
       EResult::None},
      {"document type without entities", "<!DOCTYPE R [<!ELEMENT R ANY>]><R/>", EResult::None},
      {"declaration after the root is text", "<R>&lt;!ENTITY a \"x\"&gt;</R>", EResult::None},
      {"broken prolog", "<!DOCTYPE R [<!ENTITY a>]><R/>", EResult::Unreadable},
      {"empty", "", EResult::Unreadable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CXmlEntityCheck::OfText(c.xml, false), c.want) << c.name;
    // Stored documents are UTF-16LE, with or without the byte-order mark, whatever they declare.
    EXPECT_EQ(CXmlEntityCheck::OfText(U16(c.xml), true), c.want) << c.name << " (UTF-16)";
    EXPECT_EQ(CXmlEntityCheck::OfText("\xFF\xFE" + U16(c.xml), true), c.want) << c.name << " (UTF-16 with mark)";
  }
  EXPECT_EQ(CXmlEntityCheck::OfText(U16(EntityBomb()), true), EResult::Declares);
  EXPECT_EQ(CXmlEntityCheck::OfFile("/nonexistent/d.xml"), EResult::Unreadable);
}

// The builder converts its working text for the check a piece at a time: a declaration far into the
// prolog, behind long comments, a long internal subset or character references, is found all the same,
// and a long document without one passes.
TEST(XmlEntityCheckTest, TheBuildersCheckReadsThePrologWhateverItsLength)
{
  const std::string umlauts = [] {
    std::string s;
    for (int i = 0; i < 30000; ++i) s += "\xC3\xA4\xE2\x82\xAC";
    return s;
  }();
  const std::string elements = [] {
    std::string s;
    for (int i = 0; i < 4000; ++i) s += "<!ELEMENT E" + std::to_string(i) + " ANY>";
    return s;
  }();
  const std::string body = "<R>" + umlauts + "<P>&lt;!DOCTYPE R [&lt;!ENTITY a \"x\"&gt;]&gt;</P></R>";
  struct Case {
    const char* name;
    std::string xml;
    bool declares;
  } cases[] = {
      {"behind a long comment", "<!--" + umlauts + "--><!DOCTYPE R [<!ENTITY a \"x\">]><R>&a;</R>", true},
      {"behind a long internal subset", "<!DOCTYPE R [" + elements + "<!ENTITY % p \"\">]><R/>", true},
      {"in a long document type", "<!DOCTYPE R [" + elements + "<!ENTITY a \"" + umlauts + "\">]>" + body, true},
      {"none, long document", "<?xml version=\"1.0\"?>" + body, false},
      {"none, long subset", "<!DOCTYPE R [" + elements + "]>" + body, false},
  };
  for (const Case& c : cases) {
    const std::string working = Utf8ToWorkingText(c.xml);
    ASSERT_GT(working.size(), 64u * 1024) << c.name;
    EXPECT_EQ(CXmlDocBuilder::DeclaresEntities(working), c.declares) << c.name;
    // As the whole written file is judged.
    EXPECT_EQ(CXmlEntityCheck::OfText("\xFF\xFE" + WorkingTextToUtf16(working), false) == EResult::Declares, c.declares)
        << c.name;
  }
}

TEST(HostileDocumentTest, AnEntityBombGivesTheErrorPageWithoutGrowing)
{
  CDocFixture fx;
  fx.Db().AddDocument({"POS", "1120", "K101", "01", "0001"}, "POS.XML",
                      medium::StoreDocumentXml(EntityBomb(), medium::EContentForm::Pak));
  fx.Open();
  const long before = PeakKilobytes();
  CShowerRecorder shower;
  ResetTempXmlNumbering();
  CLogCapture log;
  CXmlDocBuilder b(shower, fx.DocPath("POS/1120/K101/01/0001/POS.XML"), fx.Out(), std::string("<?guelt totdok?>"),
                   nullptr, 0);
  EXPECT_TRUE(b.GetDocumentText().empty());
  b.WriteAndShow(0, "", 0);
  ResetTempXmlNumbering();
  CDocSchemeHandler handler({fx.Root() + "Datas/", fx.Out()});
  const auto built = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/Temp.xml"));
  ASSERT_TRUE(built.found);
  EXPECT_EQ(built.mimeType, "text/html");
  EXPECT_LT(built.bytes.size(), 4096u);
  // One line for the refusal; the page shown for the empty document adds none.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("declares entities"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(built.bytes.find(COwnTexts::Utf8(EOwnText::DocumentNotShown, GetCurrentLanguage())), std::string::npos)
      << built.bytes;

  // The same document as a file below the served folders (a medium's own XML file) is refused by the scheme.
  CXmlDocBuilder::CopyStyleSheet(fx.Out());
  std::string onDisk = EntityBomb();
  onDisk.insert(onDisk.find("<!DOCTYPE"), "<?xml-stylesheet type=\"text/xsl\" href=\"Qor-Pelvanor-CD.xsl\"?>");
  std::ofstream(fx.Out() + "/Link.xml", std::ios::binary) << "\xFF\xFE" + U16(onDisk);
  CLogCapture refusal;
  const auto served = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/Link.xml"));
  ASSERT_TRUE(served.found);
  EXPECT_LT(served.bytes.size(), 4096u);
  // The page in the user's language, the reason in the log.
  EXPECT_NE(served.bytes.find(COwnTexts::Utf8(EOwnText::DocumentNotShown, GetCurrentLanguage())), std::string::npos)
      << served.bytes;
  ASSERT_EQ(refusal.Lines().size(), 1u);
  EXPECT_NE(refusal.Lines()[0].find("declares entities"), std::string::npos) << refusal.Lines()[0];
  // Well below the hundreds of megabytes that the expanded page took.
  EXPECT_LT(PeakKilobytes() - before, 150 * 1024);
}

// The working text drops every U+FEFF, so a mark the check would read as a character must not hide a
// declaration from it: the builder judges the text it writes. Marks alone are no reason to refuse.
TEST(HostileDocumentTest, ByteOrderMarksHideNoEntityDeclaration)
{
  const std::string mark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
  const std::string declares = "<!DOCTYPE x [<!ENTITY e \"x\">]><x>&e;</x>";
  struct SCase {
    const char* name;
    std::string xml;
    medium::EContentForm form;
    bool refused;
  } cases[] = {
      {"doubled mark", mark + declares, medium::EContentForm::PlainUtf16Bom, true},
      {"doubled mark, packed", mark + declares, medium::EContentForm::Pak, true},
      {"mark within the document type", "<!DOC" + mark + "TYPE x [<!ENTITY e \"x\">]><x>&e;</x>",
       medium::EContentForm::PlainUtf16NoBom, true},
      {"mark within the declaration", "<!DOCTYPE x [<!EN" + mark + "TITY e \"x\">]><x>&e;</x>",
       medium::EContentForm::PlusPak, true},
      {"doubled mark, no entity", mark + "<x>text</x>", medium::EContentForm::PlainUtf16Bom, false},
  };
  for (const SCase& c : cases) {
    CDocFixture fx;
    fx.Db().AddDocument({"POS", "1120", "K101", "01", "0001"}, "POS.XML", medium::StoreDocumentXml(c.xml, c.form));
    fx.Open();
    CShowerRecorder shower;
    CLogCapture log;
    CXmlDocBuilder b(shower, fx.DocPath("POS/1120/K101/01/0001/POS.XML"), fx.Out(), std::nullopt, nullptr, 0);
    if (c.refused) {
      EXPECT_TRUE(b.GetDocumentText().empty()) << c.name << ": " << b.GetDocumentText();
      EXPECT_EQ(log.Lines().size(), 1u) << c.name;
      if (!log.Lines().empty()) {
        EXPECT_NE(log.Lines()[0].find("declares entities"), std::string::npos) << log.Lines()[0];
      }
    } else {
      EXPECT_NE(b.GetDocumentText().find("<x>text</x>"), std::string::npos) << c.name;
      EXPECT_TRUE(log.Lines().empty()) << c.name << ": " << log.Lines()[0];
    }
  }
}

// Each way a stored document gives no text is told once, by the builder, and the page says so.
TEST(HostileDocumentTest, ADocumentWithoutTextIsToldOnce)
{
  CDocFixture fx;
  fx.Db().AddDocument({"POS", "1120", "K101", "01", "0001"}, "POS.XML", std::string());
  fx.Open();
  struct SCase {
    const char* path;
    const char* told;
  } cases[] = {
      {"POS/1120/K101/01/0009/POS.XML", "is not in the database"},
      {"POS/1120/K101/01/0001/POS.XML", "is empty"},
  };
  for (const SCase& c : cases) {
    CShowerRecorder shower;
    ResetTempXmlNumbering();
    CLogCapture log;
    CXmlDocBuilder b(shower, fx.DocPath(c.path), fx.Out(), std::string("<?guelt totdok?>"), nullptr, 0);
    b.WriteAndShow(0, "", 0);
    ResetTempXmlNumbering();
    const auto page = CDocSchemeHandler({fx.Root() + "Datas/", fx.Out()})
                          .Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/Temp.xml"));
    EXPECT_NE(page.bytes.find(COwnTexts::Utf8(EOwnText::DocumentNotShown, GetCurrentLanguage())), std::string::npos)
        << c.path;
    ASSERT_EQ(log.Lines().size(), 1u) << c.path;
    EXPECT_NE(log.Lines()[0].find(c.told), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.path), std::string::npos) << log.Lines()[0];
  }
}

TEST(HostileDocumentTest, OversizedPackedDocumentIsRefusedWithOneMessage)
{
  // A claimed size the packed bytes could hold, but more than any document may have.
  const uint32_t size = 65u << 20;
  std::string packed = "PAK";
  for (int i = 0; i < 4; ++i) packed.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
  packed += std::string(70000, 'z');
  CLogCapture log;
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(packed), "");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("larger than"), std::string::npos) << log.Lines()[0];
}

TEST(HostileDocumentTest, EveryAnswerCarriesTheContentPolicy)
{
  CDocFixture fx;
  std::ofstream(fx.Out() + "/p.htm") << "<html><body>p</body></html>";
  std::ofstream(fx.Out() + "/d.xml") << "<R/>";
  std::ofstream(fx.Out() + "/bad.xml") << "<R><";
  CDocSchemeHandler handler({fx.Out()});
  for (const char* name : {"p.htm", "d.xml", "bad.xml"}) {
    const auto answer = handler.Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/" + name));
    ASSERT_TRUE(answer.found) << name;
    ASSERT_EQ(answer.headers.size(), 1u) << name;
    EXPECT_EQ(answer.headers[0].first, "Content-Security-Policy");
    EXPECT_EQ(answer.headers[0].second, CDocSchemeHandler::kContentPolicy);
  }
  // The scheme and inline script and style; nothing of another scheme or host.
  const std::string policy = CDocSchemeHandler::kContentPolicy;
  EXPECT_NE(policy.find("default-src tessid:;"), std::string::npos);
  for (const char* other : {"http", "*", "data:", "blob:", "file:", "connect-src", "img-src"})
    EXPECT_EQ(policy.find(other), std::string::npos) << other;
}
