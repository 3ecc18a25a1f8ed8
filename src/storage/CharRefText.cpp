/*
 * Turns UTF-16LE bytes into 8-bit text and back, one 16-bit unit at a time. Units are never joined
 * into surrogate pairs, so a character beyond U+FFFF travels as two references, U+1F600 as
 * "&#55357;&#56832;".
 */
#include "storage/CharRefText.h"

#include <climits>
#include <cstdio>

#include "storage/CharBuffer.h"

std::string Utf16ToCharRefText(const std::string& bytes)
{
  CCharBuffer buffer(50, 1.5);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The casts keep a byte from 0x80 up from turning negative and spoiling the other half: E4 00
    // gives 228, written "&#228;".
    const unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit == 0xFEFF) continue;
    if (unit == 0) break;
    if (unit < 128) {
      const char c = static_cast<char>(unit);
      // The explicit count matters, since c has no zero byte behind it and a count of 0 would
      // search for one.
      buffer.Append(&c, 1);
    } else {
      char reference[16];
      const int n = std::snprintf(reference, sizeof reference, "&#%03u;", unit);
      buffer.Append(reference, n);
    }
  }
  return std::string(buffer.GetData(), static_cast<size_t>(buffer.GetLength()));
}

namespace {

void PutUnit(std::string& out, unsigned unit)
{
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>((unit >> 8) & 0xFF);
}

bool IsReferenceChar(char c) { return (c >= '0' && c <= '9') || c == ';'; }

}  // namespace

std::string CharRefTextToUtf16(const std::string& text)
{
  std::string out;
  out.reserve(text.size() * 2);
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    if (text[i] == '&' && i + 1 < n && text[i + 1] == '#') {
      // Digits up to ";" read as a decimal number; a run too long for an int saturates.
      long long value = 0;
      size_t j = i + 2;
      bool done = false;
      while (j < n && IsReferenceChar(text[j])) {
        if (text[j] == ';') {
          done = true;
          break;
        }
        value = value * 10 + (text[j] - '0');
        if (value > INT_MAX) value = INT_MAX;
        ++j;
      }
      if (done && value != 32) {
        // Just the low 16 bits are kept: 65601 (0x10041) gives 0x0041, "A", and a saturated number
        // gives 0xFFFF.
        PutUnit(out, static_cast<unsigned>(value) & 0xFFFF);
        i = j + 1;
        continue;
      }
      // Not a reference (or the blank, which stays written out): the "&" is a plain character.
    }
    PutUnit(out, static_cast<unsigned char>(text[i]));
    ++i;
  }
  return out;
}
