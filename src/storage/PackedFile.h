#pragma once
// A file that reads block-packed "PAK" files as their unpacked content and every other file
// unchanged. Each block is unpacked on first use and kept in a small FIFO cache. Opened for
// writing, the file is plain.
#include "storage/BitBuffer.h"
#include "storage/BlockCache.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CPackedFile {
public:
  // Open flags. Linux has no share modes; shareDenyWrite is accepted and has no effect. Handles are
  // never inherited by child processes.
  enum : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyWrite = 0x0020,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,  // create, truncating an existing file unless modeNoTruncate
    modeNoTruncate = 0x2000,
  };
  enum SeekOrigin { begin, current, end };

  CPackedFile(int cacheBlocks = 20, uint32_t blockSize = 16384);
  ~CPackedFile();
  CPackedFile(const CPackedFile&) = delete;
  CPackedFile& operator=(const CPackedFile&) = delete;

  // A mode with modeWrite or modeReadWrite opens the file for plain writing; every other mode
  // reads it, unpacked when it starts with "PAK". False when it cannot be opened or when its
  // "PAK" header is short or describes no usable file.
  bool Open(const std::string& fileName, unsigned mode);
  // Reads the bytes as Open reads a file of them; the name is the one the log gives. Such a file is
  // never written.
  bool OpenBytes(std::string bytes, const std::string& name);
  void Close();
  bool IsOpen() const { return m_fd >= 0 || m_inMemory; }

  // Bytes delivered from the (unpacked) content at the position; a damaged block stops the read there.
  size_t Read(void* buffer, size_t count);
  // The new position; on a packed file a target outside 0..unpacked length leaves the position
  // unchanged. -1 when a plain file cannot seek.
  int64_t Seek(int64_t offset, SeekOrigin origin);
  // Writes to the raw file; false when not everything was written.
  bool Write(const void* buffer, size_t count);
  // Length of the raw file on disk, -1 when unknown.
  int64_t GetLength() const;

  bool IsPackedFile() const { return m_packed; }
  uint32_t GetUnpackedLength() const { return m_unpackedLength; }
  int64_t GetPosition() const;
  const std::string& GetFileName() const { return m_fileName; }

  // For tests: blocks unpacked so far, and whether a block is in the cache.
  int GetUnpackCount() const { return m_unpackCount; }
  bool IsBlockCached(uint32_t blockNumber) const { return m_cache.Find(blockNumber) != nullptr; }

private:
  bool OpenContent();
  bool IsPacked();
  // False for a short or lying header; refused tells a header that exceeds what a file may hold.
  bool ReadHeader(std::string& refused);
  bool LoadBlock();
  bool ReadRawAt(int64_t offset, void* buffer, size_t count, size_t& got) const;
  bool ReadLe32At(int64_t offset, uint32_t& value) const;
  void ForgetCurrentBlock();
  void ResetState();

  // For the log: the file that failed.
  void LogSystemFailure(const char* action) const;

  int m_fd = -1;
  // Set by OpenBytes: the raw bytes come from m_bytes and the position of a plain file is m_position.
  bool m_inMemory = false;
  std::string m_bytes;
  std::string m_fileName;
  int64_t m_fileSize = 0;  // raw size at open, the bound for every size in the header
  bool m_packed = false;
  int64_t m_blockTableOffset = 19;
  uint32_t m_blockSize;
  uint32_t m_largestPackedSize;
  uint32_t m_unpackedLength = 0;
  uint32_t m_blockCount = 0;
  int64_t m_position = 0;
  std::vector<uint8_t> m_readBuffer;
  CBitBuffer m_packedBytes;
  CBlockCache m_cache;
  CBitBuffer* m_current = nullptr;
  uint32_t m_currentNumber = 0;
  int64_t m_currentStart = -1;
  int64_t m_currentEnd = -1;
  uint32_t m_initialBlockSize;
  int m_unpackCount = 0;
};
