#include "storage/PackedFile.h"

#include <fcntl.h>
#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "framework/Log.h"
#include "storage/MediumLimits.h"
#include "storage/RegularFile.h"

namespace {
// Deflate expands at most about 1032 : 1; an unpacked length beyond that for the whole file is a lie.
constexpr int64_t kMaxInflateRatio = 1032;
// A block's packed form: its size field and the zlib stream of at most the largest block.
const uLong kMaxPackedBlockBytes = 4 + compressBound(medium_limits::kPackedBlockBytes);
}  // namespace

CPackedFile::CPackedFile(int cacheBlocks, uint32_t blockSize)
    : m_blockSize(blockSize),
      m_largestPackedSize(blockSize),
      m_readBuffer(blockSize),
      m_packedBytes(50, 1.5),
      m_cache(cacheBlocks),
      m_initialBlockSize(blockSize)
{}

CPackedFile::~CPackedFile() { Close(); }

void CPackedFile::ResetState()
{
  ForgetCurrentBlock();
  m_cache.Clear();
  m_packed = false;
  m_fileSize = 0;
  m_position = 0;
  m_unpackedLength = 0;
  m_blockCount = 0;
  m_blockSize = m_initialBlockSize;
  m_largestPackedSize = static_cast<uint32_t>(m_readBuffer.size());
}

void CPackedFile::Close()
{
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_inMemory = false;
  std::string().swap(m_bytes);
  ResetState();
}

void CPackedFile::LogSystemFailure(const char* action) const
{
  LogError(std::string("cannot ") + action + " " + m_fileName + ": " + std::generic_category().message(errno));
}

void CPackedFile::ForgetCurrentBlock()
{
  m_current = nullptr;
  m_currentStart = -1;
  m_currentEnd = -1;
}

bool CPackedFile::Open(const std::string& fileName, unsigned mode)
{
  Close();
  const bool write = (mode & (modeWrite | modeReadWrite)) != 0;
  int flags = O_CLOEXEC;
  if (mode & modeReadWrite)
    flags |= O_RDWR;
  else if (mode & modeWrite)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  if (mode & modeCreate) {
    flags |= O_CREAT;
    // Truncating needs write access; a reader never empties a file.
    if (write && !(mode & modeNoTruncate)) flags |= O_TRUNC;
  }
  if (fileName.empty() || fileName.find('\0') != std::string::npos) return false;
  m_fileName = fileName;
  if (!write) {
    // A file of the medium: only a regular one, opened without waiting (a FIFO would wait for a writer).
    std::string why;
    m_fd = OpenRegularFile(fileName, flags & ~O_CLOEXEC, 0666, why);
    if (m_fd < 0) {
      // Readers ask for files a medium may lack (plan descriptions, text files): theirs to tell.
      if (errno != ENOENT) LogWarning("cannot read " + fileName + ": " + why);
      return false;
    }
    m_position = 0;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
      LogSystemFailure("inspect");
      Close();
      return false;
    }
    m_fileSize = st.st_size;
    return OpenContent();
  }
  do {
    m_fd = ::open(fileName.c_str(), flags, 0666);
  } while (m_fd < 0 && errno == EINTR);
  if (m_fd < 0) {
    LogSystemFailure("open for writing");
    return false;
  }
  m_position = 0;
  return true;
}

bool CPackedFile::OpenBytes(std::string bytes, const std::string& name)
{
  Close();
  m_inMemory = true;
  m_bytes = std::move(bytes);
  m_fileName = name;
  m_fileSize = static_cast<int64_t>(m_bytes.size());
  return OpenContent();
}

bool CPackedFile::OpenContent()
{
  if (!IsPacked()) {
    if (!m_inMemory && ::lseek(m_fd, 0, SEEK_SET) != 0) {
      LogSystemFailure("rewind");
      Close();
      return false;
    }
    return true;
  }
  m_packed = true;
  if (std::string refused; !ReadHeader(refused)) {
    LogError("the packed file " + m_fileName + (refused.empty() ? " has a damaged header" : ": " + refused));
    Close();
    return false;
  }
  return true;
}

