/*
 * Checks the XML text that CDocXml builds and the deliberately odd variants that XmlCase returns.
 * Both tests take a UTF-8 string, search it for exact pieces of markup and then hand it to
 * WellFormed, which converts it to UTF-16 and lets libxml2 judge it. The searches pin details a
 * parser would not notice, such as line breaks, the form of escapes and link prefixes. Parsing
 * proves that a variant is still readable XML.
 */
#include "medium/BrokenCases.h"
#include "medium/DocXml.h"
#include "medium/TextCodec.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

using namespace medium;

namespace {

// Parses the UTF-16 bytes the way the program's builder output is parsed; true when well-formed.
bool WellFormed(const std::string& xmlUtf8)
{
  // The text declares UTF-16, so the parser must get UTF-16 bytes; FF FE is the little-endian byte
  // order mark.
  const std::string utf16 = "\xFF\xFE" + Utf8ToUtf16Le(xmlUtf8);
  xmlDocPtr doc = xmlReadMemory(utf16.data(), static_cast<int>(utf16.size()), "doc.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool ok = doc != nullptr;
  // xmlFreeDoc accepts null, so a failed parse needs no branch of its own.
  xmlFreeDoc(doc);
  return ok;
}

}  // namespace

TEST(DocXml, DocumentFollowsTheBuildersTextRules)
{
  CDocXml doc("POS", "16");
  // The body is passed as ready markup, so plain text has to go through Esc before Para wraps it.
  doc.AddSection(
      "arbeit", "S1", "Zylinderkopf",
      CDocXml::Para(CDocXml::Esc("a < b & \"c\"")) + CDocXml::XRef("TD/11/K101/01/TD.XML", "Technische Daten"));
  CDocXml::SPictureSection pic;
  pic.anchor = "B1";
  pic.titleXml = "Zylinderkopf";
  pic.pictureInstruction = "SECTION.0042.TIF";
  pic.pictureFile = "0042.jpg";
  pic.pictureText = "Bild 0042";
  pic.texts = {"Hinweistext"};
  pic.legends = {{"Legende", "0042.jpg", {{"1", "Schraube"}}}};
  pic.notes = {{"warn.png", "Motor heiß"}};
  doc.AddPictureSection(pic);
  const std::string text = doc.Text();

  EXPECT_EQ(CDocXml::FilterSection().size(), 77u);
  EXPECT_EQ(CDocXml::StyleSheetInstruction().size(), 61u);
  // The root's attributes on lines of their own, its language where the style sheet reads it.
  EXPECT_EQ(
      text.rfind(
          "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<TAVEN-OUT\r\nDOCTYPE=\"POS\"\r\nLANGUAGE=\"16\"\r\n>\r\n" +
              CDocXml::FilterSection(),
          0),
      0u);
  EXPECT_NE(CDocXml("TD").Text().find("\r\nLANGUAGE=\"01\"\r\n>"), std::string::npos);
  EXPECT_NE(text.find(CDocXml::FilterSection()), std::string::npos);
  // Named entities and the plain ß of the note are expected, no numeric references.
  EXPECT_EQ(text.find("&#"), std::string::npos);
  EXPECT_NE(text.find("&lt; b &amp; &quot;c&quot;"), std::string::npos);
  EXPECT_NE(text.find("<XREF FILENAME=\"Qor-Pelvanor/TD/11/K101/01/TD.XML\">"), std::string::npos);
  // Cuts from the picture section's start tag up to its first end tag. If the section is missing,
  // substr throws and the test fails.
  const size_t b = text.find("<SECT STYLE=\"bildsch\"");
  const std::string section = text.substr(b, text.find("</SECT>", b) - b);
  EXPECT_EQ(section.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(
      section.find("<SECT-CONTENT><?bild SECTION.0042.TIF?><PARA><REF-PICTURE LINK=\"Qor-Pelvanor/BILD/0042.jpg\""),
      std::string::npos);
  EXPECT_TRUE(WellFormed(text));
}

TEST(DocXml, BrokenXmlCasesHaveExactlyTheirFault)
{
  EXPECT_EQ(XmlCase(EXmlCase::WithoutRoot).find("<TAVEN-OUT"), std::string::npos);
  EXPECT_NE(XmlCase(EXmlCase::RootWithoutCrlf).find("<TAVEN-OUT DOCTYPE"), std::string::npos);
  // The exact text with its own line breaks must be gone.
  EXPECT_EQ(XmlCase(EXmlCase::FilterOtherBreaks).find(CDocXml::FilterSection()), std::string::npos);
  EXPECT_NE(XmlCase(EXmlCase::NumericCharRef).find("&#60;"), std::string::npos);
  EXPECT_NE(XmlCase(EXmlCase::RelativeLink).find("LINK=\"../../../../POS/"), std::string::npos);
  EXPECT_NE(XmlCase(EXmlCase::WhitespaceInBildsch).find("<SECT-CONTENT>\r\n    <?bild"), std::string::npos);
  // Each is still well-formed XML: the faults are in what the program does with them.
  for (EXmlCase c : {EXmlCase::WithoutRoot, EXmlCase::RootWithoutCrlf, EXmlCase::FilterOtherBreaks,
                     EXmlCase::NumericCharRef, EXmlCase::WhitespaceInBildsch, EXmlCase::RelativeLink})
    EXPECT_TRUE(WellFormed(XmlCase(c))) << static_cast<int>(c);
}
