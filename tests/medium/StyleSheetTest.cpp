// The medium's style sheet, run through libxslt the way the viewer runs it: a UTF-16 document,
// no network and no file access.
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "medium/DocXml.h"
#include "medium/Resources.h"
#include "medium/StaticFiles.h"
#include "support/TempDir.h"

namespace {

// Line breaks inside a tag are plain white space to an XML parser, so these forms must behave like
// the single-line filter section of MakeDocument.
const char* const kFilterStart = "<SECT\r\nSTYLE=\"filter\"\r\n><NO-TITLE/><SECT-CONTENT\r\n>";
const char* const kFilterEnd = "</SECT-CONTENT\r\n></SECT\r\n>";

// UTF-8 to UTF-16LE bytes, optionally with FF FE.
std::string ToUtf16Le(const std::string& utf8, bool bom)
{
  std::u16string u;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    int n;
    // The lead byte tells the length of the sequence: below 80 one byte, 110xxxxx two, 1110xxxx
    // three, anything else four. The input is not checked, so it has to be well-formed UTF-8.
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    // Each following byte adds six bits: C3 B6 gives 3 << 6 | 36 (hex) = F6, the letter ö.
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    // Characters beyond FFFF need a surrogate pair. U+1F527 leaves F527 after the subtraction,
    // which splits into D83D and DD27.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      u.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      u.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      u.push_back(static_cast<char16_t>(cp));
    }
  }
  std::string out = bom ? std::string("\xFF\xFE") : std::string();
  // The low byte is written first by hand, so the result does not depend on the byte order of the
  // machine.
  for (char16_t ch : u) {
    out.push_back(static_cast<char>(ch & 0xFF));
    out.push_back(static_cast<char>(ch >> 8));
  }
  return out;
}

// A document as the viewer's builder leaves it: style-sheet instruction, filter section with the instruction.
std::string MakeDocument(const std::string& instruction, const std::string& body)
{
  // The declaration says UTF-16, so this text must pass through ToUtf16Le before it is parsed; as
  // UTF-8 bytes it would contradict itself.
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n") +
         "<?xml-stylesheet type=\"text/xsl\" href=\"Qor-Pelvanor-CD.xsl\"?><TAVEN-OUT\r\nDOCTYPE=\"POS\"\r\n>\r\n" +
         "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT>" + instruction + "</SECT-CONTENT></SECT>\r\n" + body +
         "\r\n</TAVEN-OUT>";
}

// These keys stand in GUELT attributes and, joined by ":", in the filter instruction; the two
// sides must agree character for character.
const std::string kB1 = "Qor-Pelvanor/BST/GUL/K101/01/B1";
const std::string kB2 = "Qor-Pelvanor/BST/GUL/K101/01/B2";
const std::string kS507 = "Qor-Pelvanor/SA/GUL/K101/01/S507";
const std::string kP = "/w/Datas/Tessid/";

// Each marked part carries a word of its own, so the output tells which parts were shown.
std::string ValidityBody()
{
  // Teilname-S50 is bound to a key that is the beginning of kS507, so a sheet that looked for
  // plain substrings would show it by mistake. The nested part needs two keys, B1 for its block
  // and S507 for itself. GUELT also stands on a table row, not just on paragraphs and blocks.
  return "<SECT STYLE=\"arbeit\" ANKER=\"S1\"><TITLE>Zylinderkopf ausbauen</TITLE><SECT-CONTENT>"
         "<PARA>Ungebunden: Schrauben mit 10\xC2\xA0Nm l\xC3\xB6sen.</PARA>"
         "<PARA GUELT=\"" +
         kS507 +
         "\">Nur-ABS</PARA>"
         "<PARA BASIS=\"1\" GUELT=\"" +
         kB1 +
         "\">Basis-B1</PARA>"
         "<PARA GUELT=\"" +
         kB2 +
         "\">Nur-B2</PARA>"
         "<PARA GUELT=\"Qor-Pelvanor/SA/GUL/K101/01/S50\">Teilname-S50</PARA>"
         "<PARA BASIS=\"1\">Basis-ohne-Bindung</PARA>"
         "<BLOCK TITLE=\"Zusatz\" GUELT=\"" +
         kB1 + "\"><PARA GUELT=\"" + kS507 +
         "\">Verschachtelt-B1-S507</PARA></BLOCK>"
         "<TAVEN-TABLE><TABLE-BODY><ROW><CELL><PARA>1</PARA></CELL><CELL><PARA>Schraube</PARA></CELL></ROW>"
         "<ROW GUELT=\"" +
         kB2 +
         "\"><CELL><PARA>2</PARA></CELL><CELL><PARA>Zeile-B2</PARA></CELL></ROW>"
         "</TABLE-BODY></TAVEN-TABLE>"
         "</SECT-CONTENT></SECT>";
}

