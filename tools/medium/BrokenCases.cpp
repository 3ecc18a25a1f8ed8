/*
 * Produces damaged or unusual inputs for readers of encoded columns, packed content, XML
 * documents, PAK data and databases. Many cases take the output of the regular writer and change
 * one spot, so that a reader gets as far as that spot; the others are spelled out by hand. The
 * case functions return the bytes and throw std::invalid_argument for a value outside their enum,
 * while the last two functions leave a file at the given path.
 */
#include "medium/BrokenCases.h"

#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/MediumDb.h"
#include "medium/PakWriter.h"
#include "medium/TextCodec.h"

#include <fstream>
#include <stdexcept>

namespace medium {
namespace {

std::string SampleXml()
{
  CDocXml doc("POS");
  doc.AddSection("text", "S1", "Probe", CDocXml::Para("Schraube lösen."));
  return doc.Text();
}

std::string Le32(uint32_t v)
{
  // Lowest byte first: 0x7FFFFFF0 gives F0 FF FF 7F.
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

}  // namespace

std::string EncodedCase(EEncodedCase c)
{
  switch (c) {
    case EEncodedCase::Empty: return std::string();
    case EEncodedCase::OffsetOnly: return "\x10";
    // Valid input: 01 01 stands for 00, and adding the offset 0x10 gives the single byte 0x10.
    case EEncodedCase::EscapedZero: return std::string("\x10\x01\x01");
    case EEncodedCase::BadEscape: return std::string("\x05\x01\x04");
    // DecodeBinary yields 0x46 (0x41 + 5) and then fails, as nothing follows the 0x01.
    case EEncodedCase::TrailingEscape: return std::string("\x05\x41\x01");
    // The explicit length is needed; without it the string would end at the leading zero and equal
    // the Empty case.
    case EEncodedCase::LeadingZero: return std::string("\x00\x41\x42", 3);
  }
  throw std::invalid_argument("unknown encoded case");
}

std::string ContentCase(EContentCase c)
{
  // The byte order mark FF FE goes in front of the little-endian text.
  const std::string utf16 = "\xFF\xFE" + Utf8ToUtf16Le(SampleXml());
  switch (c) {
    // Magic and a size of 2, then nothing: the data stops right after the size field.
    case EContentCase::SevenBytePak: return std::string("PAK\x02\x00\x00\x00", 7);
    case EContentCase::ZeroSizePak: {
      std::string p = PackContentBytes(utf16, false);
      // Bytes 3 to 6 hold the size. Replacing four bytes by four leaves everything behind them in
      // place.
      return p.replace(3, 4, Le32(0));
    }
    case EContentCase::CorruptZlib: {
      std::string p = PackContentBytes(utf16, false);
      // XOR with a nonzero value changes every byte it touches. The first nine bytes stay intact,
      // so the damage lies further in.
      for (size_t i = 9; i < p.size() && i < 40; ++i) p[i] = static_cast<char>(p[i] ^ 0x5A);
      return p;
    }
    case EContentCase::LyingSizeSmall: {
      std::string p = PackContentBytes(utf16, false);
      // Claims half the real length, so unpacking yields twice what was announced.
      return p.replace(3, 4, Le32(static_cast<uint32_t>(utf16.size() / 2)));
    }
    case EContentCase::LyingSizeHuge: {
      std::string p = PackContentBytes(utf16, false);
      // Just under 2^31, so it stays positive as a signed 32-bit number too.
      return p.replace(3, 4, Le32(0x7FFFFFF0u));
    }
    case EContentCase::TruncatedZlib: {
      std::string p = PackContentBytes(utf16, true);
      // Keeps the first 8 bytes and half of the rest: 108 bytes become 58.
      return p.substr(0, 8 + (p.size() - 8) / 2);
    }
    // The mark and the UTF-16 text come to an even count, so one more byte leaves half a character
    // at the end.
    case EContentCase::OddByteCount: return utf16 + "A";
  }
  throw std::invalid_argument("unknown content case");
}

std::string XmlCase(EXmlCase c)
{
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n";
  switch (c) {
    case EXmlCase::WithoutRoot:
      return decl + "<DOKUMENT\r\nDOCTYPE=\"POS\"\r\n>" + CDocXml::FilterSection() +
             "<SECT STYLE=\"text\"><TITLE>Ohne "
             "Wurzel</TITLE><SECT-CONTENT><PARA>Text</PARA></SECT-CONTENT></SECT></DOKUMENT>\r\n";
    case EXmlCase::RootWithoutCrlf:
      // A blank separates the root's name from its attribute, where the case below has a CRLF.
      return decl + "<TAVEN-OUT DOCTYPE=\"POS\">\r\n" + CDocXml::FilterSection() +
             "\r\n<SECT STYLE=\"text\"><TITLE>Wurzel ohne "
             "Zeilenende</TITLE><SECT-CONTENT><PARA>Text</PARA></SECT-CONTENT></SECT>\r\n</TAVEN-OUT>\r\n";
    case EXmlCase::FilterOtherBreaks:
      // The filter section is written by hand instead of taken from CDocXml::FilterSection(), with
      // bare LFs inside its tags.
      return decl +
             "<TAVEN-OUT\r\nDOCTYPE=\"POS\"\r\n>\r\n<SECT\nSTYLE=\"filter\"\n><NO-TITLE/><SECT-CONTENT\n></"
             "SECT-CONTENT\n></SECT\n>\r\n"
             "<SECT STYLE=\"text\"><TITLE>Filter mit "
             "LF</TITLE><SECT-CONTENT><PARA>Text</PARA></SECT-CONTENT></SECT>\r\n</TAVEN-OUT>\r\n";
    case EXmlCase::NumericCharRef: {
      CDocXml doc("POS");
      // Once resolved, the references read "<" and a blank: "Druck < 2 bar, Abstand 5 mm".
      doc.AddSection("text", "S1", "Zeichenreferenz", CDocXml::Para("Druck &#60; 2 bar, Abstand&#32;5 mm"));
      return doc.Text();
    }
    case EXmlCase::WhitespaceInBildsch: {
      CDocXml doc("REPSCH");
      // The indentation puts whitespace-only text between the elements, which a reader walking the
      // child nodes will meet.
      doc.AddRaw(
          "<SECT STYLE=\"bildsch\" ANKER=\"B1\">\r\n  <TITLE>Mit Leerraum</TITLE>\r\n  <SECT-CONTENT>\r\n    <?bild "
          "SECTION.0042.TIF?>\r\n"
          "    <PARA><REF-PICTURE LINK=\"Qor-Pelvanor/BILD/0042.jpg\">0042</REF-PICTURE></PARA>\r\n    "
          "<PARA>Hinweistext</PARA>\r\n"
          "    <NOTE>\r\n      <NOTE-HEAD><SYMBOL "
          "FILENAME=\"Qor-Pelvanor/SYMBOL/warn.png\"/><PARA>Achtung</PARA></NOTE-HEAD>\r\n"
          "      <PARA>Motor heiß</PARA>\r\n    </NOTE>\r\n  </SECT-CONTENT>\r\n</SECT>\r\n");
      return doc.Text();
    }
    case EXmlCase::RelativeLink: {
      CDocXml doc("POS");
      doc.AddSection("text", "S1", "Relativer Verweis",
                     CDocXml::Para("<XREF LINK=\"../../../../POS/1120/K101/01/0001/POS.XML\">Kupplungsseite</XREF>"));
      return doc.Text();
    }
  }
  throw std::invalid_argument("unknown XML case");
}

std::string PakCaseContent()
{
  std::string s;
  // 250 bytes packed in blocks of 100 make two full blocks and one of 50.
  for (int i = 0; i < 250; ++i) s.push_back(static_cast<char>('A' + i % 26));
  return s;
}

std::string PakCase(EPakCase c)
{
  switch (c) {
    case EPakCase::Empty: return PackPak(std::string(), 100);
    case EPakCase::ThreeBlocks: return PackPak(PakCaseContent(), 100);
    case EPakCase::TruncatedBlock: {
      std::string p = PackPak(PakCaseContent(), 100);
      // The file ends in the middle of block 1's stream (block 1 starts at the table's second offset).
      auto at = [&](size_t o) {
        uint32_t v = 0;
        // Reads a little-endian value from its top byte down; the cast keeps bytes from 0x80 up
        // from being sign-extended.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[o + i]);
        return v;
      };
      // The offset table starts at byte 19 with four bytes an entry, so blocks 1 and 2 are looked
      // up at 23 and 27.
      const uint32_t b1 = at(19 + 4), b2 = at(19 + 8);
      // Keeps the block's first 4 bytes and half of what follows. With b1 = 40 and b2 = 84 that is
      // 24 bytes, and the file ends at 64.
      const uint32_t keep = 4 + (b2 - b1 - 4) / 2;
      return p.substr(0, b1 + keep);
    }
    case EPakCase::WrongMagic: return "PAC" + PakCaseContent();
    case EPakCase::TwoBytes: return "PA";
    // At 13 bytes this ends before byte 19, where the offset table would start.
    case EPakCase::ShortHeader: return std::string("PAK\x64\x00\x00\x00\x10\x00\x00\x00\x05\x00", 13);
  }
  throw std::invalid_argument("unknown PAK case");
}

void WriteDatabaseWithoutApp(const std::string& path)
{
  CMediumDb db(path);
  // Only this table goes, so the file is still a database, unlike the one written below.
  db.Exec("DROP TABLE APP");
  db.Close();
}

void WriteNonDatabaseFile(const std::string& path)
{
  // Binary mode keeps the CRLF as written on every platform, and trunc drops earlier content.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << "This is no SQLite database, only text that happens to carry its name.\r\n";
  // A failed open sets the same stream state, so this check covers it too.
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace medium
