/*
 * Exercises CRecordFile on files written into a temporary folder: plain text, UTF-16 text marked
 * by FF FE, and both of these packed by medium::PackPak must all read back as the same single-byte
 * text. Open takes a path and a language, and the language picks the code page that UTF-16 is
 * converted to. Shared record files draw on the one CFileHandleCache, which keeps files open after
 * a record file has gone, so the fixture empties it after each test and counts start again from
 * zero.
 */
#include "storage/RecordFile.h"

#include "medium/PakWriter.h"
#include "storage/FileHandleCache.h"
#include "storage/Language.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Low byte first behind the FF FE mark: U+0416 becomes FF FE 16 04.
std::string Utf16Le(const std::u16string& s)
{
  std::string out = "\xFF\xFE";
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

class RecordFileTest : public ::testing::Test {
protected:
  // Runs before dir is destroyed, so the cached files are closed while their folder still exists.
  void TearDown() override { CFileHandleCache::Instance().CloseAll(); }
  CTempDir dir;
};

TEST_F(RecordFileTest, ReadsEveryFormAsTheSameText)
{
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
    bool read;
  };
  // The explicit length keeps the NUL bytes; without it the string would end after FF FE 41.
  const std::string ab16 = std::string(
      "\xFF\xFE"
      "A\0B\0",
      6);
  // The second argument of PackPak is the block size. With 3, the six bytes split into FF FE 41
  // and 00 42 00, so the letter A straddles two blocks and can only be converted once they are
  // joined.
  const Case cases[] = {
      {"plain", "AB", "AB", true},
      {"UTF-16", ab16, "AB", true},
      {"PAK with UTF-16 inside", medium::PackPak(ab16, 100), "AB", true},
      {"PAK with UTF-16 in small blocks", medium::PackPak(ab16, 3), "AB", true},
      {"PAK plain", medium::PackPak("AB", 100), "AB", true},
      {"only FF FE", "\xFF\xFE", "", false},
      {"FE FF is plain",
       "\xFE\xFF"
       "AB",
       "\xFE\xFF"
       "AB",
       true},
      {"NUL ends the text", std::string("A\0B", 3), "A", true},
      {"NUL in UTF-16 ends the text",
       std::string("\xFF\xFE"
                   "A\0\0\0B\0",
                   8),
       "A", true},
      {"odd UTF-16 byte dropped",
       std::string("\xFF\xFE"
                   "A\0B",
                   5),
       "A", true},
      {"empty", "", "", false},
      {"one byte", "x", "x", true},
      {"empty PAK", medium::PackPak("", 100), "", false},
  };
  for (bool shared : {false, true}) {
    int n = 0;
    for (const auto& c : cases) {
      const std::string path = dir / ("f" + std::to_string(n++));
      WriteBytes(path, c.bytes);
      CRecordFile rf(shared);
      ASSERT_TRUE(rf.Open(path, "01")) << c.what;
      // An opened file without text must still clear the caller's string, although the read
      // returns false.
      std::string text = "old";
      EXPECT_EQ(rf.ReadAllText(text), c.read) << c.what;
      EXPECT_EQ(text, c.text) << c.what;
    }
    CFileHandleCache::Instance().CloseAll();
  }
}

