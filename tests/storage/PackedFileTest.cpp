/*
 * Checks how CPackedFile reads block-compressed files, plain files and bytes in memory, and how it
 * writes plain files. Text from Content goes through medium::PackPak, is opened from disk or
 * memory, and what Read delivers is compared with the same range of the text. Damaged input is a
 * good packed image with bytes overwritten or cut at offsets computed here, so those offsets must
 * follow the layout PackPak writes. The unpack counter and IsBlockCached tell whether a block came
 * from the cache.
 */
#include "storage/PackedFile.h"

#include "framework/Log.h"
#include "medium/PakWriter.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The i / 13 term shifts the pattern by one every 13 bytes: byte 13 is (91 + 1) % 26 = 14, an 'O'
// instead of an 'N'. Neighbouring blocks therefore differ, and a read from the wrong block shows.
// A shorter content is the start of a longer one.
std::string Content(size_t length)
{
  std::string s;
  for (size_t i = 0; i < length; ++i) s.push_back(static_cast<char>('A' + (i * 7 + i / 13) % 26));
  return s;
}

void PutLe32(std::string& bytes, size_t offset, uint32_t v)
{
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Goes from the highest byte down, so 2D 01 00 00 gives 0x12D = 301. The cast keeps a byte such as
// 0x80 from being sign-extended where char is signed.
uint32_t GetLe32(const std::string& bytes, size_t offset)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
  return v;
}

// The two entries read the same bytes the same way: from the file at the path, or held in memory.
enum class EFrom { File, Bytes };
constexpr EFrom kBothEntries[] = {EFrom::File, EFrom::Bytes};

const char* Name(EFrom from) { return from == EFrom::File ? "file" : "bytes"; }

// For EFrom::Bytes nothing is written and the path is just the name handed to OpenBytes. For
// EFrom::File the bytes first replace what an earlier case left at the path.
bool OpenFrom(CPackedFile& f, EFrom from, const std::string& path, const std::string& bytes)
{
  if (from == EFrom::Bytes) return f.OpenBytes(bytes, path);
  WriteBytes(path, bytes);
  return f.Open(path, CPackedFile::modeRead | CPackedFile::shareDenyWrite);
}

// Cut to the count Read returned, so a short read shows as a shorter string and not as trailing
// zero bytes. pos must be a position that Seek accepts.
std::string ReadAt(CPackedFile& f, int64_t pos, size_t count)
{
  EXPECT_EQ(f.Seek(pos, CPackedFile::begin), pos);
  std::string out(count, '\0');
  out.resize(f.Read(out.data(), count));
  return out;
}

class PackedFileTest : public ::testing::Test {
protected:
  // Block size 100 and 250 bytes: three blocks, the last one of 50 bytes.
  void SetUp() override
  {
    content = Content(250);
    packed = medium::PackPak(content, 100);
    path = dir / "data.pak";
    WriteBytes(path, packed);
  }
  CTempDir dir;
  std::string content, packed, path;
};

TEST_F(PackedFileTest, ReadsDeliverTheDesignedCounts)
{
  struct Case {
    int64_t pos;
    size_t count;
    size_t delivered;
  };
  const Case cases[] = {
      {0, 250, 250},                 // whole content
      {240, 100, 10},                // runs into the end of the last block
      {96, 10, 10},                  // 4 bytes of block 0, 6 of block 1
      {0, 100, 100},                 // exactly one block
      {99, 2, 2},     {250, 10, 0},  // at the end
      {0, 1000, 250},
  };
  for (const EFrom from : kBothEntries) {
    for (const auto& c : cases) {
      // A new object for each case, so every read has to unpack its blocks and none comes from an
      // earlier case's cache.
      CPackedFile f(20, 16384);
      ASSERT_TRUE(OpenFrom(f, from, path, packed)) << Name(from);
      EXPECT_TRUE(f.IsPackedFile());
      EXPECT_EQ(f.GetUnpackedLength(), 250u);
      const std::string got = ReadAt(f, c.pos, c.count);
      EXPECT_EQ(got.size(), c.delivered) << Name(from) << " pos " << c.pos << " count " << c.count;
      EXPECT_EQ(got, content.substr(static_cast<size_t>(c.pos), c.delivered)) << Name(from);
      EXPECT_EQ(f.GetPosition(), c.pos + static_cast<int64_t>(c.delivered)) << Name(from);
    }
  }
}

