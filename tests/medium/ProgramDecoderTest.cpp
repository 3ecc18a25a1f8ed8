// What the generator encodes, the program's own decoder reads back.
#include "medium/BinaryCodec.h"
#include "medium/BrokenCases.h"
#include "storage/SqlBinary.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace medium;

// Encodes 260 bytes, each byte value once and then four more that end with zero, under several
// offsets. A decoder that stopped at a zero byte would already fail on the length.
TEST(ProgramDecoder, ReadsEveryEncodingBack)
{
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  bytes += std::string("\x00\x01\x27\x00", 4);
  for (unsigned o : {0x02u, 0x10u, 0x26u, 0x28u, 0xFFu}) {
    const std::string enc = EncodeBinary(bytes, static_cast<unsigned char>(o));
    CSqlBinary bin;
    bin.SetEncoded(reinterpret_cast<const unsigned char*>(enc.data()), static_cast<int>(enc.size()));
    ASSERT_EQ(bin.GetBinaryLength(), static_cast<int>(bytes.size())) << o;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bin.GetBinary()), bin.GetBinaryLength()), bytes) << o;
  }
}

// Both decoders must accept or refuse the same inputs, and their bytes are compared only where
// both accept.
TEST(ProgramDecoder, AgreesOnTheEdgeCases)
{
  for (EEncodedCase c : {EEncodedCase::Empty, EEncodedCase::OffsetOnly, EEncodedCase::EscapedZero,
                         EEncodedCase::BadEscape, EEncodedCase::TrailingEscape, EEncodedCase::LeadingZero}) {
    const std::string enc = EncodedCase(c);
    std::string ours;
    const bool ok = DecodeBinary(enc, ours);
    CSqlBinary bin;
    bin.SetEncoded(reinterpret_cast<const unsigned char*>(enc.data()), static_cast<int>(enc.size()));
    bool theirsOk = true;
    std::string theirs;
    // The two report errors differently: DecodeBinary returns false, while CSqlBinary throws when
    // the bytes are fetched. The catch turns that into a flag that can be compared with ok.
    try {
      const unsigned char* p = bin.GetBinary();
      theirs.assign(reinterpret_cast<const char*>(p), bin.GetBinaryLength());
    } catch (...) {
      theirsOk = false;
    }
    EXPECT_EQ(theirsOk, ok) << static_cast<int>(c);
    if (ok && theirsOk) {
      EXPECT_EQ(theirs, ours) << static_cast<int>(c);
    }
  }
}
