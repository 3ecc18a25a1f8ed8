// Feeds arbitrary bytes to the character-reference conversions and the byte buffer beneath them.
// UTF-16 text without "&" survives the trip to references and back (up to its first zero unit,
// without its byte-order marks).
#include "storage/CharBuffer.h"
#include "storage/CharRefText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string ExpectedUnits(const std::string& bytes, bool& hasAmpersand)
{
  std::string out;
  hasAmpersand = false;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit == 0xFEFF) continue;
    if (unit == 0) break;
    if (unit == '&') hasAmpersand = true;
    out += bytes[i];
    out += bytes[i + 1];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = Utf16ToCharRefText(bytes);
  bool hasAmpersand = false;
  const std::string expected = ExpectedUnits(bytes, hasAmpersand);
  if (!hasAmpersand && CharRefTextToUtf16(text) != expected) std::abort();
  CharRefTextToUtf16(bytes);

  // The buffer in pieces the input chooses; it always holds what was appended and a zero behind it.
  CCharBuffer buffer(size ? data[0] % 8 - 2 : 0, size > 1 ? data[1] / 64.0 : 0.0);
  std::string held;
  for (size_t at = 2; at < size;) {
    const size_t piece = 1 + data[at] % 32;
    const size_t count = std::min(piece, size - at);
    if (!buffer.Append(reinterpret_cast<const char*>(data + at), static_cast<int>(count))) std::abort();
    held.append(reinterpret_cast<const char*>(data + at), count);
    at += count;
    if (data[at - 1] == 0xFF) {
      buffer.Clear((at & 1) != 0);
      held.clear();
    }
  }
  if (std::string(buffer.GetData(), static_cast<size_t>(buffer.GetLength())) != held ||
      buffer.GetData()[buffer.GetLength()] != '\0')
    std::abort();
  return 0;
}
