#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "storage/CppSQLite3Exception.h"
#include "storage/SqlBinary.h"
#include "storage/SqlDb.h"
#include "support/TempDir.h"
#include "SqlTestDb.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Encodes as the medium does: offset first, then each byte minus the offset, with 00, 01 and 27 escaped.
Bytes Encode(const Bytes& plain, unsigned char offset)
{
  Bytes out{offset};
  for (unsigned char b : plain) {
    unsigned char v = static_cast<unsigned char>(b - offset);
    if (v == 0x00)
      out.insert(out.end(), {0x01, 0x01});
    else if (v == 0x01)
      out.insert(out.end(), {0x01, 0x02});
    else if (v == 0x27)
      out.insert(out.end(), {0x01, 0x03});
    else
      out.push_back(v);
  }
  return out;
}

// Decodes from a heap copy of exactly the given bytes, so that a read past them is caught.
Bytes Decode(const Bytes& encoded)
{
  std::unique_ptr<unsigned char[]> tight(new unsigned char[encoded.size()]);
  std::copy(encoded.begin(), encoded.end(), tight.get());
  CSqlBinary bin;
  bin.SetEncoded(encoded.empty() ? nullptr : tight.get(), static_cast<int>(encoded.size()));
  const unsigned char* data = bin.GetBinary();
  int n = bin.GetBinaryLength();
  return Bytes(data, data + n);
}

}  // namespace

TEST(SqlBinaryTest, DecodeTable)
{
  const struct {
    Bytes encoded, decoded;
  } cases[] = {
      {{0x02, 0x41, 0x01, 0x03}, {0x43, 0x29}},
      {{0x10, 0x01, 0x01}, {0x10}},
      {{0x10, 0x01, 0x02}, {0x11}},
      {{0x05}, {}},
      {{0x00, 0x41, 0x42}, {}},  // a zero first byte is an empty text
      {{}, {}},
      {{0x02, 0x41, 0x00, 0x41}, {0x43}},  // a zero byte inside the count ends the text
      {{0xFF, 0x02, 0xFF}, {0x01, 0xFE}},  // the sum wraps modulo 256
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.encoded), c.decoded) << c.encoded.size();
}

TEST(SqlBinaryTest, BadEscapeFailsEveryTime)
{
  for (const Bytes& bad : {Bytes{0x05, 0x01, 0x04}, Bytes{0x05, 0x41, 0x01}, Bytes{0x05, 0x01, 0x00, 0x01}}) {
    CSqlBinary bin;
    bin.SetEncoded(bad.data(), static_cast<int>(bad.size()));
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        bin.GetBinaryLength();
        ADD_FAILURE() << "decoded a bad escape";
      } catch (const CppSQLite3Exception& e) {
        EXPECT_EQ(e.ErrorCode(), 1000);
        EXPECT_EQ(e.ErrorMessage(), "CPPVDB_ERROR[1000]: Cannot decode binary");
      }
    }
    // A new text makes the record usable again.
    const Bytes good{0x02, 0x41};
    bin.SetEncoded(good.data(), 2);
    EXPECT_EQ(bin.GetBinaryLength(), 1);
  }
}

TEST(SqlBinaryTest, DecodesOnceAndClears)
{
  const Bytes enc = Encode({0x00, 0x01, 0x27, 0x80}, 0x02);
  CSqlBinary bin;
  bin.SetEncoded(enc.data(), static_cast<int>(enc.size()));
  ASSERT_EQ(bin.GetBinaryLength(), 4);
  const unsigned char* first = bin.GetBinary();
  EXPECT_EQ(Bytes(first, first + 4), (Bytes{0x00, 0x01, 0x27, 0x80}));
  EXPECT_EQ(bin.GetBinaryLength(), 4);  // a second call does not decode again
  bin.Clear();
  EXPECT_EQ(bin.GetBinaryLength(), 0);
  CSqlBinary never;
  EXPECT_EQ(never.GetBinaryLength(), 0);

  // Handed over: exactly the decoded bytes (no terminating zero, nothing of the encoded tail), then empty.
  bin.SetEncoded(enc.data(), static_cast<int>(enc.size()));
  EXPECT_EQ(bin.TakeBinary(), (Bytes{0x00, 0x01, 0x27, 0x80}));
  EXPECT_EQ(bin.GetBinaryLength(), 0);
  EXPECT_TRUE(bin.TakeBinary().empty());
  const Bytes bad{0x05, 0x01, 0x04};
  bin.SetEncoded(bad.data(), 3);
  EXPECT_THROW(bin.TakeBinary(), CppSQLite3Exception);
}

TEST(SqlBinaryTest, RoundTripThroughABlobColumn)
{
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<unsigned char>(i));
  CTempDir dir;
  std::string path = dir / "b.db3";
  MakeSqlFile(path, "create table P(image blob);");
  for (unsigned char offset : {0x02, 0x27 + 1, 0xFF}) {
    Bytes enc = Encode(all, offset);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "insert into P values(?)", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, enc.data(), static_cast<int>(enc.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(raw);
  }
  CSqlDb db;
  db.Open(path, SQLITE_OPEN_READONLY);
  CSqlQuery q = db.ExecQuery("select image from P");
  int rows = 0;
  for (; !q.Eof(); q.NextRow(), ++rows) {
    int count = 0;
    const unsigned char* bytes = q.GetBlobField(0, count);
    ASSERT_GE(count, 1);
    CSqlBinary bin;
    bin.SetEncoded(bytes, count);
    const unsigned char* data = bin.GetBinary();
    EXPECT_EQ(Bytes(data, data + bin.GetBinaryLength()), all) << rows;
  }
  EXPECT_EQ(rows, 3);
}