// The counter rises when a block is unpacked, not when it is served from the cache. It stays at 3
// through 250 single-byte reads, so all three blocks were still cached.
TEST_F(PackedFileTest, WholeReadUnpacksEachBlockOnce)
{
  CPackedFile f;
  ASSERT_TRUE(f.Open(path, CPackedFile::modeRead));
  std::string buf(250, '\0');
  EXPECT_EQ(f.Read(buf.data(), 250), 250u);
  EXPECT_EQ(buf, content);
  EXPECT_EQ(f.GetUnpackCount(), 3);
  // Reading again, byte by byte, comes from the cache.
  f.Seek(0, CPackedFile::begin);
  std::string again;
  char c;
  while (f.Read(&c, 1) == 1) again.push_back(c);
  EXPECT_EQ(again, content);
  EXPECT_EQ(f.GetUnpackCount(), 3);
}

// A target outside 0 to 250 is refused: Seek returns the old position, not an error. The steps
// build on each other: 250 - 10 is 240, plus 5 is 245, and plus 6 would be 251, so it stays at
// 245.
TEST_F(PackedFileTest, SeekStaysInsideTheContent)
{
  CPackedFile f;
  ASSERT_TRUE(f.Open(path, CPackedFile::modeRead));
  EXPECT_EQ(f.Seek(250, CPackedFile::begin), 250);
  EXPECT_EQ(f.Seek(251, CPackedFile::begin), 250);
  EXPECT_EQ(f.Seek(-1, CPackedFile::begin), 250);
  EXPECT_EQ(f.Seek(-10, CPackedFile::end), 240);
  EXPECT_EQ(f.Seek(5, CPackedFile::current), 245);
  EXPECT_EQ(f.Seek(6, CPackedFile::current), 245);
  // 245 + INT64_MAX does not fit in an int64_t, so the range check must not depend on that sum.
  EXPECT_EQ(f.Seek(INT64_MAX, CPackedFile::current), 245);
  EXPECT_EQ(f.Seek(INT64_MIN, CPackedFile::current), 245);
  EXPECT_EQ(f.Seek(0, CPackedFile::begin), 0);
}

TEST(PackedFileCache, ReplacesBlocksFirstInFirstOut)
{
  CTempDir dir;
  const std::string content = Content(300);  // 30 blocks of 10
  WriteBytes(dir / "f.pak", medium::PackPak(content, 10));
  CPackedFile f(20, 16384);
  ASSERT_TRUE(f.Open(dir / "f.pak", CPackedFile::modeRead));
  for (int b = 0; b <= 20; ++b) EXPECT_EQ(ReadAt(f, b * 10, 10), content.substr(b * 10, 10));
  EXPECT_EQ(f.GetUnpackCount(), 21);
  EXPECT_FALSE(f.IsBlockCached(0));
  for (uint32_t b = 1; b <= 20; ++b) EXPECT_TRUE(f.IsBlockCached(b)) << b;
  // A hit does not change the order: block 1 is still the oldest.
  EXPECT_EQ(ReadAt(f, 15, 3), content.substr(15, 3));
  EXPECT_EQ(f.GetUnpackCount(), 21);
  // Block 0 is unpacked again and takes the slot of block 1. Had the hit on bytes 15 to 17 made
  // block 1 the newest, block 2 would have been dropped instead.
  EXPECT_EQ(ReadAt(f, 0, 10), content.substr(0, 10));
  EXPECT_EQ(f.GetUnpackCount(), 22);
  EXPECT_TRUE(f.IsBlockCached(0));
  EXPECT_FALSE(f.IsBlockCached(1));
}

