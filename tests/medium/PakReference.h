/*
 * Expects a 19-byte header, a table of little-endian block offsets, and zlib blocks that are each
 * led by their unpacked size.
 */
#pragma once
// A small reference reader of block-packed "PAK" files for the tests; false where the file is broken.
#include <zlib.h>

#include <cstdint>
#include <string>

inline uint32_t PakLe32(const std::string& s, size_t at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

inline bool ReadPakReference(const std::string& f, std::string& out)
{
  out.clear();
  if (f.size() < 19 || f.compare(0, 3, "PAK") != 0) return false;
  const uint32_t blockSize = PakLe32(f, 3), total = PakLe32(f, 11), count = PakLe32(f, 15);
  // 4ull makes the sum 64 bits wide, so a huge count cannot wrap around and pass.
  if (19 + 4ull * count > f.size()) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = PakLe32(f, 19 + 4 * i);
    if (at + 4ull > f.size()) return false;
    // Unlike the header and the table, this size is big-endian.
    const uint32_t size = (uint32_t(uint8_t(f[at])) << 24) | (uint32_t(uint8_t(f[at + 1])) << 16) |
                          (uint32_t(uint8_t(f[at + 2])) << 8) | uint8_t(f[at + 3]);
    if (size > blockSize) return false;
    std::string block(size, '\0');
    uLongf len = size;
    if (uncompress(reinterpret_cast<Bytef*>(block.data()), &len, reinterpret_cast<const Bytef*>(f.data() + at + 4),
                   f.size() - at - 4) != Z_OK)
      return false;
    out.append(block, 0, len);
  }
  // Blocks that unpack well but miss the announced total still count as broken.
  return out.size() == total;
}
