#pragma once
// The stored forms of a document's XML in ADR_CONTENT.xml: plain UTF-16LE with or without FF FE, or
// zlib-packed behind "PAK" / "+PAK" and the unpacked size; the stored value is then byte-encoded.
#include <string>

namespace medium {

enum class EContentForm { PlainUtf16Bom, PlainUtf16NoBom, Pak, PlusPak };

// The forms the generated documents take in turn: with FF FE, packed, without FF FE, "+PAK", again.
EContentForm ContentFormInTurn(unsigned turn);

// The content bytes before the byte encoding: the UTF-8 XML text as UTF-16LE in the given form
// (the packed forms pack the UTF-16 text with its FF FE).
std::string PackDocumentContent(const std::string& xmlUtf8, EContentForm form);

// "PAK" or "+PAK", the u32 LE size and the zlib stream of bytes (as written by compress).
std::string PackContentBytes(const std::string& bytes, bool plusPak);

// The ADR_CONTENT.xml value: PackDocumentContent, byte-encoded.
std::string StoreDocumentXml(const std::string& xmlUtf8, EContentForm form);

// Reads content bytes back as the program does: packed only when longer than 7 bytes, S = 0 or a zlib
// error gives an empty text, every FF FE unit dropped. The UTF-16LE bytes of the XML; false on an odd
// byte count or a packed size over limit (nothing is allocated for it).
bool UnpackDocumentContent(const std::string& content, std::string& utf16, size_t limit = 64u << 20);

}  // namespace medium
