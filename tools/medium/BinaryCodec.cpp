/*
 * Turns arbitrary bytes into a string free of zero bytes and back. The one-argument EncodeBinary
 * counts the byte values to pick a cheap offset and hands it to the other overload, which writes
 * it in front, where DecodeBinary finds it again. All shifts wrap modulo 256, so adding the offset
 * exactly undoes subtracting it.
 */
#include "medium/BinaryCodec.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace medium {

unsigned char ChooseBinaryOffset(const std::string& bytes)
{
  std::array<size_t, 256> count{};
  for (char c : bytes) ++count[static_cast<unsigned char>(c)];
  // With offset o the escaped values 00, 01, 27 come from the bytes o, o + 1, o + 0x27.
  unsigned best = 0x02;
  size_t bestEscapes = SIZE_MAX;
  for (unsigned o = 0x02; o <= 0xFF; ++o) {
    // The offset is written unescaped, so it must not be one of the three escaped values.
    if (o == 0x27) continue;
    // The masks wrap the sums: offset 0xFF counts the bytes FF, 00 and 26.
    const size_t escapes = count[o & 0xFF] + count[(o + 1) & 0xFF] + count[(o + 0x27) & 0xFF];
    if (escapes < bestEscapes) {
      bestEscapes = escapes;
      best = o;
    }
  }
  return static_cast<unsigned char>(best);
}

std::string EncodeBinary(const std::string& bytes) { return EncodeBinary(bytes, ChooseBinaryOffset(bytes)); }

std::string EncodeBinary(const std::string& bytes, unsigned char offset)
{
  if (offset < 0x02 || offset == 0x27) throw std::invalid_argument("binary offset must be 0x02..0xFF, not 0x27");
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 64 + 2);
  out.push_back(static_cast<char>(offset));
  for (char c : bytes) {
    // With offset 0x10, byte 0x10 becomes 00 and is escaped, while 0x05 wraps to F5.
    const unsigned char v = static_cast<unsigned char>(static_cast<unsigned char>(c) - offset);
    if (v == 0x00)
      out += "\x01\x01";
    else if (v == 0x01)
      out += "\x01\x02";
    else if (v == 0x27)
      out += "\x01\x03";
    else
      out.push_back(static_cast<char>(v));
  }
  return out;
}

bool DecodeBinary(const std::string& encoded, std::string& bytes)
{
  bytes.clear();
  if (encoded.empty() || encoded[0] == '\0') return true;
  const unsigned char offset = static_cast<unsigned char>(encoded[0]);
  for (size_t i = 1; i < encoded.size(); ++i) {
    unsigned char u = static_cast<unsigned char>(encoded[i]);
    if (u == 0x00) break;
    if (u == 0x01) {
      // On failure, bytes keeps what was decoded so far.
      if (i + 1 >= encoded.size()) return false;
      const unsigned char e = static_cast<unsigned char>(encoded[++i]);
      if (e == 0x01)
        u = 0x00;
      else if (e == 0x02)
        u = 0x01;
      else if (e == 0x03)
        u = 0x27;
      else
        return false;
    }
    // F5 plus 0x10 is 0x105, cut to 0x05.
    bytes.push_back(static_cast<char>(static_cast<unsigned char>(u + offset)));
  }
  return true;
}

}  // namespace medium
