// Files of a damaged or forged medium: what is no regular file, and sizes no real file has.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/Log.h"
#include "medium/PakWriter.h"
#include "storage/FileHandleCache.h"
#include "storage/MediumLimits.h"
#include "storage/PackedFile.h"
#include "storage/RecordFile.h"
#include "storage/RegularFile.h"
#include "support/FifoReader.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

void PutLe32(std::string& bytes, size_t offset, uint32_t v)
{
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A "PAK" header with its block table, the rest of the file of the given size left empty (sparse).
void WritePakHeader(const std::string& path, uint32_t blockSize, uint32_t largest, uint32_t unpacked, uint32_t count,
                    off_t fileSize)
{
  std::string header(19 + 4 * static_cast<size_t>(count), '\0');
  header.replace(0, 3, "PAK");
  PutLe32(header, 3, blockSize);
  PutLe32(header, 7, largest);
  PutLe32(header, 11, unpacked);
  PutLe32(header, 15, count);
  for (uint32_t i = 0; i < count; ++i) PutLe32(header, 19 + 4 * i, static_cast<uint32_t>(header.size()));
  WriteBytes(path, header);
  ASSERT_EQ(::truncate(path.c_str(), fileSize), 0);
}

}  // namespace

TEST(RegularFileOpen, OnlyARegularFileOpensAndNothingWaits)
{
  CTempDir dir;
  WriteBytes(dir / "plain.dat", "abc");
  std::filesystem::create_symlink(dir / "plain.dat", dir / "link.dat");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_TRUE(MakeFifo(dir / "fifo.dat"));
  struct SCase {
    std::string path;
    bool opens;
    int error;  // errno of a refusal
  } cases[] = {
      {dir / "plain.dat", true, 0},
      {dir / "link.dat", true, 0},
      {dir / "folder", false, EINVAL},
      {dir / "fifo.dat", false, EINVAL},
      {"/dev/null", false, EINVAL},
      {dir / "missing.dat", false, ENOENT},
      {std::string("a\0b", 3), false, ENOENT},
  };
  for (const SCase& c : cases) {
    int fd = -1, error = 0;
    std::string why;
    ASSERT_TRUE(EndsWithoutAWriter(dir / "fifo.dat",
                                   [&] {
                                     fd = OpenRegularFile(c.path, why);
                                     error = errno;
                                   }))
        << c.path << ": the open waited for a writer";
    EXPECT_EQ(fd >= 0, c.opens) << c.path;
    if (fd >= 0) {
      // Blocking again for the reads, and never inherited.
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.path;
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << c.path;
      char buf[4] = {};
      EXPECT_EQ(::read(fd, buf, sizeof buf), 3) << c.path;
      ::close(fd);
    } else {
      EXPECT_EQ(error, c.error) << c.path;
      EXPECT_FALSE(why.empty()) << c.path;
    }
  }
  std::string why;
  EXPECT_LT(OpenRegularFile(dir / "fifo.dat", why), 0);
  EXPECT_EQ(why, "it is not a regular file");
}

TEST(RegularFileOpen, WholeFilesAreReadUpToTheirBound)
{
  CTempDir dir;
  WriteBytes(dir / "ten.dat", "0123456789");
  WriteBytes(dir / "empty.dat", "");
  // Claims a gigabyte without holding one: refused by its size, nothing read.
  WriteBytes(dir / "huge.dat", "");
  ASSERT_EQ(::truncate((dir / "huge.dat").c_str(), off_t(1) << 30), 0);
  ASSERT_TRUE(MakeFifo(dir / "fifo.dat"));
  struct SCase {
    const char* name;
    size_t bound;
    bool reads;
    const char* bytesOrWhy;
  } cases[] = {
      {"ten.dat", 10, true, "0123456789"},
      {"ten.dat", 9, false, "larger than the 9 bytes"},
      {"empty.dat", 0, true, ""},
      {"huge.dat", 1u << 20, false, "larger than the 1048576 bytes"},
      {"fifo.dat", 1u << 20, false, "not a regular file"},
      {"missing.dat", 10, false, "No such file"},
  };
  for (const SCase& c : cases) {
    std::string bytes = "left", why;
    bool read = false;
    ASSERT_TRUE(EndsWithoutAWriter(dir / "fifo.dat", [&] {
      read = ReadRegularFile(dir / c.name, c.bound, bytes, why);
    })) << c.name;
    EXPECT_EQ(read, c.reads) << c.name;
    if (c.reads) {
      EXPECT_EQ(bytes, c.bytesOrWhy) << c.name;
    } else {
      EXPECT_EQ(bytes, "") << c.name;
      EXPECT_NE(why.find(c.bytesOrWhy), std::string::npos) << c.name << ": " << why;
    }
  }
}