// One example of each link the sheet has to turn into an href: a document path, the viewer's own
// schemes, an anchor in the page, and pictures with full, missing and unusable sizes. The script
// link begins with a blank and mixes upper and lower case, so a check for the exact beginning
// "javascript:" would miss it.
std::string LinkBody()
{
  return "<SECT STYLE=\"arbeit\" ANKER=\"S1\"><TITLE>Verweise</TITLE><SECT-CONTENT>"
         "<PARA><XREF FILENAME=\"" +
         kP +
         "Qor-Pelvanor/TD/11/K101/01/TD.XML\">Technische Daten</XREF></PARA>"
         "<PARA><XREF HREF=\"deriromax::Qor-Pelvanor/Tools/Unit.htm\">Einheiten</XREF></PARA>"
         "<PARA><XREF HREF=\"app:find\">Suchen</XREF> <XREF ANKER=\"B1\">Bild</XREF></PARA>"
         "<PARA><XREF HREF=\" JavaScript:alert(1)\">Skript</XREF></PARA>"
         "<PARA><REF-PICTURE LINK=\"" +
         kP +
         "Qor-Pelvanor/BILD/0042.jpg\">Bild 0042</REF-PICTURE>"
         "<REF-PICTURE LINK=\"" +
         kP +
         "Qor-Pelvanor/BILD/0043.jpg\" PW=\"200\" PH=\"150\" SW=\"800\" SH=\"600\">Bild 0043</REF-PICTURE>"
         "<REF-PICTURE LINK=\"" +
         kP +
         "Qor-Pelvanor/BILD/0044.jpg\" PW=\"-5\" PH=\"x\">Bild 0044</REF-PICTURE></PARA>"
         "<BLOCK TITLE=\"Weitere Hinweise\"><PARA>Im Block</PARA></BLOCK>"
         "</SECT-CONTENT></SECT>"
         "<SECT STYLE=\"bildsch\" ANKER=\"B1\"><TITLE>Zylinderkopf</TITLE><SECT-CONTENT><?bild SECTION.0042.TIF?>"
         "<PARA><REF-PICTURE LINK=\"" +
         kP +
         "Qor-Pelvanor/BILD/0042.jpg\">0042</REF-PICTURE></PARA><PARA>Hinweistext</PARA>"
         "<PIC-TEXT STYLE=\"hw\"><PIC-LEGEND><TITLE>Legende</TITLE><PICTURE FILENAME=\"" +
         kP +
         "Qor-Pelvanor/BILD/0042.jpg\"/></PIC-LEGEND><PIC-TEXT-CONTENT><TAVEN-TABLE><TABLE-BODY><ROW><CELL><PARA>1</"
         "PARA>"
         "</CELL><CELL><PARA>Schraube</PARA></CELL></ROW></TABLE-BODY></TAVEN-TABLE></PIC-TEXT-CONTENT></PIC-TEXT>"
         "<NOTE><NOTE-HEAD><SYMBOL FILENAME=\"" +
         kP +
         "Qor-Pelvanor/SYMBOL/warn.png\"/><PARA>Achtung</PARA></NOTE-HEAD>"
         "<PARA>Motor hei\xC3\x9F</PARA></NOTE></SECT-CONTENT></SECT>";
}

// What Render hands to a test. The text serves for substring searches, the other fields come from
// parsing that text again as HTML. If an id occurs twice, the later element overwrites the earlier
// one in both maps.
struct SHtml {
  std::string text;                              // the transformation's output
  int parseErrors = 0;                           // errors of libxml2's HTML parser on it
  std::vector<std::string> hrefs;                // every href, in document order
  std::map<std::string, std::string> idText;     // element id -> its text
  std::map<std::string, std::string> idOnclick;  // element id -> its onclick
};

// Callback for libxml2; ctx is the int counter registered with it. Warnings stay below
// XML_ERR_ERROR and are not counted.
void CountError(void* ctx, xmlErrorPtr error)
{
  if (error && error->level >= XML_ERR_ERROR) ++*static_cast<int*>(ctx);
}

