#pragma once
// The broken and edge-case inputs the readers must survive: encoded values, content forms, document
// XML, PAK files and database files, one fault each.
#include <string>

namespace medium {

// Stored ADR_CONTENT / byte-column values (already "encoded"; store them as they are).
enum class EEncodedCase {
  Empty,           // no bytes at all -> 0 bytes
  OffsetOnly,      // 10 -> 0 bytes
  EscapedZero,     // 10 01 01 -> 0x10
  BadEscape,       // 05 01 04 -> "Cannot decode binary"
  TrailingEscape,  // 05 41 01 -> an escape cut off at the end
  LeadingZero,     // 00 41 42 -> 0 bytes
};
std::string EncodedCase(EEncodedCase c);

// Content bytes before the byte encoding (encode with EncodeBinary to store them).
enum class EContentCase {
  SevenBytePak,    // exactly "PAK" + 4 size bytes: too short to count as packed, read as plain (odd)
  ZeroSizePak,     // "PAK", S = 0, a valid stream -> empty document
  CorruptZlib,     // "PAK", true S, a damaged stream -> empty document
  LyingSizeSmall,  // "PAK", S smaller than the unpacked text -> uncompress fails -> empty document
  LyingSizeHuge,   // "PAK", S = 0x7FFFFFF0 -> must not be allocated blindly
  TruncatedZlib,   // "+PAK", the stream cut in half
  OddByteCount,    // UTF-16 text with one byte more
};
std::string ContentCase(EContentCase c);

// Document XML (UTF-8) with one fault or oddity each.
enum class EXmlCase {
  WithoutRoot,          // no TAVEN-OUT element: the instruction goes first
  RootWithoutCrlf,      // <TAVEN-OUT DOCTYPE=...> on one line: instruction before the declaration
  FilterOtherBreaks,    // the filter section with LF only: left untouched
  NumericCharRef,       // "&#60;" in a text: breaks the output
  WhitespaceInBildsch,  // blanks and line breaks between the elements of a picture section
  RelativeLink,         // LINK="../../../../POS/..." (the separator the program drops)
};
std::string XmlCase(EXmlCase c);

// PAK files (CPackedFile edge cases).
enum class EPakCase {
  Empty,           // length 0, no blocks
  ThreeBlocks,     // 250 bytes, block size 100
  TruncatedBlock,  // 250 bytes, block 1's zlib stream cut short
  WrongMagic,      // starts "PAC": read as plain
  TwoBytes,        // a 2-byte file: read as plain
  ShortHeader,     // "PAK" and 10 more bytes: open fails
};
std::string PakCase(EPakCase c);
// The content ThreeBlocks and TruncatedBlock pack.
std::string PakCaseContent();

// A SQLite database with every table but APP.
void WriteDatabaseWithoutApp(const std::string& path);
// A file that is no SQLite database.
void WriteNonDatabaseFile(const std::string& path);

}  // namespace medium