// With one slot, loading the next block overwrites the one being read, so a read across blocks
// must have copied its bytes before it goes on. 95 bytes make ten blocks, the last with 5 bytes.
TEST(PackedFileCache, EvictingTheCurrentBlockIsSafe)
{
  CTempDir dir;
  const std::string content = Content(95);
  std::string packed = medium::PackPak(content, 10);
  WriteBytes(dir / "ok.pak", packed);
  // Block 5 damaged: its zlib stream is zeroed.
  std::string damaged = packed;
  // The table starts at byte 19 with four bytes for each block, so entry 5 is at byte 39. The next
  // entry marks where block 5 ends. Zeroing from b5 + 4 leaves the size field in front of the
  // stream intact.
  const uint32_t b5 = GetLe32(damaged, 19 + 4 * 5), b6 = GetLe32(damaged, 19 + 4 * 6);
  for (uint32_t i = b5 + 4; i < b6; ++i) damaged[i] = 0;
  WriteBytes(dir / "bad.pak", damaged);

  CPackedFile one(1, 16384);  // a single slot: every new block evicts the current one
  ASSERT_TRUE(one.Open(dir / "ok.pak", CPackedFile::modeRead));
  std::string all(95, '\0');
  EXPECT_EQ(one.Read(all.data(), 95), 95u);
  EXPECT_EQ(all, content);
  EXPECT_EQ(ReadAt(one, 3, 20), content.substr(3, 20));

  ASSERT_TRUE(one.Open(dir / "bad.pak", CPackedFile::modeRead));
  EXPECT_EQ(ReadAt(one, 45, 2), content.substr(45, 2));
  EXPECT_EQ(ReadAt(one, 48, 10), content.substr(48, 2));  // stops where block 5 begins
  EXPECT_EQ(ReadAt(one, 49, 1), content.substr(49, 1));   // block 4 was dropped for the failed slot
  EXPECT_EQ(ReadAt(one, 50, 1), "");
  EXPECT_EQ(ReadAt(one, 60, 35), content.substr(60));
}

// No blocks at all still counts as packed, so the seek to 1 is refused and stays at 0, whereas an
// empty plain file accepts it.
TEST(PackedFileFormat, EmptyPackedFileReadsNothing)
{
  CTempDir dir;
  WriteBytes(dir / "e.pak", medium::PackPak("", 100));
  CPackedFile f;
  ASSERT_TRUE(f.Open(dir / "e.pak", CPackedFile::modeRead));
  EXPECT_TRUE(f.IsPackedFile());
  EXPECT_EQ(f.GetUnpackedLength(), 0u);
  char buf[8];
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  EXPECT_EQ(f.Seek(1, CPackedFile::begin), 0);
}

TEST(PackedFileFormat, OtherFilesReadPlain)
{
  CTempDir dir;
  const std::string bytes[] = {"PAC" + std::string(30, 'x'), "PA", "", std::string("PAK\0", 4).substr(0, 2),
                               std::string("\0\1\2PAK", 6)};
  for (const EFrom from : kBothEntries) {
    for (const auto& b : bytes) {
      CPackedFile f;
      ASSERT_TRUE(OpenFrom(f, from, dir / "p", b)) << Name(from);
      EXPECT_FALSE(f.IsPackedFile());
      EXPECT_EQ(f.GetLength(), static_cast<int64_t>(b.size()));
      std::string got(100, '\0');
      got.resize(f.Read(got.data(), got.size()));
      EXPECT_EQ(got, b) << Name(from);
      EXPECT_EQ(f.Seek(1, CPackedFile::begin), 1);
    }
  }
}

// Bytes in memory seek as a plain file on disk does: past the end reads nothing, before the start fails.
TEST(PackedFileFormat, PlainBytesSeekAsThePlainFile)
{
  CTempDir dir;
  const std::string bytes = "0123456789";
  struct Step {
    int64_t offset;
    CPackedFile::SeekOrigin origin;
  };
  const Step steps[] = {{3, CPackedFile::begin},    {4, CPackedFile::current},   {-2, CPackedFile::end},
                        {5, CPackedFile::end},      {-20, CPackedFile::current}, {-11, CPackedFile::end},
                        {-1, CPackedFile::begin},   {0, CPackedFile::current},   {12, CPackedFile::begin},
                        {-4, CPackedFile::current}, {0, CPackedFile::end}};
  // The disk file supplies the expected values. Both objects take the same seeks and 3-byte reads,
  // and each step starts where the last one ended: 3 becomes 6 after the read, and +4 then lands
  // on 10, the end.
  CPackedFile file, memory;
  ASSERT_TRUE(OpenFrom(file, EFrom::File, dir / "p", bytes));
  ASSERT_TRUE(OpenFrom(memory, EFrom::Bytes, dir / "p", bytes));
  for (const auto& s : steps) {
    const int64_t expected = file.Seek(s.offset, s.origin);
    EXPECT_EQ(memory.Seek(s.offset, s.origin), expected) << s.offset << " from " << s.origin;
    EXPECT_EQ(memory.GetPosition(), file.GetPosition()) << s.offset << " from " << s.origin;
    char a[4] = {}, b[4] = {};
    const size_t got = file.Read(a, 3);
    EXPECT_EQ(memory.Read(b, 3), got) << s.offset << " from " << s.origin;
    EXPECT_EQ(std::string(b, got), std::string(a, got));
  }
}

