#pragma once
// Style sheets of a forged medium that would run for minutes or take gigabytes without the transform's
// bounds, and a small document for them.
#include <string>

namespace hostile {

// A sheet of the given templates, in the XSLT namespace.
inline std::string SheetOf(const std::string& templates)
{
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:output method=\"html\" encoding=\"UTF-8\"/>" +
         templates + "</xsl:stylesheet>";
}

// Five nested loops over every node of the document, around the given body.
inline std::string NestedLoops(const std::string& body)
{
  std::string loops = body;
  for (int i = 0; i < 5; ++i) loops = "<xsl:for-each select=\"//node()\">" + loops + "</xsl:for-each>";
  return SheetOf("<xsl:template match=\"/\">" + loops + "</xsl:template>");
}

// A template that calls itself with its text doubled, made by XPath or as a tree fragment.
inline std::string Doubling(bool fragment)
{
  const std::string twice = fragment ? "<xsl:with-param name=\"s\"><xsl:value-of select=\"$s\"/>"
                                       "<xsl:value-of select=\"$s\"/></xsl:with-param>"
                                     : "<xsl:with-param name=\"s\" select=\"concat($s, $s)\"/>";
  return SheetOf(
      "<xsl:template match=\"/\"><xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"'doubled!'\"/>"
      "</xsl:call-template></xsl:template><xsl:template name=\"d\"><xsl:param name=\"s\"/>"
      "<xsl:call-template name=\"d\">" +
      twice + "</xsl:call-template></xsl:template>");
}

// A document of 161 nodes whose instruction names the sheet.
inline std::string DocumentFor(const std::string& sheetHref)
{
  std::string document = "<?xml-stylesheet type=\"text/xsl\" href=\"" + sheetHref + "\"?><R>";
  for (int i = 0; i < 40; ++i) document += "<A><B>text</B><C/></A>";
  return document + "</R>";
}

}  // namespace hostile
