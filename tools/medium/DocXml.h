#pragma once
// Writes document XML the way the program and the style sheet expect it: UTF-16 declaration, the root
// <TAVEN-OUT directly followed by CRLF, its attributes DOCTYPE and LANGUAGE each on a line of its own,
// the empty filter section in its exact 77 characters, sections with TITLE and SECT-CONTENT, and
// picture sections without whitespace between their elements.
// All texts are UTF-8 here; StoreDocumentXml turns the result into the stored value.
#include <string>
#include <vector>

namespace medium {

class CDocXml {
public:
  // language: the two-character code of the document's address (adr_language); the style sheet words
  // the page's own controls in it.
  explicit CDocXml(const std::string& docType, const std::string& language = "01");

  // The empty filter section the program fills with its instruction.
  static const std::string& FilterSection();
  // The style-sheet instruction the program puts before the root (61 characters).
  static const std::string& StyleSheetInstruction();

  // A section: <SECT STYLE=.. ANKER=..><TITLE>title</TITLE><SECT-CONTENT>content</SECT-CONTENT></SECT>.
  // title and content are XML (escape plain text with Esc). attributes are extra, e.g. ` GUELT="..."`.
  void AddSection(const std::string& style, const std::string& anchor, const std::string& titleXml,
                  const std::string& contentXml, const std::string& attributes = std::string());
  // Any XML between the sections.
  void AddRaw(const std::string& xml);
  // The whole document.
  std::string Text() const;

  // Plain text as XML character data: <, >, &, " as named entities (never numeric ones).
  static std::string Esc(const std::string& text);
  static std::string Para(const std::string& xml, const std::string& attributes = std::string());
  // A cross reference to a document below the brand folder, e.g. "POS/1120/K101/01/0001/POS.XML".
  static std::string XRef(const std::string& brandPath, const std::string& textXml);
  // <REF-PICTURE LINK="Qor-Pelvanor/BILD/<file>" PW.. PH.. SW.. SH..>text</REF-PICTURE>
  static std::string Picture(const std::string& file, const std::string& textXml);
  // A note with a symbol (file below Qor-Pelvanor/SYMBOL/) or, when symbol is empty, a text head.
  static std::string Note(const std::string& symbol, const std::string& headXml,
                          const std::vector<std::string>& parasXml);
  // A table of rows of cells (cells are XML, each wrapped in CELL/PARA).
  static std::string Table(const std::vector<std::vector<std::string>>& rows);
  // A collapsible block.
  static std::string Block(const std::string& title, const std::string& contentXml);

  struct SLegend {
    std::string title;
    std::string pictureFile;                                // below Qor-Pelvanor/BILD/
    std::vector<std::pair<std::string, std::string>> rows;  // number, text
  };
  struct SPictureSection {
    std::string anchor;
    std::string titleXml;            // may hold nested elements
    std::string pictureInstruction;  // target of <?bild ...?>, e.g. "SECTION.0042.TIF"; empty = none
    std::string pictureFile;         // REF-PICTURE file below Qor-Pelvanor/BILD/; empty = none
    std::string pictureText;
    std::vector<std::string> texts;  // PARA texts after the picture
    std::vector<SLegend> legends;
    std::vector<std::pair<std::string, std::string>> notes;  // symbol file, text
    bool titleNotFirst = false;                              // put a PARA before TITLE
  };
  // A bildsch section, written without any whitespace inside.
  static std::string PictureSectionXml(const SPictureSection& s);
  void AddPictureSection(const SPictureSection& s) { AddRaw(PictureSectionXml(s) + "\r\n"); }

private:
  std::string m_type;
  std::string m_language;
  std::string m_body;
};

}  // namespace medium
