/*
 * Turns a document's UTF-8 XML into the value stored in the database and reads content bytes back.
 * StoreDocumentXml byte-encodes what PackDocumentContent returns, and the packed forms pass
 * through PackContentBytes on the way. UnpackDocumentContent undoes the packing, but it expects
 * bytes already freed from the byte encoding and leaves the text as UTF-16LE.
 */
#include "medium/ContentForm.h"

#include "medium/BinaryCodec.h"
#include "medium/TextCodec.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace medium {
namespace {

// Shifting instead of copying memory keeps the byte order the same on any host: 250 becomes FA 00
// 00 00.
void PutLe32(std::string& out, uint32_t v)
{
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller must make sure that four bytes exist from at on. Without the unsigned cast a byte
// from 80 up could be sign-extended and spoil the higher bits.
uint32_t GetLe32(const std::string& s, size_t at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

}  // namespace

EContentForm ContentFormInTurn(unsigned turn)
{
  static const EContentForm kForms[] = {EContentForm::PlainUtf16Bom, EContentForm::Pak, EContentForm::PlainUtf16NoBom,
                                        EContentForm::PlusPak};
  return kForms[turn % 4];
}

std::string PackContentBytes(const std::string& bytes, bool plusPak)
{
  // bound is first the buffer's capacity; compress2 replaces it with the stream's true length,
  // which the append below relies on.
  uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<Bytef> buf(bound);
  if (compress2(buf.data(), &bound, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                9) != Z_OK)
    throw std::runtime_error("zlib compress failed");
  std::string out = plusPak ? "+PAK" : "PAK";
  PutLe32(out, static_cast<uint32_t>(bytes.size()));
  out.append(reinterpret_cast<const char*>(buf.data()), bound);
  return out;
}

std::string PackDocumentContent(const std::string& xmlUtf8, EContentForm form)
{
  const std::string utf16 = Utf8ToUtf16Le(xmlUtf8);
  switch (form) {
    case EContentForm::PlainUtf16NoBom: return utf16;
    case EContentForm::PlainUtf16Bom: return "\xFF\xFE" + utf16;
    case EContentForm::Pak: return PackContentBytes("\xFF\xFE" + utf16, false);
    case EContentForm::PlusPak: return PackContentBytes("\xFF\xFE" + utf16, true);
  }
  throw std::invalid_argument("unknown content form");
}

std::string StoreDocumentXml(const std::string& xmlUtf8, EContentForm form)
{
  return EncodeBinary(PackDocumentContent(xmlUtf8, form));
}

bool UnpackDocumentContent(const std::string& content, std::string& utf16, size_t limit)
{
  utf16.clear();
  std::string raw;
  size_t head = 0;
  if (content.size() > 7 && content.compare(0, 3, "PAK") == 0)
    head = 3;
  else if (content.size() > 7 && content.compare(0, 4, "+PAK") == 0)
    head = 4;
  if (head) {
    if (content.size() < head + 4) return true;
    const uint32_t size = GetLe32(content, head);
    if (size == 0) return true;
    // Has to stay ahead of the resize, so that a claimed size is checked before memory is taken
    // for it.
    if (size > limit) return false;
    raw.resize(size);
    uLongf len = size;
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &len,
                   reinterpret_cast<const Bytef*>(content.data() + head + 4),
                   static_cast<uLong>(content.size() - head - 4)) != Z_OK)
      return true;
    raw.resize(len);
  } else {
    raw = content;
  }
  if (raw.size() % 2) return false;
  utf16.reserve(raw.size());
  // Looks at whole units at even offsets, so FF FE 41 00 FF FE gives 41 00.
  for (size_t i = 0; i < raw.size(); i += 2)
    if (!(raw[i] == '\xFF' && raw[i + 1] == '\xFE')) utf16.append(raw, i, 2);
  return true;
}

}  // namespace medium
