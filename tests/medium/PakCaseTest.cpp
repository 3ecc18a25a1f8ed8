#include "medium/BrokenCases.h"
#include "medium/PakWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace medium;

namespace {

uint32_t Le32(const std::string& s, size_t at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// A small reference reader of the block format; false where the file is broken.
bool ReadPak(const std::string& f, std::string& out)
{
  out.clear();
  if (f.size() < 19) return false;
  const uint32_t blockSize = Le32(f, 3), total = Le32(f, 11), count = Le32(f, 15);
  if (19 + 4ull * count > f.size()) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = Le32(f, 19 + 4 * i);
    if (at + 4ull > f.size()) return false;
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
  return out.size() == total;
}

}  // namespace

TEST(PakCase, EdgeFilesReadAsDescribed)
{
  std::string out;
  ASSERT_TRUE(ReadPak(PakCase(EPakCase::Empty), out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Le32(PakCase(EPakCase::Empty), 15), 0u);

  const std::string three = PakCase(EPakCase::ThreeBlocks);
  EXPECT_EQ(Le32(three, 3), 100u);
  EXPECT_EQ(Le32(three, 11), 250u);
  EXPECT_EQ(Le32(three, 15), 3u);
  ASSERT_TRUE(ReadPak(three, out));
  EXPECT_EQ(out, PakCaseContent());

  EXPECT_FALSE(ReadPak(PakCase(EPakCase::TruncatedBlock), out));
  EXPECT_LT(PakCase(EPakCase::TruncatedBlock).size(), three.size());
  EXPECT_EQ(PakCase(EPakCase::WrongMagic).rfind("PAC", 0), 0u);
  EXPECT_EQ(PakCase(EPakCase::TwoBytes).size(), 2u);
  EXPECT_EQ(PakCase(EPakCase::ShortHeader).rfind("PAK", 0), 0u);
  EXPECT_LT(PakCase(EPakCase::ShortHeader).size(), 19u);
}