TEST(PackedFileFormat, BytesAreNeverWrittenAndCloseLikeAFile)
{
  CTempDir dir;
  WriteBytes(dir / "f.pak", medium::PackPak(Content(30), 10));
  CPackedFile f;
  ASSERT_TRUE(f.Open(dir / "f.pak", CPackedFile::modeRead));
  // Bytes opened after a file replace it; a file opened after bytes replaces them.
  ASSERT_TRUE(f.OpenBytes("plain", "memo.txt"));
  EXPECT_FALSE(f.IsPackedFile());
  {
    CLogCapture log;
    EXPECT_FALSE(f.Write("x", 1));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("memo.txt"), std::string::npos);
  }
  ASSERT_TRUE(f.Open(dir / "f.pak", CPackedFile::modeRead));
  EXPECT_EQ(ReadAt(f, 0, 30), Content(30));
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  char c;
  EXPECT_EQ(f.Read(&c, 1), 0u);
  EXPECT_EQ(f.GetLength(), -1);
}

// Faults in the header or a cut table are found by the open itself, which leaves the object closed
// and logs exactly one line.
TEST(PackedFileFormat, ShortOrLyingHeadersFailTheOpen)
{
  CTempDir dir;
  const std::string good = medium::PackPak(Content(250), 100);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"signature only", "PAK"});
  cases.push_back({"18 bytes", good.substr(0, 18)});
  // Three entries would end at byte 31; 25 bytes cut the second one in half.
  cases.push_back({"table cut", good.substr(0, 25)});
  auto patched = [&](size_t offset, uint32_t v) {
    std::string b = good;
    PutLe32(b, offset, v);
    return b;
  };
  cases.push_back({"block size 0", patched(3, 0)});
  cases.push_back({"largest beyond the file", patched(7, 0x7FFFFFFF)});
  cases.push_back({"unpacked length huge", patched(11, 0xFFFFFFFF)});
  // Three blocks of 100 bytes hold at most 300.
  cases.push_back({"unpacked length beyond the blocks", patched(11, 301)});
  // Four bytes for each of 0x40000000 entries are 2 to the power of 32, which wraps to 0 in 32-bit
  // arithmetic and would make the table seem to fit.
  cases.push_back({"block count huge", patched(15, 0x40000000)});
  for (const EFrom from : kBothEntries) {
    for (const auto& c : cases) {
      CPackedFile f;
      CLogCapture log;
      EXPECT_FALSE(OpenFrom(f, from, dir / "h.pak", c.bytes)) << Name(from) << ": " << c.what;
      EXPECT_FALSE(f.IsOpen()) << c.what;
      EXPECT_EQ(log.Lines().size(), 1u) << Name(from) << ": " << c.what;
    }
  }
}