// Loops over the siblings and recurses into the children, each element before its content, which
// gives the hrefs in document order. A null node simply ends the loop, so an empty tree needs no
// check by the caller.
void Walk(xmlNodePtr node, SHtml& out)
{
  for (xmlNodePtr n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      // The first half of the pair tells whether the attribute exists, so an empty href is still
      // recorded while a missing one is not. xmlGetProp returns a copy that has to be freed here.
      auto attr = [n](const char* name) {
        xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
        std::string s = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
        return std::make_pair(v != nullptr, s);
      };
      if (auto h = attr("href"); h.first) out.hrefs.push_back(h.second);
      if (auto id = attr("id"); id.first) {
        // Joins the text of all descendants, so an id on an outer element also carries the words
        // of the elements inside it.
        xmlChar* t = xmlNodeGetContent(n);
        out.idText[id.second] = t ? reinterpret_cast<const char*>(t) : "";
        xmlFree(t);
        out.idOnclick[id.second] = attr("onclick").second;
      }
      Walk(n->children, out);
    }
  }
}

// Compiles the style sheet once for the whole suite and keeps it in s_sheet. Render makes its own
// document, security settings and context for each call, so no test depends on what another one
// rendered.
class StyleSheetTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    std::string xsl;
    ASSERT_TRUE(medium::GetResource("Qor-Pelvanor-CD.xsl", xsl));
    xmlDocPtr doc =
        xmlReadMemory(xsl.data(), static_cast<int>(xsl.size()), "Qor-Pelvanor-CD.xsl", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    // On success the style sheet owns doc, and xsltFreeStylesheet frees both later; freeing doc
    // here as well would release it twice.
    s_sheet = xsltParseStylesheetDoc(doc);
    ASSERT_NE(s_sheet, nullptr);
  }
  static void TearDownTestSuite()
  {
    if (s_sheet) xsltFreeStylesheet(s_sheet);
    s_sheet = nullptr;
  }

  // Transforms the document with every file and network access forbidden, then parses the result as HTML.
  static SHtml Render(const std::string& utf8Document, bool bom = true)
  {
    SHtml out;
    std::string bytes = ToUtf16Le(utf8Document, bom);
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "Temp.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // ASSERT_NE cannot be used in a function that returns a value, hence the expectation followed
    // by an early return with an empty SHtml.
    EXPECT_NE(doc, nullptr);
    if (!doc) return out;

    // Reading or writing files, creating folders and both network directions are each forbidden. A
    // sheet that came to need document() or an output file would therefore fail here.
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
      xsltSetSecurityPrefs(prefs, o, xsltSecurityForbid);
    xsltTransformContextPtr ctxt = xsltNewTransformContext(s_sheet, doc);
    // The settings must be attached before the transformation starts, and the context only refers
    // to them, so they are freed after it.
    xsltSetCtxtSecurityPrefs(prefs, ctxt);
    xmlDocPtr res = xsltApplyStylesheetUser(s_sheet, doc, nullptr, nullptr, nullptr, ctxt);
    EXPECT_NE(res, nullptr);
    // A result tree can come back even though an instruction failed on the way; the state of the
    // context reveals that.
    EXPECT_EQ(ctxt->state, XSLT_STATE_OK);
    if (res) {
      xmlChar* buf = nullptr;
      int len = 0;
      // Serializes by the sheet's own xsl:output settings and not as a plain XML dump. The buffer
      // belongs to the caller.
      xsltSaveResultToString(&buf, &len, res, s_sheet);
      if (buf) out.text.assign(reinterpret_cast<const char*>(buf), len);
      xmlFree(buf);
      xmlFreeDoc(res);
    }
    // The context refers to the source document and the settings, so it goes first.
    xsltFreeTransformContext(ctxt);
    xsltFreeSecurityPrefs(prefs);
    xmlFreeDoc(doc);

    // The handler is registered just around the HTML parser, so that messages of the XML and XSLT
    // steps are not counted. It has to be removed again because it points into the local out.
    xmlSetStructuredErrorFunc(&out.parseErrors, CountError);
    htmlDocPtr html =
        htmlReadMemory(out.text.data(), static_cast<int>(out.text.size()), "out.htm", "UTF-8", HTML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    EXPECT_NE(html, nullptr);
    if (html) {
      Walk(xmlDocGetRootElement(html), out);
      xmlFreeDoc(html);
    }
    return out;
  }

  // Compares with the serialized text, so a searched string must match markup, quotes and escapes
  // exactly as they are written out.
  static bool Has(const SHtml& h, const std::string& s) { return h.text.find(s) != std::string::npos; }

  static xsltStylesheetPtr s_sheet;
};

xsltStylesheetPtr StyleSheetTest::s_sheet = nullptr;

