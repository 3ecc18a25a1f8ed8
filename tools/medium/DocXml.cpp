/*
 * Builds document XML by joining strings, with no XML library behind it. An object gathers its
 * sections in m_body in the order of the Add calls, and Text wraps them in the declaration, the
 * root element and the filter section without changing the object. The static helpers return
 * fragments that can be nested in one another and passed to AddSection or AddRaw. Arguments that
 * are XML are pasted in as they are, so plain text has to go through Esc exactly once before it
 * gets there.
 */
#include "medium/DocXml.h"

namespace medium {

CDocXml::CDocXml(const std::string& docType, const std::string& language) : m_type(docType), m_language(language) {}

const std::string& CDocXml::FilterSection()
{
  static const std::string kFilter =
      "<SECT\r\nSTYLE=\"filter\"\r\n><NO-TITLE/><SECT-CONTENT\r\n></SECT-CONTENT\r\n></SECT\r\n>";
  return kFilter;
}

const std::string& CDocXml::StyleSheetInstruction()
{
  static const std::string kPi = "<?xml-stylesheet type=\"text/xsl\" href=\"Qor-Pelvanor-CD.xsl\"?>";
  return kPi;
}

// Only the anchor is escaped here. The attributes string directly follows the closing quote of the
// attribute before it, so it must bring its own leading space.
void CDocXml::AddSection(const std::string& style, const std::string& anchor, const std::string& titleXml,
                         const std::string& contentXml, const std::string& attributes)
{
  m_body += "<SECT STYLE=\"" + style + "\"";
  if (!anchor.empty()) m_body += " ANKER=\"" + Esc(anchor) + "\"";
  m_body += attributes + "><TITLE>" + titleXml + "</TITLE><SECT-CONTENT>" + contentXml + "</SECT-CONTENT></SECT>\r\n";
}

void CDocXml::AddRaw(const std::string& xml) { m_body += xml; }

std::string CDocXml::Text() const
{
  return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<TAVEN-OUT\r\nDOCTYPE=\"" + m_type + "\"\r\nLANGUAGE=\"" +
         m_language + "\"\r\n>\r\n" + FilterSection() + "\r\n" + m_body + "</TAVEN-OUT>\r\n";
}

// Looks at each input character once, so the ampersand of an entity just written is not escaped
// again. A second call does change the text, because it escapes the ampersands the first one
// wrote. The UTF-8 bytes of non-ASCII letters pass unchanged.
std::string CDocXml::Esc(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string CDocXml::Para(const std::string& xml, const std::string& attributes)
{
  return "<PARA" + attributes + ">" + xml + "</PARA>";
}

std::string CDocXml::XRef(const std::string& brandPath, const std::string& textXml)
{
  return "<XREF FILENAME=\"Qor-Pelvanor/" + brandPath + "\">" + textXml + "</XREF>";
}

std::string CDocXml::Picture(const std::string& file, const std::string& textXml)
{
  return "<REF-PICTURE LINK=\"Qor-Pelvanor/BILD/" + file + "\" PW=\"160\" PH=\"120\" SW=\"694\" SH=\"520\">" + textXml +
         "</REF-PICTURE>";
}

std::string CDocXml::Note(const std::string& symbol, const std::string& headXml,
                          const std::vector<std::string>& parasXml)
{
  std::string out = "<NOTE><NOTE-HEAD>";
  if (!symbol.empty()) out += "<SYMBOL FILENAME=\"Qor-Pelvanor/SYMBOL/" + symbol + "\"/>";
  out += Para(headXml) + "</NOTE-HEAD>";
  for (const auto& p : parasXml) out += Para(p);
  return out + "</NOTE>";
}

std::string CDocXml::Table(const std::vector<std::vector<std::string>>& rows)
{
  std::string out = "<TAVEN-TABLE><TABLE-BODY>";
  for (const auto& row : rows) {
    out += "<ROW>";
    for (const auto& cell : row) out += "<CELL>" + Para(cell) + "</CELL>";
    out += "</ROW>";
  }
  return out + "</TABLE-BODY></TAVEN-TABLE>";
}

std::string CDocXml::Block(const std::string& title, const std::string& contentXml)
{
  return "<BLOCK TITLE=\"" + Esc(title) + "\">" + contentXml + "</BLOCK>";
}

// The title, the picture instruction and the file names go in unescaped; the other texts pass
// through Esc here, so the caller must hand them over plain.
std::string CDocXml::PictureSectionXml(const SPictureSection& s)
{
  std::string out = "<SECT STYLE=\"bildsch\" ANKER=\"" + Esc(s.anchor) + "\">";
  if (s.titleNotFirst) out += Para(Esc(s.pictureText));
  out += "<TITLE>" + s.titleXml + "</TITLE><SECT-CONTENT>";
  if (!s.pictureInstruction.empty()) out += "<?bild " + s.pictureInstruction + "?>";
  if (!s.pictureFile.empty()) out += Para(Picture(s.pictureFile, Esc(s.pictureText)));
  for (const auto& t : s.texts) out += Para(Esc(t));
  for (const auto& l : s.legends) {
    out += "<PIC-TEXT STYLE=\"hw\"><PIC-LEGEND><TITLE>" + Esc(l.title) +
           "</TITLE><PICTURE FILENAME=\"Qor-Pelvanor/BILD/" + l.pictureFile +
           "\"/></PIC-LEGEND><PIC-TEXT-CONTENT><TAVEN-TABLE><TABLE-BODY>";
    for (const auto& [n, t] : l.rows)
      out += "<ROW><CELL>" + Para(Esc(n)) + "</CELL><CELL>" + Para(Esc(t)) + "</CELL></ROW>";
    out += "</TABLE-BODY></TAVEN-TABLE></PIC-TEXT-CONTENT></PIC-TEXT>";
  }
  // A note's text is written twice, once in the head and once as the body.
  for (const auto& [symbol, text] : s.notes)
    out += "<NOTE><NOTE-HEAD><SYMBOL FILENAME=\"Qor-Pelvanor/SYMBOL/" + symbol + "\"/>" + Para(Esc(text)) +
           "</NOTE-HEAD>" + Para(Esc(text)) + "</NOTE>";
  return out + "</SECT-CONTENT></SECT>";
}

}  // namespace medium
