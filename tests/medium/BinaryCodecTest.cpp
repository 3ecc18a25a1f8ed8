/*
 * Checks that EncodeBinary and DecodeBinary undo each other and that encoded data holds no zero
 * byte. The first encoded byte is an offset; each later byte is stored minus that offset, and a
 * result of 00, 01 or 27 is written as a pair led by 01. The cases go from fixed encoded strings,
 * through the offsets the encoder accepts, to the one it picks itself.
 */
#include "medium/BinaryCodec.h"
#include "medium/BrokenCases.h"

#include <gtest/gtest.h>

using namespace medium;

namespace {

std::string AllBytes()
{
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

}  // namespace

TEST(BinaryCodec, DecodesTheDocumentedExample)
{
  std::string out;
  // Offset 02: 41 + 02 = 43; the pair 01 03 stands for 27, and 27 + 02 = 29.
  ASSERT_TRUE(DecodeBinary(std::string("\x02\x41\x01\x03"), out));
  EXPECT_EQ(out, "\x43\x29");
}

TEST(BinaryCodec, EdgeCasesDecodeAsTheProgramReadsThem)
{
  struct Case {
    EEncodedCase c;
    bool ok;
    std::string bytes;
  };
  const Case cases[] = {
      {EEncodedCase::Empty, true, ""},
      {EEncodedCase::OffsetOnly, true, ""},
      {EEncodedCase::EscapedZero, true, std::string("\x10", 1)},
      {EEncodedCase::BadEscape, false, ""},
      {EEncodedCase::TrailingEscape, false, ""},
      {EEncodedCase::LeadingZero, true, ""},
  };
  for (const auto& c : cases) {
    // With old content in place, a decoder that succeeds without clearing its output fails on the
    // empty results.
    std::string out = "junk";
    EXPECT_EQ(DecodeBinary(EncodedCase(c.c), out), c.ok) << static_cast<int>(c.c);
    if (c.ok) {
      EXPECT_EQ(out, c.bytes) << static_cast<int>(c.c);
    }
  }
}

TEST(BinaryCodec, EveryOffsetRoundTripsEveryByteWithoutZero)
{
  const std::string bytes = AllBytes() + std::string("\x00\x01\x27\x27\x00", 5);
  for (unsigned o = 0x02; o <= 0xFF; ++o) {
    if (o == 0x27) {
      EXPECT_THROW(EncodeBinary(bytes, 0x27), std::invalid_argument);
      continue;
    }
    const std::string enc = EncodeBinary(bytes, static_cast<unsigned char>(o));
    ASSERT_EQ(static_cast<unsigned char>(enc[0]), o);
    EXPECT_EQ(enc.find('\0'), std::string::npos) << o;
    std::string dec;
    ASSERT_TRUE(DecodeBinary(enc, dec)) << o;
    EXPECT_EQ(dec, bytes) << o;
    // every byte costs one unit, those that land on 00, 01 or 27 two
    size_t escapes = 0;
    // With offset 02 the bytes 02, 03 and 29 land on 00, 01 and 27, so the 261 bytes take 1 + 261
    // + 3 = 265. The outer cast wraps the difference: 00 - 02 is FE.
    for (char b : bytes) {
      const unsigned char v = static_cast<unsigned char>(static_cast<unsigned char>(b) - o);
      escapes += v == 0x00 || v == 0x01 || v == 0x27;
    }
    EXPECT_EQ(enc.size(), 1 + bytes.size() + escapes);
  }
  EXPECT_THROW(EncodeBinary(bytes, 0x00), std::invalid_argument);
  EXPECT_THROW(EncodeBinary(bytes, 0x01), std::invalid_argument);
}

TEST(BinaryCodec, ChosenOffsetAvoidsEscapesWhereItCan)
{
  // Bytes 00, 01 and 27 must not need escapes when a free offset exists.
  const std::string bytes("\x00\x01\x27\x02\x03\x00\x01\x27", 8);
  const unsigned char o = ChooseBinaryOffset(bytes);
  EXPECT_GE(o, 0x02);
  EXPECT_NE(o, 0x27);
  const std::string enc = EncodeBinary(bytes);
  // One byte more than the input is the offset alone, so nothing was escaped. Offset 04 would do,
  // for example: 00, 01, 02, 03 and 27 become FC, FD, FE, FF and 23.
  EXPECT_EQ(enc.size(), bytes.size() + 1);
  std::string dec;
  ASSERT_TRUE(DecodeBinary(enc, dec));
  EXPECT_EQ(dec, bytes);

  // With all 256 values present some escapes are unavoidable; still no zero and a faithful round trip.
  const std::string all = AllBytes();
  const std::string encAll = EncodeBinary(all);
  EXPECT_EQ(encAll.find('\0'), std::string::npos);
  ASSERT_TRUE(DecodeBinary(encAll, dec));
  EXPECT_EQ(dec, all);
  EXPECT_EQ(EncodeBinary(std::string()).size(), 1u);
}
