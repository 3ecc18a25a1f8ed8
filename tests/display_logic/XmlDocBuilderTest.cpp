/*
 * Follows a stored document from the database to the viewer. Its content is unpacked and turned
 * from UTF-16 into a working text of plain characters and references, its links are made absolute,
 * its filter section is filled, and the result is written as a UTF-16 file beside a copy of the
 * style sheet. The text steps are tested on their own first, then through the builder, whose
 * constructor loads the document and whose WriteAndShow writes the file and sends the viewer a
 * request. File names depend on process-wide numbering, which has to be reset between tests.
 * Documents meant to be found are added before the fixture is opened and the builder made.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "display/ViewerLauncher.h"
#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "medium/BinaryCodec.h"
#include "medium/BrokenCases.h"
#include "medium/TextCodec.h"
#include "model/FilterDok.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityKind.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/BytesRead.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// The expected texts are typed as UTF-8 here, while the stored documents and the written files
// hold UTF-16 in little-endian order.
std::string U16(const std::string& utf8) { return medium::Utf8ToUtf16Le(utf8); }

// Records what the builder hands to its shower, each test starting a new series of file names.
struct CSeams : CShowerRecorder {
  // The numbering lives in globals, so it is reset on both sides: at the start against what an
  // earlier test left, and at the end for tests that do not use this type.
  CSeams() { ResetTempXmlNumbering(); }
  ~CSeams() override { ResetTempXmlNumbering(); }
};

// The text built here also contains an empty filter section, on which the tests about kinds rely.
std::string SimpleDoc(const std::string& body = "<PARA>Text</PARA>")
{
  medium::CDocXml doc("POS");
  doc.AddSection("text", "S1", "Titel", body);
  return doc.Text();
}

}  // namespace

TEST(WorkingTextTest, RoundTripKeepsTheDocumentsOwnReferences)
{
  // U+00E4, a stored byte-order mark in the middle, the document's own references and an ampersand.
  const std::string utf16 =
      std::string("\xFF\xFE", 2) + U16("a\xC3\xA4") + std::string("\xFF\xFE", 2) + U16("&#60;&#32;&amp;\xE2\x82\xAC");
  // Both byte-order marks are dropped, the one at the start and the one in the middle. Every
  // ampersand of the document becomes "&#038;", so its own "&#60;" cannot be taken for a reference
  // that the conversion made, like "&#228;" for the a-umlaut.
  const std::string working = Utf16ToWorkingText(utf16);
  EXPECT_EQ(working, "a&#228;&#038;#60;&#038;#32;&#038;amp;&#8364;");
  // The way back resolves one level of references only: "&#038;#60;" becomes "&#60;" again and not
  // "<", which would break the XML. No byte-order mark is added here.
  EXPECT_EQ(WorkingTextToUtf16(working), U16("a\xC3\xA4&#60;&#32;&amp;\xE2\x82\xAC"));
}

TEST(WorkingTextTest, OddByteAndZeroUnitEndTheText)
{
  // A last byte without its partner is dropped, and a zero unit ends the text even when more
  // follows.
  EXPECT_EQ(Utf16ToWorkingText(U16("ab") + "c"), "ab");
  EXPECT_EQ(Utf16ToWorkingText(U16("ab") + std::string(2, '\0') + U16("cd")), "ab");
  // References stand for UTF-16 units and not for whole characters: U+1F527 lies above FFFF and
  // gives its two surrogates, 55357 (D83D) and 56615 (DD27). The literal is split after \xBC
  // because the "f" that follows would be read as another hex digit.
  EXPECT_EQ(Utf8ToWorkingText("/Pr\xC3\xBC"
                              "fstand/\xF0\x9F\x94\xA7"),
            "/Pr&#252;fstand/&#55357;&#56615;");
  // A byte that is not valid UTF-8 becomes the replacement character U+FFFD, which is 65533.
  EXPECT_EQ(Utf8ToWorkingText("a\xFF"), "a&#65533;");
}

TEST(XmlDocBuilderSplitTest, AddressPartsFromThePath)
{
  CDocFixture fx;
  // The parts after the base folder are brand, info type, hardware, variant, language, an optional
  // anchor and the file. With one folder fewer the anchor is empty and the file is still the last
  // part. Backslashes separate like slashes, and "pos" comes out as "POS".
  struct Case {
    std::string path;
    CXmlDocBuilder::SDocAddress want;
  } cases[] = {
      {fx.DocPath("pos/1120/K101/01/0001/POS.XML"), {"Qor-Pelvanor", "POS", "1120", "K101", "01", "0001", "POS.XML"}},
      {fx.DocPath("AD/11/K101/01/AD.XML"), {"Qor-Pelvanor", "AD", "11", "K101", "01", "", "AD.XML"}},
      {fx.Root() + "Datas\\Tessid\\Qor-Pelvanor\\TD\\11\\K101\\01\\TD.XML",
       {"Qor-Pelvanor", "TD", "11", "K101", "01", "", "TD.XML"}},
  };
  for (const Case& c : cases) {
    const auto a = CXmlDocBuilder::SplitDocumentPath(c.path);
    EXPECT_EQ(a.brand, c.want.brand) << c.path;
    EXPECT_EQ(a.infoType, c.want.infoType) << c.path;
    EXPECT_EQ(a.hardware, c.want.hardware) << c.path;
    EXPECT_EQ(a.variant, c.want.variant) << c.path;
    EXPECT_EQ(a.language, c.want.language) << c.path;
    EXPECT_EQ(a.anchor, c.want.anchor) << c.path;
    EXPECT_EQ(a.file, c.want.file) << c.path;
  }
}

TEST(XmlDocBuilderUnpackTest, StoredForms)
{
  const std::string plain = U16("<X/>");
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(medium::PackContentBytes(plain, false)), plain);
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(medium::PackContentBytes(plain, true)), plain);
  // Content without a pack mark is taken as plain and returned unchanged.
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(plain), plain);
  const std::string seven = medium::ContentCase(medium::EContentCase::SevenBytePak);
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(seven), seven);
  // Damaged packed content gives an empty string, never a part of the text or an error to catch.
  for (auto c :
       {medium::EContentCase::ZeroSizePak, medium::EContentCase::CorruptZlib, medium::EContentCase::LyingSizeSmall,
        medium::EContentCase::LyingSizeHuge, medium::EContentCase::TruncatedZlib}) {
    EXPECT_EQ(CXmlDocBuilder::UnpackContent(medium::ContentCase(c)), "") << static_cast<int>(c);
  }
  // The length 7 is given because the literal contains zero bytes, at which a string made from the
  // bare literal would stop.
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(std::string("+PAK\x05\x00\x00", 7) + "x"), "");
}

TEST(XmlDocBuilderTextTest, RewriteLinkPaths)
{
  // A link that begins with the brand gets the base folder in front, and one that climbs exactly
  // four folders gets base folder and brand. Backslashes are turned only inside a rewritten link,
  // so B="a\b" stays. A shorter climb such as "../x" and a link to another brand are left alone.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"<X FILENAME=\"Qor-Pelvanor/SYMBOL/w.png\"/>", "<X FILENAME=\"/m/Datas/Tessid/Qor-Pelvanor/SYMBOL/w.png\"/>"},
      {"<X FILENAME=\"Qor-Pelvanor\\POS\\1\\POS.XML\" B=\"a\\b\"/>",
       "<X FILENAME=\"/m/Datas/Tessid/Qor-Pelvanor/POS/1/POS.XML\" B=\"a\\b\"/>"},
      {"<P LINK=\"Qor-Pelvanor/BILD/1.jpg\"/>", "<P LINK=\"/m/Datas/Tessid/Qor-Pelvanor/BILD/1.jpg\"/>"},
      {"<P LINK=\"Qor-Pelvanor\\BILD\\1.jpg\"/>", "<P LINK=\"/m/Datas/Tessid/Qor-Pelvanor/BILD/1.jpg\"/>"},
      {"<P LINK=\"..\\..\\..\\..\\POS\\1\\POS.XML\"/>", "<P LINK=\"/m/Datas/Tessid/Qor-Pelvanor/POS/1/POS.XML\"/>"},
      {"<P LINK=\"../../../../POS/1/POS.XML\"/><P LINK=\"../x\"/>",
       "<P LINK=\"/m/Datas/Tessid/Qor-Pelvanor/POS/1/POS.XML\"/><P LINK=\"../x\"/>"},
      {"<P LINK=\"Other/BILD/1.jpg\"/>", "<P LINK=\"Other/BILD/1.jpg\"/>"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    CXmlDocBuilder::RewriteLinkPaths(text, "/m/Datas/Tessid/", "Qor-Pelvanor");
    EXPECT_EQ(text, c.out);
  }
  // A working folder with non-ASCII characters and an ampersand is written as references.
  std::string text = "<P LINK=\"Qor-Pelvanor/BILD/1.jpg\"/>";
  CXmlDocBuilder::RewriteLinkPaths(text,
                                   "/Pr\xC3\xBC"
                                   "f & Co/Datas/Tessid/",
                                   "Qor-Pelvanor");
  // The folder's ampersand is escaped twice: for XML it becomes "&amp;", and that ampersand then
  // becomes "&#038;" as in any working text. Converting to UTF-16 removes the outer level and
  // leaves a valid "&amp;" in the attribute.
  EXPECT_EQ(text, "<P LINK=\"/Pr&#252;f &#038;amp; Co/Datas/Tessid/Qor-Pelvanor/BILD/1.jpg\"/>");
  EXPECT_EQ(WorkingTextToUtf16(text), U16("<P LINK=\"/Pr\xC3\xBC"
                                          "f &amp; Co/Datas/Tessid/Qor-Pelvanor/BILD/1.jpg\"/>"));
}

TEST(XmlDocBuilderTextTest, StyleSheetInstructionPlace)
{
  const std::string pi = medium::CDocXml::StyleSheetInstruction();
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
  // The place depends on what follows the root's name. With a line break there, the instruction
  // goes directly before the root; with a blank, it goes right behind the declaration, ahead of
  // the line break. Without a declaration it comes first.
  struct Case {
    std::string in, out;
  } cases[] = {
      {decl + "\r\n<TAVEN-OUT\r\nA=\"1\">", decl + "\r\n" + pi + "<TAVEN-OUT\r\nA=\"1\">"},
      {decl + "\r\n<TAVEN-OUT A=\"1\">", decl + pi + "\r\n<TAVEN-OUT A=\"1\">"},
      {"<DOKUMENT/>", pi + "<DOKUMENT/>"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    CXmlDocBuilder::InsertStyleSheetInstruction(text);
    EXPECT_EQ(text, c.out);
  }
  EXPECT_EQ(pi.size(), 61u);
}

TEST(XmlDocBuilderTextTest, FilterSectionWhateverItsLineEnds)
{
  // The filled section is written on one line, whatever line ends and blanks the stored one had.
  const std::string filled = "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT><?guelt stddok?></SECT-CONTENT></SECT>";
  const std::string stored = medium::CDocXml::FilterSection();
  ASSERT_EQ(stored.size(), 77u);
  std::string lf = stored;
  // Each pass shortens the text by one CR, so the loop ends once no CR LF is left.
  for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.replace(p, 2, "\n");
  // Every empty filter section is filled, not just the first. Extra blanks inside the tags are
  // accepted, but "SECTSTYLE" is another element and stays, and so does a section that already has
  // content.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a" + stored + "b" + stored, "a" + filled + "b" + filled},
      {lf, filled},
      {"<SECT STYLE=\"filter\" ><NO-TITLE/><SECT-CONTENT ></SECT-CONTENT\t></SECT >", filled},
      {"<SECTSTYLE=\"filter\"><NO-TITLE/><SECT-CONTENT></SECT-CONTENT></SECT>",
       "<SECTSTYLE=\"filter\"><NO-TITLE/><SECT-CONTENT></SECT-CONTENT></SECT>"},
      {"<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT><PARA/></SECT-CONTENT></SECT>",
       "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT><PARA/></SECT-CONTENT></SECT>"},
      {"<TAVEN-OUT/>", "<TAVEN-OUT/>"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    CXmlDocBuilder::InsertFilterInstruction(text, "<?guelt stddok?>");
    EXPECT_EQ(text, c.out);
  }
}

TEST(XmlDocBuilderTextTest, ProcedureAndWorkStepDocuments)
{
  CDocFixture fx;
  EXPECT_TRUE(CXmlDocBuilder::IsProcedureDocument(fx.DocPath("POS/1/K/01/0001/pos.xml")));
  EXPECT_TRUE(CXmlDocBuilder::IsProcedureDocument(fx.DocPath("DYN-I-POS/1/K/01/DYN-I-POS.XML")));
  EXPECT_TRUE(CXmlDocBuilder::IsProcedureDocument(fx.DocPath("R-W-HINWEISE/1/K/01/R-W-HINWEISE.XML")));
  EXPECT_TRUE(CXmlDocBuilder::IsProcedureDocument(fx.DocPath("WECH/1/K/01/X.XML")));
  EXPECT_FALSE(CXmlDocBuilder::IsProcedureDocument(fx.DocPath("TD/11/K/01/TD.XML")));
  // The whole folder name counts: GRUPPE-BSX begins with GRUPPE-BS but is not a work step.
  EXPECT_FALSE(CXmlDocBuilder::IsWorkStepDocument(fx.DocPath("GRUPPE-BSX/1/K/01/X.XML")));
  EXPECT_TRUE(CXmlDocBuilder::IsWorkStepDocument(fx.DocPath("GRUPPE-BS/1/K/01/X.XML")));
}

TEST(XmlDocBuilderTest, EveryStoredFormGivesTheSameDocument)
{
  CDocFixture fx;
  CSeams seams;
  const std::string xml =
      SimpleDoc("<PARA>Kupplung \xC3\xA4 &#60; 5 <REF-PICTURE LINK=\"Qor-Pelvanor/BILD/1.jpg\">1</REF-PICTURE></PARA>");
  const medium::EContentForm forms[] = {medium::EContentForm::PlainUtf16Bom, medium::EContentForm::PlainUtf16NoBom,
                                        medium::EContentForm::Pak, medium::EContentForm::PlusPak};
  // The same document is stored under hardware 1120 to 1123, once in each form.
  for (int i = 0; i < 4; ++i)
    fx.Db().AddDocument({"POS", "112" + std::to_string(i), "K101", "01", "0001"}, "POS.XML",
                        medium::StoreDocumentXml(xml, forms[i]));
  fx.Open();
  std::string first;
  for (int i = 0; i < 4; ++i) {
    CXmlDocBuilder b(seams, fx.DocPath("POS/112" + std::to_string(i) + "/K101/01/0001/POS.XML#S1"), fx.Out(),
                     std::string("<?guelt totdok?>"), nullptr, 0);
    ASSERT_FALSE(b.GetDocumentText().empty()) << i;
    // The first form sets the text that the other three must match.
    if (i == 0) first = b.GetDocumentText();
    EXPECT_EQ(b.GetDocumentText(), first) << i;
    EXPECT_EQ(b.GetAnchor(), "#S1");
  }
  // The file: one FF FE, the style sheet named before the root, the kind in the filter section,
  // the picture link absolute, the stored reference kept as a reference.
  CXmlDocBuilder b(seams, fx.DocPath("POS/1120/K101/01/0001/POS.XML#S1"), fx.Out(), std::string("<?guelt totdok?>"),
                   nullptr, 0);
  // The earlier builders only loaded their documents, so this is the only request. An empty name
  // lets the builder choose, and the first file of a series is Temp.xml.
  b.WriteAndShow(0, "", 0);
  const std::string bytes = ReadWholeFile(fx.Out() + "/Temp.xml");
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // Document 1120 is stored with a byte-order mark of its own. A second one here would mean that
  // the stored mark was carried into the output.
  EXPECT_NE(bytes.substr(2, 2), "\xFF\xFE");
  std::string utf8;
  ASSERT_TRUE(medium::Utf16LeToUtf8(bytes.substr(2), utf8));
  // The root's name is followed by a line break in this document, so the instruction stands
  // directly before the root.
  EXPECT_NE(utf8.find("?>\r\n" + medium::CDocXml::StyleSheetInstruction() + "<TAVEN-OUT\r\n"), std::string::npos)
      << utf8;
  EXPECT_NE(utf8.find("<SECT-CONTENT><?guelt totdok?></SECT-CONTENT>"), std::string::npos);
  EXPECT_NE(utf8.find("LINK=\"" + fx.Root() + "Datas/Tessid/Qor-Pelvanor/BILD/1.jpg\""), std::string::npos);
  EXPECT_NE(utf8.find("Kupplung \xC3\xA4 &#60; 5"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(fx.Out() + "/Qor-Pelvanor-CD.xsl"));
  ASSERT_EQ(seams.requests.size(), 1u);
  // The anchor is no part of the file name, but it is added to the page the viewer opens.
  EXPECT_EQ(seams.requests[0].page, fx.Out() + "/Temp.xml#S1");
  EXPECT_FALSE(seams.requests[0].showNormal);
  EXPECT_FALSE(seams.requests[0].pendingSearch);
}

TEST(XmlDocBuilderTest, QueryMatchesAnchorAndFileWithoutCase)
{
  CDocFixture fx;
  CSeams seams;
  fx.Db().AddDocument({"POS", "1120", "K101", "01", "A01"}, "POS.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::PlainUtf16Bom));
  fx.Db().AddDocument({"AD", "11", "K101", "01", ""}, "AD.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::Pak));
  fx.Open();
  // Anchor, file and info type are found in either case, but the variant is not: "k101" misses
  // K101. A path with an anchor does not find a document stored without one.
  struct Case {
    std::string rel;
    bool found;
  } cases[] = {
      {"POS/1120/K101/01/a01/pos.xml", true},  {"pos/1120/K101/01/A01/POS.XML", true},
      {"POS/1120/k101/01/A01/POS.XML", false}, {"POS/1120/K101/02/A01/POS.XML", false},
      {"AD/11/K101/01/AD.XML", true},          {"AD/11/K101/01/X/AD.XML", false},
  };
  for (const Case& c : cases) {
    CXmlDocBuilder b(seams, fx.DocPath(c.rel), fx.Out(), std::nullopt, nullptr, 0);
    EXPECT_EQ(!b.GetDocumentText().empty(), c.found) << c.rel;
  }
  // A value with a quote is bound, not pasted.
  CXmlDocBuilder quoted(seams, fx.DocPath("POS/1120/K101/01/A01') or ('1'='1/POS.XML"), fx.Out(), std::nullopt, nullptr,
                        0);
  EXPECT_TRUE(quoted.GetDocumentText().empty());
}

TEST(XmlDocBuilderTest, NoKindLeavesTheFilterSectionAsStored)
{
  // Nothing is written or shown in this test, so the numbering is not touched and the plain
  // recorder will do.
  CShowerRecorder seams;
  CDocFixture fx;
  fx.Db().AddDocument({"AD", "11", "K101", "01", ""}, "AD.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::PlainUtf16NoBom));
  fx.Open();
  CXmlDocBuilder b(seams, fx.DocPath("AD/11/K101/01/AD.XML"), fx.Out(), std::nullopt, nullptr, 0);
  // Without a kind the empty section keeps its stored form, line breaks included, and is not
  // rewritten on one line.
  EXPECT_NE(b.GetDocumentText().find(medium::CDocXml::FilterSection()), std::string::npos);
}

TEST(XmlDocBuilderTest, BrokenContentGivesAnEmptyDocument)
{
  CDocFixture fx;
  CSeams seams;
  // Two layers can be damaged. These three go into the database as they are and are broken in the
  // encoding itself, while the ones added below are encoded properly around broken packed content.
  std::vector<std::string> stored = {medium::EncodedCase(medium::EEncodedCase::BadEscape),
                                     medium::EncodedCase(medium::EEncodedCase::OffsetOnly),
                                     medium::EncodedCase(medium::EEncodedCase::TrailingEscape)};
  for (auto c : {medium::EContentCase::ZeroSizePak, medium::EContentCase::CorruptZlib,
                 medium::EContentCase::LyingSizeHuge, medium::EContentCase::TruncatedZlib})
    stored.push_back(medium::EncodeBinary(medium::ContentCase(c)));
  for (size_t i = 0; i < stored.size(); ++i)
    fx.Db().AddDocument({"AD", std::to_string(10 + i), "K101", "01", ""}, "AD.XML", stored[i]);
  fx.Open();
  for (size_t i = 0; i < stored.size(); ++i) {
    CXmlDocBuilder b(seams, fx.DocPath("AD/" + std::to_string(10 + i) + "/K101/01/AD.XML"), fx.Out(),
                     std::string("<?guelt stddok?>"), nullptr, 0);
    EXPECT_TRUE(b.GetDocumentText().empty()) << i;
    // An empty document is still written and shown: the file holds nothing but the byte-order
    // mark, and the viewer gets its request.
    b.WriteAndShow(0, "AD.XML", 0);
    EXPECT_EQ(ReadWholeFile(fx.Out() + "/AD.XML"), "\xFF\xFE");
  }
  // The style sheet is not copied for a document without text.
  EXPECT_FALSE(std::filesystem::exists(fx.Out() + "/Qor-Pelvanor-CD.xsl"));
  EXPECT_EQ(seams.requests.size(), stored.size());
}

TEST(XmlDocBuilderTest, ClosedDatabaseReadsNothing)
{
  CDocFixture fx;
  CSeams seams;
  fx.Db().AddDocument({"AD", "11", "K101", "01", ""}, "AD.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::Pak));
  // The document is in the database, so an empty text can only come from the closed connection.
  fx.Db().Close();
  CXmlDocBuilder b(seams, fx.DocPath("AD/11/K101/01/AD.XML"), fx.Out(), std::nullopt, nullptr, 0);
  EXPECT_TRUE(b.GetDocumentText().empty());
}

TEST(XmlDocBuilderTest, FileNamesOfASeries)
{
  CDocFixture fx;
  CSeams seams;
  fx.Open();
  const std::string pos = fx.DocPath("POS/1120/K101/01/0001/POS.XML");
  const std::string hint = fx.DocPath("R-W-HINWEISE/1120/K101/01/R-W-HINWEISE.XML");
  const std::string td = fx.DocPath("TD/11/K101/01/TD.XML");
  std::vector<std::string> names;
  // The name is noted after WriteAndShow returns. With nested viewers the innermost one therefore
  // comes first in the list.
  auto show = [&](const std::string& path, const std::string& explicitName = std::string()) {
    CXmlDocBuilder b(seams, path, fx.Out(), std::nullopt, nullptr, 0);
    b.WriteAndShow(0, explicitName, 0);
    names.push_back(std::filesystem::path(b.GetWrittenFile()).filename().string());
  };
  // Nested viewers: each one opens the next from inside its modal run.
  int depth = 0;
  // onShow runs while the outer WriteAndShow is still active. The first two viewers each open
  // another and the third stops at depth 3, so three viewers are open at once.
  seams.onShow = [&] {
    if (++depth < 3) show(pos);
  };
  show(pos);
  // The innermost viewer closes first.
  EXPECT_EQ(names, (std::vector<std::string>{"Temp02.xml", "Temp01.xml", "Temp.xml"}));
  // Each POS document gives its number back when its viewer closes, so after three nested ones the
  // count is at 0 again.
  EXPECT_EQ(g_nTempXmlNumber, 0);
  seams.onShow = nullptr;

  names.clear();
  // The first document of the series has already been shown, so a POS document now raises the
  // number and uses it: 1 becomes 2 and gives Temp02.xml, then falls back to 1.
  g_nTempXmlNumber = 1;
  show(pos);
  show(td);
  show(td, "AD.XML");
  // Neither the TD document, which goes to Link.xml, nor the one with an explicit name takes a
  // number.
  EXPECT_EQ(g_nTempXmlNumber, 1);
  EXPECT_EQ(g_bFirstXmlDocument, 0);
  show(hint);  // not lowered again: only "POS.XML" frees a number
  EXPECT_EQ(g_nTempXmlNumber, 2);
  // Numbers are padded to two digits: 9 is raised to 10 and gives Temp10.xml.
  g_nTempXmlNumber = 9;
  show(pos);
  EXPECT_EQ(names, (std::vector<std::string>{"Temp02.xml", "Link.xml", "AD.XML", "Temp02.xml", "Temp10.xml"}));
  EXPECT_TRUE(seams.requests.back().page.find("Temp10.xml") != std::string::npos);
  // Requests 0 to 2 come from the nested viewers, 3 is the POS document and 4 is Link.xml, so 5 is
  // the one shown under the explicit name.
  EXPECT_TRUE(seams.requests[5].showNormal);
}

TEST(XmlDocBuilderTest, UnwritableFileGivesAMessageAndNoViewer)
{
  CDocFixture fx;
  CSeams seams;
  seams.currentKind = "FILTERDOK";
  {
    CXmlDocBuilder b(seams, fx.DocPath("POS/1/K/01/0001/POS.XML"), fx.Root() + "missing", std::nullopt, nullptr, 0);
    b.WriteAndShow(0, "", 0);
  }
  // The message names the full path of the file that could not be written.
  EXPECT_EQ(seams.messages, std::vector<std::string>{fx.Root() + "missing/Temp.xml"});
  EXPECT_TRUE(seams.requests.empty());
  // A failed write does not use up the first place in the series, so the next document still gets
  // Temp.xml.
  EXPECT_EQ(g_bFirstXmlDocument, 1);
  // Later documents still go to Temp.xml; the viewer learns about the total button.
  CXmlDocBuilder b(seams, fx.DocPath("POS/1/K/01/0001/POS.XML#a#b"), fx.Out(), std::nullopt, nullptr, 1);
  // The texts have to be set before WriteAndShow, which puts them into the request and marks the
  // search as pending.
  b.SetSearchTexts("Kupplung", "TD");
  b.WriteAndShow(1, "", 1);
  ASSERT_EQ(seams.requests.size(), 1u);
  const SViewerRequest& r = seams.requests[0];
  // Of two anchors in the path the last one counts: "#a#b" opens at "#b".
  EXPECT_EQ(r.page, fx.Out() + "/Temp.xml#b");
  EXPECT_EQ(r.totalAllowed, 1);
  EXPECT_TRUE(r.pendingSearch);
  EXPECT_EQ(r.searchText, "Kupplung");
  EXPECT_EQ(r.listType, "TD");
  EXPECT_TRUE(r.hasTotalButton);
  EXPECT_EQ(r.totalButton, 1);
  EXPECT_EQ(r.totalPermitted, 1);
}

// Without a private temporary folder the output folder is empty: nothing may land in "/".
TEST(XmlDocBuilderTest, NoOutputFolderWritesNothing)
{
  CDocFixture fx;
  CSeams seams;
  fx.Db().AddDocument({"AD", "11", "K101", "01", ""}, "AD.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::PlainUtf16NoBom));
  fx.Open();
  CLogCapture log;
  {
    CXmlDocBuilder b(seams, fx.DocPath("AD/11/K101/01/AD.XML"), "", std::nullopt, nullptr, 0);
    // The text was loaded, so the failure below comes from the missing folder and not from an
    // empty document.
    ASSERT_FALSE(b.GetDocumentText().empty());
    b.WriteAndShow(0, "", 0);
    // An empty written file name is how a caller can tell that nothing was written.
    EXPECT_EQ(b.GetWrittenFile(), "");
  }
  EXPECT_TRUE(seams.requests.empty());
  // With no folder to put in front, the message carries the bare file name.
  EXPECT_EQ(seams.messages, std::vector<std::string>{"Temp.xml"});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("no private temporary folder"), std::string::npos) << log.Lines()[0];
}

// In the program the user is told, in the message dialog, which file could not be written; the log has
// the one line of the failure with its reason.
TEST(XmlDocBuilderTest, AFileThatCannotBeWrittenIsToldToTheUserAndLoggedOnce)
{
  CDocFixture fx;
  fx.Db().AddDocument({"AD", "11", "K101", "01", ""}, "AD.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::PlainUtf16NoBom));
  fx.Open();
  CTextStore& store = CTextStore::Instance();
  // The text store is shared by the whole process, so its language is kept here and put back at
  // the end, after the text added for this test is cleared.
  const std::string heldLanguage = store.GetCurrentLanguage();
  store.SetCurrentLanguage(GetCurrentLanguage());
  const std::string notWritten = "Das Dokument wurde nicht gefunden.";
  // The launcher's message begins with the text stored under 4009, followed by a line break and
  // the file.
  store.Replace({{"4009", notWritten}});

  struct SCase {
    const char* name;
    std::string folder;  // the builder's output folder
    std::string file;    // the file the user and the log are told of
    const char* why;
  };
  // A folder in the file's place: the style sheet beside it is written, the document is not.
  std::filesystem::create_directories(fx.Root() + "blocked/Temp.xml");
  const SCase cases[] = {
      {"file-blocked", fx.Root() + "blocked", fx.Root() + "blocked/Temp.xml", "cannot write"},
      {"no-private-folder", "", "Temp.xml", "no private temporary folder"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases expect Temp.xml, the first name of a series.
    ResetTempXmlNumbering();
    CViewerServicesRecorder services;
    // The real launcher stands between the builder and the recorded services here, so the complete
    // wording of the dialog is checked and not only the file name the builder passes on.
    CViewerLauncher launcher(services);
    CLogCapture log;
    {
      CXmlDocBuilder b(launcher, fx.DocPath("AD/11/K101/01/AD.XML"), c.folder, std::nullopt, nullptr, 0);
      b.WriteAndShow(0, "", 0);
      EXPECT_EQ(b.GetWrittenFile(), "");
    }
    EXPECT_EQ(services.messages, std::vector<std::string>{notWritten + "\r\n" + c.file});
    ASSERT_EQ(log.Lines().size(), 1u) << testing::PrintToString(log.Lines());
    EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.file), std::string::npos) << log.Lines()[0];
  }
  ResetTempXmlNumbering();
  store.Clear();
  store.SetCurrentLanguage(heldLanguage);
}

namespace {

// The style sheet changed in one byte and written back in place under its old time stamp; answers
// what it holds now ("" when the sheet has no word to change).
std::string RewriteOneByteKeepingStamp(const std::string& path)
{
  // One letter is exchanged for another, so the size stays the same, and opening with trunc keeps
  // the same file. With the time put back as well, size, inode and modification time tell nothing;
  // only the bytes and the change time differ.
  std::string changed = ReadWholeFile(path);
  const size_t at = changed.find("workshop");
  if (at == std::string::npos) return std::string();
  changed[at] = 'W';
  const auto stamp = std::filesystem::last_write_time(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << changed;
  // The time can be set only after the write, which would otherwise renew it. The unnamed stream
  // above is already closed by then.
  std::filesystem::last_write_time(path, stamp);
  return changed;
}

}  // namespace

TEST(XmlDocBuilderTest, StyleSheetCopyReplacesAReadOnlyOne)
{
  CDocFixture fx;
  const std::string copy = fx.Out() + "/Qor-Pelvanor-CD.xsl";
  std::ofstream(copy) << "old";
  // Neither mode may get in the way: the old copy has to give way although it is read-only, and
  // the new one must be writable by its owner although the source is not.
  chmod(copy.c_str(), 0444);
  chmod((fx.Root() + "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl").c_str(), 0444);
  EXPECT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(fx.Root() + "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl"));
  struct stat st {};
  ASSERT_EQ(stat(copy.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  // A target folder that does not exist gives false.
  EXPECT_FALSE(CXmlDocBuilder::CopyStyleSheet(fx.Root() + "missing"));
}

// The copy beside the documents stays the same file while it holds the source's bytes: readers after
// the builder (the transform's sheet cache, the web view) see an unchanged file. A changed source, and
// anything under the copy's name that the builder did not write as it writes (read-only, a link, a
// second name), is replaced by a new file; nothing is written through.
TEST(XmlDocBuilderTest, StyleSheetCopyIsWrittenOnlyWhenItDiffers)
{
  namespace fs = std::filesystem;
  CDocFixture fx;
  const std::string source = fx.Root() + "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl";
  const std::string copy = fx.Out() + "/Qor-Pelvanor-CD.xsl";
  // lstat looks at the name itself. With stat, a symbolic link would show the data of the file it
  // points to, and the planted link would go unnoticed.
  const auto statOf = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
  };
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  const struct stat first = statOf(copy);
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  const struct stat again = statOf(copy);
  // The same inode and the same time down to the nanosecond show that the second call neither
  // replaced nor rewrote the copy.
  EXPECT_EQ(again.st_ino, first.st_ino);
  EXPECT_EQ(again.st_mtim.tv_sec, first.st_mtim.tv_sec);
  EXPECT_EQ(again.st_mtim.tv_nsec, first.st_mtim.tv_nsec);

  // The source changed in one byte, within its old time stamp.
  const std::string changed = RewriteOneByteKeepingStamp(source);
  ASSERT_FALSE(changed.empty());
  // Size and time stamp of the source are as before, so a comparison by those two alone would keep
  // the outdated copy.
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  EXPECT_EQ(ReadWholeFile(copy), changed);

  // The same bytes, but not as the builder writes its copy.
  const std::string other = fx.Root() + "other.xsl";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"read-only", [&] { chmod(copy.c_str(), 0400); }},
      {"readable by others", [&] { chmod(copy.c_str(), 0644); }},
      {"a symbolic link",
       [&] {
         fs::remove(copy);
         fs::create_symlink(other, copy);
       }},
      {"a second name",
       [&] {
         fs::remove(copy);
         fs::create_hard_link(other, copy);
       }},
  };
  for (const Case& c : cases) {
    // The other file holds the same bytes as the source and has the mode the builder gives its
    // copies. A planted link to it is therefore wrong only in being a link, and comparing content
    // would not reveal it.
    std::ofstream(other, std::ios::binary | std::ios::trunc) << changed;
    chmod(other.c_str(), 0600);
    // Restores a proper copy before each case, so that the only thing wrong is what the case
    // plants.
    ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
    c.plant();
    const struct stat planted = statOf(copy);
    const struct stat otherBefore = statOf(other);
    ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out())) << c.what;
    const struct stat after = statOf(copy);
    EXPECT_TRUE(S_ISREG(after.st_mode)) << c.what;
    // The mask includes the special bits, so the mode has to be exactly read and write for the
    // owner.
    EXPECT_EQ(after.st_mode & 07777, 0600u) << c.what;
    EXPECT_EQ(after.st_nlink, 1u) << c.what;
    // A new inode shows that the file was replaced, not repaired in place. For the second name,
    // the planted inode is that of the other file itself.
    EXPECT_NE(after.st_ino, planted.st_ino) << c.what;
    EXPECT_EQ(ReadWholeFile(copy), changed) << c.what;
    // The other file is left as it was, not written through.
    const struct stat otherAfter = statOf(other);
    // Writing through either link would have changed this file. Its identity, time and content
    // together rule that out.
    EXPECT_EQ(otherAfter.st_ino, otherBefore.st_ino) << c.what;
    EXPECT_EQ(otherAfter.st_mtim.tv_nsec, otherBefore.st_mtim.tv_nsec) << c.what;
    EXPECT_EQ(ReadWholeFile(other), changed) << c.what;
  }
}

// Once the source and the copy were settled when they were compared, the copy is known to be the
// source's by the two files' identities, without a read; a change of either is still found.
TEST(XmlDocBuilderTest, SettledStyleSheetCopyIsKnownByIdentity)
{
  CDocFixture fx;
  const std::string source = fx.Root() + "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl";
  const std::string copy = fx.Out() + "/Qor-Pelvanor-CD.xsl";
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  // The change times of both, which nothing sets back, have to grow old.
  std::this_thread::sleep_for(std::chrono::milliseconds(3200));
  // The first call found files that had just been written, which is too early to rely on their
  // identities. This call compares them again once they have settled, so that the next one can do
  // without reading.
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  const long long before = BytesReadSoFar();
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  // A negative count means that the bytes read cannot be measured here, and the check is then
  // skipped.
  if (before >= 0) {
    EXPECT_LT(BytesReadSoFar() - before, 4096) << "the settled files were read again";
  }

  // The source rewritten in place at the same size, its time put back.
  const std::string changed = RewriteOneByteKeepingStamp(source);
  ASSERT_FALSE(changed.empty());
  // The source keeps its inode, size and modification time. Its change time still moves, so the
  // remembered identity no longer fits and the bytes have to be compared again.
  ASSERT_TRUE(CXmlDocBuilder::CopyStyleSheet(fx.Out()));
  EXPECT_EQ(ReadWholeFile(copy), changed);
}

TEST(XmlDocBuilderTest, NonAsciiWorkingFolderInEveryPath)
{
  CDocFixture fx(
      "Pr\xC3\xBC"
      "fstand");
  CSeams seams;
  fx.Db().AddDocument(
      {"POS", "1120", "K101", "01", "0001"}, "POS.XML",
      medium::StoreDocumentXml(medium::XmlCase(medium::EXmlCase::RelativeLink), medium::EContentForm::PlusPak));
  fx.Open();
  CXmlDocBuilder b(seams, fx.DocPath("POS/1120/K101/01/0001/POS.XML"), fx.Out(), std::nullopt, nullptr, 0);
  ASSERT_FALSE(b.GetDocumentText().empty());
  b.WriteAndShow(0, "", 0);
  std::string utf8;
  // Skips the byte-order mark, which is not part of the text to decode.
  ASSERT_TRUE(medium::Utf16LeToUtf8(ReadWholeFile(fx.Out() + "/Temp.xml").substr(2), utf8));
  // The relative link became an absolute one through the working folder. Its u-umlaut was a
  // reference in the working text and has to be the real character again in the file.
  EXPECT_NE(utf8.find("LINK=\"" + fx.Root() + "Datas/Tessid/Qor-Pelvanor/POS/1120/K101/01/0001/POS.XML\""),
            std::string::npos)
      << utf8;
}

TEST(XmlDocBuilderTest, EachKindPutsItsOwnInstructionIntoTheFilterSection)
{
  CShowerRecorder seams;
  CDocFixture fx;
  fx.Db().AddDocument({"AD", "11", "K101", "01", ""}, "AD.XML",
                      medium::StoreDocumentXml(SimpleDoc(), medium::EContentForm::PlusPak));
  fx.Open();
  CValidityGroup selection;
  auto* set = new CValidityItemSet;
  set->Add(new CValidityItem("Qor", "1120", "K101", "01", "R", "2024"));
  set->Add(new CValidityItem("Qor", "1130", "K102", "02", "S", "2025"));
  selection.AddSet(set);
  const CBasisDok basis;
  const CTotalDok total;
  // The filter kind is made after the selection is filled and builds its instruction from it: the
  // six fields of an item are joined by slashes and the items by colons.
  const CFilterDok filter(&selection);
  ASSERT_EQ(filter.GetInstruction(), "<?guelt fildok::Qor/1120/K101/01/R/2024:Qor/1130/K102/02/S/2025?>");
  const std::string start = "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT>";
  const std::string end = "</SECT-CONTENT></SECT>";
  // The element type is spelled out because the three addresses have different types, from which
  // none could be deduced.
  for (const CValidityKind* kind : std::initializer_list<const CValidityKind*>{&basis, &total, &filter}) {
    CXmlDocBuilder b(seams, fx.DocPath("AD/11/K101/01/AD.XML"), fx.Out(), kind, nullptr, 0);
    EXPECT_EQ(b.GetKind(), kind);
    const std::string& text = b.GetDocumentText();
    // The instruction has to fill the section completely, with nothing between it and the
    // surrounding tags.
    EXPECT_NE(text.find(start + kind->GetInstruction() + end), std::string::npos) << kind->GetKeyword() << " " << text;
    EXPECT_EQ(text.find(medium::CDocXml::FilterSection()), std::string::npos) << kind->GetKeyword();
    // Searches again from just behind the first hit, so finding nothing means that there is
    // exactly one instruction.
    EXPECT_EQ(text.find("<?guelt", text.find("<?guelt") + 1), std::string::npos) << kind->GetKeyword();
  }
  // No kind: the stored section stays as it is.
  CXmlDocBuilder none(seams, fx.DocPath("AD/11/K101/01/AD.XML"), fx.Out(), static_cast<const CValidityKind*>(nullptr),
                      nullptr, 0);
  EXPECT_EQ(none.GetKind(), nullptr);
  EXPECT_NE(none.GetDocumentText().find(medium::CDocXml::FilterSection()), std::string::npos);
  EXPECT_EQ(none.GetDocumentText().find("<?guelt"), std::string::npos);
}