// The read after an open that told the file's size takes what the file holds when it is read: a file
// that grew or shrank since the open is read whole, one grown past the bound is refused; a file whose
// size the system does not tell (/proc) is read to its end. The caller's status flags stay on the
// descriptor.
TEST(RegularFileOpen, AReadAfterTheOpenTakesWhatTheFileHoldsThen)
{
  CTempDir dir;
  struct SCase {
    const char* name;
    const char* atOpen;
    const char* atRead;
    size_t bound;
    bool reads;
  } cases[] = {
      {"same", "0123456789", "0123456789", 10, true},
      {"grown", "01234", "0123456789", 10, true},
      {"grown past the bound", "01234", "0123456789A", 10, false},
      {"shrunk", "0123456789", "012", 10, true},
      {"emptied", "0123456789", "", 10, true},
  };
  for (const SCase& c : cases) {
    const std::string path = dir / c.name;
    WriteBytes(path, c.atOpen);
    struct stat opened {};
    std::string why;
    const int fd = OpenRegularFile(path, O_RDONLY, 0, opened, why);
    ASSERT_GE(fd, 0) << c.name << ": " << why;
    EXPECT_EQ(opened.st_size, static_cast<off_t>(std::string(c.atOpen).size())) << c.name;
    // Rewritten in place: the open descriptor sees the new bytes.
    WriteBytes(path, c.atRead);
    std::string bytes = "left";
    EXPECT_EQ(ReadOpenFile(fd, opened, c.bound, bytes, why), c.reads) << c.name << ": " << why;
    EXPECT_EQ(bytes, c.reads ? c.atRead : "") << c.name;
    ::close(fd);
  }

  std::string bytes, why;
  ASSERT_TRUE(ReadRegularFile("/proc/self/status", 1u << 20, bytes, why)) << why;
  EXPECT_NE(bytes.find("VmRSS"), std::string::npos) << "the read stopped before the end: " << bytes.size() << " bytes";

  WriteBytes(dir / "log.dat", "a");
  const int fd = OpenRegularFile(dir / "log.dat", O_WRONLY | O_APPEND, 0, why);
  ASSERT_GE(fd, 0) << why;
  EXPECT_EQ(::fcntl(fd, F_GETFL) & (O_APPEND | O_NONBLOCK), O_APPEND);
  ::close(fd);
}

TEST(StorageMediumFiles, RecordAndPackedFilesOfAFifoFailAtOnceWithOneLine)
{
  CTempDir dir;
  const std::string fifo = dir / "L001.dat";
  ASSERT_TRUE(MakeFifo(fifo));
  const size_t cachedBefore = CFileHandleCache::Instance().GetCount();
  CLogCapture log;
  bool packedOpened = true, recordOpened = true;
  ASSERT_TRUE(EndsWithoutAWriter(fifo, [&] {
    CPackedFile packed;
    packedOpened = packed.Open(fifo, CPackedFile::modeRead | CPackedFile::shareDenyWrite);
    CRecordFile record;
    recordOpened = record.Open(fifo, "01");
  })) << "the open waited for a writer";
  EXPECT_FALSE(packedOpened);
  EXPECT_FALSE(recordOpened);
  EXPECT_EQ(CFileHandleCache::Instance().GetCount(), cachedBefore);
  ASSERT_EQ(log.Lines().size(), 2u);  // one for each open
  for (const std::string& line : log.Lines()) {
    EXPECT_NE(line.find(fifo), std::string::npos) << line;
    EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
  }
}

TEST(StorageMediumFiles, PackedHeadersBeyondWhatARealFileHoldsAreRefused)
{
  CTempDir dir;
  struct SCase {
    const char* what;
    uint32_t blockSize, largest, unpacked, count;
    off_t fileSize;
    const char* told;
  } cases[] = {
      // A W-PLAN file of 1 MB with one block of 1 GB: within what deflate can make of the file.
      {"one block of a gigabyte", 1u << 30, 1u << 20, 1u << 30, 1, 1 << 20, "unpacked bytes"},
      {"more than a record file holds", 16384, 16384, 9u << 20, 576, 16384, "unpacked bytes"},
      {"blocks larger than any file's", 2u << 20, 4096, 4u << 20, 2, 8192, "a block may have"},
  };
  for (const SCase& c : cases) {
    const std::string path = dir / "plan.dat";
    WritePakHeader(path, c.blockSize, c.largest, c.unpacked, c.count, c.fileSize);
    CLogCapture log;
    CPackedFile f;
    EXPECT_FALSE(f.Open(path, CPackedFile::modeRead)) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_NE(log.Lines()[0].find(c.told), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("refused"), std::string::npos) << log.Lines()[0];
  }
  // The largest block a file may have still reads.
  const std::string content = "FirstPlan.pdf:Inspection\r\n";
  WriteBytes(dir / "big-blocks.dat", medium::PackPak(content, medium_limits::kPackedBlockBytes));
  CRecordFile record(false);
  ASSERT_TRUE(record.Open(dir / "big-blocks.dat", "01"));
  std::string text;
  EXPECT_TRUE(record.ReadAllText(text));
  EXPECT_EQ(text, content);
}

TEST(StorageMediumFiles, APlainRecordFileLargerThanItsBoundIsNotRead)
{
  CTempDir dir;
  const std::string path = dir / "Prgtxt01.dat";
  WriteBytes(path, "0001Text\r\n");
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(medium_limits::kRecordFileBytes) + 1), 0);
  CRecordFile record(false);
  ASSERT_TRUE(record.Open(path, "01"));
  CLogCapture log;
  std::string text = "kept";
  EXPECT_FALSE(record.ReadAllText(text));
  EXPECT_EQ(text, "kept");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("refused"), std::string::npos) << log.Lines()[0];

  // At the bound it is read.
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(medium_limits::kRecordFileBytes)), 0);
  ASSERT_TRUE(record.Open(path, "01"));
  EXPECT_TRUE(record.ReadAllText(text));
  EXPECT_EQ(text, "0001Text\r\n");
}
