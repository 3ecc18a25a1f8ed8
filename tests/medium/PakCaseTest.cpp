/*
 * Checks the prepared PAK files, whole and broken, by their header fields and through the
 * reference reader.
 */
#include "medium/BrokenCases.h"
#include "medium/PakWriter.h"

#include "PakReference.h"

#include <gtest/gtest.h>

using namespace medium;

TEST(PakCase, EdgeFilesReadAsDescribed)
{
  std::string out;
  ASSERT_TRUE(ReadPakReference(PakCase(EPakCase::Empty), out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(PakLe32(PakCase(EPakCase::Empty), 15), 0u);

  const std::string three = PakCase(EPakCase::ThreeBlocks);
  // Offset 3 holds the block size, 11 the total and 15 the block count: 250 bytes in blocks of 100
  // make 100 + 100 + 50, so 3 blocks.
  EXPECT_EQ(PakLe32(three, 3), 100u);
  EXPECT_EQ(PakLe32(three, 11), 250u);
  EXPECT_EQ(PakLe32(three, 15), 3u);
  ASSERT_TRUE(ReadPakReference(three, out));
  EXPECT_EQ(out, PakCaseContent());

  EXPECT_FALSE(ReadPakReference(PakCase(EPakCase::TruncatedBlock), out));
  EXPECT_LT(PakCase(EPakCase::TruncatedBlock).size(), three.size());
  EXPECT_EQ(PakCase(EPakCase::WrongMagic).rfind("PAC", 0), 0u);
  EXPECT_EQ(PakCase(EPakCase::TwoBytes).size(), 2u);
  EXPECT_EQ(PakCase(EPakCase::ShortHeader).rfind("PAK", 0), 0u);
  EXPECT_LT(PakCase(EPakCase::ShortHeader).size(), 19u);
}