TEST_F(StyleSheetTest, EachKindShowsTheRightParts)
{
  struct SCase {
    const char* name;
    std::string instruction;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // Without an instruction, or with totdok, each part is shown. stddok keeps parts without GUELT
  // and those with BASIS="1". fildok keeps parts without GUELT and those whose key is listed;
  // BASIS does not help there, so Basis-B1 disappears when just B2 and S507 are chosen. A nested
  // part also needs its parent shown: with S507 alone fulfilled it stays hidden, with B1 and S507
  // it appears.
  const std::vector<SCase> cases = {
      {"no instruction",
       "",
       {"Ungebunden", "Nur-ABS", "Basis-B1", "Nur-B2", "Teilname-S50", "Basis-ohne-Bindung", "Verschachtelt-B1-S507",
        "Zeile-B2"},
       {}},
      {"total",
       "<?guelt totdok?>",
       {"Ungebunden", "Nur-ABS", "Basis-B1", "Nur-B2", "Teilname-S50", "Basis-ohne-Bindung", "Verschachtelt-B1-S507",
        "Zeile-B2"},
       {}},
      {"basic",
       "<?guelt stddok?>",
       {"Ungebunden", "Basis-B1", "Basis-ohne-Bindung"},
       {"Nur-ABS", "Nur-B2", "Teilname-S50", "Verschachtelt-B1-S507", "Zeile-B2"}},
      {"filtered",
       "<?guelt fildok::" + kB2 + ":" + kS507 + "?>",
       {"Ungebunden", "Nur-ABS", "Nur-B2", "Basis-ohne-Bindung", "Zeile-B2"},
       {"Basis-B1", "Teilname-S50", "Verschachtelt-B1-S507"}},
      {"filtered, both parents",
       "<?guelt fildok::" + kB1 + ":" + kS507 + "?>",
       {"Ungebunden", "Nur-ABS", "Basis-B1", "Verschachtelt-B1-S507"},
       {"Nur-B2", "Teilname-S50", "Zeile-B2"}},
      {"filtered, nothing chosen",
       "<?guelt fildok::?>",
       {"Ungebunden", "Basis-ohne-Bindung"},
       {"Nur-ABS", "Basis-B1", "Nur-B2", "Teilname-S50", "Verschachtelt-B1-S507", "Zeile-B2"}},
      {"filtered, open entry only", "<?guelt fildok::X/X/X/X/X/X?>", {"Ungebunden"}, {"Nur-ABS", "Basis-B1", "Nur-B2"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SHtml h = Render(MakeDocument(c.instruction, ValidityBody()));
    EXPECT_EQ(h.parseErrors, 0);
    EXPECT_TRUE(Has(h, "<html")) << h.text;
    for (const auto& s : c.shown) EXPECT_TRUE(Has(h, s)) << s;
    // The hidden words matter as much as the shown ones: a sheet that ignored the instruction
    // would pass the loop above.
    for (const auto& s : c.hidden) EXPECT_FALSE(Has(h, s)) << s;
    // The filter section and its instruction never reach the page.
    EXPECT_FALSE(Has(h, "guelt"));
    // "guelt" is the name of the instruction, the other strings are pieces of its content; the
    // content would show if the sheet copied the instruction as text.
    EXPECT_FALSE(Has(h, "dok::"));
    EXPECT_FALSE(Has(h, "stddok"));
    EXPECT_FALSE(Has(h, "totdok"));
  }
}

TEST_F(StyleSheetTest, OnlyTheTotalDocumentationMarksBoundParts)
{
  SHtml total = Render(MakeDocument("<?guelt totdok?>", ValidityBody()));
  // The badge shows the last part of the key, and the full key stands in the title attribute.
  EXPECT_TRUE(Has(total, "class=\"badge\">S507<"));
  EXPECT_TRUE(Has(total, "title=\"" + kS507 + "\""));
  SHtml filtered = Render(MakeDocument("<?guelt fildok::" + kS507 + "?>", ValidityBody()));
  EXPECT_FALSE(Has(filtered, "class=\"badge\""));
  // The bound paragraph itself is there, so the missing badge is not merely the result of a
  // missing part.
  EXPECT_TRUE(Has(filtered, "Nur-ABS"));
}

// The first shown section's title is the page heading; the others step down with their depth. A bound
// section keeps its own class beside the mark.
TEST_F(StyleSheetTest, SectionTitlesBecomeHeadingsByDepth)
{
  // Two top sections, the first with sections nested two deep. The first top title becomes h1 and
  // the second h2, while the nested ones get h3 and h4 by their depth.
  const std::string body =
      "<SECT STYLE=\"arbeit\" ANKER=\"S1\"><TITLE>Erster</TITLE><SECT-CONTENT><PARA>a</PARA>"
      "<SECT><TITLE>Unter-Eins</TITLE><SECT-CONTENT><SECT><TITLE>Tief</TITLE></SECT></SECT-CONTENT></SECT>"
      "</SECT-CONTENT></SECT>"
      "<SECT STYLE=\"daten\" GUELT=\"" +
      kB2 + "\"><TITLE>Zweiter</TITLE><SECT-CONTENT><PARA>b</PARA></SECT-CONTENT></SECT>";
  SHtml total = Render(MakeDocument("<?guelt totdok?>", body));
  EXPECT_EQ(total.parseErrors, 0);
  EXPECT_TRUE(Has(total, "<h1>Erster</h1>")) << total.text;
  EXPECT_TRUE(Has(total, "<h3>Unter-Eins</h3>"));
  EXPECT_TRUE(Has(total, "<h4>Tief</h4>"));
  EXPECT_TRUE(Has(total, "<h2>Zweiter</h2>"));
  // The bound section gets "cond" added to its classes and its key as title; the unbound one below
  // gets neither, but keeps its anchor as id.
  EXPECT_TRUE(Has(total, "<div class=\"sect daten cond\" title=\"" + kB2 + "\">"));
  EXPECT_TRUE(Has(total, "<div class=\"sect arbeit\" id=\"S1\">"));
  EXPECT_TRUE(Has(total, "<title>Qor-Pelvanor \xE2\x80\x93 Erster</title>"));
  // A section the filter leaves out names neither the page nor its heading: the first shown one does.
  const std::string bound = "<SECT GUELT=\"" + kB2 + "\"><TITLE>Gebunden</TITLE></SECT>" + body;
  // The bound section now stands first. stddok hides it, so Erster has to move up to h1 and into
  // the page title; with totdok it is shown and pushes Erster down to h2.
  SHtml basic = Render(MakeDocument("<?guelt stddok?>", bound));
  EXPECT_FALSE(Has(basic, "Gebunden")) << basic.text;
  EXPECT_TRUE(Has(basic, "<h1>Erster</h1>"));
  EXPECT_TRUE(Has(basic, "<title>Qor-Pelvanor \xE2\x80\x93 Erster</title>"));
  EXPECT_FALSE(Has(basic, "Zweiter"));
  SHtml all = Render(MakeDocument("<?guelt totdok?>", bound));
  EXPECT_TRUE(Has(all, "<h1>Gebunden</h1>"));
  EXPECT_TRUE(Has(all, "<h2>Erster</h2>"));
}

TEST_F(StyleSheetTest, LinksUseTheViewersSchemes)
{
  // Without the mark the parser has to recognize UTF-16LE from the first bytes, 3C 00 3F 00.
  for (bool bom : {true, false}) {
    SCOPED_TRACE(bom ? "with BOM" : "without BOM");
    SHtml h = Render(MakeDocument("<?guelt totdok?>", LinkBody()), bom);
    EXPECT_EQ(h.parseErrors, 0);
    ASSERT_FALSE(h.hrefs.empty());
    for (const std::string& href : h.hrefs) {
      // A closed list: an href that begins in any other way fails, so a new scheme in the sheet
      // has to be added here too.
      const bool known = href.rfind(kP, 0) == 0 || href.rfind("image::", 0) == 0 || href == "app:find" ||
                         href.rfind("deriromax::", 0) == 0 || href.rfind("#", 0) == 0;
      EXPECT_TRUE(known) << href;
    }
    auto count = [&h](const std::string& href) {
      int n = 0;
      for (const auto& x : h.hrefs) n += x == href;
      return n;
    };
    EXPECT_EQ(count(kP + "Qor-Pelvanor/TD/11/K101/01/TD.XML"), 1);
    EXPECT_EQ(count("deriromax::Qor-Pelvanor/Tools/Unit.htm"), 1);
    // Not an exact count, because the page has a search control of its own with the same href
    // besides the link in the body.
    EXPECT_GE(count("app:find"), 1);
    EXPECT_EQ(count("#B1"), 1);
    // The picture is referred to twice without sizes, so both links carry the defaults 160 x 120
    // and 694 x 520. The PICTURE element with the same file becomes an img source and must not
    // raise the count to 3.
    EXPECT_EQ(count("image::" + kP + "Qor-Pelvanor/BILD/0042.jpg::160::120::694::520"), 2);
    EXPECT_EQ(count("image::" + kP + "Qor-Pelvanor/BILD/0043.jpg::200::150::800::600"), 1);
    // PW="-5" and PH="x" are no usable sizes, so the defaults take their place and not the given
    // text.
    EXPECT_EQ(count("image::" + kP + "Qor-Pelvanor/BILD/0044.jpg::160::120::694::520"), 1);
    EXPECT_TRUE(Has(h, "src=\"" + kP + "Qor-Pelvanor/BILD/0042.jpg\""));
    EXPECT_TRUE(Has(h, "src=\"" + kP + "Qor-Pelvanor/SYMBOL/warn.png\""));
    // A script link is shown as text, never as a link.
    EXPECT_TRUE(Has(h, "Skript"));
    // Finds the scheme however its first letters are written; the visible word Skript has no colon
    // and does not match.
    EXPECT_FALSE(Has(h, "ript:"));
    EXPECT_FALSE(Has(h, "SECTION.0042.TIF"));
    EXPECT_TRUE(Has(h, "id=\"B1\""));
    EXPECT_TRUE(Has(h, "id=\"S1\""));
  }
}

TEST_F(StyleSheetTest, BlocksStartClosedAndOpenThroughTheExpandElement)
{
  SHtml h = Render(MakeDocument("<?guelt totdok?>", LinkBody()));
  EXPECT_EQ(h.idText["expand"], "close");
  // count is used because indexing the map would insert an empty entry and make a missing element
  // look like an empty one.
  ASSERT_EQ(h.idText.count("klappenauf"), 1u);
  EXPECT_FALSE(h.idOnclick["klappenauf"].empty());
  // The serialized page contains the entity &nbsp; and not the character itself, so the entity is
  // searched for.
  EXPECT_TRUE(Has(h, ">(+)&nbsp;Weitere Hinweise<"));
  EXPECT_TRUE(Has(h, "display:none"));

  // A document without blocks has neither element.
  SHtml plain = Render(MakeDocument("<?guelt totdok?>",
                                    "<SECT STYLE=\"text\"><TITLE>T</TITLE><SECT-CONTENT>"
                                    "<PARA>x</PARA></SECT-CONTENT></SECT>"));
  EXPECT_EQ(plain.idText.count("expand"), 0u);
  EXPECT_EQ(plain.idText.count("klappenauf"), 0u);
  EXPECT_EQ(plain.parseErrors, 0);
}

// The page's own controls speak the language the document's root names: the generator's root, filled
// as the viewer's builder fills it. A language the sheet has no words for reads German.
TEST_F(StyleSheetTest, PageControlsSpeakTheLanguageTheRootNames)
{
  // Each row holds a language code, the words of the two controls and the three names for the kind
  // of documentation. The last row, 03, has no words in the sheet and expects the German ones.
  const struct {
    const char* language;
    const char* find;
    const char* blocks;
    const char* basic;
    const char* filtered;
    const char* total;
  } cases[] = {
      {"01", "Im Dokument suchen", "Alle Abschnitte auf- / zuklappen", "Basisdokumentation",
       "Fahrzeugbezogene Dokumentation", "Totaldokumentation"},
      {"02", "Find in document", "Open / close all sections", "Basic documentation", "Vehicle-specific documentation",
       "Total documentation"},
      {"08", "文書内を検索", "すべての項目を開く／閉じる", "基本文書", "車両別文書", "全文書"},
      {"16", "Поиск в документе", "Развернуть / свернуть все разделы", "Базовая документация",
       "Документация для данного автомобиля", "Полная документация"},
      {"03", "Im Dokument suchen", "Alle Abschnitte auf- / zuklappen", "Basisdokumentation",
       "Fahrzeugbezogene Dokumentation", "Totaldokumentation"},
  };
  for (const auto& c : cases) {
    // Pairs each instruction with the name the page must show for it, so every language is
    // rendered three times.
    const std::pair<std::string, const char*> kinds[] = {
        {"<?guelt stddok?>", c.basic}, {"<?guelt fildok::" + kB1 + "?>", c.filtered}, {"<?guelt totdok?>", c.total}};
    for (const auto& [instruction, kind] : kinds) {
      SCOPED_TRACE(std::string(c.language) + " " + instruction);
      medium::CDocXml doc("POS", c.language);
      doc.AddRaw(LinkBody());
      std::string text = doc.Text();
      // The generator's text lacks the style-sheet instruction, which has to stand before the root
      // element.
      text.insert(text.find("<TAVEN-OUT\r\n"), medium::CDocXml::StyleSheetInstruction());
      // Depends on FilterSection being in the text exactly as the generator writes it: if it were
      // not found, replace would throw std::out_of_range.
      text.replace(text.find(medium::CDocXml::FilterSection()), medium::CDocXml::FilterSection().size(),
                   "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT>" + instruction + "</SECT-CONTENT></SECT>");
      SHtml h = Render(text);
      EXPECT_EQ(h.parseErrors, 0);
      // The whole anchor element is compared, so the word must be the label of the search link and
      // not just occur somewhere on the page.
      EXPECT_TRUE(Has(h, "<a href=\"app:find\">" + std::string(c.find) + "</a>")) << h.text.substr(0, 4000);
      EXPECT_EQ(h.idText["klappenauf"], c.blocks);
      EXPECT_TRUE(Has(h, "<span class=\"kind\">" + std::string(kind) + "</span>"));
    }
  }
}

TEST_F(StyleSheetTest, ByteExactFilterSectionAndMarkupInTextSurvive)
{
  // The filter section exactly as the builder fills it, and text with characters that need escaping.
  std::string doc = std::string(
                        "<?xml-stylesheet type=\"text/xsl\" href=\"Qor-Pelvanor-CD.xsl\"?><TAVEN-OUT\r\n"
                        "DOCTYPE=\"TD\"\r\n>\r\n") +
                    kFilterStart + "<?guelt stddok?>" + kFilterEnd +
                    "\r\n<SECT STYLE=\"daten\"><TITLE>Werte &lt;script&gt; &amp; Ma\xC3\x9F"
                    "e</TITLE><SECT-CONTENT>"
                    "<PARA>M\xC2\xA0"
                    "8 \xE2\x82\xAC \xF0\x9F\x94\xA7</PARA></SECT-CONTENT></SECT>\r\n</TAVEN-OUT>";
  // There is neither an XML declaration nor a byte order mark here, so the encoding can be told
  // only from the first bytes.
  SHtml h = Render(doc, false);
  EXPECT_EQ(h.parseErrors, 0);
  // The escaped tag in the title must still be escaped in the output; otherwise the browser would
  // see a real script element.
  EXPECT_FALSE(Has(h, "<script>"));
  EXPECT_TRUE(Has(h, "&lt;script&gt;"));
  // The euro sign and the character beyond FFFF are expected as UTF-8 bytes, not as numeric
  // references. The second one went in as a surrogate pair.
  EXPECT_TRUE(Has(h, "\xE2\x82\xAC"));
  EXPECT_TRUE(Has(h, "\xF0\x9F\x94\xA7"));
  EXPECT_FALSE(Has(h, "stddok"));
}

// A missing file gives an empty string, so the checks for empty pages below are checks for
// existence as well.
std::string ReadSheetFile(const std::filesystem::path& path)
{
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Counts the errors of libxml2's HTML parser in a page and, if asked, returns its hrefs. No
// encoding is passed, so the parser goes by the charset the page names. A page without any tree
// counts as one more error and leaves hrefs untouched.
int HtmlErrors(const std::string& page, std::vector<std::string>* hrefs = nullptr)
{
  int errors = 0;
  xmlSetStructuredErrorFunc(&errors, CountError);
  htmlDocPtr html = htmlReadMemory(page.data(), static_cast<int>(page.size()), "page.htm", nullptr, HTML_PARSE_NONET);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (!html) return errors + 1;
  SHtml walked;
  Walk(xmlDocGetRootElement(html), walked);
  if (hrefs) *hrefs = walked.hrefs;
  xmlFreeDoc(html);
  return errors;
}

TEST(StaticFiles, EveryLanguageGetsEveryHelpPage)
{
  CTempDir dir;
  ASSERT_TRUE(medium::WriteStaticFiles(dir.Path().string()));
  ASSERT_EQ(medium::HelpPageNames().size(), 19u);
  for (const std::string lang : {"01", "02", "08", "16"}) {
    std::string inhaltTitle;
    for (const std::string& page : medium::HelpPageNames()) {
      SCOPED_TRACE(lang + "/" + page);
      const std::string text = ReadSheetFile(dir.Path() / "Help" / lang / page);
      ASSERT_FALSE(text.empty());
      EXPECT_NE(text.find("charset=utf-8"), std::string::npos);
      // An @ is taken for an unfilled placeholder, so no help page may use the character in its
      // text.
      EXPECT_EQ(text.find('@'), std::string::npos) << "placeholder left";
      EXPECT_EQ(text.find("<h1></h1>"), std::string::npos);
      std::vector<std::string> hrefs;
      EXPECT_EQ(HtmlErrors(text, &hrefs), 0);
      // Every link stays inside the help folder and finds its page.
      for (const std::string& href : hrefs)
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Help" / lang / href)) << href;
      if (page == "Inhalt.htm") {
        // Of the 19 pages 18 are left to link to, and one further link is expected besides them.
        EXPECT_EQ(hrefs.size(), 1u + 18u);
      }
    }
  }
  // Languages differ, and the pages are no copies of one another.
  EXPECT_NE(ReadSheetFile(dir.Path() / "Help/01/tesd0h2f.htm"), ReadSheetFile(dir.Path() / "Help/02/tesd0h2f.htm"));
  EXPECT_NE(ReadSheetFile(dir.Path() / "Help/16/tesd0h2f.htm"), ReadSheetFile(dir.Path() / "Help/16/tesd84x3.htm"));
}

TEST(StaticFiles, StyleSheetNoticePagesAndToolsPage)
{
  CTempDir dir;
  ASSERT_TRUE(medium::WriteStaticFiles(dir.Path().string()));
  std::string xsl;
  ASSERT_TRUE(medium::GetResource("Qor-Pelvanor-CD.xsl", xsl));
  // The sheet must be copied byte for byte, since the other tests here use the resource and not
  // the written file.
  EXPECT_EQ(ReadSheetFile(dir.Path() / "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl"), xsl);
  for (const std::string lang : {"01", "02", "08", "16"}) {
    for (const std::string& name :
         {"Datas/Hinweis/Hinweis_" + lang + ".htm", "Datas/Vorwort/Vorwort" + lang + ".htm"}) {
      const std::string page = ReadSheetFile(dir.Path() / name);
      ASSERT_FALSE(page.empty()) << name;
      EXPECT_NE(page.find("charset=utf-8"), std::string::npos) << name;
      EXPECT_EQ(HtmlErrors(page), 0) << name;
    }
  }
  std::vector<std::string> hrefs;
  const std::string unit = ReadSheetFile(dir.Path() / "Datas/Tessid/Qor-Pelvanor/Tools/Unit.htm");
  EXPECT_EQ(HtmlErrors(unit, &hrefs), 0);
  ASSERT_EQ(hrefs.size(), 1u);
  EXPECT_NE(hrefs[0].find(".htm"), std::string::npos);
  // The link is resolved from the folder of Unit.htm, the way a browser would follow a relative
  // href.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Datas/Tessid/Qor-Pelvanor/Tools" / hrefs[0]));
}

TEST(StaticFiles, DeterministicAndOptionsLeavePagesOut)
{
  CTempDir a, b;
  medium::SStaticFileOptions options;
  options.helpLanguages = {"01", "02"};
  // An omitted page is named with its language in front, so the page of the same name in 01 is
  // still written.
  options.omittedHelpPages = {"02/tesd_TD.htm"};
  ASSERT_TRUE(medium::WriteStaticFiles(a.Path().string(), options));
  ASSERT_TRUE(medium::WriteStaticFiles(b.Path().string(), options));
  EXPECT_FALSE(std::filesystem::exists(a.Path() / "Help/02/tesd_TD.htm"));
  EXPECT_TRUE(std::filesystem::exists(a.Path() / "Help/01/tesd_TD.htm"));
  EXPECT_FALSE(std::filesystem::exists(a.Path() / "Help/08"));
  // Walks the first tree and looks up the same relative path in the second. A file missing there
  // reads as empty and so differs from any page with content.
  for (const auto& e : std::filesystem::recursive_directory_iterator(a.Path()))
    if (e.is_regular_file()) {
      EXPECT_EQ(ReadSheetFile(e.path()), ReadSheetFile(b.Path() / std::filesystem::relative(e.path(), a.Path())))
          << e.path();
    }

  std::string out;
  // An unknown language, a page name outside the list, here one with a path in it, and an unknown
  // kind of notice are refused through the return value, without an exception.
  EXPECT_FALSE(medium::MakeHelpPage("99", "Inhalt.htm", out));
  EXPECT_FALSE(medium::MakeHelpPage("01", "../x.htm", out));
  EXPECT_FALSE(medium::MakeNoticePage("Other", "01", out));

  // A regular file as the root makes it impossible to create folders below it, whatever the user's
  // rights. It is made after the comparison above and so does not disturb it.
  const std::filesystem::path file = a.Path() / "plain-file";
  std::ofstream(file) << "x";
  EXPECT_FALSE(medium::WriteStaticFiles(file.string()));
}

}  // namespace
