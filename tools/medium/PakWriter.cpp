/*
 * Cuts the content into blocks, compresses each and joins them behind a header and an offset
 * table. The blocks are built first, because the header holds the largest packed size and the
 * table needs the packed lengths. The two-argument PackPak supplies zlib compression to the
 * general one, and WritePakFile stores that result.
 */
#include "medium/PakWriter.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace medium {
namespace {

void PutLe32(std::string& out, uint32_t v)
{
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutBe32(std::string& out, uint32_t v)
{
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string CompressBlock(const char* data, size_t size)
{
  // compress2 reads bound as the buffer's capacity and overwrites it with the real length, which
  // the return below uses.
  uLongf bound = compressBound(static_cast<uLong>(size));
  std::vector<Bytef> buf(bound);
  if (compress2(buf.data(), &bound, reinterpret_cast<const Bytef*>(data), static_cast<uLong>(size), 9) != Z_OK)
    throw std::runtime_error("zlib compress failed");
  return std::string(reinterpret_cast<const char*>(buf.data()), bound);
}

}  // namespace

std::string PackPak(const std::string& content, uint32_t blockSize)
{
  return PackPak(content, blockSize, CompressBlock);
}

std::string PackPak(const std::string& content, uint32_t blockSize, const BlockCompressor& compress)
{
  if (blockSize == 0) throw std::invalid_argument("PAK block size 0");
  // Rounds up: 10 bytes in blocks of 4 give 3 blocks, the last holding 2. Empty content gives no
  // block.
  const size_t count = (content.size() + blockSize - 1) / blockSize;
  std::vector<std::string> blocks;
  blocks.reserve(count);
  uint32_t largest = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t start = i * blockSize;
    const size_t len = std::min<size_t>(blockSize, content.size() - start);
    std::string block;
    PutBe32(block, static_cast<uint32_t>(len));
    block += compress(content.data() + start, len);
    // Counts the 4-byte size prefix along with the zlib stream.
    largest = std::max<uint32_t>(largest, static_cast<uint32_t>(block.size()));
    blocks.push_back(std::move(block));
  }

  std::string out = "PAK";
  PutLe32(out, blockSize);
  PutLe32(out, largest);
  PutLe32(out, static_cast<uint32_t>(content.size()));
  PutLe32(out, static_cast<uint32_t>(count));
  // 3 magic bytes and four 32-bit fields make 19, then 4 bytes per table entry: with 3 blocks the
  // first starts at 31.
  uint32_t offset = static_cast<uint32_t>(19 + 4 * count);
  for (const auto& b : blocks) {
    PutLe32(out, offset);
    offset += static_cast<uint32_t>(b.size());
  }
  for (const auto& b : blocks) out += b;
  return out;
}

bool WritePakFile(const std::string& path, const std::string& content, uint32_t blockSize)
{
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const std::string bytes = PackPak(content, blockSize);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace medium
