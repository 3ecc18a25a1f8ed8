// Feeds arbitrary bytes to the reading of a stored document: the content unpacked (plain, "PAK" or
// "+PAK" zlib) and its UTF-16 turned into the working text. The first byte picks the form: 0, the
// bytes are the content; 1 and 2, the rest is packed properly behind "PAK" or "+PAK" and then damaged
// at a few places, which gets through zlib far more often than random bytes do. The working text
// turns back into the same UTF-16 units (up to the first zero unit, without byte-order marks).
#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "framework/Log.h"
#include "medium/ContentForm.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Content(const uint8_t* data, size_t size)
{
  const int form = data[0] % 3;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (form == 0 || rest.size() < 4) return rest;
  const size_t edits = static_cast<uint8_t>(rest[0]) % 4;
  if (rest.size() < 1 + edits * 3) return rest;
  std::string packed = medium::PackContentBytes(rest.substr(1 + edits * 3), form == 2);
  for (size_t e = 0; e < edits; ++e) {
    const size_t at = 1 + e * 3;
    const size_t offset = (static_cast<uint8_t>(rest[at]) << 8 | static_cast<uint8_t>(rest[at + 1])) % packed.size();
    packed[offset] = rest[at + 2];
  }
  return packed;
}

std::string Units(const std::string& utf16)
{
  std::string out;
  for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
    const unsigned unit = static_cast<uint8_t>(utf16[i]) | static_cast<uint8_t>(utf16[i + 1]) << 8;
    if (unit == 0) break;
    if (unit != 0xFEFF) out.append(utf16, i, 2);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  // Damaged input is the rule here: its log lines are dropped with the capture.
  CLogCapture quiet;
  const std::string unpacked = CXmlDocBuilder::UnpackContent(Content(data, size));
  const std::string text = Utf16ToWorkingText(unpacked);
  if (WorkingTextToUtf16(text) != Units(unpacked)) std::abort();
  for (unsigned char c : text)
    if (c >= 0x80) std::abort();

  // The other ways into the working text: file paths (UTF-8) and texts in the language's code page.
  const std::string raw(reinterpret_cast<const char*>(data + 1), size - 1);
  WorkingTextToUtf16(raw);
  for (const std::string& working : {Utf8ToWorkingText(raw), LanguageTextToWorkingText(raw)})
    for (unsigned char c : working)
      if (c >= 0x80) std::abort();
  return 0;
}
