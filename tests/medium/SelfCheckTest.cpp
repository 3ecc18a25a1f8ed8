/*
 * Hands the checker documents and a whole medium with known faults and looks for the matching rule
 * in its answers. CheckDocumentXml returns one text that begins with the rule, or an empty one for
 * a sound document; CheckMedium returns a list of problems for a root folder. The last test
 * follows the cross-reference table of a generated PDF.
 */
#include "medium/BrokenCases.h"
#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/MediumDb.h"
#include "medium/Pdf.h"
#include "medium/SelfCheck.h"
#include "medium/TextCodec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace medium;

TEST(SelfCheck, DocumentRules)
{
  CDocXml good("POS");
  // The decimal references &#32; and &#160; are in the good document on purpose: R5 must let them
  // pass.
  good.AddSection("text", "S1", "T", CDocXml::Para("a&#32;b &#160;"));
  struct Case {
    std::string xml;
    std::string rule;
  };
  const Case cases[] = {
      {good.Text(), ""},
      {XmlCase(EXmlCase::RootWithoutCrlf), "R2"},
      {XmlCase(EXmlCase::WithoutRoot), "R2"},
      {XmlCase(EXmlCase::FilterOtherBreaks), "R3"},
      {XmlCase(EXmlCase::NumericCharRef), "R5"},
      {good.Text() + "<!-- &#x3C; -->", "R5"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + good.Text().substr(good.Text().find("\r\n")), "R1"},
  };
  for (const auto& c : cases) {
    const std::string r = CheckDocumentXml(Utf8ToUtf16Le(c.xml));
    // The first two characters of an empty answer are empty as well, so the rule "" demands that
    // nothing was found.
    EXPECT_EQ(r.substr(0, 2), c.rule) << r << "\n" << c.xml;
  }
  // These two bytes are the UTF-16LE unit D83D, a high surrogate without its second half.
  EXPECT_EQ(CheckDocumentXml("\x3D\xD8").substr(0, 2), "R1");
}

TEST(SelfCheck, ReportsEachBrokenRule)
{
  CTempDir dir;
  const std::string root = dir.Path().string();
  std::filesystem::create_directories(root + "/Datas/Tessid");
  {
    CMediumDb db(root + "/Datas/Tessid/Tessid01.db3");
    db.AddApp("t", "d", "v");
    const std::string doc = db.AddAddress({"POS", "1110", "K101", "01", "0001"});
    db.AddNavDat(doc, "POS.XML");                               // 1: no content
    db.AddContent(doc, "AD.XML", std::string("\x05\x01\x04"));  // 2: does not decode
    db.AddContent(doc, "TD.XML", StoreDocumentXml(XmlCase(EXmlCase::RootWithoutCrlf), EContentForm::Pak));  // 3
    db.AddTreeNode("KG", "Qor", "ALLE", "5", "x");
    db.AddTreeNode("11", "KG", "HG", "1", "x");  // 4: sorts before its parent
    db.AddValidityNode(doc, {"XY", "GUL", "K101", "01", "B9"}, "0000000002", "0000000001", "1", "", "0");  // 5
    db.AddSearchRow("x", "POS", "1110", "K101", "0001", "TD.XML ", "t");                                   // 6
    db.AddProgramText("01", "153", "x");                                                                   // 7
    db.AddAddress({"POS", "1110 ", "K101", "01", "0002"});                                                 // 8
    db.AddLeadType("K101", "K1");                                                                          // 9
    const std::string pdf = db.AddAddress({"SERVICEDAT", "KG", "K101", "01", "A"});
    db.AddNavDat(pdf, "SD_A.pdf");  // 10: missing file
    // The medium must be closed before CheckMedium looks at the file.
    db.Close();
  }
  const auto problems = CheckMedium(root);
  for (const char* rule : {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10 "}) {
    bool found = false;
    // The colon before and the blank after the number keep rule 1 from being found in a message of
    // rule 10.
    for (const auto& p : problems) found = found || p.find(std::string(": ") + rule) != std::string::npos;
    EXPECT_TRUE(found) << "rule " << rule;
  }
}

TEST(SelfCheck, NoDatabaseIsAProblem)
{
  CTempDir dir;
  EXPECT_EQ(CheckMedium(dir.Path().string()).size(), 1u);
}

TEST(Pdf, CrossReferenceOffsetsPointAtTheirObjects)
{
  const std::string pdf = MakePdf("Plan (a) \\ 1");
  EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(pdf.find("(Plan \\(a\\) \\\\ 1)"), std::string::npos);
  // The number after "startxref\n" (10 characters) is the byte position of the table.
  const size_t xref = std::stoul(pdf.substr(pdf.find("startxref\n") + 10));
  ASSERT_EQ(pdf.compare(xref, 4, "xref"), 0);
  for (int obj = 1; obj <= 5; ++obj) {
    // "xref\n" and "0 6\n" take 9 bytes and each entry takes 20. Entry 0 is the free one, so
    // object 1 has its ten-digit offset at xref + 29.
    const size_t off = std::stoul(pdf.substr(xref + 9 + 20 * obj, 10));
    EXPECT_EQ(pdf.compare(off, std::to_string(obj).size() + 6, std::to_string(obj) + " 0 obj"), 0) << obj;
  }
  EXPECT_EQ(pdf, MakePdf("Plan (a) \\ 1"));
}