bool CPackedFile::ReadRawAt(int64_t offset, void* buffer, size_t count, size_t& got) const
{
  got = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  if (m_inMemory) {
    if (offset < 0 || offset >= m_fileSize) return true;
    got = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), m_fileSize - offset));
    std::memcpy(out, m_bytes.data() + offset, got);
    return true;
  }
  while (got < count) {
    const ssize_t n = ::pread(m_fd, out + got, count - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

bool CPackedFile::ReadLe32At(int64_t offset, uint32_t& value) const
{
  uint8_t b[4];
  size_t got = 0;
  if (!ReadRawAt(offset, b, 4, got) || got != 4) return false;
  value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
          (static_cast<uint32_t>(b[3]) << 24);
  return true;
}

bool CPackedFile::IsPacked()
{
  char sig[3];
  size_t got = 0;
  return ReadRawAt(0, sig, 3, got) && got == 3 && std::memcmp(sig, "PAK", 3) == 0;
}

bool CPackedFile::ReadHeader(std::string& refused)
{
  uint32_t blockSize = 0, largest = 0, unpacked = 0, count = 0;
  if (!ReadLe32At(3, blockSize) || !ReadLe32At(7, largest) || !ReadLe32At(11, unpacked) || !ReadLe32At(15, count))
    return false;
  // Every size is checked against the file before it is used: the block table must lie inside the
  // file, no block can be larger than the file, and the content cannot unpack beyond what deflate can
  // produce from the file's bytes. A block size of 0 gives no block numbers.
  if (blockSize == 0) return false;
  if (m_blockTableOffset + 4 * static_cast<int64_t>(count) > m_fileSize) return false;
  if (static_cast<int64_t>(largest) > m_fileSize) return false;
  if (static_cast<int64_t>(unpacked) > m_fileSize * kMaxInflateRatio) return false;
  if (static_cast<uint64_t>(unpacked) > static_cast<uint64_t>(blockSize) * count) return false;
  // Within those, what a real file holds: packed files are record files, unpacked block by block.
  if (unpacked > medium_limits::kRecordFileBytes) {
    refused = "it claims " + std::to_string(unpacked) + " unpacked bytes, more than the " +
              std::to_string(medium_limits::kRecordFileBytes) + " a record file may hold: refused";
    return false;
  }
  if (blockSize > medium_limits::kPackedBlockBytes || largest > kMaxPackedBlockBytes) {
    refused = "its blocks of " + std::to_string(blockSize) + " bytes (" + std::to_string(largest) +
              " packed) are larger than the " + std::to_string(medium_limits::kPackedBlockBytes) +
              " a block may have: refused";
    return false;
  }

  m_blockSize = blockSize;
  m_unpackedLength = unpacked;
  m_blockCount = count;
  if (largest != m_largestPackedSize) {
    m_readBuffer.assign(largest, 0);
    m_largestPackedSize = largest;
    ForgetCurrentBlock();
  }
  return true;
}

bool CPackedFile::LoadBlock()
{
  const int64_t number64 = m_position / m_blockSize;
  if (number64 >= m_blockCount) {
    ForgetCurrentBlock();
    return false;
  }
  const auto number = static_cast<uint32_t>(number64);
  CBitBuffer* block = m_cache.Find(number);
  if (!block) {
    block = m_cache.NewBlock(number);
    // The slot may have held the current block, which is gone now.
    if (m_current && !m_cache.Find(m_currentNumber)) ForgetCurrentBlock();

    uint32_t start = 0, next = 0;
    const int64_t tableEnd = m_blockTableOffset + 4 * static_cast<int64_t>(m_blockCount);
    bool ok = ReadLe32At(m_blockTableOffset + 4 * static_cast<int64_t>(number), start) && start >= tableEnd &&
              start < m_fileSize;
    int64_t blockEnd = 0;
    if (ok) {
      if (number + 1 < m_blockCount) {
        ok = ReadLe32At(m_blockTableOffset + 4 * static_cast<int64_t>(number) + 4, next) && next >= start &&
             next - start <= m_largestPackedSize;
        blockEnd = next;
      } else {
        blockEnd = static_cast<int64_t>(start) + m_largestPackedSize;
      }
    }
    size_t got = 0;
    if (ok) {
      const auto want = static_cast<size_t>(std::min<int64_t>(blockEnd, m_fileSize) - start);
      ok = want <= m_readBuffer.size() && ReadRawAt(start, m_readBuffer.data(), want, got);
    }
    if (ok) {
      m_packedBytes.Empty();
      m_packedBytes.Append(m_readBuffer.data(), got);
      // Every block but the last holds exactly the block size; none may hold more than is left.
      const int64_t left = static_cast<int64_t>(m_unpackedLength) - static_cast<int64_t>(number) * m_blockSize;
      const auto maxSize = static_cast<size_t>(std::min<int64_t>(m_blockSize, left));
      ++m_unpackCount;
      ok = maxSize > 0 && m_packedBytes.Unpack(*block, maxSize);
    }
    if (!ok) {
      LogError("block " + std::to_string(number) + " of the packed file " + m_fileName + " is damaged");
      // The failed block is not kept, so a later read of the same place fails the same way.
      m_cache.Remove(number);
      ForgetCurrentBlock();
      return false;
    }
  }
  m_current = block;
  m_currentNumber = number;
  m_currentStart = static_cast<int64_t>(number) * m_blockSize;
  m_currentEnd = m_currentStart + static_cast<int64_t>(block->GetLength());
  return true;
}

size_t CPackedFile::Read(void* buffer, size_t count)
{
  if (!IsOpen() || count == 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  if (!m_packed && m_inMemory) {
    size_t got = 0;
    ReadRawAt(m_position, out, count, got);
    m_position += static_cast<int64_t>(got);
    return got;
  }
  if (!m_packed) {
    size_t got = 0;
    while (got < count) {
      const ssize_t n = ::read(m_fd, out + got, count - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        LogSystemFailure("read");
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    return got;
  }

  size_t delivered = 0;
  for (;;) {
    if (m_current && m_position >= m_currentStart && m_position < m_currentEnd) {
      const auto avail = static_cast<size_t>(m_currentEnd - m_position);
      const uint8_t* from = m_current->GetData() + (m_position - m_currentStart);
      if (avail >= count) {
        std::memcpy(out + delivered, from, count);
        m_position += static_cast<int64_t>(count);
        return delivered + count;
      }
      std::memcpy(out + delivered, from, avail);
      m_position += static_cast<int64_t>(avail);
      delivered += avail;
      count -= avail;
      if (m_current->GetLength() < m_blockSize) return delivered;  // the last block
    }
    if (count == 0 || m_position >= m_unpackedLength) return delivered;
    if (!LoadBlock()) return delivered;
    // A block that unpacked short does not reach the position: nothing more to deliver.
    if (m_position < m_currentStart || m_position >= m_currentEnd) return delivered;
  }
}

int64_t CPackedFile::Seek(int64_t offset, SeekOrigin origin)
{
  if (!IsOpen()) return -1;
  if (!m_packed && !m_inMemory) {
    const int whence = origin == begin ? SEEK_SET : origin == current ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    return pos < 0 ? -1 : static_cast<int64_t>(pos);
  }
  int64_t base = 0;
  if (origin == current) base = m_position;
  if (origin == end) base = m_packed ? m_unpackedLength : m_fileSize;
  // Offsets come from callers, not the file; still, no overflow on the way.
  if ((offset > 0 && base > INT64_MAX - offset)) return m_packed ? m_position : -1;
  const int64_t target = base + offset;
  if (!m_packed) {
    // As lseek: a position past the end reads nothing, one before the start fails.
    if (target < 0) return -1;
    m_position = target;
    return m_position;
  }
  if (target >= 0 && target <= static_cast<int64_t>(m_unpackedLength)) m_position = target;
  return m_position;
}

bool CPackedFile::Write(const void* buffer, size_t count)
{
  if (m_inMemory) {
    LogError("cannot write " + m_fileName + ": it is read from memory");
    return false;
  }
  if (m_fd < 0) return false;
  const auto* in = static_cast<const uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_fd, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      LogSystemFailure("write");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int64_t CPackedFile::GetLength() const
{
  if (m_inMemory) return m_fileSize;
  if (m_fd < 0) return -1;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return -1;
  return st.st_size;
}

int64_t CPackedFile::GetPosition() const
{
  if (!IsOpen()) return -1;
  if (m_packed || m_inMemory) return m_position;
  const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  return pos < 0 ? -1 : static_cast<int64_t>(pos);
}
