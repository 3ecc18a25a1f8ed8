#include "storage/SqlBinary.h"

#include <cstring>

#include "storage/CppSQLite3Exception.h"

void CSqlBinary::SetEncoded(const unsigned char* bytes, int count)
{
  Clear();
  int length = 0;
  if (bytes && count > 0) {
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(count));
    length = zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - bytes) : count;
  }
  // One byte more for the terminating zero, as the buffer has always had. The length is that of a
  // column SQLite already holds in memory: running out here is out of memory, not damaged data.
  m_buffer.reserve(static_cast<size_t>(length) + 1);
  m_buffer.assign(bytes, bytes + length);
  m_buffer.push_back(0);
  m_encodedLength = length;
  m_encoded = true;
}

const unsigned char* CSqlBinary::GetBinary()
{
  if (m_encoded) {
    // A failed decode leaves the buffer half decoded: never decode it a second time.
    if (m_decodedLength >= 0) m_decodedLength = DecodeBinary(m_buffer.data(), m_encodedLength, m_buffer.data());
    if (m_decodedLength < 0) {
      m_decodedLength = -1;
      throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Cannot decode binary");
    }
    m_encoded = false;
  }
  return m_buffer.data();
}

std::vector<unsigned char> CSqlBinary::TakeBinary()
{
  GetBinary();
  std::vector<unsigned char> bytes = std::move(m_buffer);
  bytes.resize(static_cast<size_t>(m_decodedLength));
  Clear();
  return bytes;
}

int CSqlBinary::GetBinaryLength()
{
  GetBinary();
  return m_decodedLength;
}

void CSqlBinary::Clear()
{
  std::vector<unsigned char>().swap(m_buffer);
  m_decodedLength = 0;
  m_encodedLength = 0;
  m_encoded = false;
}

int CSqlBinary::DecodeBinary(const unsigned char* in, int count, unsigned char* out)
{
  if (!in || count <= 0) return 0;
  const unsigned char offset = in[0];
  int n = 0;
  for (int i = 1; i < count; ++i) {
    unsigned char unit = in[i];
    if (unit == 0x01) {
      if (++i >= count) return -1;  // escape cut off by the end of the text
      switch (in[i]) {
        case 0x01: unit = 0x00; break;
        case 0x02: unit = 0x01; break;
        case 0x03: unit = 0x27; break;
        default: return -1;
      }
    }
    out[n++] = static_cast<unsigned char>(unit + offset);
  }
  return n;
}