TEST_F(RecordFileTest, Utf16IsConvertedToTheLanguageCodePage)
{
  struct Case {
    const char* language;
    std::u16string text;
    std::string expected;
  };
  // One UTF-16 unit may become one byte (U+0416 to C6) or two (U+3042 to 82 A0). The literal is
  // split before the e because a hex escape would take it in as another digit.
  const Case cases[] = {
      {"01", u"Gr\u00FC\u00DFe",
       "Gr\xFC\xDF"
       "e"},
      {"16", u"\u0416", "\xC6"},
      {"08", u"\u3042", "\x82\xA0"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = dir / ("u" + std::to_string(n++));
    WriteBytes(path, Utf16Le(c.text));
    CRecordFile rf(false);
    ASSERT_TRUE(rf.Open(path, c.language));
    EXPECT_EQ(rf.GetCodePage(), GetLanguageCodePage(c.language));
    std::string text;
    EXPECT_TRUE(rf.ReadAllText(text));
    EXPECT_EQ(text, c.expected) << c.language;
  }
}

TEST_F(RecordFileTest, SharedFilesAreOpenedOncePerName)
{
  const std::string path = dir / "Prgtxt16.dat";
  WriteBytes(path, Utf16Le(u"\u0416x"));
  {
    CRecordFile first;
    ASSERT_TRUE(first.Open(path, "01"));
    EXPECT_EQ(CFileHandleCache::Instance().GetCount(), 1u);
  }
  // The file stays open in the cache: gone from the disk, it still reads, in the first code page.
  std::filesystem::remove(path);
  CRecordFile second, third;
  ASSERT_TRUE(second.Open(path, "16"));
  ASSERT_TRUE(third.Open(path, "16"));
  EXPECT_EQ(CFileHandleCache::Instance().GetCount(), 1u);
  // A record file that joins an already cached file reports code page 0, not the page of its own
  // language.
  EXPECT_EQ(second.GetCodePage(), 0);
  std::string a, b;
  EXPECT_TRUE(second.ReadAllText(a));
  // Closing one user must leave the cached file open for the other.
  third.Close();
  EXPECT_TRUE(second.ReadAllText(b));  // one shared position: each read seeks first
  // U+0416 has no place in the code page of language 01, so it reads as a question mark.
  EXPECT_EQ(a, "?x");
  EXPECT_EQ(b, a);

  // The name is exact: another spelling is another file, missing here.
  CRecordFile other;
  EXPECT_FALSE(other.Open(dir / "PRGTXT16.DAT", "16"));
  second.Close();
  CFileHandleCache::Instance().CloseAll();
  // With the cache emptied, Open has to go to the disk, where the file was removed above.
  EXPECT_FALSE(other.Open(path, "16"));
}

TEST_F(RecordFileTest, FailuresLeaveTheRecordFileEmpty)
{
  CRecordFile rf;
  std::string text = "kept";
  EXPECT_FALSE(rf.ReadAllText(text));
  EXPECT_FALSE(rf.Open(dir / "missing.dat", "01"));
  EXPECT_FALSE(rf.IsOpen());
  EXPECT_FALSE(rf.ReadAllText(text));
  // Without an open file the string is not touched, unlike a read that finds an empty file.
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(CFileHandleCache::Instance().GetCount(), 0u);

  // A packed file whose header cannot be read does not open.
  WriteBytes(dir / "short.pak", "PAK\x10\0\0");
  EXPECT_FALSE(rf.Open(dir / "short.pak", "01"));
  EXPECT_FALSE(rf.Open(dir.Path().string(), "01"));
}

TEST_F(RecordFileTest, DamagedBlockGivesTheTextReadSoFar)
{
  std::string content(250, 'x');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  std::string packed = medium::PackPak(content, 100);
  // Start of the second block, low byte first: bytes 2C 01 would mean 300. Two bytes are enough
  // while the offset stays below 65536.
  const size_t block1 = static_cast<unsigned char>(packed[23]) | (static_cast<unsigned char>(packed[24]) << 8);
  packed[block1 + 7] ^= 0x33;
  packed[block1 + 9] ^= 0x33;
  WriteBytes(dir / "damaged.pak", packed);
  CRecordFile rf(false);
  ASSERT_TRUE(rf.Open(dir / "damaged.pak", "01"));
  std::string text;
  EXPECT_TRUE(rf.ReadAllText(text));
  // The 250 characters fill blocks of 100, 100 and 50. With the second one damaged, the first 100
  // characters remain and the read still counts as a success.
  EXPECT_EQ(text, content.substr(0, 100));
}

}  // namespace