// These images pass the open, and the damage shows when a read reaches the block. The blocks
// before it are delivered whole, and nothing of the bad one or after it: damage in block 1 gives
// 100 bytes, in block 2 it gives 200.
TEST(PackedFileFormat, DamagedBlocksStopTheRead)
{
  CTempDir dir;
  const std::string content = Content(250);
  const std::string good = medium::PackPak(content, 100);
  const uint32_t b0 = GetLe32(good, 19), b1 = GetLe32(good, 23), b2 = GetLe32(good, 27);
  struct Case {
    const char* what;
    std::string bytes;
    size_t delivered;  // of a read of everything from 0
  };
  std::vector<Case> cases;
  auto edit = [&](auto change) {
    std::string b = good;
    change(b);
    return b;
  };
  // The size field in front of a block is big-endian, unlike the header and the table.
  auto be32 = [](std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
  };
  // The table keeps its old offsets although half of the stream is gone, so the range of block 1
  // now runs on into the bytes of block 2.
  cases.push_back(
      {"zlib stream of block 1 cut short", good.substr(0, b1) + good.substr(b1, (b2 - b1) / 2) + good.substr(b2), 100});
  cases.push_back({"block 1 zlib bytes flipped", edit([&](std::string& b) {
                     // Leaves the 4-byte size field and the 2-byte zlib header alone, so the
                     // damage starts in the compressed data.
                     for (uint32_t i = b1 + 6; i < b2 - 2; ++i) b[i] ^= 0x5A;
                   }),
                   100});
  cases.push_back({"last block cut at the end of the file", good.substr(0, b2 + 8), 200});
  cases.push_back({"block 0 entry inside the table", edit([&](std::string& b) { PutLe32(b, 19, 20); }), 0});
  // Delivers 0 and not 100, because this entry is also the end of block 0.
  cases.push_back({"block 1 entry past the file", edit([&](std::string& b) { PutLe32(b, 23, 0x7FFFFFF0); }), 0});
  cases.push_back({"block 1 ends before it starts", edit([&](std::string& b) { PutLe32(b, 27, b1 - 1); }), 100});
  cases.push_back({"size field above the block size", edit([&](std::string& b) { be32(b, b0, 101); }), 0});
  cases.push_back({"size field 0", edit([&](std::string& b) { be32(b, b1, 0); }), 100});
  cases.push_back({"size field huge", edit([&](std::string& b) { be32(b, b1, 0xFFFFFFFF); }), 100});
  cases.push_back({"size field too small", edit([&](std::string& b) { be32(b, b0, 99); }), 0});
  cases.push_back({"largest packed size too small", edit([&](std::string& b) { PutLe32(b, 7, 3); }), 0});
  for (const EFrom from : kBothEntries) {
    for (const auto& c : cases) {
      CPackedFile f;
      CLogCapture log;
      ASSERT_TRUE(OpenFrom(f, from, dir / "d.pak", c.bytes)) << Name(from) << ": " << c.what;
      std::string got(300, '\0');
      got.resize(f.Read(got.data(), got.size()));
      EXPECT_EQ(got, content.substr(0, c.delivered)) << Name(from) << ": " << c.what;
      // The failed block is not kept: the same read fails again.
      const int unpacked = f.GetUnpackCount();
      std::string again(300, '\0');
      // The first read stopped at the start of the bad block, so this one begins there and gets
      // nothing, with at most one more unpack counted.
      again.resize(f.Read(again.data(), again.size()));
      EXPECT_EQ(again, "") << c.what;
      EXPECT_LE(f.GetUnpackCount(), unpacked + 1) << c.what;
    }
  }
}

TEST(PackedFileWrite, WritesPlainAndNeverReadsAHeader)
{
  CTempDir dir;
  WriteBytes(dir / "w.pak", "PAKxx");  // a header this short would fail a read open
  CPackedFile f;
  // modeNoTruncate keeps the five bytes already there, so the end is at 5 and the write appends to
  // them.
  ASSERT_TRUE(
      f.Open(dir / "w.pak", CPackedFile::modeReadWrite | CPackedFile::modeCreate | CPackedFile::modeNoTruncate));
  EXPECT_FALSE(f.IsPackedFile());
  EXPECT_EQ(f.Seek(0, CPackedFile::end), 5);
  EXPECT_TRUE(f.Write("yy", 2));
  f.Close();

  ASSERT_TRUE(f.Open(dir / "new.xml", CPackedFile::modeWrite | CPackedFile::modeCreate));
  EXPECT_TRUE(f.Write("<x/>", 4));
  f.Close();
  CPackedFile r;
  EXPECT_FALSE(r.Open(dir / "w.pak", CPackedFile::modeRead));  // "PAKxxyy": short header
  // A reader never truncates, whatever else the mode says.
  ASSERT_TRUE(r.Open(dir / "new.xml", CPackedFile::modeRead | CPackedFile::modeCreate));
  std::string got(10, '\0');
  got.resize(r.Read(got.data(), got.size()));
  EXPECT_EQ(got, "<x/>");
}

// With no file open, Seek returns -1 and not a position, and Read delivers 0 bytes.
TEST(PackedFileWrite, MissingFileOrFolderDoesNotOpen)
{
  CTempDir dir;
  CPackedFile f;
  EXPECT_FALSE(f.Open(dir / "missing", CPackedFile::modeRead));
  EXPECT_FALSE(f.Open(dir.Path().string(), CPackedFile::modeRead));
  EXPECT_FALSE(f.Open("", CPackedFile::modeRead));
  char c;
  EXPECT_EQ(f.Read(&c, 1), 0u);
  EXPECT_EQ(f.Seek(0, CPackedFile::begin), -1);
}

}  // namespace
